#pragma once
// Reads a cover package: a zip archive holding one cover folder, its
// "CoverDef.xml" at the top or inside one folder. Packages come from strangers,
// so everything is checked before a byte is handed on: every entry's name (no
// way out of the cover's folder, nothing Windows would read otherwise), its kind
// (plain files and folders only, nothing encrypted), its type (XML, BMP, plain
// text) and the sizes (entries, bytes, ratio), and then each file as it
// inflates. Each refusal throws a CoverPackageException. The reader writes
// nothing itself: the files go to a CoverPackageSink.
#include <cstdint>
#include <string>
#include <vector>

namespace CoverPackageLimits {
const unsigned kMaxEntries = 256;
const uint64_t kMaxTotalBytes = 64ull << 20;
const uint64_t kMaxEntryBytes = 16ull << 20;
const uint64_t kMaxRatio = 200;
// Below this a file cannot fill a disk however well it compresses; flat maps
// of ordinary covers go beyond 200:1.
const uint64_t kRatioFloorBytes = 1ull << 20;
const uint64_t kMaxArchiveBytes = 64ull << 20;
// Longest entry name; user folders are deep, and Windows paths are short.
const size_t kMaxNameLength = 160;
}  // namespace CoverPackageLimits

// Where the checked contents of a package go, folders before what they hold.
// Paths are relative to the cover's folder, components separated by "/", each
// one checked.
class CoverPackageSink {
public:
    virtual ~CoverPackageSink() {}
    virtual void AddFolder(const std::string& path) = 0;
    virtual void AddFile(const std::string& path, const std::vector<unsigned char>& data) = 0;
};

// Writes the contents below a folder, which must exist: folders are created and
// files created new, never over something that is there. FileExceptions pass on.
class CoverPackageFolderSink : public CoverPackageSink {
public:
    explicit CoverPackageFolderSink(const std::string& folder) : folder(folder) {}
    void AddFolder(const std::string& path) override;
    void AddFile(const std::string& path, const std::vector<unsigned char>& data) override;

private:
    std::string NativePath(const std::string& path) const;
    std::string folder;
};

namespace CoverPackage {

// Reads a package file whole; ArchiveTooLarge past the limit, FileExceptions
// when it cannot be read.
void ReadFile(const std::string& path, std::vector<unsigned char>& bytes);

// Checks the archive and hands its cover's contents to sink. coverFolderName
// is the folder that held "CoverDef.xml", or empty when it was at the top.
// Throws CoverPackageException, or what the sink throws.
void Unpack(const std::vector<unsigned char>& archive, CoverPackageSink& sink, std::string& coverFolderName);

// Whether one path component may be a file or folder name of a cover:
// printable ASCII without the characters Windows refuses, no "." or "..",
// no trailing dot or blank, no device name. Also for the name a package's
// cover is installed under.
bool IsSafeName(const std::string& component);

}  // namespace CoverPackage
