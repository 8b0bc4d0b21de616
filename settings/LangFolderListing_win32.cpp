#include "settings/LangFolderListing.h"

#include <windows.h>

#include "core/Path.h"
#include "core/WideText.h"

namespace LangFolderListing {

void ListPackFiles(const std::string& folder, std::vector<std::string>& names)
{
    ListFilesWithExtension(folder, ".vmlw", names);
}

void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names)
{
    names.clear();
    // The wide calls, whose names are whole where a UTF-8 name takes more
    // bytes than the narrow record holds.
    std::wstring pattern;
    MultiByteToWideString(pattern, CombinePath(folder, std::string("*") + extension).c_str());
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            std::string name;
            WideToMultiByteString(name, data.cFileName);
            names.push_back(name);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace LangFolderListing
