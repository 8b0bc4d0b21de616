#include "app/FolderWatch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "core/Path.h"
#include "core/WinFile.h"

namespace {

// A cover is a handful of files; the bounds keep a folder that is no cover
// (a cover definition left in a home folder) from costing much on every poll.
const int kMaxDepth = 8;
const size_t kMaxEntries = 4096;

struct Entry {
    std::string name;
    long long size;
    long long modifiedSeconds;
    long modifiedNanoseconds;
    // A file replaced by renaming another over it may keep its time and size.
    long long statusSeconds;
    long statusNanoseconds;
    unsigned long long inode;

    bool operator<(const Entry& other) const { return name < other.name; }
    bool operator==(const Entry& other) const
    {
        return std::tie(name, size, modifiedSeconds, modifiedNanoseconds, statusSeconds, statusNanoseconds, inode) ==
               std::tie(other.name, other.size, other.modifiedSeconds, other.modifiedNanoseconds,
                        other.statusSeconds, other.statusNanoseconds, other.inode);
    }
};

void Scan(const std::string& folder, const std::string& prefix, int depth, std::vector<Entry>& entries)
{
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    while (dirent* found = readdir(directory)) {
        std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        if (entries.size() >= kMaxEntries)
            break;
        std::string path = CombinePath(folder, name);
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            continue;
        // A linked file is watched through its target; a linked folder is not
        // entered, which also keeps a link loop from being walked.
        bool linkedFolder = false;
        if (S_ISLNK(info.st_mode)) {
            struct stat target;
            if (stat(path.c_str(), &target) == 0) {
                linkedFolder = S_ISDIR(target.st_mode);
                if (!linkedFolder)
                    info = target;
            }
        }
        entries.push_back(Entry{prefix + name, static_cast<long long>(info.st_size),
                                static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec,
                                static_cast<long long>(info.st_ctim.tv_sec), info.st_ctim.tv_nsec,
                                static_cast<unsigned long long>(info.st_ino)});
        if (S_ISDIR(info.st_mode) && !linkedFolder && depth < kMaxDepth)
            Scan(path, prefix + name + "/", depth + 1, entries);
    }
    closedir(directory);
}

// Compares what the folder holds with what it held when last asked.
class PollingFolderWatch : public FolderWatch {
public:
    explicit PollingFolderWatch(const std::string& folder) : folder(folder) { Snapshot(entries); }

    bool HasChanged() override
    {
        std::vector<Entry> now;
        Snapshot(now);
        if (now == entries)
            return false;
        entries.swap(now);
        return true;
    }

private:
    void Snapshot(std::vector<Entry>& out) const
    {
        out.clear();
        Scan(folder, std::string(), 0, out);
        std::sort(out.begin(), out.end());
    }

    std::string folder;
    std::vector<Entry> entries;
};

}  // namespace

std::unique_ptr<FolderWatch> OpenFolderWatch(const Path& folder)
{
    struct stat info;
    if (stat(folder.GetText(), &info) != 0)
        WinFile::ThrowFileException(static_cast<unsigned long>(errno), folder.GetText());
    if (!S_ISDIR(info.st_mode))
        WinFile::ThrowFileException(ENOTDIR, folder.GetText());
    return std::unique_ptr<FolderWatch>(new PollingFolderWatch(folder.GetString()));
}
