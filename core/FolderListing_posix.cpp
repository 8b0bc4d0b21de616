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

}  // namespace

void ListSubfolders(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    while (dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        if (stat(CombinePath(folder, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            names.push_back(name);
    }
    closedir(directory);
}

void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names)
{
    names.clear();
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    while (dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (!HasExtension(name, extension))
            continue;
        // What cannot be looked at (a dangling link) is no folder either.
        struct stat info;
        if (stat(CombinePath(folder, name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            names.push_back(name);
    }
    closedir(directory);
}

}  // namespace FolderListing
