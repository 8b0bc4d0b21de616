/*
 * Packs a cover folder into a zip archive in memory and then proves the result by unpacking it.
 * Pack checks the folder's own name, AddTree walks the folder and feeds a ZipWriter, and Finish
 * completes the archive. Only then can CoverPackage::Unpack read it back, since the central
 * directory is written at the close. The archive is fit for use only when Pack returns without
 * throwing.
 */
#include "cover/CoverPackageWriter.h"

#include <zip.h>

#include <algorithm>

#include "core/CoverPackageException.h"
#include "core/FileSystem.h"
#include "core/Path.h"
#include "core/WinFile.h"
#include "cover/CoverPackage.h"
#include "cover/ZipMemoryIO.h"

namespace {

typedef CoverPackageException Refusal;

// Wraps a minizip writer that puts its output into the caller's vector, which must outlive it.
// Finish comes once, after the last entry; it is the one place where a failed close is reported.
class ZipWriter {
public:
    explicit ZipWriter(std::vector<unsigned char>& archive)
    {
        sink.bytes = &archive;
        zlib_filefunc64_def functions;
        ZipMemoryIO::FillWriteFunctions(functions, sink);
        handle = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
        if (!handle)
            throw new Refusal(Refusal::Damaged);
    }
    ~ZipWriter()
    {
        // Only reached when Finish was not, usually because an exception is on its way. The result
        // is dropped, as throwing here would end the program.
        if (handle)
            zipClose(handle, nullptr);
    }

    // The final "/" is what makes the reader take the entry for a folder.
    void AddFolder(const std::string& name) { Add(name + "/", nullptr, 0); }
    void AddFile(const std::string& name, const std::vector<unsigned char>& data)
    {
        Add(name, data.data(), static_cast<unsigned>(data.size()));
    }
    void Finish()
    {
        int status = zipClose(handle, nullptr);
        // Cleared before the status is judged, so that the destructor does not close the handle
        // again when this throws.
        handle = nullptr;
        if (status != ZIP_OK)
            throw new Refusal(Refusal::Damaged);
    }

    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

private:
    void Add(const std::string& name, const unsigned char* data, unsigned size)
    {
        // A fixed date, so the same folder always gives the same bytes.
        zip_fileinfo info = {};
        // The month stays 0, which is January, giving 1 January 1980, the earliest date a zip
        // entry can hold.
        info.tmz_date.tm_mday = 1;
        info.tmz_date.tm_year = 1980;
        // Open, write and close run in this order, and the first failure skips the rest. With size
        // 0 nothing is written, so folders can pass null data.
        if (zipOpenNewFileInZip64(handle, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_COMPRESSION, 0) != ZIP_OK ||
            (size && zipWriteInFileInZip(handle, data, size) != ZIP_OK) || zipCloseFileInZip(handle) != ZIP_OK)
            throw new Refusal(Refusal::Damaged, name);
    }

    ZipMemoryIO::Sink sink;
    zipFile handle;
};

void ReadWhole(const std::string& path, std::vector<unsigned char>& data)
{
    WinFile file;
    file.Open(path.c_str(), WinFile::ModeRead, 0);
    unsigned size = file.GetSize();
    data.assign(size, 0);
    data.resize(size ? file.Read(data.data(), size) : 0);
    file.Close();
}

// Sorted, so the same folder always gives the same package.
void AddTree(ZipWriter& writer, const std::string& folder, const std::string& name)
{
    // ListFolder returns 0 on success and otherwise the system's error code, which is thrown on
    // with the folder's name.
    std::vector<FileSystem::FolderEntry> entries;
    if (unsigned long error = FileSystem::ListFolder(folder.c_str(), entries))
        WinFile::ThrowFileException(error, folder.c_str());
    std::sort(entries.begin(), entries.end(),
              [](const FileSystem::FolderEntry& a, const FileSystem::FolderEntry& b) { return a.name < b.name; });
    // Written before the contents, so an empty folder is kept and the reader meets each folder
    // before its files.
    writer.AddFolder(name);
    std::vector<unsigned char> data;
    for (const FileSystem::FolderEntry& entry : entries) {
        std::string entryName = name + "/" + entry.name;
        // Judged before the item is opened or entered, whatever its kind.
        if (!CoverPackage::IsSafeName(entry.name))
            throw new Refusal(Refusal::UnsafeName, entryName);
        std::string path = CombinePath(folder, entry.name);
        switch (entry.kind) {
        case FileSystem::FolderEntry::Folder:
            AddTree(writer, path, entryName);
            break;
        case FileSystem::FolderEntry::File:
            ReadWhole(path, data);
            writer.AddFile(entryName, data);
            break;
        case FileSystem::FolderEntry::Other:
            throw new Refusal(Refusal::NotRegularFile, entryName);
        }
    }
}

// The reader's checks over what was written, so a package the reader would
// refuse (a file of another type, too large) is never handed out.
class DiscardingSink : public CoverPackageSink {
public:
    // Does nothing, yet Unpack still inflates and checks every file before calling the sink.
    void AddFolder(const std::string&) override {}
    void AddFile(const std::string&, const std::vector<unsigned char>&) override {}
};

}  // namespace

namespace CoverPackageWriter {

void Pack(const std::string& coverFolder, std::vector<unsigned char>& archive)
{
    std::string name = GetLastPathComponent(coverFolder);
    if (!CoverPackage::IsSafeName(name))
        throw new Refusal(Refusal::UnsafeName, name);
    {
        ZipWriter writer(archive);
        AddTree(writer, coverFolder, name);
        writer.Finish();
    }
    DiscardingSink check;
    std::string folderName;
    CoverPackage::Unpack(archive, check, folderName);
}

}  // namespace CoverPackageWriter
