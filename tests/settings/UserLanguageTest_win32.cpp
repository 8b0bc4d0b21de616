// Windows only: the user's language as the system reports it. CTest runs this
// once per locale with the LANGID expected there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "settings/UserLanguage.h"

namespace {

TEST(UserLanguageTest, TheLangIDFollowsTheLocale)
{
    const char* expected = std::getenv("VEMORA_EXPECT_LANGID");
    if (!expected)
        GTEST_SKIP() << "run by CTest under a chosen locale";
    EXPECT_EQ(std::atoi(expected), GetUserLangID());
}

}  // namespace
