/*
 * Breaks the program and user folders in chosen ways, runs start-up over them and checks what was
 * reported, whether a main window exists and what the settings file holds afterwards. The first
 * test is driven by a table: a row is turned into files on disk, the application is started once,
 * and the recorded log, window, cover path, key bindings and settings bytes are compared with the
 * row. The other tests take one question each: an unusable settings folder, the cover browser, an
 * unreachable user cover and a cover given on the command line. Files and switches must be in
 * place before Start is called.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/ResourceID.h"
#include "support/DiagnosticLines.h"

namespace {

using namespace apptest;

// How the settings file is prepared: written whole, not written, cut off inside its root element,
// or named by -f in a folder that is not created.
enum SettingsState { SettingsFine, SettingsMissing, SettingsBroken, SettingsUnwritable };
// Picks the keymap path put into the settings text; KeymapMissing also deletes the Japanese
// keymap, for rows that have no settings file to name one.
enum KeymapState { KeymapFine, KeymapMissing, KeymapOtherPlatform, KeymapEscaping };
// What happens to the cover the settings name: graphite in a settings file,
// the default cover when there is none.
enum CoverState { CoverFine, CoverDeleted, CoverImageMissing, CoverDefaultToo };
// What the settings file must hold after start-up: the bytes from before, the plain defaults, the
// written text with just the cover changed, or no file.
enum FileAfter { FileUnchanged, FileDefaults, FileNamesDefault, FileMissing };

// One row of the table: the first three states say what to break, the remaining fields what must
// be seen afterwards.
struct StartUpCase {
    const char* name;
    SettingsState settings;
    KeymapState keymap;
    CoverState cover;
    // Only message boxes belong here; entries such as "show main window" are filtered out before
    // the comparison.
    Log messages;
    // The cover shown, or null when start-up ends.
    const char* coverShown;
    // Not compared when the settings file is broken, so the value in that row has no effect.
    bool keysBound;
    FileAfter file;
};

// First lines of the boxes raised for a cover; the recorder drops the lines after them because
// they name scratch files.
const char kNoFile[] = "Could not find file.";
const char kNoImage[] = "Failed to load the bitmap file.";

// Rows with two failures fix the order of the messages. A missing keymap with a deleted cover
// expects 10991 first and the file text second, so the keymap has to be handled before the cover.
const StartUpCase kCases[] = {
    {"all is well", SettingsFine, KeymapFine, CoverFine, {}, "graphite", true, FileUnchanged},
    {"a first start writes the defaults and takes the Japanese keymap", SettingsMissing, KeymapFine, CoverFine,
     {}, "default", true, FileDefaults},
    {"a broken settings file ends start-up", SettingsBroken, KeymapFine, CoverFine,
     {"message 10995 warning"}, nullptr, false, FileUnchanged},
    {"defaults that cannot be written are said to be unsaved", SettingsUnwritable, KeymapFine, CoverFine,
     {"message 10998 warning"}, "default", true, FileMissing},
    {"a missing keymap leaves the keys unbound", SettingsFine, KeymapMissing, CoverFine,
     {"message 10991 warning"}, "graphite", false, FileUnchanged},
    {"a keymap for another platform is refused", SettingsFine, KeymapOtherPlatform, CoverFine,
     {"message 10991 warning"}, "graphite", false, FileUnchanged},
    {"a keymap path climbing out of its folder is refused", SettingsFine, KeymapEscaping, CoverFine,
     {"message 10991 warning"}, "graphite", false, FileUnchanged},
    {"a deleted cover gives way to the default one", SettingsFine, KeymapFine, CoverDeleted,
     {std::string("text ") + kNoFile}, "default", true, FileNamesDefault},
    {"a cover missing an image gives way to the default one", SettingsFine, KeymapFine, CoverImageMissing,
     {std::string("text ") + kNoImage}, "default", true, FileNamesDefault},
    {"without the default cover start-up ends", SettingsFine, KeymapFine, CoverDefaultToo,
     {std::string("text ") + kNoFile}, nullptr, true, FileUnchanged},
    {"a deleted default cover named by the defaults ends start-up", SettingsMissing, KeymapFine, CoverDeleted,
     {std::string("text ") + kNoFile}, nullptr, true, FileDefaults},
    {"a default cover missing an image leaves no window", SettingsMissing, KeymapFine, CoverImageMissing,
     {std::string("text ") + kNoImage, "message 10997 error"}, nullptr, true, FileDefaults},
    {"a missing default keymap on the first start", SettingsMissing, KeymapMissing, CoverFine,
     {"message 10991 warning"}, "default", false, FileDefaults},
    {"a missing keymap and a deleted cover are both told", SettingsFine, KeymapMissing, CoverDeleted,
     {"message 10991 warning", std::string("text ") + kNoFile}, "default", false, FileNamesDefault},
    {"unsaved defaults and a default cover missing an image", SettingsUnwritable, KeymapFine, CoverImageMissing,
     {"message 10998 warning", std::string("text ") + kNoImage, "message 10997 error"}, nullptr, true, FileMissing},
};

// The escaping path climbs from user/UserKeymaps to the root and down to the copied
// UsQWERTY.vmkxw. That file exists and is valid for the good rows, so a refusal can only come from
// the path itself.
std::string KeymapSetting(KeymapState state)
{
    switch (state) {
    case KeymapMissing: return "${AppKeymaps}/Gone.vmkxw";
    case KeymapOtherPlatform: return "${UserKeymaps}/Other.vmkxw";
    case KeymapEscaping: return "${UserKeymaps}/../../app/Keymaps/UsQWERTY.vmkxw";
    default: return "${AppKeymaps}/UsQWERTY.vmkxw";
    }
}

// Well formed and with one key bound, so that accepting it by mistake would raise the binding
// count above zero. Just the platform differs from the Windows one that TestApp checks for.
const char kOtherPlatformKeymap[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<keyMappings version=\"1\" xmlns=\"http://vemora.example/schema/Vemora-KeyMappings\">\n"
    "  <platform target=\"Linux\"/>\n"
    "  <category name=\"MainWindow\"><key code=\"30\" modifiers=\"none\" function=\"0\"/></category>\n"
    "</keyMappings>\n";

// Keeps the message box entries in their recorded order, so that rows need not list window and
// browser entries.
Log Messages(const Log& log)
{
    Log shown;
    for (const std::string& entry : log) {
        // The lengths 8 and 5 are those of "message " and "text " with their blank; an entry
        // shorter than the prefix simply compares unequal.
        if (entry.compare(0, 8, "message ") == 0 || entry.compare(0, 5, "text ") == 0)
            shown.push_back(entry);
    }
    return shown;
}

TEST(AppStartUpTest, SettingsKeymapAndCoverFailuresAreToldInOrderAndDecideWhetherStartUpGoesOn)
{
    for (const StartUpCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The same folder name serves each row; the constructor empties it, so nothing broken by
        // one row reaches the next.
        AppFolders folders("startup");
        SettingsText written;
        written.coverDef = "Covers/graphite/CoverDef.xml";
        written.languageFile = "#Built-In#";
        written.keymapFile = KeymapSetting(c.keymap);
        Path settingsFile = folders.SettingsFile();
        std::vector<std::string> arguments;
        // Doubles as the sign that no file is to be written and as the text ReadBytes is expected
        // to give for an absent file.
        std::string before = "<missing>";
        if (c.settings == SettingsFine)
            before = written.Bytes();
        else if (c.settings == SettingsBroken)
            before = "<?xml version=\"1.0\"?>\r\n<vemoraSettings>\r\n  <lastCoverNo>0\r\n";
        if (before != "<missing>")
            ScratchFiles::WriteBytes(settingsFile.GetString(), before);
        // Runs after the write above, which did nothing since before is still "<missing>". The
        // path now lies in a folder that does not exist, so loading finds no file and saving the
        // defaults fails.
        if (c.settings == SettingsUnwritable) {
            settingsFile = folders.Root().Append("nowhere").Append("Setting.xml");
            arguments = {"-f", settingsFile.GetString()};
        }

        CreateFolderWithParents(folders.User().Append("UserKeymaps").GetString());
        ScratchFiles::WriteBytes(folders.User().Append("UserKeymaps").Append("Other.vmkxw").GetString(),
                                 kOtherPlatformKeymap);
        // Settings that name Gone.vmkxw fail without this. On a first start the default keymap is
        // chosen by language, and this is the file it would take.
        if (c.keymap == KeymapMissing)
            folders.RemoveFile(folders.App().Append("Keymaps").Append("JapaneseJIS.vmkxw"));
        // The cover start-up tries first: graphite when the whole settings file was written,
        // otherwise the default one. Breaking the wrong one would leave the row without its
        // failure.
        const char* named = c.settings == SettingsFine ? "graphite" : "default";
        if (c.cover == CoverDeleted || c.cover == CoverDefaultToo)
            folders.RemoveCover(named);
        if (c.cover == CoverDefaultToo)
            folders.RemoveCover("default");
        // The definition stays, so the cover is found and fails later, while its images are
        // loaded.
        if (c.cover == CoverImageMissing)
            folders.RemoveFile(folders.Cover(named).Append("pressed.bmp"));

        TestApp app(folders.App(), folders.User());
        bool started = app.Start(arguments);

        EXPECT_EQ(c.messages, Messages(app.log));
        // A null coverShown stands for a failed start, and the return value and the window must
        // agree with it.
        EXPECT_EQ(c.coverShown != nullptr, started);
        EXPECT_EQ(c.coverShown != nullptr, app.Window() != nullptr);
        if (c.coverShown) {
            EXPECT_EQ(folders.Cover(c.coverShown).Append("CoverDef.xml").GetString(),
                      app.GetCoverManager().GetCoverDefPath());
        }
        if (c.settings != SettingsBroken) {
            EXPECT_EQ(c.keysBound, CountBindings(app.GetKeyMappingManager()) > 0);
        }
        // Differs from the written text in the cover alone, so the comparison also shows that the
        // language and keymap settings survived the fallback.
        SettingsText namesDefault = written;
        namesDefault.coverDef = "Covers/default/CoverDef.xml";
        switch (c.file) {
        case FileUnchanged: EXPECT_EQ(before, ScratchFiles::ReadBytes(settingsFile.GetString())); break;
        case FileDefaults: EXPECT_EQ(SettingsText().Bytes(), ScratchFiles::ReadBytes(settingsFile.GetString())); break;
        case FileNamesDefault: EXPECT_EQ(namesDefault.Bytes(), ScratchFiles::ReadBytes(settingsFile.GetString())); break;
        case FileMissing: EXPECT_EQ("<missing>", ScratchFiles::ReadBytes(settingsFile.GetString())); break;
        }
    }
}

}  // namespace

namespace {

// An empty user folder left the settings path empty, and no change was ever saved.
TEST(AppStartUpTest, ASettingsFolderThatCannotBePreparedEndsStartUp)
{
    struct Case {
        const char* name;
        bool emptyUserFolder;
    };
    for (const Case& c : {Case{"no user folder", true}, Case{"a file where the folder should be", false}}) {
        SCOPED_TRACE(c.name);
        AppFolders folders("settings-folder");
        // An ordinary file at this path keeps a folder of that name from being made. It is written
        // in both cases, and its contents are checked at the end to show that start-up did not
        // replace it.
        Path user = folders.Root().Append("blocked");
        ScratchFiles::WriteBytes(user.GetString(), "a file");
        TestApp app(folders.App(), c.emptyUserFolder ? Path() : user);
        // With an empty user path there is no folder to name, so the line is expected only for the
        // blocked one.
        DiagnosticLines lines;
        EXPECT_FALSE(app.Start());
        EXPECT_EQ(Log{"message 10996 error"}, app.log);
        // The fixed message names no folder; the maintainer's line does.
        EXPECT_EQ(!c.emptyUserFolder, lines.Has({"settings folder", user.GetString()}));
        EXPECT_EQ(nullptr, app.Window());
        EXPECT_EQ("a file", ScratchFiles::ReadBytes(user.GetString()));
    }
}

TEST(AppStartUpTest, TheCoverBrowserListsTheBaseFoldersCoversAndItsFailureIsTold)
{
    struct Case {
        bool fails;
        bool visible;
        Log log;
    };
    // In the last case start-up still succeeds: a browser that cannot be made costs a message, not
    // the program.
    const Case cases[] = {
        {false, false, {"show main window"}},
        {false, true, {"show main window", "show cover browser"}},
        {true, true, {"show main window", "message 10994 error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log.back());
        AppFolders folders("cover-browser");
        SettingsText text;
        std::string bytes = text.Bytes();
        // The first "false" in the text belongs to coverBrowserVisible; the later ones, for the
        // window's own switches, stay as they are.
        if (c.visible)
            bytes.replace(bytes.find("false"), 5, "true");
        ScratchFiles::WriteBytes(folders.SettingsFile().GetString(), bytes);
        TestApp app(folders.App(), folders.User());
        app.failCoverBrowser = c.fails;
        EXPECT_TRUE(app.Start());
        EXPECT_EQ(c.log, app.log);
        EXPECT_EQ(0, app.coversFolder.Compare(folders.App().Append("Covers")));
    }
}


TEST(AppStartUpTest, AUserCoverTheSettingsCannotReachGivesWayToTheDefaultOne)
{
    struct Case {
        const char* coverDef;
        const char* message;
    };
    const Case cases[] = {
        {"${UserCovers}/gone/CoverDef.xml", "text Could not find file."},
        // Climbing out of the virtual folder reached any definition on the disk.
        {"${UserCovers}/../../app/Covers/graphite/CoverDef.xml", "text Failed path operation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coverDef);
        AppFolders folders("user-cover-start");
        // Gives valid language and keymap values, leaving the cover as the one setting that can
        // fail; the file is then written again with the case's path.
        SettingsText text = WriteSettings(folders, "default");
        text.coverDef = c.coverDef;
        ScratchFiles::WriteBytes(folders.SettingsFile().GetString(), text.Bytes());
        TestApp app(folders.App(), folders.User());
        ASSERT_TRUE(app.Start());
        EXPECT_EQ((Log{c.message, "show main window"}), app.log);
        EXPECT_EQ(0, Path(app.GetCoverManager().GetCoverDefPath())
                         .Compare(folders.Cover("default").Append("CoverDef.xml")));
        // Read back through a fresh object, so the check is on what reached the disk and not on
        // settings held in memory.
        AppSettings saved;
        saved.Load(folders.SettingsFile());
        EXPECT_EQ(0, saved.GetLastCoverDef().Compare(Path("Covers").Append("default").Append("CoverDef.xml")));
    }
}


TEST(AppStartUpTest, ACoverToInstallIsHandedToThePlatformOnceTheWindowsAreThere)
{
    AppFolders folders("install-start");
    WriteSettings(folders, "default");
    TestApp app(folders.App(), folders.User());
    // Start puts the program name in front of these two words. The order in the log is the point:
    // the install call must follow the showing of the main window.
    ASSERT_TRUE(app.Start({"--install-cover", "C:\\Downloads\\neon.vmcover"}));
    EXPECT_EQ((Log{"show main window", "install cover C:\\Downloads\\neon.vmcover"}), app.log);
}

}  // namespace
