/*
 * Drives AppSettings through loading, changing and saving small XML files, and compares both the
 * values it holds and the exact bytes it writes. A test usually writes a scratch file, loads it,
 * changes some values, saves, and loads the result into a second object so that nothing left in
 * memory can hide a loss. The settings object keeps the path and the document of its last load
 * between those steps, which is why a save without a path can edit the same file and keep what it
 * does not know. The last tests cover failing loads and saves, where the old values or the old
 * file must survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ExpectRaises.h"
#include "support/ScratchFiles.h"
#include "core/CoverZoom.h"
#include "core/FileException.h"
#include "core/XMLParseException.h"
#include "settings/AppSettings.h"

using ScratchFiles::ReadFile;
using ScratchFiles::ScratchPath;
using ScratchFiles::WriteFile;

namespace {

// Ends in a bare line feed, while saved files are expected with \r\n, so a test can tell its own
// input from text that was written by a save.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The content is pasted between the root tags without escaping, so a caller must pass text that is
// already XML. Another root name makes a file whose elements must not be read.
std::string Settings(const std::string& content, const char* root = "vemoraSettings")
{
    return std::string(kDeclaration) + "<" + root + ">" + content + "</" + root + ">";
}

// Every value, in one line, so that a table row can state all of them.
std::string Describe(const AppSettings& s)
{
    // The portable form gives the four paths with forward slashes, as the expected rows spell
    // them.
    std::string baseFolder, lastCoverDef, languageFile, keymapFile;
    s.GetBaseFolder().GetPortable(baseFolder);
    s.GetLastCoverDef().GetPortable(lastCoverDef);
    s.GetLanguageFile().GetPortable(languageFile);
    s.GetKeymapFile().GetPortable(keymapFile);
    // The zoom and the file path are not part of this text, so a change in either does not show in
    // the rows; the tests that need them ask for them directly.
    return "base=" + baseFolder + " cover=" + lastCoverDef + " no=" + std::to_string(s.GetLastCoverNo()) +
           " main=" + std::to_string(s.GetLastMainWindowX()) + "," + std::to_string(s.GetLastMainWindowY()) +
           " browser=" + std::to_string(s.GetLastCoverBrowserX()) + "," +
           std::to_string(s.GetLastCoverBrowserY()) + " visible=" + (s.IsCoverBrowserVisible() ? "1" : "0") +
           " top=" + (s.IsMainWindowAlwaysOnTop() ? "1" : "0") + " locked=" + (s.IsMainWindowLocked() ? "1" : "0") +
           " opacity=" + std::to_string(s.GetMainWindowOpacity()) +
           " smoothing=" + std::to_string(s.GetMainWindowEdgeSmoothing()) + " language=" + languageFile +
           " keymap=" + keymapFile;
}

// The state after Init, and also after loading a file that supplies no usable element, so the
// loading rows can use it as their baseline.
const char kDefaults[] =
    "base= cover=Covers/default/CoverDef.xml no=0 main=100,100 browser=200,200 visible=0 top=0 "
    "locked=0 opacity=255 smoothing=0 language= keymap=";

// The opacity is 255 even before Init, while the cover path and the window positions get their
// values only there.
TEST(AppSettingsTest, AFreshObjectIsEmptyAndInitGivesTheDefaults)
{
    AppSettings settings;
    EXPECT_EQ("base= cover= no=0 main=0,0 browser=0,0 visible=0 top=0 locked=0 opacity=255 "
              "smoothing=0 language= keymap=",
              Describe(settings));
    settings.Init();
    EXPECT_EQ(kDefaults, Describe(settings));
    // Defaults come without a file, so a save with no path given has nowhere to write until a load
    // or a save names one.
    EXPECT_TRUE(settings.GetFilePath().IsEmpty());
}

// Numbers are read from the start of the text: " 128" gives 128, "-20px" gives -20 and "opaque"
// gives 0, not the default 255. An element without text keeps the default, so the empty
// lastMainWindowY stays at 100. A switch is on only for the exact text "true"; "True" and " true"
// both read as off. The root name is matched ignoring case too, but under the root "settings"
// nothing is read and the 3 is ignored.
TEST(AppSettingsTest, ValuesAreReadFromTheirElementsWithOddTextsTolerated)
{
    // Each row states all the values, not just the one it sets, so an element that spills over
    // into another setting fails the row.
    const struct {
        const char* content;
        const char* root;
        const char* values;
    } cases[] = {
        {"", "vemoraSettings", kDefaults},
        {"<mainWindowOpacity>opaque</mainWindowOpacity>", "vemoraSettings",
         "base= cover=Covers/default/CoverDef.xml no=0 main=100,100 browser=200,200 visible=0 top=0 "
         "locked=0 opacity=0 smoothing=0 language= keymap="},
        {"<mainWindowOpacity> 128</mainWindowOpacity><lastMainWindowX>-20px</lastMainWindowX>"
         "<lastMainWindowY></lastMainWindowY><lastCoverBrowserX/>",
         "vemoraSettings",
         "base= cover=Covers/default/CoverDef.xml no=0 main=-20,100 browser=200,200 visible=0 top=0 "
         "locked=0 opacity=128 smoothing=0 language= keymap="},
        {"<mainWindowLocked>True</mainWindowLocked><mainWindowAlwaysOnTop>true</mainWindowAlwaysOnTop>"
         "<coverBrowserVisible> true</coverBrowserVisible>",
         "vemoraSettings",
         "base= cover=Covers/default/CoverDef.xml no=0 main=100,100 browser=200,200 visible=0 top=1 "
         "locked=0 opacity=255 smoothing=0 language= keymap="},
        // Names are found ignoring case, and the first element of a name counts.
        {"<LASTCOVERNO>4</LASTCOVERNO><lastCoverNo>5</lastCoverNo>"
         "<mainwindowedgesmoothing>2</mainwindowedgesmoothing>",
         "VemoraSettings",
         "base= cover=Covers/default/CoverDef.xml no=4 main=100,100 browser=200,200 visible=0 top=0 "
         "locked=0 opacity=255 smoothing=2 language= keymap="},
        {"<baseFolder>D:/My Covers</baseFolder><lastCoverDef>blue/Cover Def.xml</lastCoverDef>"
         "<languageFile>enAM.vmlw</languageFile><keymapFile>${UserKeymaps}/k.vmkxw</keymapFile>",
         "vemoraSettings",
         "base=D:/My Covers cover=blue/Cover Def.xml no=0 main=100,100 browser=200,200 visible=0 top=0 "
         "locked=0 opacity=255 smoothing=0 language=enAM.vmlw keymap=${UserKeymaps}/k.vmkxw"},
        // Only the first text child holds the value; comments and elements inside do not.
        {"<lastCoverNo><!-- c -->7<b>8</b>9</lastCoverNo><lastMainWindowX><x>5</x></lastMainWindowX>",
         "vemoraSettings",
         "base= cover=Covers/default/CoverDef.xml no=7 main=100,100 browser=200,200 visible=0 top=0 "
         "locked=0 opacity=255 smoothing=0 language= keymap="},
        {"<lastCoverNo>3</lastCoverNo>", "settings", kDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        AppSettings settings;
        // Init is not called first, so the defaults in the expected rows must come from Load
        // itself. The object is new for each row, and no value carries over.
        settings.Load(WriteFile("Setting.xml", Settings(c.content, c.root)));
        EXPECT_EQ(c.values, Describe(settings));
    }
}

// An empty base folder gets no element, whereas an empty language or keymap file is written as an
// empty element.
TEST(AppSettingsTest, AFileWrittenFromDefaultsHasEveryKeyButAnEmptyBaseFolder)
{
    AppSettings settings;
    settings.Init();
    Path path = ScratchPath("Defaults.xml");
    settings.Save(path);
    // Saving to a path makes it the path of the object, so a later save without an argument goes
    // to the same file.
    EXPECT_EQ(path.GetString(), settings.GetFilePath().GetString());
    // The whole file is compared, which fixes the order of the keys, the two-space indent and the
    // \r\n line ends. A new setting changes this text, and also the one in the test of saving in
    // place.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<vemoraSettings>\r\n"
              "  <lastCoverDef>Covers/default/CoverDef.xml</lastCoverDef>\r\n"
              "  <lastCoverNo>0</lastCoverNo>\r\n"
              "  <lastMainWindowX>100</lastMainWindowX>\r\n"
              "  <lastMainWindowY>100</lastMainWindowY>\r\n"
              "  <lastCoverBrowserX>200</lastCoverBrowserX>\r\n"
              "  <lastCoverBrowserY>200</lastCoverBrowserY>\r\n"
              "  <coverBrowserVisible>false</coverBrowserVisible>\r\n"
              "  <mainWindowAlwaysOnTop>false</mainWindowAlwaysOnTop>\r\n"
              "  <mainWindowLocked>false</mainWindowLocked>\r\n"
              "  <mainWindowOpacity>255</mainWindowOpacity>\r\n"
              "  <mainWindowEdgeSmoothing>0</mainWindowEdgeSmoothing>\r\n"
              "  <languageFile></languageFile>\r\n"
              "  <keymapFile></keymapFile>\r\n"
              "  <mainWindowZoom>auto</mainWindowZoom>\r\n"
              "</vemoraSettings>\r\n",
              ReadFile(path));
}

// Unlike the other numbers, the zoom must match as a whole: "150%", " 200" and "Auto" all fall
// back to automatic, as do 120, which is not a step, and a number too large for an int. Only the
// element name is matched ignoring case.
TEST(AppSettingsTest, TheZoomIsAutoUnlessTheFileNamesAStep)
{
    const struct {
        const char* content;
        int zoom;
        // The text expected after saving; a value that was not accepted is replaced by "auto" and
        // does not stay in the file.
        const char* saved;
    } cases[] = {
        {"", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom>auto</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom>150</mainWindowZoom>", 150, "150"},
        {"<MainWindowZoom>300</MainWindowZoom>", 300, "300"},
        {"<mainWindowZoom>100</mainWindowZoom>", 100, "100"},
        {"<mainWindowZoom>120</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom>150%</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom> 200</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom>0</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom>-150</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom>Auto</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom>99999999999999</mainWindowZoom>", CoverZoom::Auto, "auto"},
        {"<mainWindowZoom/>", CoverZoom::Auto, "auto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Path path = WriteFile("Setting.xml", Settings(c.content, "vemoraSettings"));
        AppSettings settings;
        settings.Load(path);
        EXPECT_EQ(c.zoom, settings.GetMainWindowZoom());
        // No path is given, so this writes back to the file just loaded.
        settings.Save();
        // Including the tag ends in the search makes the whole text count, so ">150</" would not
        // be found in ">150%</".
        EXPECT_NE(std::string::npos, ReadFile(path).find(std::string(">") + c.saved + "</"))
            << ReadFile(path);
        // A second object reads the saved file, which proves that the zoom went through the file
        // and was not just kept in memory.
        AppSettings again;
        again.Load(path);
        EXPECT_EQ(c.zoom, again.GetMainWindowZoom());
    }
}

// Saving edits the loaded document instead of writing a new one, so a setting this program does
// not know, or a note by the user, is not lost.
TEST(AppSettingsTest, UnknownElementsAndCommentsSurviveASaveInPlace)
{
    // The input is uneven on purpose: bare line feeds, mixed indents, a key in other capitals, an
    // empty element, an escaped ampersand, and comments both inside and after the root.
    Path path = WriteFile("Setting.xml",
        std::string(kDeclaration) +
        "<vemoraSettings>\n"
        "    <!-- my notes -->\n"
        "  <lastCoverNo>  3 </lastCoverNo>\n"
        "<futureOption mode=\"x\">\n  <nested>keep  me</nested>\n</futureOption>\n"
        "  <MainWindowLocked>true</MainWindowLocked>\n"
        "  <mainWindowOpacity/>\n"
        "  <lastCoverDef>a &amp; b/CoverDef.xml</lastCoverDef>\n"
        "</vemoraSettings>\n"
        "<!-- trailing -->\n");
    AppSettings settings;
    settings.Load(path);
    // The spaces around the 3 do not matter to the reader, but the save below writes the bare
    // number.
    EXPECT_EQ(3, settings.GetLastCoverNo());
    EXPECT_TRUE(settings.IsMainWindowLocked());
    settings.SetLastCoverNo(2);
    settings.SetLastCoverDef(Path("Covers").Append("blue").Append("CoverDef.xml"));
    settings.Save();

    const std::string saved = ReadFile(path);
    // Elements already present keep their place and their spelling, so MainWindowLocked is updated
    // and not added a second time. Missing keys follow in the default order, and the empty opacity
    // element is filled with 255. White space between the children of the root is laid out anew,
    // but inside futureOption the text stays as it was except for its line ends, which is why its
    // closing tag is not indented.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<vemoraSettings><!-- my notes -->\r\n"
              "  <lastCoverNo>2</lastCoverNo>\r\n"
              "  <futureOption mode=\"x\">\r\n  <nested>keep  me</nested>\r\n</futureOption>\r\n"
              "  <MainWindowLocked>true</MainWindowLocked>\r\n"
              "  <mainWindowOpacity>255</mainWindowOpacity>\r\n"
              "  <lastCoverDef>Covers/blue/CoverDef.xml</lastCoverDef>\r\n"
              "  <lastMainWindowX>100</lastMainWindowX>\r\n"
              "  <lastMainWindowY>100</lastMainWindowY>\r\n"
              "  <lastCoverBrowserX>200</lastCoverBrowserX>\r\n"
              "  <lastCoverBrowserY>200</lastCoverBrowserY>\r\n"
              "  <coverBrowserVisible>false</coverBrowserVisible>\r\n"
              "  <mainWindowAlwaysOnTop>false</mainWindowAlwaysOnTop>\r\n"
              "  <mainWindowEdgeSmoothing>0</mainWindowEdgeSmoothing>\r\n"
              "  <languageFile></languageFile>\r\n"
              "  <keymapFile></keymapFile>\r\n"
              "  <mainWindowZoom>auto</mainWindowZoom>\r\n"
              "</vemoraSettings>\r\n<!-- trailing -->\r\n",
              saved);

    AppSettings again;
    again.Load(path);
    EXPECT_EQ(2, again.GetLastCoverNo());
    EXPECT_EQ(Path("Covers").Append("blue").Append("CoverDef.xml").GetString(),
              again.GetLastCoverDef().GetString());
    // A save without changes must give the same bytes, otherwise the layout would drift or grow
    // with every run of the program.
    again.Save();
    EXPECT_EQ(saved, ReadFile(path));
}

// A foreign root is not merged: its lastCoverNo of 3 is not read, and neither the root nor its
// children reach the saved file.
TEST(AppSettingsTest, ARootOfAnotherNameIsReplacedOnSaving)
{
    Path path = WriteFile("Setting.xml", Settings("<lastCoverNo>3</lastCoverNo><other/>", "oldSettings"));
    AppSettings settings;
    settings.Load(path);
    EXPECT_EQ(0, settings.GetLastCoverNo());
    settings.Save();
    const std::string saved = ReadFile(path);
    EXPECT_EQ(std::string::npos, saved.find("oldSettings"));
    EXPECT_EQ(std::string::npos, saved.find("<other"));
    // A position of 0 means that the file begins with this text, so lastCoverDef directly follows
    // the new root.
    EXPECT_EQ(0u, saved.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<vemoraSettings>\r\n"
                             "  <lastCoverDef>"));
}

// A base folder cleared while the file named one came back at the next start,
// because an empty base folder was never written.
TEST(AppSettingsTest, AClearedBaseFolderStaysClearedAfterSaving)
{
    Path path = WriteFile("Setting.xml", Settings("<baseFolder>D:/Covers</baseFolder>"));
    AppSettings settings;
    settings.Load(path);
    // Only the drive is compared, so the check does not depend on the separator that follows it.
    EXPECT_EQ("D:", settings.GetBaseFolder().GetString().substr(0, 2));
    settings.SetBaseFolder(Path());
    settings.Save();

    AppSettings again;
    again.Load(path);
    EXPECT_TRUE(again.GetBaseFolder().IsEmpty());
    // The old folder must be gone from the file itself, as a leftover element would be read again
    // at the next load.
    EXPECT_EQ(std::string::npos, ReadFile(path).find("D:/Covers"));

    // Setting a folder after clearing it must bring the element back. The second object holds an
    // empty folder by now, so "base" can only come from the file.
    settings.SetBaseFolder(Path("base"));
    settings.Save();
    again.Load(path);
    EXPECT_EQ("base", again.GetBaseFolder().GetString());
}

// Both saves must return quietly, since an exception leaving the test body would fail it. The
// first passes an empty path, the second relies on the object having none.
TEST(AppSettingsTest, SavingWithoutAPathWritesNothing)
{
    AppSettings settings;
    settings.Init();
    settings.Save(Path());
    settings.Save();
    EXPECT_TRUE(settings.GetFilePath().IsEmpty());
}

TEST(AppSettingsTest, AFileThatCannotBeReadKeepsTheValuesButNotTheOldFile)
{
    Path good = WriteFile("Setting.xml", Settings("<lastCoverNo>6</lastCoverNo>"));
    AppSettings settings;
    settings.Load(good);
    // The 90 is set in memory only and differs from the default of 255, so it shows whether a
    // failed load resets or rereads the values.
    settings.SetMainWindowOpacity(90);

    Path missing = ScratchPath("Missing.xml");
    EXPECT_RAISES(FileExceptions::FileNotFound, settings.Load(missing));
    // The path moves to the new file even though loading it failed, so a later save without a path
    // does not overwrite the good file.
    EXPECT_EQ(missing.GetString(), settings.GetFilePath().GetString());
    EXPECT_EQ(6, settings.GetLastCoverNo());
    EXPECT_EQ(90, settings.GetMainWindowOpacity());

    // In order: a wrong closing tag, an unclosed root, an empty file, an unknown encoding, an
    // undefined entity, and entities nested in six levels above the first. Each level repeats the
    // one below 16 times, so the single &g; would stand for 16^6 = 16,777,216 copies of a.
    const char* broken[] = {
        "<vemoraSettings><lastCoverNo>1</vemoraSettings>",
        "<vemoraSettings>",
        "",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"x-unknown\"?><vemoraSettings/>",
        "<vemoraSettings>&undefined;</vemoraSettings>",
        // Entities that expand to gigabytes are refused, not expanded.
        "<!DOCTYPE vemoraSettings [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
        "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
        "<vemoraSettings><lastCoverNo>&g;</lastCoverNo></vemoraSettings>",
    };
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        EXPECT_RAISES(Exception, settings.Load(WriteFile("Broken.xml", bytes)));
        // The first text holds a 1 ahead of its error. The 6 that remains shows that no value is
        // taken over before the whole document has been parsed.
        EXPECT_EQ(6, settings.GetLastCoverNo());
    }
    // The loop asks only for the base type; a text that is not well formed must raise this
    // particular one.
    EXPECT_RAISES(XMLParseException, settings.Load(WriteFile("Broken.xml", broken[0])));

    // Without its document the object starts a new one on saving.
    Path fresh = ScratchPath("Fresh.xml");
    // The 90 was never in any file, so reading it back shows that the new document is filled from
    // the values in memory.
    settings.Save(fresh);
    AppSettings again;
    again.Load(fresh);
    EXPECT_EQ(6, again.GetLastCoverNo());
    EXPECT_EQ(90, again.GetMainWindowOpacity());
}

// The file is written and read under this long name without trouble, yet saving to it must raise.
// A save that emptied or removed the target before failing would lose the user's settings.
TEST(AppSettingsTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    const std::string old = Settings("<lastCoverNo>1</lastCoverNo>");
    Path path = WriteFile(ScratchFiles::LongestName(".xml").c_str(), old);
    // If the file could not be created under this name, the comparison at the end would prove
    // nothing, so the test stops here.
    ASSERT_EQ(old, ReadFile(path));
    AppSettings settings;
    settings.Load(path);
    // The 9 differs from the 1 in the file, so even a partly successful write would show in the
    // comparison.
    settings.SetLastCoverNo(9);
    EXPECT_RAISES(FileException, settings.Save());
    EXPECT_EQ(old, ReadFile(path));
}

}  // namespace
