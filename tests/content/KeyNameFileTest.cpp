// The shipped key-name file names the keys the system names badly, through the
// real key-name database, and leaves the keys whose names depend on the
// keyboard layout to the system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/ContentFiles.h"
#include "core/Exception.h"
#include "keymap/KeyNameDB.h"

namespace {

TEST(ShippedKeyNames, NameTheKeypadNavigationAndExtraFunctionKeys) {
    KeyNameDB names;
    try {
        names.Load(ContentFiles::KeymapFile("keyname.vmknw"));
    } catch (Exception* e) {
        FAIL() << ContentFiles::Describe(e);
    }
    const struct {
        unsigned code;
        const char* name;
    } expected[] = {
        {0x60, "Num 0"}, {0x69, "Num 9"}, {0x6A, "Num *"}, {0x6B, "Num +"}, {0x6D, "Num -"},
        {0x6E, "Num ."},  // the system calls it after its other meaning, Del
        {0x6F, "Num /"}, {0x21, "Page Up"}, {0x22, "Page Down"}, {0x24, "Home"}, {0x23, "End"},
        {0x25, "Left"}, {0x28, "Down"}, {0x2D, "Insert"}, {0x2E, "Delete"}, {0x13, "Pause"},
        {0x7C, "F13"}, {0x87, "F24"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        std::string name;
        names.GetKeyName(e.code, name);
        EXPECT_EQ(e.name, name);
    }
}

// The file is read as text here: the database cannot tell its own names from the system's.
TEST(ShippedKeyNames, LeaveLayoutDependentKeysToTheSystem) {
    std::string text;
    ASSERT_TRUE(ContentFiles::ReadWholeFile(ContentFiles::KeymapFile("keyname.vmknw"), text));
    std::set<unsigned long> codes;
    const std::string marker = "code=\"";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        char* end = nullptr;
        unsigned long code = std::strtoul(text.c_str() + at + marker.size(), &end, 16);
        ASSERT_EQ('"', *end) << "a code that is not plain hexadecimal at offset " << at;
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " named twice";
        bool letterOrDigit = (code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5A);
        bool oemKey = (code >= 0xBA && code <= 0xC0) || (code >= 0xDB && code <= 0xE2);
        EXPECT_FALSE(letterOrDigit || oemKey) << "code " << code << " is named by the layout";
    }
    EXPECT_GT(codes.size(), 30u);
}

}  // namespace
