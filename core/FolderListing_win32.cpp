#include "core/FolderListing.h"

#include <windows.h>

#include "core/Path.h"
#include "core/WideText.h"

namespace FolderListing {

namespace {

// Calls take(name, attributes) for every entry the pattern finds in folder.
// The wide calls, whose names are whole where a UTF-8 name takes more bytes
// than the narrow record holds.
template <typename Take>
void ListEntries(const std::string& folder, const std::string& pattern, Take take)
{
    std::wstring widePattern;
    MultiByteToWideString(widePattern, CombinePath(folder, pattern).c_str());
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(widePattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name;
        WideToMultiByteString(name, data.cFileName);
        take(name, data.dwFileAttributes);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

void ListSubfolders(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    ListEntries(folder, "*.*", [&](const std::string& name, DWORD attributes) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    });
}

void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names)
{
    names.clear();
    ListEntries(folder, std::string("*") + extension, [&](const std::string& name, DWORD attributes) {
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(name);
    });
}

}  // namespace FolderListing
