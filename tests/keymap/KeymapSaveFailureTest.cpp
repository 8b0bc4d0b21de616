#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "KeymapExpect.h"
#include "KeymapTestFiles.h"
#include "core/FileException.h"
#include "keymap/KeyMappings.h"

using KeymapTestFiles::ReadFile;
using KeymapTestFiles::WriteFile;

namespace {

// A file name as long as this system allows, so that no other name beside it
// (such as a temporary file's) can be longer: on Windows the whole path is held
// to MAX_PATH, elsewhere one name to 255 bytes.
std::string LongestName()
{
#ifdef _WIN32
    const char* folder = std::getenv("VEMORA_TEST_TMP");
    // "Z:" + folder + "\" + name + NUL fits in 260 characters.
    size_t length = 260 - 1 - 2 - std::strlen(folder ? folder : "") - 1;
#else
    size_t length = 255;
#endif
    return std::string(length - 6, 'k') + ".vmkxw";
}

TEST(KeymapSaveFailureTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    const std::string old =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<keyMappings version=\"1\"><title>old</title></keyMappings>\n";
    Path path = WriteFile(LongestName().c_str(), old);
    ASSERT_EQ(old, ReadFile(path));

    KeyMappings keymap;
    keymap.Load(path);
    keymap.SetTitle("new");
    EXPECT_RAISES(FileException, keymap.Save(path));
    EXPECT_EQ(old, ReadFile(path));
}

}  // namespace
