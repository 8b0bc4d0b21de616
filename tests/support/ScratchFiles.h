#pragma once
// Scratch files for the tests: a folder of each test program's own, and whole
// files written and read with the C library, so that the file classes under test
// never check themselves.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Path.h"

namespace ScratchFiles {

// The folder CTest names in VEMORA_TEST_TMP, created on first use.
inline Path Folder()
{
    const char* folder = std::getenv("VEMORA_TEST_TMP");
    Path path;
    path.AssignPortable(folder && *folder ? folder : "scratch-test-tmp");
    CreateFolderWithParents(path.GetString());
    return path;
}

inline Path ScratchPath(const char* name)
{
    return Folder().Append(name);
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The file's bytes, or "<missing>".
inline std::string ReadBytes(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    std::fclose(file);
    return bytes;
}

inline Path WriteFile(const char* name, const std::string& bytes)
{
    Path path = ScratchPath(name);
    WriteBytes(path.GetString(), bytes);
    return path;
}

inline std::string ReadFile(const Path& path)
{
    return ReadBytes(path.GetString());
}

// A file name as long as this system allows, so that no other name beside it
// (such as a temporary file's) can be longer: on Windows the whole path is held
// to MAX_PATH, elsewhere one name to 255 bytes.
inline std::string LongestName(const char* extension)
{
#ifdef _WIN32
    const char* folder = std::getenv("VEMORA_TEST_TMP");
    // "Z:" + folder + "\" + name + NUL fits in 260 characters.
    size_t length = 260 - 1 - 2 - std::strlen(folder ? folder : "") - 1;
#else
    size_t length = 255;
#endif
    return std::string(length - std::strlen(extension), 's') + extension;
}

}  // namespace ScratchFiles
