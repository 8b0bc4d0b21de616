// Windows only: the cover folders as the system lists them.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoverTestSupport.h"
#include "core/CodePage932.h"
#include "core/FolderListing.h"

namespace {

// Under Windows a name of 255 UTF-16 units may take 765 bytes in UTF-8, more
// than the narrow listing's record holds; the Unix file systems under Wine
// store 255 bytes, so the long name here stays below that.
TEST_F(CodePageUTF8Test, CoverFoldersOfEveryScriptAreListedWhole)
{
    std::string folder = CoverTest::MakeScratchFolder("long-names");
    std::wstring wideFolder(folder.begin(), folder.end());
    std::wstring longName;
    for (int i = 0; i < 80; ++i)
        longName += L"\u8868";  // "hyou"
    const std::wstring names[] = {L"default", longName, L"\u041e\u0431\u043b\u043e\u0436\u043a\u0430 \U0001F600"};
    std::vector<std::string> expected;
    for (const std::wstring& name : names) {
        ASSERT_TRUE(CreateDirectoryW((wideFolder + L"\\" + name).c_str(), nullptr));
        char narrow[1024] = {};
        WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
        expected.push_back(narrow);
    }
    std::vector<std::string> listed;
    FolderListing::ListSubfolders(folder, listed);
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, listed);
}

}  // namespace
