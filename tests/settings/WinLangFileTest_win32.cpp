// Windows only: real packs loaded as DLLs.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "LangPackFiles.h"
#include "support/ExpectRaises.h"
#include "support/ScratchFiles.h"
#include "core/ComponentExceptions.h"
#include "core/ResourceID.h"
#include "settings/WinLangFile.h"

namespace {

std::string FullPath(const Path& path)
{
    char buffer[MAX_PATH];
    DWORD length = GetFullPathNameA(path.GetText(), MAX_PATH, buffer, nullptr);
    return std::string(buffer, length < MAX_PATH ? length : 0);
}

std::string ModuleFile(HMODULE module)
{
    char buffer[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, buffer, MAX_PATH);
    return std::string(buffer, length);
}

// "version code name langID" as the loaded pack answers.
std::string Answers(WinLangFile& pack)
{
    std::string code, name;
    pack.GetLanguageCode(code);
    pack.GetLanguageName(name);
    return std::string(pack.CheckVersion() ? "6" : "-") + " " + code + " " + name + " " +
           std::to_string(pack.GetLangID());
}

template <class Proc>
Proc SystemExport(const char* name)
{
    return reinterpret_cast<Proc>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

template <class Proc>
Proc FixtureExport(WinLangFile& pack, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(pack.GetInstanceHandle(), name)));
}

void SetBehaviour(WinLangFile& pack, int behaviour)
{
    FixtureExport<void (*)(int)>(pack, "FixtureSetBehaviour")(behaviour);
}

TEST(WinLangFileTest, TheEnglishPackAnswersAndCarriesTheStrings)
{
    WinLangFile pack;
    pack.Load(LangPackFiles::English());
    ASSERT_TRUE(pack.IsLoaded());
    EXPECT_EQ("6 enAM English (US) 1033", Answers(pack));
    char text[64] = {};
    EXPECT_EQ(6, LoadStringA(pack.GetInstanceHandle(), IDS_APP_NAME, text, sizeof text));
    EXPECT_STREQ("Vemora", text);
    std::string file = ModuleFile(pack.GetInstanceHandle());
    EXPECT_EQ(FullPath(LangPackFiles::English()), file);

    pack.Free();
    EXPECT_EQ(nullptr, pack.GetInstanceHandle());
    EXPECT_EQ(nullptr, GetModuleHandleA(file.c_str())) << "freeing unloads the module";
}

// Under the UTF-8 code page a pack made for Japanese systems showed its
// Shift_JIS name as broken characters in the preferences.
TEST(WinLangFileTest, AJapanesePacksOwnNameReadsInTheProgramsCodePage)
{
    WinLangFile pack;
    pack.Load(LangPackFiles::Fixture("jaJP.vmlw"));
    ASSERT_TRUE(pack.IsLoaded());
    const std::string shiftJIS = "\x93\xfa\x96\x7b\x8c\xea";
    const std::string utf8 = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";
    // In code page 932 the pack's text is the program's; in 1252 it stays as the pack gave it.
    EXPECT_EQ("6 jaJP " + (GetACP() == CP_UTF8 ? utf8 : shiftJIS) + " 1041", Answers(pack));
}

TEST(WinLangFileTest, FilesThatAreNoPacksGiveNoAnswers)
{
    WinLangFile pack;
    Path text = ScratchFiles::WriteFile("notes.vmlw", "not a module");
    EXPECT_RAISES(LangFileExceptions::LoadFailed, pack.Load(text));
    EXPECT_RAISES(LangFileExceptions::LoadFailed, pack.Load(ScratchFiles::ScratchPath("missing.vmlw")));
    EXPECT_FALSE(pack.IsLoaded());

    char system[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, MAX_PATH);
    pack.Load(Path(std::string(system, length)).Append("version.dll"));
    EXPECT_EQ("-   0", Answers(pack)) << "a module without the exports";
    pack.Load(LangPackFiles::Fixture("old.vmlw"));
    EXPECT_EQ("- deDE Deutsch 1031", Answers(pack));
}

