/*
 * Drives the preferences window as a user would and checks what is left afterwards: the rows and
 * buttons shown, the message boxes logged, the files on disk, the settings and the key bindings in
 * force. A test first writes keymap files and settings, then calls Init, which reads them into the
 * list, then picks a row and applies, duplicates, deletes or edits. Files changed after Init
 * therefore stand for changes made behind an open window. Results on disk are mostly read back
 * through fresh objects or as raw bytes, so that state held in memory cannot hide a missing save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DialogTestSupport.h"
#include "core/ButtonNumber.h"
#include "keymap/KeyMappings.h"
#include "settings/PortablePaths.h"
#include "support/DiagnosticLines.h"
#include "support/ExpectRaises.h"

namespace {

using namespace apptest;
using keymaptest::Bindings;
using Texts = std::vector<std::string>;

// Names of duplicated keymaps are built from this time in hex, so the first one is
// User5f000000.vmkxw.
const uint32_t kClock = 0x5f000000;

// Each test gets folders named after itself, so no test sees the files of another. The window
// works on the fixture's application, and a test may open a second window on the same one.
class PreferencesDlgTest : public testing::Test {
protected:
    PreferencesDlgTest()
        : folders((std::string("prefs-") + testing::UnitTest::GetInstance()->current_test_info()->name()).c_str()),
          app(folders.App(), folders.User()),
          window(app)
    {
        WriteSettings(folders, "default");
        EXPECT_TRUE(app.Start());
        app.clock = kClock;
        app.log.clear();
        // Tests write into this folder directly and UserFiles iterates over it, which would throw
        // if it did not exist.
        CreateFolderWithParents(UserKeymaps().GetString());
    }

    Path UserKeymaps() const { return folders.User().Append("UserKeymaps"); }
    Path AppKeymaps() const { return folders.App().Append("Keymaps"); }
    Path WriteUserKeymap(const char* name, const std::string& title)
    {
        Path file = UserKeymaps().Append(name);
        ScratchFiles::WriteBytes(file.GetString(), KeymapFile(title));
        return file;
    }
    // Loads the file anew, so the title is the one on disk and not the one the window holds.
    static std::string Title(const Path& file)
    {
        KeyMappings keymap;
        keymap.Load(file);
        std::string title;
        keymap.GetTitle(title);
        return title;
    }
    Texts UserFiles() const
    {
        Texts names;
        for (const auto& entry : std::filesystem::directory_iterator(UserKeymaps().GetString()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets the result be compared with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A save next to file fails: every temporary name beside it is taken.
    static void BlockSaving(const Path& file)
    {
        // For mine.vmkxw this makes folders mine.vmkxw.0.tmp to mine.vmkxw.99.tmp. The file itself
        // is left alone, so a test can check that it kept its old bytes or was never made.
        for (int attempt = 0; attempt < 100; ++attempt)
            CreateFolderWithParents(file.GetString() + "." + std::to_string(attempt) + ".tmp");
    }
    // Compares only the beginning, for messages whose full text does not matter to the test. A
    // line shorter than start does not match.
    bool Logged(const std::string& start) const
    {
        for (const std::string& line : window.log)
            if (line.compare(0, start.size(), start) == 0)
                return true;
        return false;
    }

    // The order of these members matters: the application is built from the folders and the window
    // from the application, and they are destroyed in reverse.
    AppFolders folders;
    DialogTestApp app;
    FakePreferences window;
};

TEST_F(PreferencesDlgTest, TheKeymapListHasProgramKeymapsFirstThenTitlesInByteOrder)
{
    // This title sorts after both user titles, so its place before them shows that program keymaps
    // come first whatever their title.
    ScratchFiles::WriteBytes(AppKeymaps().Append("Z.vmkxw").GetString(), KeymapFile("Z"));
    WriteUserKeymap("b.vmkxw", "b");
    WriteUserKeymap("a.vmkxw", "A");
    // The next four entries must not be listed: a keymap for another platform, one with broken
    // XML, a good keymap with the wrong extension, and a folder with the right one.
    ScratchFiles::WriteBytes(UserKeymaps().Append("linux.vmkxw").GetString(), KeymapFile("Linux", "Linux"));
    ScratchFiles::WriteBytes(UserKeymaps().Append("broken.vmkxw").GetString(), "<keyMappings");
    ScratchFiles::WriteBytes(UserKeymaps().Append("notes.txt").GetString(), KeymapFile("Notes"));
    CreateFolderWithParents(UserKeymaps().Append("folder.vmkxw").GetString());

    window.Init();
    EXPECT_EQ((Texts{"Japanese keyboard (JIS)", "US keyboard (QWERTY)", "Z", "A", "b"}), window.keymapCombo.Texts());
    // A separator is given by the row it follows: row 2 is Z, the last program keymap, and the
    // user keymaps start at row 3.
    EXPECT_EQ(std::vector<int>{2}, window.separators.rows);
    EXPECT_EQ("US keyboard (QWERTY)", window.SelectedKeymapText());
    ASSERT_EQ(5u, window.GetKeymapInfos().size());
    EXPECT_EQ("${AppKeymaps}/Z.vmkxw", PortableText(window.GetKeymapInfos()[2]->virtualPath));
    EXPECT_EQ("${UserKeymaps}/a.vmkxw", PortableText(window.GetKeymapInfos()[3]->virtualPath));
}

// A keymap left out of the list said nowhere which file it was or why.
TEST_F(PreferencesDlgTest, AKeymapLeftOutOfTheListIsNamedWithItsFailureForTheMaintainer)
{
    ScratchFiles::WriteBytes(UserKeymaps().Append("linux.vmkxw").GetString(), KeymapFile("Linux", "Linux"));
    ScratchFiles::WriteBytes(UserKeymaps().Append("broken.vmkxw").GetString(), "<keyMappings");
    // Has to exist before Init, which is where the keymaps are read and the lines arise.
    DiagnosticLines lines;
    window.Init();
    EXPECT_EQ((Texts{"Japanese keyboard (JIS)", "US keyboard (QWERTY)"}), window.keymapCombo.Texts());
    EXPECT_EQ(Texts{}, window.log) << "the user is told nothing";
    EXPECT_EQ(2u, lines.Get().size());
    EXPECT_TRUE(lines.Has({UserKeymaps().Append("broken.vmkxw").GetString(), "[line "}));
    EXPECT_TRUE(lines.Has({UserKeymaps().Append("linux.vmkxw").GetString(), "another platform"}));
}

TEST_F(PreferencesDlgTest, TheButtonsFollowTheKindOfKeymapSelected)
{
    WriteUserKeymap("mine.vmkxw", "Mine");
    window.Init();
    EXPECT_EQ("edit duplicate", window.Buttons());
    window.ChooseKeymap("Mine");
    EXPECT_EQ("edit duplicate delete", window.Buttons());

    // The settings now name a keymap without a file. Init adds a row for it below the real ones
    // and selects it, and since there is nothing to edit, copy or delete, no button is enabled.
    app.GetAppSettings().SetKeymapFile(Portable("${UserKeymaps}/gone.vmkxw"));
    window.Init();
    EXPECT_EQ(PreferencesChoices::kInvalidKeymap, window.SelectedKeymapText());
    EXPECT_EQ("", window.Buttons());
    EXPECT_EQ((std::vector<int>{1, 2}), window.separators.rows) << "a line above the invalid entry too";
}

TEST_F(PreferencesDlgTest, OpeningShowsTheSettingsAndWhatThePlatformAllows)
{
    AppSettings& settings = app.GetAppSettings();
    settings.SetMainWindowOpacity(128);
    settings.SetMainWindowEdgeSmoothing(4);
    // The values are shown even where the controls are disabled. Init runs twice on the same
    // window, so the single language row also shows that the list is refilled and not appended to.
    for (bool translucent : {true, false}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque only");
        app.translucent = translucent;
        window.Init();
        EXPECT_EQ(128, window.opacity);
        EXPECT_EQ(4, window.edgeSmoothing);
        EXPECT_EQ(translucent, window.opacityEnabled);
        EXPECT_EQ(translucent, window.edgeSmoothingEnabled);
        EXPECT_EQ(Texts{"Japanese"}, window.languageCombo.Texts());
        EXPECT_EQ(0, window.languageCombo.selected);
    }
}

TEST_F(PreferencesDlgTest, OKRefusesAnInvalidLanguageOrKeymapAndStoresNothing)
{
    struct Case {
        const char* what;
        const char* languageFile;
        const char* keymapFile;
        const char* message;
    } cases[] = {
        {"a pack that is gone", "gone.vmlw", "${AppKeymaps}/UsQWERTY.vmkxw", "box 10992 buttons 0 alert 3"},
        {"a keymap that is gone", "#Built-In#", "${UserKeymaps}/gone.vmkxw", "box 10989 buttons 0 alert 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.log.clear();
        AppSettings& settings = app.GetAppSettings();
        settings.SetLanguageFile(Portable(c.languageFile));
        settings.SetKeymapFile(Portable(c.keymapFile));
        // Read after the settings were changed in memory, so that a difference later could come
        // only from Init or Apply.
        std::string before = ScratchFiles::ReadBytes(folders.SettingsFile().GetString());
        window.Init();
        EXPECT_FALSE(window.Apply());
        // The whole log is compared: exactly one box, and no second one for the choice that is
        // valid.
        EXPECT_EQ(Texts{std::string(c.message) + " default -1"}, window.log);
        EXPECT_EQ(before, ScratchFiles::ReadBytes(folders.SettingsFile().GetString()));
    }
}

TEST_F(PreferencesDlgTest, OKPutsTheKeymapInForceAndSavesTheChoices)
{
    WriteUserKeymap("mine.vmkxw", "Mine");
    window.Init();
    window.ChooseKeymap("Mine");
    window.opacity = 128;
    window.edgeSmoothing = 3;
    ASSERT_TRUE(window.Apply());

    // The test keymap binds key code 41 to A. Finding it, with a total of one binding, shows that
    // the new keymap replaced the old bindings and was not merged into them.
    EXPECT_EQ(ButtonNumber::DigitA, app.GetKeyMappingManager().FindFunction(KeyEventParameter(0x41, 0)));
    EXPECT_EQ(1, CountBindings(app.GetKeyMappingManager()));
    // A second settings object reads the file, so these values were really written and are not
    // just set in the application.
    AppSettings saved;
    saved.Load(folders.SettingsFile());
    EXPECT_EQ(128, saved.GetMainWindowOpacity());
    EXPECT_EQ(3, saved.GetMainWindowEdgeSmoothing());
    EXPECT_EQ("#Built-In#", saved.GetLanguageFile().GetString());
    EXPECT_EQ("${UserKeymaps}/mine.vmkxw", PortableText(saved.GetKeymapFile()));
}

// OK saved the settings before the keymap was known to load, and loading
// cleared the bindings: a keymap that broke since the list was read left no
// keys and a settings file naming it.
TEST_F(PreferencesDlgTest, AKeymapThatNoLongerLoadsOnOKChangesNeitherBindingsNorSettings)
{
    Path mine = WriteUserKeymap("mine.vmkxw", "Mine");
    window.Init();
    window.ChooseKeymap("Mine");
    int bound = CountBindings(app.GetKeyMappingManager());
    std::string before = ScratchFiles::ReadBytes(folders.SettingsFile().GetString());
    // The file breaks after Init has listed it, so the row can still be chosen and the failure
    // comes when Apply loads the keymap.
    ScratchFiles::WriteBytes(mine.GetString(), "<keyMappings");

    EXPECT_RAISES(Exception, window.Apply());
    EXPECT_EQ(bound, CountBindings(app.GetKeyMappingManager()));
    EXPECT_EQ(before, ScratchFiles::ReadBytes(folders.SettingsFile().GetString()));
    EXPECT_EQ("${AppKeymaps}/UsQWERTY.vmkxw", PortableText(app.GetAppSettings().GetKeymapFile()));
}

TEST_F(PreferencesDlgTest, ASettingsFileThatCannotBeSavedOnOKKeepsTheOldChoicesInForce)
{
    WriteUserKeymap("mine.vmkxw", "Mine");
    window.Init();
    window.ChooseKeymap("Mine");
    window.opacity = 100;
    int bound = CountBindings(app.GetKeyMappingManager());
    // The keymap itself is good here; saving the settings is the step that fails, and the choices
    // already made must not take effect.
    BlockSaving(folders.SettingsFile());

    EXPECT_RAISES(FileException, window.Apply());
    EXPECT_EQ(bound, CountBindings(app.GetKeyMappingManager()));
    // The window held 100, but the application keeps the 255 it had before.
    EXPECT_EQ(255, app.GetAppSettings().GetMainWindowOpacity());
    EXPECT_EQ("${AppKeymaps}/UsQWERTY.vmkxw", PortableText(app.GetAppSettings().GetKeymapFile()));
}

TEST_F(PreferencesDlgTest, DuplicatingTwiceMakesTwoCopiesUnderNewNames)
{
    window.Init();
    window.DuplicateKeymap();
    EXPECT_EQ("US keyboard (QWERTY) (Copy)", window.SelectedKeymapText());
    // The first copy is selected after duplicating, so the original is picked again to have both
    // copies come from it. The clock stands still, so the second copy starts from the same name:
    // 5f000000 is taken, and adding 31, which is 1f in hex, gives 5f00001f.
    window.ChooseKeymap("US keyboard (QWERTY)");
    window.DuplicateKeymap();
    // The second second's name is taken, so the number grows by 31.
    EXPECT_EQ((Texts{"User5f000000.vmkxw", "User5f00001f.vmkxw"}), UserFiles());
    for (const char* name : {"User5f000000.vmkxw", "User5f00001f.vmkxw"})
        EXPECT_EQ("US keyboard (QWERTY) (Copy)", Title(UserKeymaps().Append(name))) << name;
    EXPECT_EQ("US keyboard (QWERTY) (Copy)", window.SelectedKeymapText());
    EXPECT_EQ((Texts{"Japanese keyboard (JIS)", "US keyboard (QWERTY)", "US keyboard (QWERTY) (Copy)",
                     "US keyboard (QWERTY) (Copy)"}),
              window.keymapCombo.Texts());
    EXPECT_EQ(Texts{}, window.log) << "the editor is not opened";
}

TEST_F(PreferencesDlgTest, WithoutAFreeNameDuplicatingFailsWithTheFileMessage)
{
    // Takes the 64 names from 5f000000 to 5f0007a1 in steps of 31. The files are empty, so they
    // are no keymaps for the list but still occupy their names.
    for (uint32_t n = 0; n < 64; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "User%lx.vmkxw", static_cast<unsigned long>(kClock + 31 * n));
        ScratchFiles::WriteBytes(UserKeymaps().Append(name).GetString(), "");
    }
    window.Init();
    window.DuplicateKeymap();
    // The message names the folder where no name was free.
    EXPECT_EQ(Texts{"box 'Failed file operation.\nFilename: " + UserKeymaps().GetString() +
                    "' buttons 0 alert 3 default -1"},
              window.log);
    // Nothing was added, and none of the files in the way was overwritten under another name or
    // removed.
    EXPECT_EQ(64u, UserFiles().size());
}

// A duplicate whose save failed left an empty file that the list skips and the
// user could never delete.
TEST_F(PreferencesDlgTest, AFailedDuplicateLeavesNoFileBehind)
{
    window.Init();
    Texts listed = window.keymapCombo.Texts();
    // Blocks the name the duplicate will get first at the fixed clock. The name itself stays free,
    // so the failure comes while saving and not while looking for a name.
    BlockSaving(UserKeymaps().Append("User5f000000.vmkxw"));
    window.DuplicateKeymap();
    EXPECT_TRUE(Logged("box '")) << "the failure is shown";
    EXPECT_FALSE(std::filesystem::exists(UserKeymaps().Append("User5f000000.vmkxw").GetString()));
    EXPECT_EQ(listed, window.keymapCombo.Texts());
}

TEST_F(PreferencesDlgTest, DeletingAsksFirstAndSelectsTheEntryNowInItsPlace)
{
    struct Case {
        const char* remove;
        const char* selectedAfter;
    } cases[] = {
        {"B", "C"},
        {"C", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        // Writes all three again for each case, which brings back the keymap deleted in the one
        // before.
        for (const char* title : {"A", "B", "C"})
            WriteUserKeymap((std::string(title) + ".vmkxw").c_str(), title);
        window.Init();
        window.ChooseKeymap(c.remove);

        window.log.clear();
        // Answering No must leave both the list and the selection alone, so the same row can be
        // deleted below without choosing it again.
        window.boxes.answer = MessageBoxProvider::kResultNo;
        window.DeleteKeymap();
        EXPECT_EQ(Texts{std::string("box 'Are you sure you want to delete the keymap \"") + c.remove +
                        "\"?' buttons 2 alert 3 default 3"},
                  window.log);
        EXPECT_EQ(c.remove, window.SelectedKeymapText());

        window.boxes.answer = MessageBoxProvider::kResultYes;
        window.DeleteKeymap();
        EXPECT_FALSE(std::filesystem::exists(UserKeymaps().Append(std::string(c.remove) + ".vmkxw").GetString()));
        EXPECT_EQ(c.selectedAfter, window.SelectedKeymapText());
        // Five keymaps less the deleted one.
        EXPECT_EQ(4u, window.GetKeymapInfos().size());
    }
}

TEST_F(PreferencesDlgTest, TheActiveKeymapIsNotDeletedUntilAnotherOneIsChosen)
{
    WriteUserKeymap("a.vmkxw", "A");
    app.GetAppSettings().SetKeymapFile(Portable("${UserKeymaps}/a.vmkxw"));
    window.Init();
    // Yes is ready as an answer, so a question would have led to deletion. The single box logged
    // is the refusal, and no question comes with it.
    window.boxes.answer = MessageBoxProvider::kResultYes;
    window.DeleteKeymap();
    ASSERT_EQ(1u, window.log.size());
    EXPECT_EQ(0u, window.log[0].find("box 'Active keymap: \"A\"")) << window.log[0];
    EXPECT_TRUE(std::filesystem::exists(UserKeymaps().Append("a.vmkxw").GetString()));

    window.ChooseKeymap("US keyboard (QWERTY)");
    ASSERT_TRUE(window.Apply());
    // A new window on the same application, as when the user opens the preferences again after OK.
    // The settings now name the US keymap, so A is free to be deleted.
    FakePreferences reopened(app);
    reopened.Init();
    reopened.ChooseKeymap("A");
    reopened.boxes.answer = MessageBoxProvider::kResultYes;
    reopened.DeleteKeymap();
    EXPECT_FALSE(std::filesystem::exists(UserKeymaps().Append("a.vmkxw").GetString()));
}

TEST_F(PreferencesDlgTest, AKeymapFileThatCannotBeDeletedStaysListed)
{
    Path file = WriteUserKeymap("a.vmkxw", "A");
    window.Init();
    window.ChooseKeymap("A");
    // Removing the file behind the window's back makes the deletion fail after the user has agreed
    // to it.
    std::filesystem::remove(file.GetString());
    window.boxes.answer = MessageBoxProvider::kResultYes;
    window.DeleteKeymap();
    // The first box is the question and the second the error. The entry and its selection stay,
    // with the two program keymaps making three.
    ASSERT_EQ(2u, window.log.size());
    EXPECT_NE(std::string::npos, window.log[1].find("alert 4")) << window.log[1];
    EXPECT_EQ("A", window.SelectedKeymapText());
    EXPECT_EQ(3u, window.GetKeymapInfos().size());
}

TEST_F(PreferencesDlgTest, EditingAUserKeymapSavesItAndSelectsItAgain)
{
    Path file = WriteUserKeymap("mine.vmkxw", "Mine");
    window.Init();
    window.ChooseKeymap("Mine");
    // The script runs while the editor is open, before OK is pressed. It adds a binding and
    // changes the title, so both kinds of edit have to reach the file.
    window.script = [](keymaptest::FakeEditorWindow& editor) {
        AssignInEditor(editor, ButtonNumber::Clear, KeyEventParameter(0x2E, 0));
        editor.nameEdit.Type("Renamed");
    };
    window.EditKeymap();

    // The editor's message boxes write to this same log, so a lone entry also shows that saving
    // raised no question or error.
    EXPECT_EQ(Texts{"edit writable"}, window.log);
    KeyMappings saved;
    saved.Load(file);
    EXPECT_EQ((Texts{"41 none A", "2E none Clear"}), Bindings(saved));
    EXPECT_EQ("Renamed", Title(file));
    EXPECT_EQ("Renamed", window.SelectedKeymapText());
    // The file keeps its name although the title changed. After the reload the keymap is therefore
    // found by its path, since no row has the old title any more.
    EXPECT_EQ("${UserKeymaps}/mine.vmkxw", PortableText(window.GetSelectedKeymap(false)->virtualPath));
}

TEST_F(PreferencesDlgTest, AProgramKeymapOpensReadOnlyAndStaysAsItWas)
{
    Path file = AppKeymaps().Append("UsQWERTY.vmkxw");
    std::string before = ScratchFiles::ReadBytes(file.GetString());
    window.Init();
    window.script = [](keymaptest::FakeEditorWindow& editor) {
        AssignInEditor(editor, ButtonNumber::Clear, KeyEventParameter(0x2E, 0));
        // Has to be checked inside the script, while the editor is still set up and the attempted
        // assignment has just been made.
        EXPECT_FALSE(editor.okButton.enabled);
    };
    window.EditKeymap();
    EXPECT_EQ(Texts{"edit read-only"}, window.log);
    EXPECT_EQ(before, ScratchFiles::ReadBytes(file.GetString()));
}

// OK closed the editor before the file was saved, so a failed save lost every edit.
TEST_F(PreferencesDlgTest, AFailedSaveOfTheEditedKeymapKeepsTheEditorOpen)
{
    Path file = WriteUserKeymap("mine.vmkxw", "Mine");
    window.Init();
    window.ChooseKeymap("Mine");
    // Blocked before the editor opens, so the save done by OK fails and the editor refuses to
    // close.
    BlockSaving(file);
    window.script = [](keymaptest::FakeEditorWindow& editor) {
        AssignInEditor(editor, ButtonNumber::Clear, KeyEventParameter(0x2E, 0));
    };
    window.EditKeymap();
    // The fake sets this only when OK was refused, and takes the modified state before it answers
    // the discard question, so both flags describe the editor as the user would still see it.
    EXPECT_TRUE(window.editorStillOpen);
    EXPECT_TRUE(window.editedButRefused) << "the edits are still in the editor";
    // Byte for byte the file as first written, so the failed save did not touch it.
    EXPECT_EQ(KeymapFile("Mine"), ScratchFiles::ReadBytes(file.GetString()));
}

// The reload after editing freed the records the list's entries pointed at, and
// the selection was read from one of them.
TEST_F(PreferencesDlgTest, AFailedReloadAfterEditingEmptiesTheList)
{
    WriteUserKeymap("mine.vmkxw", "Mine");
    window.Init();
    window.ChooseKeymap("Mine");
    window.script = [this](keymaptest::FakeEditorWindow& editor) {
        AssignInEditor(editor, ButtonNumber::Clear, KeyEventParameter(0x2E, 0));
        // Saving still works; the folders break after it.
        editor.SetSaveFile(UserKeymaps().Append("mine.vmkxw"));
        // From here on, expanding a virtual path throws. The save file was already given as a real
        // path, so OK succeeds and the reload of the list is the step that fails.
        app.breakVirtualPaths = true;
    };
    window.EditKeymap();
    // No records are left for the rows to point at. The one remaining row is the invalid entry,
    // which offers no buttons.
    EXPECT_TRUE(window.GetKeymapInfos().empty());
    EXPECT_EQ(Texts{PreferencesChoices::kInvalidKeymap}, window.keymapCombo.Texts());
    EXPECT_EQ("", window.Buttons());
    EXPECT_TRUE(Logged("box '")) << "the failure is shown";
}

}  // namespace
