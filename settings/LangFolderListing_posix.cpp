#include "settings/LangFolderListing.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "core/Path.h"

namespace LangFolderListing {

namespace {

// The extension matches without regard to case, as the Windows pattern does.
bool HasPackExtension(const std::string& name)
{
    static const char extension[] = ".vmlw";
    const size_t length = sizeof extension - 1;
    return name.size() > length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

}  // namespace

void ListPackFiles(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    while (dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        struct stat info;
        if (HasPackExtension(name) && stat(CombinePath(folder, name).c_str(), &info) == 0 &&
            !S_ISDIR(info.st_mode))
            names.push_back(name);
    }
    closedir(directory);
}

}  // namespace LangFolderListing
