#include "core/FolderListing.h"

#include <windows.h>

#include "core/Path.h"

namespace FolderListing {

void ListSubfolders(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(CombinePath(folder, "*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names)
{
    names.clear();
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(CombinePath(folder, std::string("*") + extension).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

}  // namespace FolderListing
