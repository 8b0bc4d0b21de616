// A cover file and a keymap file name the calculator's buttons each in its own
// words, but a cover button and a key function of the same number must be the
// same button: a key then does what clicking that button does.
#include <gtest/gtest.h>

#include <string>

#include "core/ButtonNumber.h"
#include "cover/CoverDefReader.h"
#include "keymap/MainWindowKeyFunc.h"

namespace {

// The buttons whose names differ between the two formats; every other button
// has one name in both.
const struct {
    int number;
    const char* coverClass;
    const char* keymapName;
} kDifferentNames[] = {
    {ButtonNumber::BackSpace, "BackSpace", "BS"},
};

TEST(ButtonNamesTest, ACoverClassAndAKeyFunctionOfOneNumberNameOneButton)
{
    MainWindowKeyFunc functions;
    for (int number = 0; number < ButtonNumber::Count; ++number) {
        SCOPED_TRACE(number);
        const char* coverClass = CoverDefReader::ButtonClassName(number);
        ASSERT_NE(nullptr, coverClass);
        std::string keymapName;
        functions.FuncToName(number, keymapName);
        EXPECT_EQ(number, functions.NameToFunc(keymapName.c_str()));

        std::string expected = coverClass;
        for (const auto& pair : kDifferentNames) {
            if (pair.number == number) {
                EXPECT_STREQ(pair.coverClass, coverClass);
                expected = pair.keymapName;
            }
        }
        EXPECT_EQ(expected, keymapName) << "cover class " << coverClass;
    }
}

}  // namespace
