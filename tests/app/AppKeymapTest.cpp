/*
 * Checks which keymap the application takes, what survives when one fails to load, and that keys
 * reach the clipboard handed to the window. The number of bindings in the key-mapping manager
 * stands for the keymap in force. Each test builds its own scratch folders and application, and
 * sets the user's language or the scripted packs before Start, because the defaults are chosen
 * there. The log then shows whether the user was told anything.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/ComponentExceptions.h"
#include "settings/PortablePaths.h"
#include "support/ExpectRaises.h"
#include "ui/Clipboard.h"

namespace {

using namespace apptest;

// Loading cleared the bindings first, so a keymap that broke cost every key.
TEST(AppKeymapTest, AKeymapThatFailsToLoadLeavesTheBindingsInForce)
{
    AppFolders folders("keymap-keep");
    TestApp app(folders.App(), folders.User());
    app.LoadKeyMappings(folders.App().Append("Keymaps").Append("UsQWERTY.vmkxw"));
    // Must be above zero, or the comparison at the end would also hold for a manager that had lost
    // every binding.
    int bound = CountBindings(app.GetKeyMappingManager());
    ASSERT_GT(bound, 0);

    Path other = folders.User().Append("Other.vmkxw");
    // Well-formed XML whose only platform is one the program does not accept, so the load fails on
    // the platform check and not on the syntax.
    ScratchFiles::WriteBytes(other.GetString(),
                             "<?xml version=\"1.0\"?>\n<keyMappings version=\"1\"><platform target=\"Linux\"/>"
                             "<category name=\"MainWindow\"/></keyMappings>\n");
    try {
        app.LoadKeyMappings(other);
        ADD_FAILURE() << "a keymap for another platform was taken";
    } catch (KeyMappingsExceptions::LoadFailed* e) {
        EXPECT_STREQ("The key-mapping definition is not for this platform.", e->GetDetail());
        e->Delete();
    }
    // The second way to fail, a file that does not exist, must spare the bindings as well.
    EXPECT_RAISES(Exception, app.LoadKeyMappings(folders.User().Append("Gone.vmkxw")));
    EXPECT_EQ(bound, CountBindings(app.GetKeyMappingManager()));
}

TEST(AppKeymapTest, WithoutAKeymapSettingTheLanguageChoosesTheDefaultKeymap)
{
    struct Case {
        unsigned short userLangID;
        const char* languageCode;
        const char* languageFile;
        const char* keymapFile;
    };
    // The Japanese row expects the built-in language and needs no pack, while the English row
    // expects the pack file placed in NLS below.
    const Case cases[] = {
        {1041, "jaJP", "#Built-In#", "${AppKeymaps}/JapaneseJIS.vmkxw"},
        {1033, "enAM", "enAM.vmlw", "${AppKeymaps}/UsQWERTY.vmkxw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageCode);
        AppFolders folders("keymap-default");
        CreateFolderWithParents(folders.App().Append("NLS").GetString());
        // The file only has to exist under this name; what the pack answers comes from the
        // scripted entry of the same name set below.
        ScratchFiles::WriteBytes(folders.App().Append("NLS").Append("enAM.vmlw").GetString(), "pack");
        TestApp app(folders.App(), folders.User());
        app.packs.files["enAM.vmlw"] = ScriptedPackFile{true, 6, "enAM", "English (US)", 1033, false};
        app.userLangID = c.userLangID;
        ASSERT_TRUE(app.Start());

        std::string code;
        app.GetLanguageCode(code);
        EXPECT_EQ(c.languageCode, code);
        EXPECT_EQ(c.languageFile, PortableText(app.GetAppSettings().GetLanguageFile()));
        EXPECT_EQ(c.keymapFile, PortableText(app.GetAppSettings().GetKeymapFile()));
        EXPECT_GT(CountBindings(app.GetKeyMappingManager()), 0);
        // Showing the window is the only entry, so choosing the defaults raised no message.
        EXPECT_EQ(Log{"show main window"}, app.log);
    }
}

TEST(AppKeymapTest, KeyNamesComeFromTheProgramsFileAndTheirLossIsNotTold)
{
    std::string name;
    {
        // The inner block ends the first application and its folders before the same folder name
        // is used again below.
        AppFolders folders("keynames");
        TestApp app(folders.App(), folders.User());
        ASSERT_TRUE(app.Start());
        app.GetKeyNameDB().GetKeyName(0x21, name);
        EXPECT_EQ("Page Up", name);
    }
    AppFolders folders("keynames");
    folders.RemoveFile(folders.App().Append("Keymaps").Append("keyname.vmknw"));
    TestApp app(folders.App(), folders.User());
    ASSERT_TRUE(app.Start());
    // Without the key name file the program still starts, and the log holds no message about it.
    EXPECT_EQ(Log{"show main window"}, app.log);
}

// A clipboard held in memory, which lets a test set the text to paste and read back what was
// copied. GetText reports success even when the text is empty.
class TextClipboard : public Clipboard {
public:
    bool GetText(std::string& value) override
    {
        value = text;
        return true;
    }
    void SetText(const std::string& value) override { text = value; }

    std::string text;
};

// The shipped keymaps leave the clipboard's keys free, and the clipboard the
// platform hands over is the one the main window copies to and pastes from.
TEST(AppKeymapTest, TheMainWindowCopiesAndPastesThroughTheClipboardHandedOver)
{
    for (unsigned short langID : {1033, 1041}) {
        SCOPED_TRACE(langID);
        AppFolders folders("keymap-clipboard");
        TestApp app(folders.App(), folders.User());
        app.userLangID = langID;
        EXPECT_EQ(nullptr, app.GetClipboard()) << "none until the platform gives one";
        ASSERT_TRUE(app.Start());
        ASSERT_GT(CountBindings(app.GetKeyMappingManager()), 0);
        // The application takes ownership below; the plain pointer stays usable for as long as the
        // application keeps this clipboard.
        TextClipboard* clipboard = new TextClipboard();
        app.SetClipboard(std::unique_ptr<Clipboard>(clipboard));
        clipboard->text = "-12.5";
        const KeyEventParameter paste('V', KeyEventParameter::ModifierCtrl);
        const KeyEventParameter copy(0x2D, KeyEventParameter::ModifierCtrl);
        EXPECT_FALSE(app.Manager().OnKeyDown(&paste));
        // Emptied between the two keys, so the "-12.5" found at the end can only have been written
        // by the copy, from what the paste put in the window.
        clipboard->text.clear();
        EXPECT_FALSE(app.Manager().OnKeyDown(&copy));
        EXPECT_EQ("-12.5", clipboard->text);
    }
}

}  // namespace
