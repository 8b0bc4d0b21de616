// Windows only: the narrow code page as the system sees it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CodePage932.h"
#include "CoreTestSupport.h"
#include "FileTestSupport.h"
#include "core/AtomicFileWriter.h"
#include "core/MultiByteText.h"
#include "core/Path.h"
#include "core/TextEncoding.h"
#include "core/WinFile.h"

namespace {

using CoreTest::FailureOf;

// The converted text arrives as an array that the caller owns; the unique_ptr frees it with
// delete[] once the returned string has its copy.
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
    // The length -1 makes the call convert the terminator too. A text has to fit 256 bytes with
    // it, and a character the code page lacks comes back as a substitute instead of an error.
    char buffer[256] = {};
    WideCharToMultiByte(codePage, 0, wide, -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

// Goes back from the ANSI code page to UTF-16, to compare with the samples and to give
// std::filesystem a wide path. There is room for 1024 units with the terminator.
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
    // The fixed bytes hold for this pair of pages, which also tells the two apart: through the OEM
    // page the first letter would become 0x82, and 0xE4 would be read as a Greek sigma instead of
    // "a" with diaeresis.
    if (GetACP() == 1252 && GetOEMCP() == 437) {
        EXPECT_EQ("\xe9", ToMultiByte(utf8));
        EXPECT_EQ(utf8, ToUTF8("\xe9"));
        EXPECT_EQ("\xc3\xa4", ToUTF8("\xe4"));
    }
}

// A run that names its code page but got another one fails here, while tests that look for fitting
// samples go on with the page they find.
TEST(WindowsCodePageTest, TheRunIsInTheCodePageItWasMadeFor)
{
    const char* expected = std::getenv("VEMORA_EXPECT_CODE_PAGE");
    if (!expected)
        GTEST_SKIP() << "the run names no code page";
    EXPECT_EQ(std::strtoul(expected, nullptr, 10), GetACP());
}

// Names of folders and users in several scripts, as UTF-16. Each test takes
// those the ANSI code page of the run can hold.
const wchar_t* const ScriptSamples[] = {
    L"Programme f\u00fcr alle",                     // German, code page 1252
    L"\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u044b",  // Russian "Programmy"
    L"\u8868\u30bd\u30d5\u30c8",                      // Japanese, two bytes each in 932, a second byte 5C
    L"\u03b5\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac",  // Greek
    L"face \U0001F600 grin",                       // four bytes in UTF-8
};

// A text fits if it survives the way to the code page and back. In 1252 the Russian sample turns
// into question marks, which differ from the original, so the tests leave it out.
bool FitsAnsiCodePage(const std::wstring& wide)
{
    return Widen(InCodePage(CP_ACP, wide.c_str())) == wide;
}

// Counts characters by skipping low surrogates, the second half of a pair. The last sample has 12
// UTF-16 units but 11 characters.
size_t CodePoints(const std::wstring& wide)
{
    size_t count = 0;
    for (wchar_t unit : wide)
        count += (unit >= 0xDC00 && unit <= 0xDFFF) ? 0 : 1;
    return count;
}

TEST(EveryCodePageTest, PathWalksStepOverWholeCharacters)
{
    int tried = 0;
    for (const wchar_t* sample : ScriptSamples) {
        std::wstring wide = sample;
        if (!FitsAnsiCodePage(wide))
            continue;
        ++tried;
        std::string narrow = InCodePage(CP_ACP, sample);
        SCOPED_TRACE(testing::PrintToString(narrow));
        // A step covers one character, not one byte: the Japanese sample is 8 bytes in code page
        // 932 and has to take 4 steps, the last sample 14 bytes in UTF-8 and 11 steps.
        size_t steps = 0;
        for (const char* p = narrow.c_str(); *p; p = NextMultiByteChar(p))
            ++steps;
        EXPECT_EQ(CodePoints(wide), steps);
        std::string folder = "C:\\" + narrow;
        std::string file = folder + "\\" + narrow + ".xml";
        EXPECT_EQ(1, CountPathSeparators(folder));
        EXPECT_EQ(2, CountPathSeparators(file));
        EXPECT_EQ(folder, GetParentPath(file));
        EXPECT_EQ(narrow + ".xml", GetLastPathComponent(file));
        EXPECT_EQ(folder + "\\", AddTrailingSeparator(folder));
    }
    // Keeps the test from passing when the loop skipped every sample.
    EXPECT_GE(tried, 1) << "no sample fits code page " << GetACP();
}

TEST(EveryCodePageTest, CutTextsEndBetweenCharacters)
{
    for (const wchar_t* sample : ScriptSamples) {
        std::wstring wide = sample;
        if (!FitsAnsiCodePage(wide))
            continue;
        std::string narrow = InCodePage(CP_ACP, sample);
        // The room runs from nothing to one byte more than needed. In code page 932 the Japanese
        // sample with room 3 has to give 2, since its next character ends at byte 4.
        for (size_t room = 0; room <= narrow.size() + 1; ++room) {
            SCOPED_TRACE(testing::PrintToString(narrow) + " in " + std::to_string(room) + " bytes");
            size_t fits = FitMultiByteText(narrow.c_str(), room);
            ASSERT_LE(fits, std::min(room, narrow.size()));
            // A whole character more would not have fitted.
            if (fits < narrow.size()) {
                EXPECT_GT(static_cast<size_t>(NextMultiByteChar(narrow.c_str() + fits) - narrow.c_str()), room);
            }
            // Half a character at the end would widen to something other than the sample's next
            // character, so the comparison with the equally long beginning would fail.
            std::wstring back = Widen(narrow.substr(0, fits));
            EXPECT_EQ(wide.substr(0, back.size()), back) << "a character was split";
        }
    }
}

TEST(EveryCodePageTest, PathsCompareIgnoringTheCaseOfEveryScript)
{
    // The false rows catch a comparison that finds too much equal: the Russian words differ in the
    // last letter alone, and the two Japanese characters share the last byte 5C in 932.
    struct Pair {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
    } pairs[] = {
        {L"D:\\Data\\", L"d:\\data", true},
        {L"C:\\\u00dcber\\\u00c9t\u00e9", L"c:\\\u00fcber\\\u00e9T\u00c9", true},
        {L"C:\\\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u044b",
         L"c:\\\u043f\u0420\u041e\u0413\u0420\u0410\u041c\u041c\u042b", true},
        {L"C:\\\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u044b",
         L"C:\\\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u0430", false},
        {L"C:\\\u03b5\u03bb\u03bb\u03ac\u03b4\u03b1", L"C:\\\u0395\u039b\u039b\u0386\u0394\u0391", true},
        {L"C:\\\u8868", L"C:\\\u30bd", false},
    };
    int tried = 0;
    for (const Pair& pair : pairs) {
        if (!FitsAnsiCodePage(pair.a) || !FitsAnsiCodePage(pair.b))
            continue;
        ++tried;
        std::string a = InCodePage(CP_ACP, pair.a);
        std::string b = InCodePage(CP_ACP, pair.b);
        SCOPED_TRACE(testing::PrintToString(a) + " and " + testing::PrintToString(b));
        EXPECT_EQ(pair.same, ComparePaths(a, b) == 0);
        EXPECT_EQ(pair.same, Path(a).Compare(Path(b + "\\")) == 0);
    }
    // The ASCII pair fits whatever page is set, so a count of 2 means that at least one pair with
    // other letters was compared.
    EXPECT_GE(tried, 2) << "too few pairs fit code page " << GetACP();
}

TEST(WindowsCodePageTest, NonASCIITextRoundTripsAtEveryLength)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "these characters are chosen from code page 1252";
    // The literal is split after \x9f and \xa7 because a hex escape takes in every hex digit that
    // follows, so the "e" or "a" would become part of it.
    std::string cover = "Gr\xc3\xbc\xc3\x9f" "e \xc3\xa0 la fran\xc3\xa7" "aise \xe2\x82\xac";
    EXPECT_EQ(cover, ToUTF8(ToMultiByte(cover)));
    // The counts lie around 256 characters. Each is one byte in 1252 and two in UTF-8, so 255 of
    // them are 255 bytes on one side and 510 on the other.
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
    // The expected text comes from the system, so the test also holds where the character exists:
    // code page 932 has it, while 1252 puts "?" in its place.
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
        // Tries whether the attribute keeps the file from being opened for writing. If the open
        // succeeds, the denials the test expects cannot be relied on, so it skips after closing
        // the handle.
        HANDLE probe = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            GTEST_SKIP() << "the read-only attribute is not enforced here (Wine running as root)";
        }
    }
    // Runs after a skip as well. DeleteFile refuses a read-only file, so the attribute is cleared
    // before a later FreshFolder has to empty the folder.
    void TearDown() override { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
    std::string scratch;
    std::string path;
};

