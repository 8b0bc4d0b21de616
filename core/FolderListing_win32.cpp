#include "core/FolderListing.h"

#include <windows.h>

#include "core/Path.h"

namespace FolderListing {

namespace {

// Calls take(data) for every entry the pattern finds in folder.
template <typename Take>
void ListEntries(const std::string& folder, const std::string& pattern, Take take)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(CombinePath(folder, pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        take(data);
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

}  // namespace

void ListSubfolders(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    ListEntries(folder, "*.*", [&](const WIN32_FIND_DATAA& data) {
        std::string name = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    });
}

void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names)
{
    names.clear();
    ListEntries(folder, std::string("*") + extension, [&](const WIN32_FIND_DATAA& data) {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    });
}

}  // namespace FolderListing
