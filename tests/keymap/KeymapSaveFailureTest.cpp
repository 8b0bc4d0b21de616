/*
 * Checks that a KeyMappings::Save that raises leaves the bytes already at that path unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/ExpectRaises.h"
#include "support/ScratchFiles.h"
#include "core/FileException.h"
#include "keymap/KeyMappings.h"

using ScratchFiles::ReadFile;
using ScratchFiles::WriteFile;

namespace {

TEST(KeymapSaveFailureTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    const std::string old =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<keyMappings version=\"1\"><title>old</title></keyMappings>\n";
    Path path = WriteFile(ScratchFiles::LongestName(".vmkxw").c_str(), old);
    // Proves that the old file really exists under this long name; otherwise the final comparison
    // would say nothing about Save.
    ASSERT_EQ(old, ReadFile(path));

    KeyMappings keymap;
    keymap.Load(path);
    // The new title makes the document differ from the old file.
    keymap.SetTitle("new");
    EXPECT_RAISES(FileException, keymap.Save(path));
    EXPECT_EQ(old, ReadFile(path));
}

}  // namespace
