#pragma once
// Windows only: fixtures for tests that need one ANSI code page. A run made for
// that code page (tests/core/CMakeLists.txt: core_tests_cp932 sets 932 through
// the locale, core_tests_utf8 65001 through its manifest) names it in
// VEMORA_EXPECT_CODE_PAGE, and there such a test fails instead of skipping.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

template <unsigned int CodePage>
class AnsiCodePageTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (GetACP() == CodePage)
            return;
        const char* expected = std::getenv("VEMORA_EXPECT_CODE_PAGE");
        if (expected && std::strtoul(expected, nullptr, 10) == CodePage)
            FAIL() << "ANSI code page " << GetACP() << " instead of " << CodePage;
        GTEST_SKIP() << "needs the ANSI code page " << CodePage
                     << (CodePage == 65001 ? " (the UTF-8 twin of the test program)"
                                           : " (run under Wine with the locale of that code page)");
    }
};

class CodePage932Test : public AnsiCodePageTest<932> {};
class CodePageUTF8Test : public AnsiCodePageTest<65001> {};
