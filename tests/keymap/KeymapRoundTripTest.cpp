/*
 * Follows key bindings from a keymap file to the lookup table and back. KeyMappings holds the XML
 * document, KeyMappingManager imports one category of it for lookup and editing and exports it
 * again, and MainWindowKeyFunc translates between function names and numbers. Exporting changes
 * only the document in memory, so Save must follow it to reach the file. The last tests use the
 * manager's own Load, which reads the file, checks the platform and imports in one call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ComponentExceptions.h"
#include "support/ExpectRaises.h"
#include "support/ScratchFiles.h"
#include "core/ButtonNumber.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/KeyMappings.h"
#include "keymap/MainWindowKeyFunc.h"
#include "keymap/PlatformChecker.h"

using ScratchFiles::ReadFile;
using ScratchFiles::WriteFile;

namespace {

// As a user might have edited it: loose layout, a comment, an element the program
// does not know, and bindings the program cannot use.
const char kUserKeymap[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<keyMappings version=\"1\" xmlns=\"http://vemora.example/schema/Vemora-KeyMappings\">\n"
    "<title>  US\n   keyboard </title>\n"
    "<!-- kept -->\n"
    "<platform target=\"Windows\"/>\n"
    "<category name=\"MainWindow\">\n"
    "  <key code=\"30\" modifiers=\"none\" function=\"0\"/>\n"
    "  <key code=\"d\" modifiers=\"none\" function=\"Equal\"/>\n"
    "  <key code=\"41\" modifiers=\"shift\" function=\"Nope\"/>\n"
    "  <key code=\"42\" function=\"B\"/>\n"
    "</category>\n"
    "<extra a=\"1\">text inside</extra>\n"
    "</keyMappings>\n";

// Codes in the file are hexadecimal, so "30" is 0x30 and the single digit "d" is 0x0D. Function 0
// is a valid result, which is why a key without a function gives -1 and not 0.
TEST(KeymapRoundTripTest, ImportGivesTheUsableBindings)
{
    KeyMappings keymap;
    keymap.Load(WriteFile("user.vmkxw", kUserKeymap));
    KeyMappingManager keys;
    keys.AddKey(5, KeyEventParameter(0x99, 0));  // replaced by the import
    MainWindowKeyFunc funcs;
    keys.Import(keymap, "MainWindow", funcs);

    EXPECT_EQ(0, keys.FindFunction(KeyEventParameter(0x30, 0)));
    EXPECT_EQ(ButtonNumber::Equal, keys.FindFunction(KeyEventParameter(0x0D, 0)));
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x41, 1)));  // unknown function name
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x42, 0)));  // no modifiers: skipped
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x99, 0)));

    // Importing a category the file lacks raises nothing but still empties the table, so even 0x30
    // from the previous import is gone.
    keys.Import(keymap, "Missing", funcs);
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x30, 0)));
}

// Runs import, edit, export and save in that order and compares the file byte for byte. Export
// writes the manager's table in place of the old category, so the manager must import first or the
// user's existing bindings would not be in the result.
TEST(KeymapRoundTripTest, AKeymapEditedThroughTheManagerIsSavedInCanonicalForm)
{
    KeyMappings keymap;
    keymap.Load(WriteFile("user.vmkxw", kUserKeymap));
    KeyMappingManager keys;
    MainWindowKeyFunc funcs;
    keys.Import(keymap, "MainWindow", funcs);

    keys.RemoveKey(ButtonNumber::Equal, KeyEventParameter(0x0D, 0));
    // Bit 8 is not one of the three modifiers; the key is saved as plain "ctrl" and found again
    // below with modifiers 2.
    keys.AddKey(ButtonNumber::BackSpace, KeyEventParameter(0x08, KeyEventParameter::ModifierCtrl | 8));
    keys.AddKey(ButtonNumber::Close, KeyEventParameter(0x1A5, KeyEventParameter::ModifierAlt |
                                                             KeyEventParameter::ModifierShift));
    keys.Export(keymap, "MainWindow", funcs);
    keymap.SetTitle("My keys");

    Path path = ScratchFiles::ScratchPath("saved.vmkxw");
    keymap.Save(path);
    // The exported category stands after the unknown element although it came before it in the
    // source, while the comment and that element are kept. The key with the unknown function
    // "Nope" stays as a binding with an empty name; the key without modifiers is gone. Codes have
    // at least two upper-case digits, giving "08" and "1A5", and modifiers follow a fixed order,
    // so Alt with Shift becomes "shift+alt".
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<keyMappings version=\"1\" xmlns=\"http://vemora.example/schema/Vemora-KeyMappings\">\r\n"
        "\t<title>My keys</title><!-- kept -->\r\n"
        "\t<platform target=\"Windows\" />\r\n"
        "\t<extra a=\"1\">\r\n"
        "\t\ttext inside\r\n"
        "\t</extra>\r\n"
        "\t<category name=\"MainWindow\">\r\n"
        "\t\t<key code=\"30\" modifiers=\"none\" function=\"0\" />\r\n"
        "\t\t<key code=\"41\" modifiers=\"shift\" function=\"\" />\r\n"
        "\t\t<key code=\"08\" modifiers=\"ctrl\" function=\"BS\" />\r\n"
        "\t\t<key code=\"1A5\" modifiers=\"shift+alt\" function=\"Close\" />\r\n"
        "\t</category>\r\n"
        "</keyMappings>\r\n";
    EXPECT_EQ(expected, ReadFile(path));

    // Loading and saving the saved file changes nothing.
    KeyMappings again;
    again.Load(path);
    std::string title;
    EXPECT_TRUE(again.GetTitle(title));
    EXPECT_EQ("My keys", title);
    KeyMappingManager reread;
    reread.Import(again, "MainWindow", funcs);
    // The modifiers are given as plain numbers here: 2 is Ctrl, and 5 is Shift (1) plus Alt (4).
    EXPECT_EQ(ButtonNumber::BackSpace, reread.FindFunction(KeyEventParameter(0x08, 2)));
    EXPECT_EQ(ButtonNumber::Close, reread.FindFunction(KeyEventParameter(0x1A5, 5)));
    again.Save(path);
    EXPECT_EQ(expected, ReadFile(path));
}

// A repeated category survived a save and became the first one read, bringing
// back its stale bindings and taking the exported ones.
TEST(KeymapRoundTripTest, ARepeatedCategoryGivesWayToTheExportedOne)
{
    KeyMappings keymap;
    keymap.Load(WriteFile("twice.vmkxw",
        "<keyMappings version=\"1\">\n"
        "<category name=\"MainWindow\"><key code=\"30\" modifiers=\"none\" function=\"0\"/></category>\n"
        "<category name=\"MainWindow\"><key code=\"31\" modifiers=\"none\" function=\"1\"/></category>\n"
        "</keyMappings>\n"));
    KeyMappingManager keys;
    MainWindowKeyFunc funcs;
    // Import reads only the first category of that name, so the manager holds 0x30 but not 0x31;
    // the key added next makes two bindings to export.
    keys.Import(keymap, "MainWindow", funcs);
    keys.AddKey(ButtonNumber::Plus, KeyEventParameter(0x6B, 0));
    keys.Export(keymap, "MainWindow", funcs);
    Path path = ScratchFiles::ScratchPath("twice-saved.vmkxw");
    keymap.Save(path);

    KeyMappings again;
    again.Load(path);
    KeyMappingManager reread;
    reread.Import(again, "MainWindow", funcs);
    EXPECT_EQ(0, reread.FindFunction(KeyEventParameter(0x30, 0)));
    EXPECT_EQ(ButtonNumber::Plus, reread.FindFunction(KeyEventParameter(0x6B, 0)));
    EXPECT_EQ(-1, reread.FindFunction(KeyEventParameter(0x31, 0)));
    std::string saved = ReadFile(path);
    // The first and the last "<category" are at the same position only if the saved file has no
    // second one.
    EXPECT_EQ(saved.find("<category"), saved.rfind("<category"));
}

// Loading a keymap emptied the bindings first, so a keymap file that broke after
// it was chosen left the calculator without a single key.
TEST(KeymapRoundTripTest, OnlyAKeymapThatLoadsForThisPlatformReplacesTheBindings)
{
    // Neither part names a platform, so each row decides that for itself. In the two rows built
    // from ownKeys the file does bind 0x31, which makes the check for -1 below meaningful: a
    // refused file must not leak its keys into the table.
    const std::string head = "<keyMappings version=\"1\">\n";
    const std::string ownKeys =
        "<category name=\"MainWindow\"><key code=\"31\" modifiers=\"none\" function=\"1\"/></category>\n"
        "</keyMappings>\n";
    const struct {
        const char* what;
        std::string text;  // empty: no such file
    } refused[] = {
        {"missing file", ""},
        {"not XML", "<keyMappings version=\"1\"><category"},
        {"not a keymap", "<settings/>"},
        {"no platform", head + ownKeys},
        {"another platform", head + "<platform target=\"Linux\"/>\n" + ownKeys},
    };
    WindowsPlatformChecker platform;
    MainWindowKeyFunc funcs;
    // Each row starts with a new manager holding just 0x6B, the binding that has to survive the
    // refusal.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        KeyMappingManager keys;
        keys.AddKey(ButtonNumber::Plus, KeyEventParameter(0x6B, 0));
        Path path = c.text.empty() ? ScratchFiles::ScratchPath("never-written.vmkxw")
                                   : WriteFile("refused.vmkxw", c.text);
        // Exceptions are thrown as pointers, so the handler must release them with Delete.
        // ADD_FAILURE does not leave the test, and the bindings are checked in either case.
        try {
            keys.Load(path, "MainWindow", funcs, platform);
            ADD_FAILURE() << "loaded";
        } catch (Exception* e) {
            e->Delete();
        }
        EXPECT_EQ(ButtonNumber::Plus, keys.FindFunction(KeyEventParameter(0x6B, 0)));
        EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x31, 0)));
    }

    // The counterpart to the refused rows: the same keys with a matching platform, in lower case
    // here, replace the table, so 0x31 appears and 0x6B goes.
    KeyMappingManager keys;
    keys.AddKey(ButtonNumber::Plus, KeyEventParameter(0x6B, 0));
    keys.Load(WriteFile("accepted.vmkxw", head + "<platform target=\"windows\"/>\n" + ownKeys), "MainWindow",
              funcs, platform);
    EXPECT_EQ(1, keys.FindFunction(KeyEventParameter(0x31, 0)));
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x6B, 0)));
}

TEST(KeymapRoundTripTest, AnotherPlatformIsRefusedWithItsOwnDetail)
{
    KeyMappingManager keys;
    MainWindowKeyFunc funcs;
    WindowsPlatformChecker platform;
    Path path = WriteFile("mac.vmkxw", "<keyMappings version=\"1\"><platform target=\"Mac\"/></keyMappings>");
    try {
        // Only LoadFailed is caught, so another exception type would fail the test instead of
        // passing as a refusal. The detail is compared before Delete, after which the exception
        // must not be used.
        keys.Load(path, "MainWindow", funcs, platform);
        ADD_FAILURE() << "loaded";
    } catch (KeyMappingsExceptions::LoadFailed* e) {
        EXPECT_STREQ("The key-mapping definition is not for this platform.", e->GetDetail());
        e->Delete();
    }
}

}  // namespace
