#pragma once
// Zip archives built entry by entry in a test, through minizip as any zip tool
// would write them, with the knobs a hostile archive turns: stored or deflated,
// flags, the host and attributes of a link or device, and a declared size that
// lies about what inflates.
#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cover/ZipMemoryIO.h"

namespace ZipFixture {

struct Entry {
    std::string name;
    std::string data;
    int method = Z_DEFLATED;
    unsigned long flags = 0;               // ORed into the general purpose flags
    unsigned long versionMadeBy = 0;       // host in the high byte: 3 is Unix
    unsigned long externalAttributes = 0;
    int64_t declaredSize = -1;             // when set, written raw with this size
};

inline Entry File(const std::string& name, const std::string& data)
{
    Entry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

// Writes the archive; raw entries (declaredSize set) hold the data deflated by
// zlib, so the stream inflates to data while the header says otherwise.
inline std::vector<unsigned char> Build(const std::vector<Entry>& entries)
{
    std::vector<unsigned char> bytes;
    ZipMemoryIO::Sink sink;
    sink.bytes = &bytes;
    zlib_filefunc64_def functions;
    ZipMemoryIO::FillWriteFunctions(functions, sink);
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    for (const Entry& entry : entries) {
        zip_fileinfo info = {};
        info.external_fa = entry.externalAttributes;
        bool raw = entry.declaredSize >= 0;
        std::string payload = entry.data;
        if (raw && entry.method == Z_DEFLATED) {
            // A bare deflate stream, as zip entries hold it.
            z_stream stream = {};
            deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            std::string out(deflateBound(&stream, entry.data.size()), '\0');
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.data.data()));
            stream.avail_in = static_cast<uInt>(entry.data.size());
            stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, Z_FINISH);
            out.resize(stream.total_out);
            deflateEnd(&stream);
            payload = out;
        }
        zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                                Z_BEST_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                entry.versionMadeBy, entry.flags, 0);
        if (!payload.empty())
            zipWriteInFileInZip(zip, payload.data(), static_cast<unsigned>(payload.size()));
        if (raw) {
            uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                              static_cast<uInt>(entry.data.size()));
            zipCloseFileInZipRaw64(zip, static_cast<ZPOS64_T>(entry.declaredSize), crc);
        } else {
            zipCloseFileInZip(zip);
        }
    }
    zipClose(zip, nullptr);
    return bytes;
}

}  // namespace ZipFixture
