/*
 * Lists matching files by walking the folder with the error-code forms of the filesystem calls, so
 * a folder that cannot be opened gives an empty list.
 */
#include "settings/LangFolderListing.h"

#include <strings.h>

#include <cstring>

#include <filesystem>
#include <system_error>

namespace LangFolderListing {

namespace {

// The extension matches without regard to case, as the Windows pattern does.
bool HasExtension(const std::string& name, const char* extension)
{
    const size_t length = std::strlen(extension);
    // The name must be longer than the extension, so a file called just ".vmlw" is not a pack.
    return name.size() > length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

}  // namespace

void ListPackFiles(const std::string& folder, std::vector<std::string>& names)
{
    ListFilesWithExtension(folder, ".vmlw", names);
}

void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names)
{
    names.clear();
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    // An error while advancing ends the walk and keeps the names found so far.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (HasExtension(name, extension) && !entry->is_directory(ignored))
            names.push_back(name);
    }
}

}  // namespace LangFolderListing
