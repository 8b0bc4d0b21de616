/*
 * Runs keymap documents through loading, reading, editing and saving, and pins down which files
 * are refused and with which error. Most tests build a document with Keymap and load it through
 * LoadFrom, which writes it to a scratch file and turns a LoadFailed into its text, so that ""
 * means success. Queries and edits need a loaded document and raise NotReady without one.
 * Exceptions arrive as pointers, and whoever catches one must call Delete on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ExpectRaises.h"
#include "support/ScratchFiles.h"
#include "core/ComponentExceptions.h"
#include "core/FileException.h"
#include "core/XMLParseException.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/KeyMappings.h"

using ScratchFiles::WriteFile;
using ScratchFiles::ReadFile;

namespace {

// Also serves alone as a broken file, since a declaration without a root element is no complete
// document.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Loads a keymap from inline XML; the failure text is empty when it loads.
std::string LoadFrom(KeyMappings& keymap, const std::string& xml)
{
    Path path = WriteFile("load.vmkxw", xml);
    try {
        keymap.Load(path);
    } catch (KeyMappingsExceptions::LoadFailed* e) {
        // Copied before Delete, because the exception cannot be asked afterwards.
        std::string detail = e->GetDetail();
        e->Delete();
        return detail;
    }
    return "";
}

std::string Keymap(const std::string& rootAttributes, const std::string& content = "")
{
    // Attributes and content go in unescaped, so callers can pass markup that is broken on
    // purpose. The declaration is made a std::string first because two character arrays cannot be
    // joined with a plus sign.
    return std::string(kDeclaration) + "<keyMappings " + rootAttributes + ">" + content +
           "</keyMappings>";
}

TEST(KeyMappingsTest, OnlyAKeyMappingsRootOfVersionOneIsAccepted)
{
    // The version goes by its leading whole number: "1.5", " 1" and "1beta" all pass as 1. A text
    // with no number is refused just as "0" is, while "-3" is accepted. Element and attribute
    // names are case-sensitive, and a wrong root name has its own message.
    const struct {
        const char* root;
        const char* attributes;
        const char* failure;
    } cases[] = {
        {"keyMappings", "version=\"1\"", ""},
        {"keyMappings", "version=\"1.5\"", ""},
        {"keyMappings", "version=\" 1\"", ""},
        {"keyMappings", "version=\"1beta\"", ""},
        {"keyMappings", "version=\"-3\"", ""},
        {"keyMappings", "version=\"1\" xmlns=\"http://vemora.example/schema/Vemora-KeyMappings\"", ""},
        {"keyMappings", "version=\"2\"", "unsupported version."},
        {"keyMappings", "version=\"0\"", "unsupported version."},
        {"keyMappings", "version=\"one\"", "unsupported version."},
        {"keyMappings", "version=\"\"", "unsupported version."},
        {"keyMappings", "", "unsupported version."},
        {"keyMappings", "Version=\"1\"", "unsupported version."},
        {"keyMappings", "version=\"99999999999999999999\"", "unsupported version."},
        {"KeyMappings", "version=\"1\"", "not a key-mappings file."},
        {"keymappings", "version=\"1\"", "not a key-mappings file."},
        {"keyNames", "version=\"1\"", "not a key-mappings file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.attributes);
        KeyMappings keymap;
        std::string xml = std::string(kDeclaration) + "<" + c.root + " " + c.attributes + " />";
        EXPECT_EQ(c.failure, LoadFrom(keymap, xml));
        std::string title;
        // A refused document leaves the keymap not ready, so asking for the title raises. An
        // accepted one is merely without a title here, which is an ordinary false.
        if (*c.failure) {
            EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.GetTitle(title));
        } else {
            EXPECT_FALSE(keymap.GetTitle(title));
        }
    }
}

TEST(KeyMappingsTest, BrokenFilesRaiseTheirOwnErrorsAndLeaveNoDocument)
{
    KeyMappings keymap;
    // A good document comes first, so that NotReady after the first broken file proves the old
    // title was dropped and not kept.
    ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"", "<title>old</title>")));

    const struct {
        const char* what;
        std::string bytes;
    } broken[] = {
        {"mismatched tags", Keymap("version=\"1\"", "<title>x</category>")},
        {"cut short", "<keyMappings version=\"1\"><category name=\"MainWindow\"><key"},
        {"a declaration only", kDeclaration},
        {"not XML at all", "\x89PNG\r\n\x1a\n\0\0\0"},
        {"an encoding expat lacks", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><keyMappings />"},
        {"an undefined entity", Keymap("version=\"1\"", "<title>&nope;</title>")},
        {"an empty file", ""},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        Path path = WriteFile("broken.vmkxw", c.bytes);
        // The base class is expected because the cases need not share one exact type; the checks
        // after the loop name the type for three failures.
        EXPECT_RAISES(Exception, keymap.Load(path));
        std::string title;
        EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.GetTitle(title));
    }
    EXPECT_RAISES(XMLParseException, keymap.Load(WriteFile("broken.vmkxw", broken[0].bytes)));
    // An empty file exists and can be opened, so it counts as a parse error, unlike the missing
    // file below.
    EXPECT_RAISES(XMLParseException, keymap.Load(WriteFile("broken.vmkxw", "")));
    EXPECT_RAISES(FileExceptions::FileNotFound,
                  keymap.Load(ScratchFiles::ScratchPath("no-such-file.vmkxw")));
}

TEST(KeyMappingsTest, EveryOperationNeedsALoadedDocument)
{
    KeyMappings keymap;
    std::string text;
    EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.GetTitle(text));
    EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.SetTitle("x"));
    // A null title asks for removal, and even that is refused without a document.
    EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.SetTitle(nullptr));
    EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.GetPlatformTarget(text));
    // The delete matters only if the call returns: the enumerator belongs to the caller and would
    // otherwise leak when the check fails.
    EXPECT_RAISES(KeyMappingsExceptions::NotReady, delete keymap.CreateItemEnumerator("MainWindow"));
    EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.RemoveCategory("MainWindow"));
    std::string code = "0D", modifiers = "none", function = "Equal";
    KMRecordItem item(code, modifiers, function);
    EXPECT_RAISES(KeyMappingsExceptions::NotReady, keymap.AddItem("MainWindow", item));
    EXPECT_RAISES(KeyMappingsExceptions::NotReady,
                  keymap.Save(ScratchFiles::ScratchPath("never-written.vmkxw")));
    // ReadFile answers "<missing>" for a file that does not exist, so Save has to refuse before it
    // creates anything.
    EXPECT_EQ("<missing>", ReadFile(ScratchFiles::ScratchPath("never-written.vmkxw")));
}

TEST(KeyMappingsTest, DeeplyNestedContentIsLoadedWithoutExhaustingTheStack)
{
    // One nested call per level would mean 200000 stack frames, so code that handles the tree must
    // not recurse into its depth.
    const int depth = 200000;
    std::string nested;
    for (int i = 0; i < depth; ++i)
        nested += "<a>";
    for (int i = 0; i < depth; ++i)
        nested += "</a>";
    KeyMappings keymap;
    ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"", "<title>deep</title>" + nested)));
    std::string title;
    EXPECT_TRUE(keymap.GetTitle(title));
    EXPECT_EQ("deep", title);
    // Replacing the deep document makes the keymap let go of it, so releasing the tree is tried as
    // well as building it.
    ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"")));
}

// Collects the codes of a category in the enumerator's order, with "-" for a key that has none, so
// that its place still shows. The enumerator is used without a null check, so an unknown category
// must give an empty one.
std::vector<std::string> Codes(KeyMappings& keymap, const char* category)
{
    std::vector<std::string> codes;
    std::unique_ptr<Enumerator<KeyMappingItem>> items(keymap.CreateItemEnumerator(category));
    std::string code;
    while (items->MoveNext()) {
        if (!items->GetCurrent()->GetCode(code))
            code = "-";
        codes.push_back(code);
    }
    return codes;
}

TEST(KeyMappingsTest, TheFirstCategoryOfTheNameGivesItsKeysInDocumentOrder)
{
    KeyMappings keymap;
    ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"",
        "<category name=\"Other\"><key code=\"10\" /></category>"
        "<category name=\"mainwindow\"><key code=\"11\" /></category>"
        "<category name=\"MainWindow\">\n"
        "  <key code=\"20\" />\n  <note code=\"99\" /><!-- <key code=\"98\" /> -->\n"
        "  <key function=\"0\" />text<Key code=\"97\" /><key code=\"21\" />\n"
        "</category>"
        "<category name=\"MainWindow\"><key code=\"30\" /></category>")));
    // Only key elements directly in the category count: the note, the commented-out key, the loose
    // text and the capitalised Key are passed over. "mainwindow" is another name, and the second
    // MainWindow is not merged in, so neither 11 nor 30 appears.
    EXPECT_EQ((std::vector<std::string>{"20", "-", "21"}), Codes(keymap, "MainWindow"));
    EXPECT_EQ((std::vector<std::string>{"10"}), Codes(keymap, "Other"));
    EXPECT_TRUE(Codes(keymap, "Missing").empty());
}

TEST(KeyMappingsTest, TheEnumeratorStaysOnTheLastKeyAndStartsAgainAfterReset)
{
    KeyMappings keymap;
    ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"",
        "<category name=\"MainWindow\"><key code=\"01\" /><key code=\"02\" /></category>")));
    std::unique_ptr<Enumerator<KeyMappingItem>> items(keymap.CreateItemEnumerator("MainWindow"));
    std::string code;
    // There is no current item until the first MoveNext, so callers must move before they read.
    EXPECT_EQ(nullptr, items->GetCurrent());
    ASSERT_TRUE(items->MoveNext());
    ASSERT_TRUE(items->MoveNext());
    EXPECT_FALSE(items->MoveNext());
    EXPECT_FALSE(items->MoveNext());
    // Running past the end, even twice, does not clear the current item; the end is known from
    // MoveNext alone.
    ASSERT_NE(nullptr, items->GetCurrent());
    EXPECT_TRUE(items->GetCurrent()->GetCode(code));
    EXPECT_EQ("02", code);
    // Reset goes back to before the first key, not onto it, so another MoveNext is needed to reach
    // "01".
    EXPECT_TRUE(items->Reset());
    EXPECT_EQ(nullptr, items->GetCurrent());
    ASSERT_TRUE(items->MoveNext());
    items->GetCurrent()->GetCode(code);
    EXPECT_EQ("01", code);

    // With no keys there is no last item to stay on, so the current one remains null after a
    // failed move.
    std::unique_ptr<Enumerator<KeyMappingItem>> none(keymap.CreateItemEnumerator("Missing"));
    EXPECT_FALSE(none->MoveNext());
    EXPECT_EQ(nullptr, none->GetCurrent());
}

TEST(KeyMappingsTest, KeyAttributesThatAreMissingOrEmptyAreAbsent)
{
    KeyMappings keymap;
    ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"",
        "<category name=\"MainWindow\"><key code=\"\" modifiers=\"ctrl\" /></category>")));
    std::unique_ptr<Enumerator<KeyMappingItem>> items(keymap.CreateItemEnumerator("MainWindow"));
    ASSERT_TRUE(items->MoveNext());
    std::string value = "stale";
    KeyMappingItem* item = items->GetCurrent();
    // An empty attribute is treated like one that is not there.
    EXPECT_FALSE(item->GetCode(value));
    EXPECT_TRUE(item->GetModifiers(value));
    EXPECT_EQ("ctrl", value);
    EXPECT_FALSE(item->GetFunction(value));
    // The getter empties the text when it returns false, so "ctrl" from the call before does not
    // linger.
    EXPECT_EQ("", value);
}

TEST(KeyMappingsTest, TitleAndPlatformComeFromTheirFirstElements)
{
    // The first element of the name decides, even when it is of no use: an empty target hides the
    // "Windows" after it. Runs of white space in a title shrink to one blank and the ends are
    // trimmed. An empty title element still counts as a title, and elements nested in a category
    // are not looked at.
    const struct {
        const char* content;
        bool hasTitle;
        const char* title;
        bool hasTarget;
        const char* target;
    } cases[] = {
        {"<title>\n\t\tUS  QWERTY\n\t\tkeyboard\n\t</title><platform target=\"Windows\" />",
         true, "US QWERTY keyboard", true, "Windows"},
        {"<title>A &amp; B</title><title>second</title>", true, "A & B", false, ""},
        {"<title />", true, "", false, ""},
        {"<Title>no</Title><platform />", false, "", false, ""},
        {"<platform target=\"\" /><platform target=\"Windows\" />", false, "", false, ""},
        {"<platform target=\"windows\" />", false, "", true, "windows"},
        {"<category name=\"x\"><title>nested</title><platform target=\"Other\" /></category>",
         false, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        KeyMappings keymap;
        ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"", c.content)));
        std::string text = "stale";
        EXPECT_EQ(c.hasTitle, keymap.GetTitle(text));
        // The text is compared only when a title exists; nothing is promised about it otherwise.
        if (c.hasTitle) {
            EXPECT_EQ(c.title, text);
        }
        EXPECT_EQ(c.hasTarget, keymap.GetPlatformTarget(text));
        // Compared in every case, since a missing target must empty the text that the title call
        // may have filled.
        EXPECT_EQ(c.target, text);
    }
}

// Fills in a modifiers text yet returns false, so that AddItem has to go by the return value:
// "ignored" must not reach the saved file.
class PartialItem : public KeyMappingItem {
public:
    bool GetCode(std::string& code) override { code = "1B"; return true; }
    bool GetModifiers(std::string& modifiers) override { modifiers = "ignored"; return false; }
    bool GetFunction(std::string& function) override { function = "Clear"; return true; }
};

TEST(KeyMappingsTest, EditsAreWrittenAsTheFileRulesSay)
{
    KeyMappings keymap;
    ASSERT_EQ("", LoadFrom(keymap, Keymap("version=\"1\"", "<!-- first -->\n<platform target=\"Windows\"/>")));
    keymap.SetTitle("My <keys>");
    // The second call replaces the first title, so one title element is expected in the file.
    keymap.SetTitle("My \"keys\" & more");
    PartialItem item;
    keymap.AddItem("MainWindow", item);
    // AddItem creates a category that does not exist yet. Removing it again must leave no trace,
    // and removing an unknown one is no error.
    keymap.AddItem("Editor", item);
    keymap.RemoveCategory("Editor");
    keymap.RemoveCategory("Missing");

    Path path = ScratchFiles::ScratchPath("edited.vmkxw");
    keymap.Save(path);
    // A new title goes in front of everything else in the root, here before the comment, while a
    // new category goes to the end. In text the ampersand is escaped and the quotes are not. Line
    // ends come out as "\r\n" although the loaded file had "\n", and the key has no modifiers
    // attribute.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<keyMappings version=\"1\">\r\n"
              "\t<title>My \"keys\" &amp; more</title><!-- first -->\r\n"
              "\t<platform target=\"Windows\" />\r\n"
              "\t<category name=\"MainWindow\">\r\n"
              "\t\t<key code=\"1B\" function=\"Clear\" />\r\n"
              "\t</category>\r\n"
              "</keyMappings>\r\n",
              ReadFile(path));

    keymap.SetTitle(nullptr);
    std::string title;
    EXPECT_FALSE(keymap.GetTitle(title));
    // Removing a title that is already gone does nothing and must not raise.
    keymap.SetTitle(nullptr);
}

}  // namespace
