/*
 * Builds paths in a scratch folder and writes and reads whole files there, with every path going
 * through ScratchFolder so that the folder is requested before use.
 */
#pragma once
// Files written by the keymap tests into their scratch folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Path.h"

namespace KeymapTestFiles {

// An unset and an empty variable are treated alike: both give the relative fallback, which depends
// on the current directory.
inline Path ScratchFolder()
{
    const char* folder = std::getenv("VEMORA_TEST_TMP");
    Path path;
    path.AssignPortable(folder && *folder ? folder : "tmp-keymap_tests");
    CreateFolderWithParents(path.GetString());
    return path;
}

// A native path to name in the scratch folder.
inline Path ScratchPath(const char* name)
{
    return ScratchFolder().Append(name);
}

// Binary mode keeps line ends and other bytes exactly as given.
inline Path WriteFile(const char* name, const std::string& bytes)
{
    Path path = ScratchPath(name);
    std::FILE* file = std::fopen(path.GetText(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

// A file that cannot be opened gives "<missing>", which a comparison can tell from the empty
// string of an empty file.
inline std::string ReadFile(const Path& path)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.GetText(), "rb");
    if (!file)
        return "<missing>";
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    std::fclose(file);
    return bytes;
}

}  // namespace KeymapTestFiles
