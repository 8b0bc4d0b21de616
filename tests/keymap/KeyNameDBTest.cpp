/*
 * Checks how key codes become the names shown to the user. Each test loads small XML files into a
 * KeyNameDB and reads names back, mostly through NameOf; a definition that was not taken shows up
 * as the "(Keycode-..)" fallback or as a name from the system. RecordingPlatform takes the place
 * of the platform check where a test must steer or observe it, and it is set before Load because
 * loading is what consults it. The remaining tests use the checker that KeyNameDB has from the
 * start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ExpectRaises.h"
#include "support/ScratchFiles.h"
#include "core/FileException.h"
#include "core/TextEncoding.h"
#include "keymap/KeyEventParameter.h"
#include "keymap/KeyNameDB.h"

using ScratchFiles::WriteFile;

namespace {

// Accepts exactly one target string, compared with case, and keeps every question in order so that
// a test can see when the asking stopped. The pointer goes straight into a std::string, so it must
// not be null.
class RecordingPlatform : public PlatformChecker {
public:
    explicit RecordingPlatform(const char* accepted) : accepted(accepted) {}
    bool CheckPlatform(const char* platform) override
    {
        asked.push_back(platform);
        return accepted == platform;
    }
    std::string accepted;
    std::vector<std::string> asked;
};

// The name comes back through an out parameter; a fresh string for each call keeps an earlier
// answer from passing as the new one.
std::string NameOf(KeyNameDB& names, uint32_t code)
{
    std::string name;
    names.GetKeyName(code, name);
    return name;
}

// The content is pasted in unescaped, so callers must pass well-formed XML. Only the version can
// vary here; the case with another root element spells out its whole document.
std::string KeyNames(const std::string& content, const char* version = "1")
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<keyNames version=\"") +
           version + "\">" + content + "</keyNames>";
}

// Code 0xE8 is unassigned, so neither the file nor the system names it.
const char kNamedKeys[] = "<nameDef code=\"e8\"> Numpad\n  Enter </nameDef>";

// The decision covers the whole file: a matching platform counts even after the names, and one
// match among several is enough. Names placed inside the platform element are not read, although
// the platform itself matches. Version "1.0" is taken like "1", while "0" and "2" are refused. The
// accepted rows also show white space being tidied: " Numpad\n  Enter " must come out as "Numpad
// Enter".
TEST(KeyNameDBTest, NamesAreTakenOnlyFromAFileForThisPlatform)
{
    const struct {
        const char* what;
        std::string xml;
        bool taken;
    } cases[] = {
        {"matching platform", KeyNames(std::string("<platform target=\"Windows\" />") + kNamedKeys), true},
        {"platform after the names", KeyNames(std::string(kNamedKeys) + "<platform target=\"Windows\" />"), true},
        {"second platform matches",
         KeyNames(std::string("<platform target=\"Mac\" /><platform target=\"Windows\" />") + kNamedKeys), true},
        {"no platform", KeyNames(kNamedKeys), false},
        {"other platform only", KeyNames(std::string("<platform target=\"Mac\" />") + kNamedKeys), false},
        {"names inside the platform element",
         KeyNames(std::string("<platform target=\"Windows\">") + kNamedKeys + "</platform>"), false},
        {"version 2", KeyNames(std::string("<platform target=\"Windows\" />") + kNamedKeys, "2"), false},
        {"version 0", KeyNames(std::string("<platform target=\"Windows\" />") + kNamedKeys, "0"), false},
        {"version 1.0", KeyNames(std::string("<platform target=\"Windows\" />") + kNamedKeys, "1.0"), true},
        {"another root",
         std::string("<KeyNames version=\"1\"><platform target=\"Windows\" />") + kNamedKeys + "</KeyNames>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both objects are new for each row because names accumulate over loads: one accepted row
        // would otherwise supply "Numpad Enter" to the refused rows after it. The checker is
        // declared first, so it outlives the database that was given its address.
        RecordingPlatform platform("Windows");
        KeyNameDB names;
        names.SetPlatformChecker(&platform);
        names.Load(WriteFile("keyname.vmknw", c.xml));
        EXPECT_EQ(c.taken ? "Numpad Enter" : "(Keycode-E8)", NameOf(names, 0xE8));
    }
}

// "Mac" is refused and "Windows" accepted, so "X" must never reach the checker; the exact list
// also fixes document order.
TEST(KeyNameDBTest, TheApplicationIsAskedUntilOnePlatformMatches)
{
    RecordingPlatform platform("Windows");
    KeyNameDB names;
    names.SetPlatformChecker(&platform);
    names.Load(WriteFile("keyname.vmknw",
        KeyNames("<platform target=\"Mac\" /><platform target=\"Windows\" /><platform target=\"X\" />")));
    EXPECT_EQ((std::vector<std::string>{"Mac", "Windows"}), platform.asked);
}

// No checker is set, so the built-in one decides, and it ignores case. The direct calls then show
// that it compares the whole string: a trailing space, a prefix, an empty string and null are all
// refused.
TEST(KeyNameDBTest, TheProgramsOwnPlatformIsWindowsInAnyCase)
{
    KeyNameDB names;
    names.Load(WriteFile("keyname.vmknw",
        KeyNames(std::string("<platform target=\"wINDOWS\" />") + kNamedKeys)));
    EXPECT_EQ("Numpad Enter", NameOf(names, 0xE8));

    WindowsPlatformChecker windows;
    EXPECT_FALSE(windows.CheckPlatform("Windows "));
    EXPECT_FALSE(windows.CheckPlatform("Win"));
    EXPECT_FALSE(windows.CheckPlatform(""));
    EXPECT_FALSE(windows.CheckPlatform(nullptr));
}

TEST(KeyNameDBTest, LaterDefinitionsReplaceEarlierOnesAndLoadsAccumulate)
{
    KeyNameDB names;
    // Codes are read as hexadecimal up to the first other character: "E9" and "0E9" are both 0xE9,
    // and "EAxyz" is 0xEA. A missing code counts as 0. The "zz" entry comes before that one, so
    // "no code" is the last definition for 0 even if "zz" also yields 0.
    names.Load(WriteFile("keyname.vmknw", KeyNames(
        "<platform target=\"Windows\" />"
        "<nameDef code=\"E9\">first</nameDef><nameDef code=\"0E9\">second</nameDef>"
        "<nameDef code=\"EAxyz\">leading digits</nameDef><nameDef code=\"zz\">no digits</nameDef>"
        "<nameDef>no code</nameDef><nameDef code=\"EB\">caf\xC3\xA9</nameDef>")));
    EXPECT_EQ("second", NameOf(names, 0xE9));
    EXPECT_EQ("leading digits", NameOf(names, 0xEA));
    EXPECT_EQ("no code", NameOf(names, 0));
    // Names are handed to the system in its own narrow encoding.
    std::string narrow;
    // The expected bytes are converted at run time because they depend on the code page; under
    // 1252, for example, the two bytes C3 A9 become the single byte E9.
    UTF8ToMultiByteString(narrow, "caf\xC3\xA9");
    EXPECT_EQ(narrow, NameOf(names, 0xEB));

    names.Load(WriteFile("keyname2.vmknw", KeyNames(
        "<platform target=\"Windows\" /><nameDef code=\"EA\">replaced</nameDef>")));
    EXPECT_EQ("second", NameOf(names, 0xE9));
    EXPECT_EQ("replaced", NameOf(names, 0xEA));

    // An empty path is no error: nothing is raised and the names loaded so far stay.
    names.Load(Path());
    EXPECT_EQ("replaced", NameOf(names, 0xEA));
}

// The fallback writes the code in upper-case hexadecimal without cutting it to a byte, as 0x12345
// shows. 0xFF is asked twice so that the second answer can come from the one kept.
TEST(KeyNameDBTest, UnnamedKeysGetTheirCodeAndTheAnswerIsKept)
{
    KeyNameDB names;
    EXPECT_EQ("(Keycode-FF)", NameOf(names, 0xFF));
    EXPECT_EQ("(Keycode-E8)", NameOf(names, 0xE8));
    EXPECT_EQ("(Keycode-12345)", NameOf(names, 0x12345));
    EXPECT_EQ("(Keycode-FF)", NameOf(names, 0xFF));

    // A file loaded later still overrides the kept answer.
    names.Load(WriteFile("keyname.vmknw", KeyNames(
        "<platform target=\"Windows\" /><nameDef code=\"FF\">Special</nameDef>")));
    EXPECT_EQ("Special", NameOf(names, 0xFF));
}

TEST(KeyNameDBTest, DisplayNamesPutCtrlShiftAltBeforeTheKey)
{
    KeyNameDB names;
    // Naming 0x41 in a file keeps the expected texts independent of what the system calls that
    // key.
    names.Load(WriteFile("keyname.vmknw", KeyNames(
        "<platform target=\"Windows\" /><nameDef code=\"41\">Key A</nameDef>")));
    const struct {
        int32_t modifiers;
        const char* text;
    } cases[] = {
        {0, "Key A"},
        {KeyEventParameter::ModifierShift | KeyEventParameter::ModifierCtrl, "Ctrl+Shift+Key A"},
        {KeyEventParameter::ModifierAlt | KeyEventParameter::ModifierShift, "Shift+Alt+Key A"},
        {7, "Ctrl+Shift+Alt+Key A"},
        {8 | KeyEventParameter::ModifierAlt, "Alt+Key A"},
    };
    // One string serves all rows, so GetKeyDisplayName has to replace its content; appending would
    // show from the second row on.
    std::string text;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers);
        names.GetKeyDisplayName(KeyEventParameter(0x41, c.modifiers), text);
        EXPECT_EQ(c.text, text);
    }
    names.GetKeyDisplayName(KeyEventParameter(0xFF, KeyEventParameter::ModifierCtrl), text);
    EXPECT_EQ("Ctrl+(Keycode-FF)", text);
}

TEST(KeyNameDBTest, CommonKeysHaveANameWithoutAFile)
{
    KeyNameDB names;
    EXPECT_EQ("A", NameOf(names, 'A'));
    // The system names the key itself: "Enter" on Windows, "Return" from X under
    // Wine; either way not the code fallback.
    const std::string enter = NameOf(names, 0x0D);
    EXPECT_FALSE(enter.empty());
    EXPECT_EQ(std::string::npos, enter.find("Keycode"));
}

TEST(KeyNameDBTest, FilesThatCannotBeReadRaiseAndAddNothing)
{
    KeyNameDB names;
    EXPECT_RAISES(FileExceptions::FileNotFound,
                  names.Load(ScratchFiles::ScratchPath("no-such.vmknw")));
    // The platform matches and the definition of E8 has begun when the wrong end tag comes, so
    // only the broken XML can keep "x" out of the database.
    EXPECT_RAISES(Exception, names.Load(WriteFile("broken.vmknw",
        "<keyNames version=\"1\"><platform target=\"Windows\"/><nameDef code=\"E8\">x</keyNames>")));
    EXPECT_EQ("(Keycode-E8)", NameOf(names, 0xE8));
}

}  // namespace
