/*
 * Checks a zip archive held in memory and passes its files on to a sink. Unpack walks the central
 * directory twice. The first walk turns every header into an Entry and settles names, kinds, sizes
 * and the cover's root while nothing is inflated; the second inflates each file, checks its bytes
 * and hands it over under a path relative to that root. A refusal in the second walk can come
 * after earlier files have reached the sink, so a caller that sees an exception may be left with
 * part of a cover.
 */
#include "cover/CoverPackage.h"

#include <unzip.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>

#include "core/CoverPackageException.h"
#include "core/Path.h"
#include "core/WinFile.h"
#include "cover/ZipMemoryIO.h"

using namespace CoverPackageLimits;

namespace {

// Thrown as a pointer from new throughout, so a handler has to catch a pointer and see to its
// release.
typedef CoverPackageException Refusal;

// Kept in lower case because it is compared with names that Folded has lowered; a capital here
// would never match.
const char kCoverDefName[] = "coverdef.xml";

std::string Folded(const std::string& text)
{
    std::string folded = text;
    // The cast matters: tolower is undefined for negative values other than EOF, and a plain char
    // above 0x7F may be negative.
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

bool IsDeviceName(const std::string& component)
{
    // Windows reads "nul.txt" and "com1 .bmp" as the devices too.
    std::string base = Folded(component.substr(0, component.find('.')));
    // The cut at the first dot leaves "com1 " of "com1 .bmp"; without its blank it matches below.
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    static const char* const kNames[] = {"con", "prn", "aux", "nul", "conin$", "conout$", "clock$"};
    for (const char* name : kNames) {
        if (base == name)
            return true;
    }
    // Exactly four characters with a digit last: "com1" and "lpt0" are devices, "com10" and "comx"
    // are ordinary names.
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

// Devices have a verdict of their own so that SplitName can report a separate reason; IsSafeName
// turns both down.
enum NameVerdict { NameSafe, NameUnsafe, NameDevice };

NameVerdict JudgeComponent(const std::string& component)
{
    // Empty components come from a leading "/" or a doubled one, as in "a//b". Ruling them out
    // first also lets the code below call back().
    if (component.empty() || component == "." || component == "..")
        return NameUnsafe;
    for (char c : component) {
        unsigned char u = static_cast<unsigned char>(c);
        // The colon would introduce a drive or a stream, and the backslash is a separator to
        // Windows. A zero byte is caught by the range test, before strchr could match it with its
        // own terminator.
        if (u < 0x20 || u > 0x7E || std::strchr("<>:\"/\\|?*", c))
            return NameUnsafe;
    }
    // Windows drops trailing dots and blanks, so "a." would land on "a".
    if (component.back() == '.' || component.back() == ' ')
        return NameUnsafe;
    return IsDeviceName(component) ? NameDevice : NameSafe;
}

bool HasExtension(const std::string& name, const char* extension)
{
    size_t length = std::strlen(extension);
    // Only the name is folded, so extension must be given in lower case. A name that is nothing
    // but the extension, such as ".xml", does not count.
    return name.size() > length && Folded(name.substr(name.size() - length)) == extension;
}

// One entry of the central directory as read before anything inflates.
struct Entry {
    std::string name;                    // as stored, without a folder's final "/"
    // The name cut at each "/": "skin/a.bmp" gives "skin" and "a.bmp". At least one is there once
    // SplitName returns, which FindCoverRoot relies on.
    std::vector<std::string> components;
    bool folder = false;
    // The sizes and the checksum are only the archive's claims until Inflate has compared them
    // with the real bytes.
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    unsigned long method = 0;
    unsigned long crc = 0;
};

// Unix file types and DOS attributes in the external attributes: anything but
// a plain file or folder is a link, device, pipe or socket.
bool IsSpecialEntry(const unz_file_info64& info)
{
    const unsigned kHostUnix = 3;
    // The high byte of the version field tells which system wrote the entry; with Unix, the upper
    // 16 bits of the attributes hold the file mode. A type of 0 means none was given and passes,
    // while a symbolic link, 0120000, is refused.
    if ((info.version >> 8) == kHostUnix) {
        unsigned type = (info.external_fa >> 16) & 0170000u;
        if (type != 0 && type != 0100000u && type != 0040000u)
            return true;
    }
    const unsigned long kDeviceAttribute = 0x40;
    const unsigned long kReparseAttribute = 0x400;
    return (info.external_fa & (kDeviceAttribute | kReparseAttribute)) != 0;
}

// Needs the name without its final "/", since "a/" would otherwise end in an empty component and
// be refused. The first bad component ends the work.
void SplitName(Entry& entry)
{
    const std::string& name = entry.name;
    if (name.empty() || name.size() > kMaxNameLength)
        throw new Refusal(Refusal::UnsafeName, name);
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        // For "a/b" the first round takes "a" and moves start to 2; the second finds no "/", takes
        // "b" as the rest and leaves the loop.
        std::string component = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        switch (JudgeComponent(component)) {
        case NameUnsafe:
            throw new Refusal(Refusal::UnsafeName, name);
        case NameDevice:
            throw new Refusal(Refusal::DeviceName, name);
        case NameSafe:
            break;
        }
        entry.components.push_back(component);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// Owns the minizip handle and closes it on every way out, exceptions included. The bytes are not
// copied, so the vector must stay alive and unchanged meanwhile. Copying is ruled out because two
// copies would close one handle twice.
class Archive {
public:
    explicit Archive(const std::vector<unsigned char>& bytes)
    {
        source.data = bytes.data();
        source.size = bytes.size();
        zlib_filefunc64_def functions;
        ZipMemoryIO::FillReadFunctions(functions, source);
        handle = unzOpen2_64("", &functions);
        if (!handle)
            throw new Refusal(Refusal::Damaged);
    }
    ~Archive() { unzClose(handle); }
    unzFile Get() const { return handle; }

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

private:
    // Stays valid as long as the handle is open: the destructor's body closes the archive before
    // the members go.
    ZipMemoryIO::Source source;
    unzFile handle;
};

// Reads the header of the entry the archive now stands on and moves nothing. The name is settled
// before sizes and type, so the later refusals can quote it.
Entry ReadEntryHeader(unzFile archive, uint64_t archiveSize)
{
    unz_file_info64 info;
    // Room for one byte past the limit and a terminator: a name of 161 bytes still fits and is
    // then refused by its length.
    char name[kMaxNameLength + 2];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw new Refusal(Refusal::Damaged);
    Entry entry;
    // The length is taken from the header, not from a terminator, so a zero byte inside the name
    // stays visible to the search below. It is capped at 161 for names longer than the buffer.
    size_t stored = info.size_filename < sizeof name ? info.size_filename : sizeof name - 1;
    entry.name.assign(name, stored);
    // Embedded zero bytes would hide the rest of the name from the system.
    if (info.size_filename > kMaxNameLength || entry.name.find('\0') != std::string::npos)
        throw new Refusal(Refusal::UnsafeName, entry.name.c_str());
    const unsigned long kEncrypted = 0x1;
    const unsigned long kStrongEncryption = 0x40;
    if (info.flag & (kEncrypted | kStrongEncryption))
        throw new Refusal(Refusal::Encrypted, entry.name);
    if (IsSpecialEntry(info))
        throw new Refusal(Refusal::NotRegularFile, entry.name);
    // A final "/" is how a zip archive marks a folder.
    if (!entry.name.empty() && entry.name.back() == '/') {
        entry.folder = true;
        entry.name.pop_back();
    }
    SplitName(entry);
    entry.size = info.uncompressed_size;
    entry.compressedSize = info.compressed_size;
    entry.method = info.compression_method;
    entry.crc = info.crc;
    // Folders leave here, as method, type and ratio concern files alone. One that claims content
    // is refused.
    if (entry.folder) {
        if (entry.size != 0)
            throw new Refusal(Refusal::SizeMismatch, entry.name);
        return entry;
    }
    // No entry can take more room than the whole archive. This bounds the buffer ReadStored
    // allocates and keeps the ratio product below from overflowing.
    if (entry.compressedSize > archiveSize)
        throw new Refusal(Refusal::Damaged, entry.name);
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        throw new Refusal(Refusal::UnsupportedMethod, entry.name);
    // Method 0 copies the bytes unchanged, so the two sizes must agree.
    if (info.compression_method == 0 && entry.size != entry.compressedSize)
        throw new Refusal(Refusal::SizeMismatch, entry.name);
    if (!HasExtension(entry.name, ".xml") && !HasExtension(entry.name, ".bmp") && !HasExtension(entry.name, ".txt"))
        throw new Refusal(Refusal::WrongFileType, entry.name);
    // Also keeps the sizes well within the 32-bit counts that zlib takes in Inflate.
    if (entry.size > kMaxEntryBytes)
        throw new Refusal(Refusal::EntryTooLarge, entry.name);
    // 2 MiB out of 10,000 bytes is refused, as 200 * 10,000 = 2,000,000 is less than 2,097,152;
    // out of 11,000 bytes it passes. Multiplying avoids a division by a zero compressed size.
    if (entry.size > kRatioFloorBytes && entry.size > kMaxRatio * entry.compressedSize)
        throw new Refusal(Refusal::RatioTooHigh, entry.name);
    return entry;
}

// Every name and every folder it implies, folded to one case: Windows sees
// "a.bmp" and "A.BMP" as one file, and the second would land on the first.
void CheckNamesDistinct(const std::vector<Entry>& entries)
{
    struct Seen {
        std::string name;
        bool folder;
    };
    std::map<std::string, Seen> seen;
    for (const Entry& entry : entries) {
        std::string path;
        for (size_t i = 0; i < entry.components.size(); ++i) {
            path += (i ? "/" : "") + entry.components[i];
            // Everything before the last component must be a folder; the last one has the entry's
            // own kind. "a/b.bmp" thus records "a" as a folder and "a/b.bmp" as a file, and a
            // later file "a" is refused.
            bool folder = entry.folder || i + 1 < entry.components.size();
            std::string key = Folded(path);
            auto found = seen.find(key);
            if (found == seen.end()) {
                seen[key] = Seen{path, folder};
                continue;
            }
            // The folded keys are equal, so a difference here can only be one of case, such as "a"
            // against "A".
            if (found->second.name != path)
                throw new Refusal(Refusal::CaseConflict, path);
            // The same folder may be named by many entries; a file only once,
            // and never also as a folder.
            if (!folder || !found->second.folder)
                throw new Refusal(Refusal::DuplicateName, path);
        }
    }
}

// The number of leading components that lead to the cover's folder: 0 when
// "CoverDef.xml" is at the top, 1 when every entry is inside one folder that
// holds it.
size_t FindCoverRoot(const std::vector<Entry>& entries, std::string& folderName)
{
    // All entries are searched for a top-level definition before any folder is considered, so one
    // at the top wins wherever it stands in the archive.
    for (const Entry& entry : entries) {
        if (!entry.folder && entry.components.size() == 1 && Folded(entry.name) == kCoverDefName) {
            folderName.clear();
            return 0;
        }
    }
    if (entries.empty())
        throw new Refusal(Refusal::NoCover);
    const std::string& top = entries.front().components.front();
    bool found = false;
    for (const Entry& entry : entries) {
        // An exact comparison is enough, because CheckNamesDistinct has already refused a top
        // folder spelled in two cases.
        if (entry.components.front() != top)
            throw new Refusal(Refusal::NoCover);
        // "skin/CoverDef.xml" with "skin/img/a.bmp" gives 1 and "skin". A definition deeper down,
        // as in "skin/x/CoverDef.xml", does not count.
        if (!entry.folder && entry.components.size() == 2 && Folded(entry.components[1]) == kCoverDefName)
            found = true;
    }
    if (!found)
        throw new Refusal(Refusal::NoCover);
    folderName = top;
    return 1;
}

void CheckContent(const Entry& entry, const std::vector<unsigned char>& data)
{
    bool fits;
    // The extension was limited to three kinds by ReadEntryHeader, so whatever is not a bitmap
    // here is XML or plain text. The size is tested before the two signature bytes are read.
    if (HasExtension(entry.name, ".bmp"))
        fits = data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
    else
        fits = std::memchr(data.data(), 0, data.size()) == nullptr;  // text has no zero bytes
    if (!fits)
        throw new Refusal(Refusal::WrongFileType, entry.name);
}

// The stored bytes come out raw and zlib inflates them here, so the declared
// size, the stored size and the checksum are each held against what the
// stream really gives: a stream that goes on past its declared size is
// refused, not cut.
void ReadStored(unzFile archive, const Entry& entry, std::vector<unsigned char>& packed)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK)
        throw new Refusal(Refusal::Damaged, entry.name);
    packed.assign(static_cast<size_t>(entry.compressedSize), 0);
    size_t got = 0;
    int status = 0;
    // A read may give less than was asked, so it goes on until the buffer is full, at most 1 MiB a
    // time. Zero means the data ended early, which the count below then refuses.
    while (got < packed.size()) {
        unsigned chunk = static_cast<unsigned>(std::min<size_t>(packed.size() - got, 1u << 20));
        status = unzReadCurrentFile(archive, packed.data() + got, chunk);
        if (status <= 0)
            break;
        got += static_cast<size_t>(status);
    }
    // Closed before the result is judged, so a refusal leaves no entry open. A raw read has no
    // checksum tested here; Inflate does that.
    unzCloseCurrentFile(archive);
    if (status < 0 || got != packed.size())
        throw new Refusal(Refusal::Damaged, entry.name);
}

// Replaces data with the entry's content, and returns only when size and checksum both match the
// header.
void Inflate(unzFile archive, const Entry& entry, std::vector<unsigned char>& data)
{
    std::vector<unsigned char> packed;
    ReadStored(archive, entry, packed);
    if (entry.method == 0) {
        data.swap(packed);
    } else {
        // One byte of room past the declared size shows a stream that goes on.
        data.assign(static_cast<size_t>(entry.size) + 1, 0);
        z_stream stream = {};
        // Negative window bits select a bare deflate stream without zlib's header and trailer,
        // which is the form zip archives hold.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            throw new Refusal(Refusal::Damaged, entry.name);
        stream.next_in = packed.data();
        stream.avail_in = static_cast<uInt>(packed.size());
        stream.next_out = data.data();
        stream.avail_out = static_cast<uInt>(data.size());
        // One call is enough, since all the input and all the output room are there from the
        // start.
        int status = inflate(&stream, Z_FINISH);
        uLong produced = stream.total_out;
        uInt leftOver = stream.avail_in;
        inflateEnd(&stream);
        // Tested first because a stream that is too long also stops short of its end and would be
        // reported as damaged. With 100 bytes declared the buffer has 101, so a stream of 150
        // stops at 101 and is refused here.
        if (produced > entry.size)
            throw new Refusal(Refusal::SizeMismatch, entry.name);
        // Refuses a stream that breaks off or is invalid, and also one that ends with stored bytes
        // left over.
        if (status != Z_STREAM_END || leftOver != 0)
            throw new Refusal(Refusal::Damaged, entry.name);
        if (produced != entry.size)
            throw new Refusal(Refusal::SizeMismatch, entry.name);
        data.resize(produced);
    }
    if (data.size() != entry.size)
        throw new Refusal(Refusal::SizeMismatch, entry.name);
    uLong crc = crc32(0, data.data(), static_cast<uInt>(data.size()));
    if (crc != entry.crc)
        throw new Refusal(Refusal::Damaged, entry.name);
}

// Joins the components from first on: "skin", "img", "a.bmp" from 1 gives "img/a.bmp". When none
// are left the result is empty.
std::string JoinFrom(const std::vector<std::string>& components, size_t first)
{
    std::string path;
    for (size_t i = first; i < components.size(); ++i)
        path += (i > first ? "/" : "") + components[i];
    return path;
}

}  // namespace

// Turns a package path into one below folder, component by component. It checks nothing itself and
// counts on the caller passing only judged components.
std::string CoverPackageFolderSink::NativePath(const std::string& path) const
{
    std::string native = folder;
    size_t start = 0;
    for (;;) {
        size_t end = path.find('/', start);
        native = CombinePath(native, path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return native;
        start = end + 1;
    }
}

void CoverPackageFolderSink::AddFolder(const std::string& path)
{
    CreateFolderWithParents(NativePath(path));
}

void CoverPackageFolderSink::AddFile(const std::string& path, const std::vector<unsigned char>& data)
{
    std::string native = NativePath(path);
    // An archive need not list its folders, so a file may arrive before any AddFolder for its
    // parent.
    CreateFolderWithParents(GetParentPath(native));
    WinFile file;
    file.Open(native.c_str(), WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenFailIfExists);
    if (!data.empty())
        file.Write(data.data(), static_cast<unsigned int>(data.size()));
    file.Close();
}

namespace CoverPackage {

bool IsSafeName(const std::string& component)
{
    return JudgeComponent(component) == NameSafe;
}

void ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    WinFile file;
    file.Open(path.c_str(), WinFile::ModeRead, 0);
    // The size is compared with the limit before memory is taken for it.
    unsigned int size = file.GetSize();
    if (size > kMaxArchiveBytes)
        throw new Refusal(Refusal::ArchiveTooLarge);
    bytes.assign(size, 0);
    unsigned int got = size ? file.Read(bytes.data(), size) : 0;
    // Keeps only what was really read, should that be less than the size asked for.
    bytes.resize(got);
    file.Close();
}

void Unpack(const std::vector<unsigned char>& bytes, CoverPackageSink& sink, std::string& coverFolderName)
{
    // Checked here as well as in ReadFile, because the bytes may come from elsewhere, as they do
    // from CoverPackageWriter::Pack.
    if (bytes.size() > kMaxArchiveBytes)
        throw new Refusal(Refusal::ArchiveTooLarge);
    Archive archive(bytes);
    unz_global_info64 global;
    if (unzGetGlobalInfo64(archive.Get(), &global) != UNZ_OK)
        throw new Refusal(Refusal::Damaged);
    // Turns away an archive by its claimed count at once; the loop below holds the limit against
    // the entries really found.
    if (global.number_entry > kMaxEntries)
        throw new Refusal(Refusal::TooManyEntries);

    std::vector<Entry> entries;
    uint64_t total = 0;
    uint64_t compressed = 0;
    int status = unzGoToFirstFile(archive.Get());
    while (status == UNZ_OK) {
        if (entries.size() == kMaxEntries)
            throw new Refusal(Refusal::TooManyEntries);
        entries.push_back(ReadEntryHeader(archive.Get(), bytes.size()));
        total += entries.back().size;
        compressed += entries.back().compressedSize;
        // Tested after each entry. As no entry exceeds 16 MiB, the sum never gets far past the
        // limit and cannot overflow.
        if (total > kMaxTotalBytes)
            throw new Refusal(Refusal::TotalTooLarge);
        status = unzGoToNextFile(archive.Get());
    }
    // The loop stops on any status but UNZ_OK, and only the regular end of the list means that
    // every header was read.
    if (status != UNZ_END_OF_LIST_OF_FILE || entries.size() != global.number_entry)
        throw new Refusal(Refusal::Damaged);
    // Catches many small files that each stay under the floor: 60 files of 1 MiB from 1,100 bytes
    // each total 62,914,560, far over 200 * 66,000 = 13,200,000.
    if (total > kRatioFloorBytes && total > kMaxRatio * compressed)
        throw new Refusal(Refusal::RatioTooHigh);
    CheckNamesDistinct(entries);
    size_t skip = FindCoverRoot(entries, coverFolderName);

    std::vector<unsigned char> data;
    // Back to the start for the second walk. Entries and archive advance together, so each Entry
    // describes the file the archive stands on.
    status = unzGoToFirstFile(archive.Get());
    for (const Entry& entry : entries) {
        if (status != UNZ_OK)
            throw new Refusal(Refusal::Damaged);
        std::string path = JoinFrom(entry.components, skip);
        if (entry.folder) {
            // Empty for the entry of the cover's own folder, such as "skin/", which the sink
            // already stands for.
            if (!path.empty())
                sink.AddFolder(path);
        } else {
            Inflate(archive.Get(), entry, data);
            CheckContent(entry, data);
            sink.AddFile(path, data);
        }
        // Needed after folders too, or the next file would be inflated against the wrong Entry.
        status = unzGoToNextFile(archive.Get());
    }
}

}  // namespace CoverPackage
