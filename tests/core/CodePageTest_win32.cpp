// Windows only: the narrow code page as the system sees it.
#include <gtest/gtest.h>

#include <windows.h>

#include <mbctype.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CodePage932.h"
#include "CoreTestSupport.h"
#include "FileTestSupport.h"
#include "core/AtomicFileWriter.h"
#include "core/Path.h"
#include "core/TextEncoding.h"
#include "core/WinFile.h"

namespace {

using CoreTest::FailureOf;

std::string ToMultiByte(const std::string& utf8)
{
    std::unique_ptr<char[]> converted(UTF8ToMultiByte(utf8.c_str()));
    return converted.get();
}

std::string ToUTF8(const std::string& multiByte)
{
    std::unique_ptr<char[]> converted(MultiByteToUTF8(multiByte.c_str()));
    return converted.get();
}

// What the narrow "A" calls make of a UTF-16 text.
std::string InCodePage(UINT codePage, const wchar_t* wide)
{
    char buffer[256] = {};
    WideCharToMultiByte(codePage, 0, wide, -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

std::wstring Widen(const std::string& narrow)
{
    wchar_t buffer[1024] = {};
    MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, buffer, 1024);
    return buffer;
}

TEST(WindowsCodePageTest, NarrowTextIsInTheAnsiCodePage)
{
    // "e" with acute: 0xE9 in the ANSI code page 1252, 0x82 in the OEM code page 437.
    const char* utf8 = "\xc3\xa9";
    EXPECT_EQ(InCodePage(CP_ACP, L"\u00e9"), ToMultiByte(utf8));
    if (GetACP() == 1252 && GetOEMCP() == 437) {
        EXPECT_EQ("\xe9", ToMultiByte(utf8));
        EXPECT_EQ(utf8, ToUTF8("\xe9"));
        EXPECT_EQ("\xc3\xa4", ToUTF8("\xe4"));
    }
    EXPECT_EQ(_getmbcp(), static_cast<int>(GetACP())) << "paths and encodings must agree";
}

TEST(WindowsCodePageTest, NonASCIITextRoundTripsAtEveryLength)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "these characters are chosen from code page 1252";
    std::string cover = "Gr\xc3\xbc\xc3\x9f" "e \xc3\xa0 la fran\xc3\xa7" "aise \xe2\x82\xac";
    EXPECT_EQ(cover, ToUTF8(ToMultiByte(cover)));
    for (size_t count : {254u, 255u, 256u, 300u}) {
        SCOPED_TRACE(count);
        std::string many;
        for (size_t i = 0; i < count; ++i)
            many += "\xc3\xa9";
        std::string narrow = ToMultiByte(many);
        EXPECT_EQ(std::string(count, '\xe9'), narrow);
        EXPECT_EQ(many, ToUTF8(narrow));
    }
}

TEST(WindowsCodePageTest, MissingCharactersBecomeTheDefaultCharacter)
{
    const char* utf8 = "a\xe4\xb8\xad" "b";  // a, U+4E2D, b
    std::string expected = InCodePage(CP_ACP, L"a\u4e2db");
    EXPECT_EQ(expected, ToMultiByte(utf8));
    if (GetACP() == 1252) {
        EXPECT_EQ("a?b", ToMultiByte(utf8));
    }
}

class ReadOnlyFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        scratch = CoreTest::FreshFolder("ReadOnly");
        path = scratch + "\\locked.xml";
        CoreTest::WriteTestFile(path, "old");
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        HANDLE probe = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            GTEST_SKIP() << "the read-only attribute is not enforced here (Wine running as root)";
        }
    }
    void TearDown() override { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
    std::string scratch;
    std::string path;
};

TEST_F(ReadOnlyFileTest, WritingRemovingAndReplacingAreDenied)
{
    WinFile file;
    EXPECT_EQ("AccessDenied " + path, FailureOf([&] { file.Open(path.c_str(), WinFile::ModeWrite, 0); }));
    EXPECT_EQ("AccessDenied " + path,
              FailureOf([&] { file.Open(path.c_str(), WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenTruncate); }));
    EXPECT_EQ("AccessDenied " + path, FailureOf([&] { WinFile::RemoveFile(path.c_str()); }));
    EXPECT_EQ("AccessDenied " + path, FailureOf([&] { AtomicFileWriter::WriteWholeFile(path.c_str(), "new", 3); }));
    EXPECT_EQ("old", CoreTest::ReadTestFile(path));
    EXPECT_EQ("locked.xml", CoreTest::ListFolder(scratch));
    EXPECT_EQ("no exception", FailureOf([&] { file.Open(path.c_str(), WinFile::ModeRead, 0); }));
}

