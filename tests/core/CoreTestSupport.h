#pragma once
// Scratch files for the core tests, made with the C library rather than the
// classes under test, and native spellings of paths written with "/".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Path.h"
#include "support/ScratchFiles.h"

namespace CoreTest {

// "a/b" with the native separator.
inline std::string Native(const std::string& portable)
{
    std::string result(portable);
    for (char& c : result) {
        if (c == '/')
            c = NativePathSeparator;
    }
    return result;
}

// An empty folder of its own for one test, as a native path.
inline std::string FreshFolder(const std::string& name)
{
    const char* tmp = std::getenv("VEMORA_TEST_TMP");
    std::string folder = tmp && *tmp ? tmp : "core-test-tmp";
#ifdef _WIN32
    // Under Wine the variable holds a Unix path; the Z: drive maps the Unix root.
    if (folder[0] == '/')
        folder = "Z:" + folder;
#endif
    folder = Native(folder + "/" + name);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

inline void WriteTestFile(const std::string& path, const std::string& content)
{
    ScratchFiles::WriteBytes(path, content);
}

// The file's content, or "<missing>".
inline std::string ReadTestFile(const std::string& path)
{
    return ScratchFiles::ReadBytes(path);
}

// Names in a folder, sorted, joined by spaces.
inline std::string ListFolder(const std::string& folder)
{
    std::string names;
    std::error_code ignored;
    std::vector<std::string> sorted;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        sorted.push_back(entry.path().filename().string());
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted)
        names += (names.empty() ? "" : " ") + name;
    return names;
}

}  // namespace CoreTest
