#pragma once
// Windows only: a fixture for tests that need the ANSI code page 932, which the
// core_tests_cp932 run sets (tests/core/CMakeLists.txt); elsewhere they skip.
#include <gtest/gtest.h>

#include <windows.h>

#include <mbctype.h>

#include <cstdlib>

class CodePage932Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (GetACP() == 932 && _getmbcp() == 932)
            return;
        if (std::getenv("VEMORA_EXPECT_CODE_PAGE"))
            FAIL() << "ANSI code page " << GetACP() << ", runtime code page " << _getmbcp() << " instead of 932";
        GTEST_SKIP() << "needs the ANSI code page 932 (run under Wine with LC_ALL=ja_JP.UTF-8)";
    }
};