// Everything below needs the ANSI code page 932, where the second byte of many
// characters is 0x5C, the backslash: "hyou" (table) is 95 5C, katakana "so" 83 5C.
const char* const Hyou = "\x95\x5c";
const char* const So = "\x83\x5c";

TEST_F(CodePage932Test, ASecondByteOfBackslashIsNoSeparator)
{
    std::string folder = std::string("C:\\") + Hyou;           // C:\<hyou>
    std::string file = folder + "\\" + So;                      // C:\<hyou>\<so>
    EXPECT_EQ(1, CountPathSeparators(folder));
    EXPECT_EQ(2, CountPathSeparators(file));
    EXPECT_EQ(folder, RemoveTrailingSeparator(folder));
    EXPECT_EQ(folder + "\\", AddTrailingSeparator(folder));
    EXPECT_EQ(folder, RemoveTrailingSeparator(folder + "\\"));
    EXPECT_EQ(So, GetLastPathComponent(file));
    EXPECT_EQ(So, GetLastPathComponent(file + "\\"));
    EXPECT_EQ(folder, GetParentPath(file));
    EXPECT_EQ(folder, GetDirectoryPart(file));
    EXPECT_EQ("C:\\", GetParentPath(folder));
    EXPECT_EQ(std::string(So), MakeRelativePath(folder, file));
    EXPECT_EQ(std::string("..\\..\\") + So + "\\" + Hyou, MakeRelativePath(file, std::string("C:\\") + So + "\\" + Hyou));
    EXPECT_EQ(0, ComparePaths(folder + "\\", std::string("c:\\") + Hyou));
    EXPECT_NE(0, ComparePaths(folder, std::string("C:\\") + So));

    Path path(file);
    std::string portable;
    path.GetPortable(portable);
    EXPECT_EQ(std::string("C:/") + Hyou + "/" + So, portable);
    Path back;
    back.AssignPortable(portable);
    EXPECT_EQ(file, back.GetString());
}

TEST_F(CodePage932Test, JapaneseTextRoundTrips)
{
    const char* utf8 = "\xe8\xa1\xa8\xe3\x82\xbd";  // hyou, so
    EXPECT_EQ(std::string(Hyou) + So, ToMultiByte(utf8));
    EXPECT_EQ(utf8, ToUTF8(std::string(Hyou) + So));
    std::string out;
    UTF8ToMultiByteStringCRLF(out, "\xe8\xa1\xa8\n\xe3\x82\xbd");
    EXPECT_EQ(std::string(Hyou) + "\r\n" + So, out);
}

TEST_F(CodePage932Test, FoldersAndFilesWithSuchNamesAreMadeWhole)
{
    // Wine needs a Unix locale with that name to store such file names.
    if (!std::getenv("VEMORA_CP932_FILE_NAMES"))
        GTEST_SKIP() << "no ja_JP.UTF-8 Unix locale for Japanese file names";
    std::string scratch = CoreTest::FreshFolder("CodePage932");
    std::string folder = scratch + "\\" + Hyou + "\\" + So;
    try {
        CreateFolderWithParents(folder);
    } catch (FileException* e) {
        ADD_FAILURE() << CoreTest::ClassOf(e) << " " << e->GetFileName();
        e->Delete();
        return;
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(Widen(folder))));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(Widen(scratch + "\\" + Hyou))));

    std::string file = CombinePath(folder, std::string(So) + ".xml");
    AtomicFileWriter::WriteWholeFile(file.c_str(), "x", 1);
    WinFile reader;
    reader.Open(file.c_str(), WinFile::ModeRead, 0);
    EXPECT_EQ(1u, reader.GetSize());
    reader.Close();
    EXPECT_EQ(std::string(So) + ".xml", GetLastPathComponent(file));
}

}  // namespace
