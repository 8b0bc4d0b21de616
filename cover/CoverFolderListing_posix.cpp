/*
 * Answers the folder and file questions with opendir and stat; a path that stat cannot examine
 * counts as neither.
 */
#include "cover/CoverFolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include "core/Path.h"

namespace CoverFolderListing {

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
        // stat follows symbolic links, so a link to a folder is listed as a folder. It needs the
        // combined path, since the entry holds only a name.
        if (stat(CombinePath(folder, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            names.push_back(name);
    }
    closedir(directory);
}

bool IsExistingFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace CoverFolderListing
