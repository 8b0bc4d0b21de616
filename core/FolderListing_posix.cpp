#include "core/FolderListing.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

#include "core/Path.h"

namespace FolderListing {

namespace {

// The extension matches without regard to case, as the Windows pattern does;
// like "*.vmlw" there, it matches a name that is nothing but the extension.
bool HasExtension(const std::string& name, const char* extension)
{
    const size_t length = std::strlen(extension);
    return name.size() >= length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

// Calls take(name, isFolder) for every entry of folder but "." and "..". What
// cannot be looked at (a dangling link) counts as no folder.
template <typename Take>
void ListEntries(const std::string& folder, Take take)
{
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    while (dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        take(name, stat(CombinePath(folder, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    }
    closedir(directory);
}

}  // namespace

void ListSubfolders(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    ListEntries(folder, [&](const std::string& name, bool isFolder) {
        if (isFolder)
            names.push_back(name);
    });
}

void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names)
{
    names.clear();
    ListEntries(folder, [&](const std::string& name, bool isFolder) {
        if (!isFolder && HasExtension(name, extension))
            names.push_back(name);
    });
}

}  // namespace FolderListing
