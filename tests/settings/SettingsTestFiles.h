#pragma once
// Files written by the settings tests into their scratch folder, and a check that
// an action raises the program's exception of a given class.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

#include "core/Exception.h"
#include "core/Path.h"

namespace SettingsTestFiles {

inline Path ScratchFolder()
{
    const char* folder = std::getenv("VEMORA_TEST_TMP");
    Path path;
    path.AssignPortable(folder && *folder ? folder : "tmp-settings_tests");
    CreateFolderWithParents(path.GetString());
    return path;
}

inline Path ScratchPath(const char* name)
{
    return ScratchFolder().Append(name);
}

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

template <class E, class Action>
std::string RaisedText(Action action)
{
    try {
        action();
    } catch (Exception* e) {
        E* expected = dynamic_cast<E*>(e);
        std::string text = expected ? "" : std::string("other exception ") + typeid(*e).name();
        e->Delete();
        return text;
    }
    return "nothing raised";
}

}  // namespace SettingsTestFiles

#define EXPECT_RAISES(Class, action) \
    EXPECT_EQ("", SettingsTestFiles::RaisedText<Class>([&] { action; }))
