/*
 * Checks how an exception becomes the text a user reads. A row builds an exception, MessageFor
 * passes it to a generator over a chosen text provider, and the result is compared literally.
 * Normally a text is made of a family lead, a detail and a suffix; if a provider throws or a
 * template does not fit its arguments, the general text and the exception's own message are
 * expected instead. The caller keeps the exception it passes in, while the generator deletes
 * Exception objects thrown by the provider, which CountedException::live makes visible.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <new>
#include <string>

#include "core/ComponentExceptions.h"
#include "core/CoverDefException.h"
#include "core/ExceptionMessageGenerator.h"
#include "core/FileException.h"
#include "core/MessageBoxProvider.h"
#include "core/PathException.h"
#include "core/ResourceID.h"
#include "core/TextTable.h"
#include "core/TextTableMessageProvider.h"
#include "core/XMLParseException.h"

namespace {

namespace C = CoverDefParseExceptions;
namespace X = XMLParseExceptions;
namespace F = FileExceptions;

// The tables generated from the resource scripts: a mistyped text in a script
// fails the literal expectations below.
const TextTable& english = EnglishTexts();

// Ends in a line break, so a detail or a position suffix follows directly, without a separator of
// its own.
const char CoverDefLead[] = "An error ocurred during analysis of cover definition file.\n";
const char XMLLead[] = "Error during analysis of XML file.\n";

// Counts its live instances, so a test sees that the generator deleted what a
// provider threw at it.
class CountedException : public Exception {
public:
    // The count is right only for instances made through this constructor: a copy would lower it
    // on destruction without having raised it.
    CountedException() { ++live; }
    ~CountedException() override { --live; }
    const char* GetErrorMessage() const override { return "counted"; }
    // Shared by the tests of this file, so a test has to bring it back to 0 or the counts of later
    // tests are off.
    static int live;
};
int CountedException::live = 0;

// The English table with some texts replaced and some IDs failing to load.
class ScriptedProvider : public TextTableMessageProvider {
public:
    explicit ScriptedProvider(const TextTable& table = english) : TextTableMessageProvider(table) {}

    // Failures are looked up before replacements, so an ID found in both maps throws. An ID in
    // neither map gets the text of the table.
    void LoadMessageText(int messageID, std::string& text) override
    {
        auto failure = failures.find(messageID);
        if (failure != failures.end())
            failure->second();
        auto replacement = replaced.find(messageID);
        if (replacement != replaced.end())
            text = replacement->second;
        else
            TextTableMessageProvider::LoadMessageText(messageID, text);
    }

    std::map<int, const char*> replaced;
    // Holds functions that throw instead of ready-made exceptions, so an ID that is asked for
    // twice does not throw an object that was already deleted.
    std::map<int, void (*)()> failures;
};

// Takes over ex and ends it with Delete(), not with a delete expression, because some rows pass
// the shared memory exception, which has to survive. The provider stays with the caller and may be
// null.
std::string MessageFor(Exception* ex, UIMessageProvider* provider)
{
    ExceptionMessageGenerator generator(provider);
    // Filled beforehand so that a result that is only appended to, or not written at all, fails
    // the comparison.
    std::string message = "stale text";
    generator.GenerateMessage(ex, message);
    ex->Delete();
    return message;
}

std::string EnglishMessageFor(Exception* ex)
{
    TextTableMessageProvider provider(english);
    return MessageFor(ex, &provider);
}

struct RuleCase {
    const char* expected;
    // A lambda without captures converts to this pointer only if it returns exactly Exception*,
    // hence the casts in the rows. Going through a function also delays creation until the row
    // runs, right before MessageFor takes the exception over.
    Exception* (*make)();
};

// last points one past the final row. A mismatch does not end the loop, because EXPECT_EQ records
// the failure and goes on, so one run reports the mismatching rows together.
void ExpectMessages(const RuleCase* first, const RuleCase* last)
{
    for (const RuleCase* c = first; c != last; ++c) {
        SCOPED_TRACE(c->expected);
        EXPECT_EQ(c->expected, EnglishMessageFor(c->make()));
    }
}

TEST(ExceptionMessageGeneratorTest, CoverDefinitionFailuresLeadWithTheCoverText)
{
    const std::string lead = CoverDefLead;
    // RuleCase does not fit here: it keeps a plain character pointer, and lead + "..." makes a
    // temporary string whose characters would be gone once the table is initialized.
    struct {
        std::string expected;
        Exception* (*make)();
    } cases[] = {
        {lead + "The id \"btnX\" is not defined.", [] { return (Exception*)new C::UnknownID("btnX"); }},
        {lead + "Unsupported class \"Sub\" has been specified.",
         [] { return (Exception*)new C::UnknownClass("Sub"); }},
        {lead + "Unsupported type \"Wheel\" has been specified.",
         [] { return (Exception*)new C::UnknownType("Wheel"); }},
        {lead + "A valid cover definition file cannot be found.\n(Map image is required.)",
         [] { return (Exception*)new C::ValidationFailed(new CoverDefValidateException("Map image is required.")); }},
        {lead + "A valid cover definition file cannot be found.\n()",
         [] { return (Exception*)new C::ValidationFailed(nullptr); }},
        {lead + "Color specification \"#12\" could not be interpreted.",
         [] { return (Exception*)new C::ColorStringNotUnderstood("#12"); }},
        {lead + "Cover definition file version \"9.0\" not supported. \nTo use this cover, please use the latest "
                "Vemora release with support for this version.",
         [] { return (Exception*)new C::UnsupportedCoverDefVersion("9.0"); }},
        {lead + "This does not seem to be a cover definition file. [Line:2, Column:1]",
         [] { return (Exception*)new C::InvalidDocumentElement(2, 1); }},
        {lead + "This does not seem to be a cover definition file.",
         [] { return (Exception*)new C::InvalidDocumentElement(); }},
        {lead + " [Line:7, Column:0]", [] { return (Exception*)new CoverDefParseException(7, 0); }},
    };
    // ValidationFailed without a cause still prints its parentheses, with nothing between them.
    // The bare CoverDefParseException(7, 0) has no detail text, so its suffix comes right after
    // the lead. Column 0 counts as a position there, while an InvalidDocumentElement built without
    // a position gets no suffix.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, EnglishMessageFor(c.make()));
    }
}

TEST(ExceptionMessageGeneratorTest, TextOfEveryOtherFamily)
{
    // The line number decides about the position suffix: UnknownTag(-1, 8, "x") has a column but
    // no line and gets none. The message passed to XMLParseException, such as "not well-formed",
    // does not reach the user here, and neither does the inner FileNotFound of the
    // DIBFileLoaderException row. A file exception without a name has no "Filename" line.
    const RuleCase cases[] = {
        {"Unsufficient memory.", [] { return (Exception*)MemoryException::GetInstance(); }},
        {"Error during analysis of XML file.\nTag \"a\" is not opened. [Line:3, Column:4]",
         [] { return (Exception*)new X::NoMatchStartTag(3, 4, "a"); }},
        {"Error during analysis of XML file.\nTag \"b\" cannot be a child element of tag \"a\".",
         [] { return (Exception*)new X::InvalidParentEntity(-1, -1, "b", "a"); }},
        {"Error during analysis of XML file.\nAttribute \"id\" not specified for tag \"button\". [Line:5, Column:2]",
         [] { return (Exception*)new X::MissingAttribute(5, 2, "button", "id"); }},
        {"Error during analysis of XML file.\nAn unsupported tag \"x\" is being used.",
         [] { return (Exception*)new X::UnknownTag(-1, 8, "x"); }},
        {"Error during analysis of XML file.\n [Line:1, Column:9]",
         [] { return (Exception*)new XMLParseException(1, 9, "not well-formed"); }},
        {"Error during analysis of XML file.\n", [] { return (Exception*)new XMLParseException(); }},
        {"The bitmap file appears to be corrupt.\nFilename: face.bmp",
         [] { return (Exception*)new DIBFileLoaderExceptions::BrokenFile("face.bmp"); }},
        {"Bitmap file type not supported.\nFilename: face.png",
         [] { return (Exception*)new DIBFileLoaderExceptions::UnknownFileFormat("face.png"); }},
        {"Failed to load the bitmap file.\nFilename: map.bmp",
         [] { return (Exception*)new DIBFileLoaderException("map.bmp", new F::FileNotFound("map.bmp")); }},
        {"Cannot access file.\nFilename: a", [] { return (Exception*)new F::AccessDenied("a"); }},
        {"Unable to write file: there is not enough space on the disk.\nFilename: a",
         [] { return (Exception*)new F::DeviceFull("a"); }},
        {"This file already exists. Unable to execute operation.\nFilename: a",
         [] { return (Exception*)new F::FileAlreadyExists("a"); }},
        {"Could not find file.\nFilename: C:\\a.txt", [] { return (Exception*)new F::FileNotFound("C:\\a.txt"); }},
        {"A disk error ocurred.\nFilename: a", [] { return (Exception*)new F::IOError("a"); }},
        {"File busy. This files is being used by another program.\nFilename: a",
         [] { return (Exception*)new F::SharingViolation("a"); }},
        {"Failed file operation.", [] { return (Exception*)new FileException(); }},
        {"Failed file operation.\nFilename: b", [] { return (Exception*)new FileException("b"); }},
        {"Unable to display menu. \nMenu ID: 7000",
         [] { return (Exception*)new UIControllerExceptions::FailedToShowContextMenu(7000); }},
        {"Unable to display dialog box. \nDialog ID: 5003",
         [] { return (Exception*)new UIControllerExceptions::FailedToShowDialog(5003); }},
        {"Unable to execute operation.", [] { return (Exception*)new UIControllerException(); }},
        {"Failed to initialize the cover.", [] { return (Exception*)new ColorCodedSkinExceptions::BadInitParams(); }},
        {"An unspecified error has ocurred during processing of cover information.",
         [] { return (Exception*)new ColorCodedSkinException(); }},
        {"Cannot express\npath \"D:\\x\"\nas a relative path from \npath \"C:\\base\".",
         [] { return (Exception*)new PathExceptions::RelativePathNotExist("C:\\base", "D:\\x"); }},
        {"Failed path operation.",
         [] { return (Exception*)new PathExceptions::VirtualPathNameNotInterpreted("${Nowhere}"); }},
        {"Failed path operation.", [] { return (Exception*)new PathException(); }},
    };
    // Some rows also pin the order of arguments. RelativePathNotExist takes the base "C:\base"
    // first and the target "D:\x" second, but the text prints the target first. MissingAttribute
    // likewise takes the tag before the attribute, and its text names the attribute first.
    ExpectMessages(std::begin(cases), std::end(cases));
}

TEST(ExceptionMessageGeneratorTest, ClassesOfNoFamilyGetTheGeneralTextAndTheirOwn)
{
    const RuleCase cases[] = {
        {"An error ocurred.\nError has occured.", [] { return (Exception*)new CalcCoreException(1); }},
        {"An error ocurred.\nMap image is required.",
         [] { return (Exception*)new CoverDefValidateException("Map image is required."); }},
        {"An error ocurred.\nFailed to load a key-mappings file.",
         [] { return (Exception*)new KeyMappingsExceptions::LoadFailed("line 3"); }},
        {"An error ocurred.\nKey-mappings is not ready yet.",
         [] { return (Exception*)new KeyMappingsExceptions::NotReady(); }},
        {"An error ocurred.\nError has occured.", [] { return (Exception*)new KeyMappingsException(); }},
        {"An error ocurred.\nFailed to load a language file.",
         [] { return (Exception*)new LangFileExceptions::LoadFailed("NLS\\enAM.vmlw"); }},
        {"An error ocurred.\nError has occured.", [] { return (Exception*)new WinBitmapDCExceptions::AlreadyCreated(); }},
        {"An error ocurred.\nMessage format error.", [] { return (Exception*)new MessageFormatException("%0"); }},
        {"An error ocurred.\nError has occured.", [] { return (Exception*)new MRDException(8); }},
        {"An error ocurred.\nError has occured.", [] { return new Exception(); }},
        {"An error ocurred.", [] { return (Exception*)new CoverDefValidateException(""); }},
    };
    ExpectMessages(std::begin(cases), std::end(cases));
}

// The built-in Japanese set goes through the same rules.
TEST(ExceptionMessageGeneratorTest, JapaneseTextsOfEachFamily)
{
    // The exception's own message comes from its class and not from the table, so the last row has
    // a Japanese first line and an English second one. SharingViolation("") shows that an empty
    // file name drops the name line just as a missing name does.
    const RuleCase cases[] = {
        {"メモリが不足しています。", [] { return (Exception*)MemoryException::GetInstance(); }},
        {"カバー定義ファイルの解析中にエラーが発生しました。\nid \"btnX\" は定義されていません。",
         [] { return (Exception*)new C::UnknownID("btnX"); }},
        {"カバー定義ファイルの解析中にエラーが発生しました。\nカバー定義ファイルではありません。 [行：2, 列：1]",
         [] { return (Exception*)new C::InvalidDocumentElement(2, 1); }},
        {"XMLファイルの解析中にエラーが発生しました。\nタグ \"button\" の属性 \"id\" が指定されていません。",
         [] { return (Exception*)new X::MissingAttribute(-1, -1, "button", "id"); }},
        {"ビットマップファイルが壊れています。\nファイル名: face.bmp",
         [] { return (Exception*)new DIBFileLoaderExceptions::BrokenFile("face.bmp"); }},
        {"ファイルが見つかりません。\nファイル名: C:\\a.txt", [] { return (Exception*)new F::FileNotFound("C:\\a.txt"); }},
        {"他のプログラムがこのファイルを使用中です。", [] { return (Exception*)new F::SharingViolation(""); }},
        {"ダイアログを表示できませんでした。\nダイアログID: 5003",
         [] { return (Exception*)new UIControllerExceptions::FailedToShowDialog(5003); }},
        {"カバーの初期化に失敗しました。", [] { return (Exception*)new ColorCodedSkinExceptions::BadInitParams(); }},
        {"パス \"D:\\x\" を\nパス \"C:\\base\" からの\n相対パスで表すことができません。",
         [] { return (Exception*)new PathExceptions::RelativePathNotExist("C:\\base", "D:\\x"); }},
        {"処理中にエラーが発生しました。\nError has occured.", [] { return (Exception*)new CalcCoreException(1); }},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.expected);
        TextTableMessageProvider provider(JapaneseTexts());
        EXPECT_EQ(c.expected, MessageFor(c.make(), &provider));
    }
}

void ThrowCounted() { throw new CountedException(); }
// Throws the shared instance and not a new object, so ending it in the generator must leave it
// usable for the next caller.
void ThrowMemory() { throw MemoryException::GetInstance(); }
// Thrown by value and not derived from Exception, so a handler for Exception* does not catch it;
// the generator needs another one to keep it from escaping.
void ThrowBadAlloc() { throw std::bad_alloc(); }

TEST(ExceptionMessageGeneratorTest, FailingProviderFallsBackAndDeletesWhatItThrew)
{
    // The wording tells the source of the first line. "An error ocurred." is the table's general
    // text, and "An error has occurred." takes its place when that text fails as well, as in the
    // third row. Running out of memory while loading the memory text is a case of its own: the
    // exception's message then stands alone, without a general line.
    struct Case {
        const char* why;
        std::map<int, void (*)()> failures;
        Exception* (*make)();
        const char* expected;
    } cases[] = {
        {"the detail text fails", {{IDS_FILE_NOT_FOUND, ThrowCounted}},
         [] { return (Exception*)new F::FileNotFound("C:\\a.txt"); }, "An error ocurred.\nError has occured."},
        {"the suffix fails", {{IDS_POSITION_SUFFIX, ThrowCounted}},
         [] { return (Exception*)new XMLParseException(1, 2, "bad token"); }, "An error ocurred.\nbad token"},
        {"the general text fails too", {{IDS_FILE_NOT_FOUND, ThrowCounted}, {IDS_ERROR_OCCURRED, ThrowCounted}},
         [] { return (Exception*)new F::FileNotFound("a"); }, "An error has occurred.\nError has occured."},
        {"no memory for the memory text", {{IDS_OUT_OF_MEMORY, ThrowMemory}},
         [] { return (Exception*)MemoryException::GetInstance(); }, "Out of memory."},
        {"the memory text fails otherwise", {{IDS_OUT_OF_MEMORY, ThrowCounted}},
         [] { return (Exception*)MemoryException::GetInstance(); }, "An error ocurred.\nOut of memory."},
        {"a foreign exception", {{IDS_UI_ERROR, ThrowBadAlloc}},
         [] { return (Exception*)new UIControllerException(); }, "An error ocurred.\nError has occured."},
    };
    // A failure partway throws away what was already put together: in the suffix row the XML lead
    // is not in the result, although only IDS_POSITION_SUFFIX fails.
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedProvider provider;
        provider.failures = c.failures;
        EXPECT_EQ(c.expected, MessageFor(c.make(), &provider));
        // MessageFor has already ended the row's own exception, so a count above 0 means that an
        // exception thrown by the provider was left undeleted. The third row has two IDs that
        // throw.
        EXPECT_EQ(0, CountedException::live);
    }
}

// Pack texts are outside data: one that does not fit its arguments used to crash
// while the error was being shown.
TEST(ExceptionMessageGeneratorTest, PackTemplateThatDoesNotFitFallsBack)
{
    // The templates fail to fit in different ways: a text conversion for a number, a star in the
    // number format, an n conversion, an index beyond the arguments given (%1 when UnknownID
    // supplies only %0), and a placeholder that is not closed. UnknownID has an empty message of
    // its own, so its row ends after the general text.
    struct Case {
        int messageID;
        const char* packText;
        Exception* (*make)();
        const char* expected;
    } cases[] = {
        {IDS_UI_MENU_FAILED, "Menu %0:s%", [] { return (Exception*)new UIControllerExceptions::FailedToShowContextMenu(7000); },
         "An error ocurred.\nError has occured."},
        {IDS_UI_DIALOG_FAILED, "Dialog %0:s%", [] { return (Exception*)new UIControllerExceptions::FailedToShowDialog(5000); },
         "An error ocurred.\nError has occured."},
        {IDS_POSITION_SUFFIX, " [%0:s%]", [] { return (Exception*)new XMLParseException(4, 2, "bad token"); },
         "An error ocurred.\nbad token"},
        {IDS_POSITION_SUFFIX, " [%0:*d%]", [] { return (Exception*)new XMLParseException(4, 2, "bad token"); },
         "An error ocurred.\nbad token"},
        {IDS_FILE_NAME_SUFFIX, "%0:n%", [] { return (Exception*)new F::FileNotFound("a"); },
         "An error ocurred.\nError has occured."},
        {IDS_COVERDEF_UNKNOWN_ID, "%0:s% and %1:s%", [] { return (Exception*)new C::UnknownID("btnX"); },
         "An error ocurred."},
        {IDS_XML_MISSING_ATTRIBUTE, "tag %0:s", [] { return (Exception*)new X::MissingAttribute(1, 1, "a", "b"); },
         "An error ocurred.\n" "The tag <a> must have \"b\" attribute."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packText);
        ScriptedProvider provider;
        // Only this ID is replaced. The general text still comes from the English table, so the
        // fallback has something to show.
        provider.replaced[c.messageID] = c.packText;
        EXPECT_EQ(c.expected, MessageFor(c.make(), &provider));
    }
}

TEST(ExceptionMessageGeneratorTest, MissingTextsAndMissingProvider)
{
    // A text without arguments is no template: its percent sign stays.
    ScriptedProvider percent;
    // FileNotFound() carries no name, so neither an argument nor a suffix comes into play and the
    // text is taken as it stands.
    percent.replaced[IDS_FILE_NOT_FOUND] = "100% lost.";
    EXPECT_EQ("100% lost.", MessageFor(new F::FileNotFound(), &percent));

    // Without the rule's own text only its suffix is left.
    ScriptedProvider noDetail;
    noDetail.replaced[IDS_FILE_NOT_FOUND] = "";
    // The line break at the start belongs to the file name suffix, so it stays even with nothing
    // in front of it. An empty text is not treated as a failure here: the general text does not
    // step in.
    EXPECT_EQ("\nFilename: C:\\a.txt", MessageFor(new F::FileNotFound("C:\\a.txt"), &noDetail));

    // Without entries the general text is empty too, so the built-in first line is used, with the
    // same result as for a null provider below.
    const TextTable empty = {nullptr, 0};
    TextTableMessageProvider nothing(empty);
    EXPECT_EQ("An error has occurred.\nError has occured.", MessageFor(new F::FileNotFound("a"), &nothing));
    EXPECT_EQ("An error has occurred.\nError has occured.", MessageFor(new F::FileNotFound("a"), nullptr));

    TextTableMessageProvider provider(english);
    ExceptionMessageGenerator generator(&provider);
    std::string message = "stale";
    // A null exception is accepted. It has no message of its own to add, so the general text
    // stands alone, and the stale content is replaced here too.
    generator.GenerateMessage(nullptr, message);
    EXPECT_EQ("An error ocurred.", message);
}

class RecordingMessageBox : public MessageBoxProvider {
public:
    // The two overloads return different results, so the kResultNo expected by the test proves
    // that the text overload was called and that its result was passed on.
    int DoMessageBox(int messageID, int, int, int) override
    {
        shown = "ID " + std::to_string(messageID);
        return kResultOther;
    }
    int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) override
    {
        // Writes the text and the three codes in parameter order, so a swap of unequal codes on
        // the way shows up in one comparison.
        shown = std::string(text) + " | " + std::to_string(buttons) + " " + std::to_string(alert) + " " +
                std::to_string(defaultButton);
        return kResultNo;
    }
    std::string shown;
};

TEST(ExceptionMessageGeneratorTest, ShowsTheTextWithTheCallersButtonsAndLeavesTheException)
{
    TextTableMessageProvider provider(english);
    ExceptionMessageGenerator generator(&provider);
    RecordingMessageBox box;
    CountedException* ex = new CountedException();
    EXPECT_EQ(MessageBoxProvider::kResultNo,
              generator.ShowExceptionMessage(&box, ex, MessageBoxProvider::kButtonsYesNo,
                                             MessageBoxProvider::kAlertWarning, MessageBoxProvider::kDefaultNo));
    // The codes are buttons 2, alert 3 and default button 3, handed to the box as the caller gave
    // them.
    EXPECT_EQ("An error ocurred.\ncounted | 2 3 3", box.shown);
    // Still alive after being shown: the generator does not end the exception, so the caller has
    // to call Delete().
    EXPECT_EQ(1, CountedException::live);
    ex->Delete();
    EXPECT_EQ(0, CountedException::live);
}

TEST(TextTableMessageProviderTest, GivesTextsAsStored)
{
    const TextTableEntry entries[] = {
        {IDS_APP_NAME, "Vemora"},
        {IDS_COPY_SUFFIX, "\xe3\x81\xae\xe3\x82\xb3\xe3\x83\x94\xe3\x83\xbc"},
        {IDS_POSITION_SUFFIX, " [Line:%0:d%, Column:%1:d%]"},
    };
    const TextTable table = {entries, std::size(entries)};
    TextTableMessageProvider provider(table);
    std::string text = "stale";
    provider.LoadMessageText(IDS_COPY_SUFFIX, text);
    // Compared with the stored entry itself, so a conversion of the non-ASCII bytes on the way out
    // would fail here.
    EXPECT_EQ(entries[1].text, text);
    provider.LoadMessageText(IDS_APP_NAME, text);
    EXPECT_EQ("Vemora", text);
    // An ID that the table does not hold clears the text, so "Vemora" from the previous call does
    // not remain.
    provider.LoadMessageText(IDS_ERROR_OCCURRED, text);
    EXPECT_EQ("", text);
    // The number after the percent sign picks the argument, counted from 0: %0 takes 12 and %1
    // takes 3.
    provider.FormatMessageText(text, IDS_POSITION_SUFFIX, {12, 3});
    EXPECT_EQ(" [Line:12, Column:3]", text);
    // An unknown ID gives an empty text here as well, whatever arguments come with it.
    provider.FormatMessageText(text, IDS_ERROR_OCCURRED, {12, 3});
    EXPECT_EQ("", text);
}

}  // namespace