// LoadLibraryA with a bare name also searched the current folder and the PATH,
// so a planted file of that name was loaded and run.
TEST(WinLangFileTest, APackIsLoadedOnlyFromWhereItsPathLeads)
{
    char oldFolder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, oldFolder);
    char oldSearchPath[32767];
    GetEnvironmentVariableA("PATH", oldSearchPath, sizeof oldSearchPath);
    std::string fixtures = FullPath(LangPackFiles::Fixture(""));
    SetEnvironmentVariableA("PATH", (fixtures + ";" + oldSearchPath).c_str());
    Path empty = ScratchFiles::ScratchPath("EmptyFolder");
    CreateFolderWithParents(empty.GetString());

    HMODULE planted = LoadLibraryA("deDE.vmlw");
    EXPECT_NE(nullptr, planted) << "the system itself finds the name through the PATH";
    if (planted)
        FreeLibrary(planted);

    WinLangFile pack;
    SetCurrentDirectoryA(empty.GetText());
    EXPECT_RAISES(LangFileExceptions::LoadFailed, pack.Load(Path("deDE.vmlw")));
    SetCurrentDirectoryA(fixtures.c_str());
    pack.Load(Path("deDE.vmlw"));
    EXPECT_EQ(FullPath(LangPackFiles::Fixture("deDE.vmlw")), ModuleFile(pack.GetInstanceHandle()))
        << "a relative path is taken from the current folder";

    SetCurrentDirectoryA(oldFolder);
    SetEnvironmentVariableA("PATH", oldSearchPath);
}

// A pack that failed to load could stop start-up with a system error box.
TEST(WinLangFileTest, TheSystemAsksTheUserNothingWhileAPackLoads)
{
    // Newer than the Windows version the program is built for, so looked up.
    auto setThreadErrorMode = SystemExport<BOOL(WINAPI*)(DWORD, DWORD*)>("SetThreadErrorMode");
    auto getThreadErrorMode = SystemExport<DWORD(WINAPI*)()>("GetThreadErrorMode");
    ASSERT_TRUE(setThreadErrorMode && getThreadErrorMode);
    UINT processMode = SetErrorMode(0);
    setThreadErrorMode(0, nullptr);
    WinLangFile pack;
    pack.Load(LangPackFiles::Fixture("deDE.vmlw"));
    DWORD duringLoad = FixtureExport<DWORD (*)()>(pack, "FixtureLoadErrorMode")();
    DWORD afterLoad = getThreadErrorMode() | SetErrorMode(processMode);
    EXPECT_EQ(static_cast<DWORD>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX),
              duringLoad & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));
    EXPECT_EQ(0u, afterLoad) << "the mode is given back";
}

// Lengths the pack reported were trusted, so a negative or huge one overflowed
// the buffer, and an export that raised ended the program.
TEST(WinLangFileTest, BadAnswersAndFaultsOfAPackReadAsNoAnswer)
{
    const struct {
        int behaviour;
        const char* what;
        const char* answers;
    } cases[] = {
        {0, "normal", "6 deDE Deutsch 1031"},
        {1, "every export raises", "-   0"},
        {2, "the text exports raise", "6   1031"},
        {3, "a negative length", "6   1031"},
        {4, "a huge length", "6   1031"},
        {5, "another length the second time", "6   1031"},
        {6, "the NUL overwritten", "6   1031"},
    };
    WinLangFile pack;
    pack.Load(LangPackFiles::Fixture("deDE.vmlw"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetBehaviour(pack, c.behaviour);
        EXPECT_EQ(c.answers, Answers(pack));
        SetBehaviour(pack, 0);
        EXPECT_EQ("6 deDE Deutsch 1031", Answers(pack)) << "the same pack answers again afterwards";
    }
    EXPECT_RAISES(LangFileExceptions::LoadFailed, throw new LangFileExceptions::LoadFailed("x"))
        << "the program's own exceptions still travel after the faults";
}

}  // namespace
