#include "cover/CoverFolderListing.h"

#include <windows.h>

#include "core/Path.h"
#include "core/WideText.h"

namespace CoverFolderListing {

void ListSubfolders(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    // The wide calls, whose names are whole where a UTF-8 name takes more
    // bytes than the narrow record holds.
    std::wstring pattern;
    MultiByteToWideString(pattern, CombinePath(folder, "*.*").c_str());
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name;
        WideToMultiByteString(name, data.cFileName);
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

bool IsExistingFile(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace CoverFolderListing