TEST_F(ReadOnlyFileTest, WritingRemovingAndReplacingAreDenied)
{
    // The same object serves the failed opens and the last one, so a failed Open has to leave it
    // usable.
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
    // The last byte is 5C but belongs to the character, so nothing may be cut; a bytewise check
    // would leave the lone lead byte 95. For the same reason the next line has to add a separator,
    // giving 95 5C 5C.
    EXPECT_EQ(folder, RemoveTrailingSeparator(folder));
    EXPECT_EQ(folder + "\\", AddTrailingSeparator(folder));
    EXPECT_EQ(folder, RemoveTrailingSeparator(folder + "\\"));
    EXPECT_EQ(So, GetLastPathComponent(file));
    EXPECT_EQ(So, GetLastPathComponent(file + "\\"));
    EXPECT_EQ(folder, GetParentPath(file));
    EXPECT_EQ(folder, GetDirectoryPart(file));
    // The root keeps its separator, since "C:" alone means the current folder of that drive.
    EXPECT_EQ("C:\\", GetParentPath(folder));
    EXPECT_EQ(std::string(So), MakeRelativePath(folder, file));
    EXPECT_EQ(std::string("..\\..\\") + So + "\\" + Hyou, MakeRelativePath(file, std::string("C:\\") + So + "\\" + Hyou));
    EXPECT_EQ(0, ComparePaths(folder + "\\", std::string("c:\\") + Hyou));
    EXPECT_NE(0, ComparePaths(folder, std::string("C:\\") + So));

    // The portable form exchanges the separators for slashes but leaves the second bytes 5C alone,
    // so that the way back can restore the path unchanged.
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
    // The exception arrives as a pointer and is released with Delete. The test ends there, because
    // the steps after it need the folder.
    try {
        CreateFolderWithParents(folder);
    } catch (FileException* e) {
        ADD_FAILURE() << CoreTest::ClassOf(e) << " " << e->GetFileName();
        e->Delete();
        return;
    }
    // Asking through UTF-16 names shows whether the folders got their whole names on disk; a path
    // cut at a byte 5C would have made others.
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

TEST(EveryCodePageTest, TextOfAnotherCodePageIsPutInTheAnsiCodePage)
{
    std::string out;
    CodePageToMultiByteString(out, 932, "\x93\xfa\x96\x7b\x8c\xea");
    EXPECT_EQ(InCodePage(CP_ACP, L"\u65e5\u672c\u8a9e"), out);  // "nihongo"
    CodePageToMultiByteString(out, 1251, "\xcf\xf0\xee");
    EXPECT_EQ(InCodePage(CP_ACP, L"\u041f\u0440\u043e"), out);
    // 99999 names no code page, and the bytes have to pass through unchanged.
    CodePageToMultiByteString(out, 99999, "unknown \xe7");
    EXPECT_EQ("unknown \xe7", out);
}

// Under the UTF-8 code page every folder name reaches the narrow calls whole,
// where in code page 1252 Cyrillic and Japanese names became "?".
TEST_F(CodePageUTF8Test, FoldersAndFilesOfEveryScriptAreMadeWhole)
{
    std::string scratch = CoreTest::FreshFolder("CodePageUTF8");
    for (const wchar_t* sample : ScriptSamples) {
        std::string name = InCodePage(CP_UTF8, sample);
        SCOPED_TRACE(name);
        // UTF-8 can hold each sample, so here one that does not fit is an error and not a reason
        // to skip it.
        ASSERT_TRUE(FitsAnsiCodePage(sample));
        std::string folder = scratch + "\\" + name + "\\" + name;
        try {
            CreateFolderWithParents(folder);
        } catch (FileException* e) {
            ADD_FAILURE() << CoreTest::ClassOf(e) << " " << e->GetFileName();
            e->Delete();
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(Widen(folder))));
        std::string file = CombinePath(folder, name + ".xml");
        AtomicFileWriter::WriteWholeFile(file.c_str(), "xyz", 3);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(Widen(file))));
        WinFile reader;
        reader.Open(file.c_str(), WinFile::ModeRead, 0);
        EXPECT_EQ(3u, reader.GetSize());
        reader.Close();
        Path path(file);
        std::string portable;
        path.GetPortable(portable);
        Path back;
        back.AssignPortable(portable);
        EXPECT_EQ(file, back.GetString());
        EXPECT_EQ(name + ".xml", GetLastPathComponent(file));
    }
}

TEST_F(CodePageUTF8Test, NarrowTextIsUTF8)
{
    // Under code page 65001 both conversions have to return their input, which mixes characters of
    // one, two, three and four bytes.
    const char* utf8 = "Gr\xc3\xbc\xc3\x9f" "e \xe8\xa1\xa8\xe3\x82\xbd \xf0\x9f\x98\x80";
    EXPECT_EQ(utf8, ToMultiByte(utf8));
    EXPECT_EQ(utf8, ToUTF8(utf8));
    EXPECT_TRUE(IsNarrowEncodingUTF8());
}

}  // namespace
