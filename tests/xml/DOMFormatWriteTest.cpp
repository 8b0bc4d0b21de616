/*
 * Pins down the exact text that DOMUtils writes for a document and how FormatDocument lays it out.
 * The usual path is to build or parse a tree, let a director reshape its white space in place,
 * write it out and compare bytes. SettingFormatDirector and FormatDirector differ in indent unit
 * and in which elements are kept as written. Output is also read back or formatted again, to show
 * that values survive and that a second pass changes nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "XMLTestSupport.h"
#include "support/ScratchFiles.h"
#include "core/WinFile.h"
#include "xml/DOMUtils.h"
#include "xml/FormatDirectors.h"

namespace {

const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

std::string Written(const MRDDocument* doc)
{
    std::string out;
    DOMUtils::WriteOutAsXML(doc, out);
    return out;
}

std::string Formatted(const std::string& xml, DOMUtils::NodeFormatDirector& director)
{
    NodeHolder<MRDDocument> doc = Parse(xml);
    DOMUtils::FormatDocument(doc.get(), director);
    return Written(doc.get());
}

TEST(DOMWriterTest, WritesExactBytes)
{
    NodeHolder<MRDDocument> doc = NewDocument();
    MRDElement* root = doc->CreateElement("root");
    doc->AppendChild(root);
    MRDElement* item = doc->CreateElement("item");
    // A quote is escaped in an attribute value but stays plain in text, as the last text node of
    // root shows.
    item->SetAttribute("name", "a&b<c>\"d\"");
    root->AppendChild(doc->CreateTextNode("\n  "));
    root->AppendChild(item);
    MRDElement* empty = doc->CreateElement("empty");
    // Even an empty text child counts as content, so this element gets a start and an end tag,
    // while item, without children, gets the short form.
    empty->AppendChild(doc->CreateTextNode(""));
    root->AppendChild(empty);
    root->AppendChild(doc->CreateTextNode("x&y<z>\"q\"\n"));
    // The line feed inside a comment is written as it is, whereas one in text becomes CR LF.
    doc->AppendChild(doc->CreateComment(" after\n "));
    EXPECT_EQ(Declaration +
                  "<root>\r\n  <item name=\"a&amp;b&lt;c&gt;&quot;d&quot;\" /><empty></empty>"
                  "x&amp;y&lt;z&gt;\"q\"\r\n</root>\r\n<!-- after\n -->\r\n",
              Written(doc.get()));
}

TEST(DOMWriterTest, EscapedTextAndValuesReadBackUnchanged)
{
    // An XML parser reads a bare CR as a line feed, and a tab or line feed in an attribute as a
    // space, so such values survive only if the writer escapes them there.
    const char* const values[] = {"a&b", "<tag>", "say \"hi\"", "tab\there", "two\nlines", "cr\rhere", "]]>"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        NodeHolder<MRDDocument> doc = NewDocument();
        MRDElement* root = doc->CreateElement("r");
        doc->AppendChild(root);
        root->SetAttribute("v", value);
        root->AppendChild(doc->CreateTextNode(value));
        NodeHolder<MRDDocument> back = Parse(Written(doc.get()));
        std::string attribute;
        back->GetDocumentElement()->GetAttribute("v", attribute);
        EXPECT_EQ(value, attribute);
        EXPECT_EQ(value, ValueOf(back->GetDocumentElement()->GetFirstChild()));
    }
}

TEST(DOMWriterTest, WritesThroughAFile)
{
    std::string path = ScratchFiles::ScratchPath("written.xml").GetString();
    NodeHolder<MRDDocument> doc = Parse("<r a=\"1\">t</r>");
    WinFile file;
    file.Open(path.c_str(), WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenTruncate);
    DOMUtils::WriteOutAsXML(doc.get(), file);
    // Closed before reading, and read as binary, so that CR LF is compared as stored.
    file.Close();
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Declaration + "<r a=\"1\">t</r>\r\n", bytes);
}

TEST(DOMFormatTest, DirectorsDecideBreaksFlagsAndIndentation)
{
    NodeHolder<MRDDocument> doc = NewDocument();
    const struct {
        const char* name;
        // Among these rows, settings give 0 only to vemoraSettings, in either letter case; the
        // keymap gives 3 only to the exact name title, so Title gets 0. In the layouts tested
        // below, content under 3 is kept as written and content under 0 is laid out afresh.
        int settingFlags;
        int keymapFlags;
    } rows[] = {{"vemoraSettings", 0, 0}, {"VEMORASETTINGS", 0, 0}, {"title", 3, 3}, {"Title", 3, 0}, {"other", 3, 0}};
    SettingFormatDirector setting;
    FormatDirector keymap;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MRDElement* element = doc->CreateElement(row.name);
        EXPECT_EQ(row.settingFlags, setting.GetContentFlags(element));
        EXPECT_EQ(row.keymapFlags, keymap.GetContentFlags(element));
        EXPECT_EQ(1, setting.LineBreakBefore(element));
        EXPECT_EQ(1, keymap.LineBreakBefore(element));
    }
    EXPECT_STREQ("  ", setting.GetIndentUnit());
    EXPECT_STREQ("\t", keymap.GetIndentUnit());
}

TEST(DOMFormatTest, FormatsAsEachDirectorSays)
{
    SettingFormatDirector setting;
    FormatDirector keymap;
    // Indentation grows by one unit per level: in the keymap case e stands at one tab and its text
    // x, trimmed, at two. A comment gets no break of its own, so only k moves to a new line.
    const struct {
        const char* what;
        DOMUtils::NodeFormatDirector* director;
        const char* xml;
        const char* written;
    } cases[] = {
        {"settings: one child per line, values as set", &setting,
         "<vemoraSettings><baseFolder> C:/My  Covers </baseFolder><n><m> x </m></n></vemoraSettings>",
         "<vemoraSettings>\r\n  <baseFolder> C:/My  Covers </baseFolder>\r\n  <n><m> x </m></n>\r\n</vemoraSettings>"},
        {"settings: old layout is replaced", &setting,
         "<vemoraSettings>\n\n    <a>1</a>   <b/>\n</vemoraSettings>",
         "<vemoraSettings>\r\n  <a>1</a>\r\n  <b />\r\n</vemoraSettings>"},
        {"keymap: text tidied on its own line", &keymap, "<keymap><e>  x  </e></keymap>",
         "<keymap>\r\n\t<e>\r\n\t\tx\r\n\t</e>\r\n</keymap>"},
        {"keymap: title kept as written", &keymap, "<keymap><title> My  keys </title><k a=\"1\"/></keymap>",
         "<keymap>\r\n\t<title> My  keys </title>\r\n\t<k a=\"1\" />\r\n</keymap>"},
        {"keymap: comments stay where they are", &keymap, "<keymap><!--c--><k/></keymap>",
         "<keymap><!--c-->\r\n\t<k />\r\n</keymap>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Declaration + c.written + "\r\n", Formatted(c.xml, *c.director));
    }
}

TEST(DOMFormatTest, FormattingTwiceChangesNothing)
{
    FormatDirector keymap;
    // Mixes text with a child element, where layout left over from the first pass would pile up in
    // the second.
    NodeHolder<MRDDocument> doc = Parse("<keymap><a>x <b>y</b></a><title> t </title></keymap>");
    DOMUtils::FormatDocument(doc.get(), keymap);
    std::string once = Written(doc.get());
    DOMUtils::FormatDocument(doc.get(), keymap);
    EXPECT_EQ(once, Written(doc.get()));
}

// Comments before the root element used to make the file unreadable.
TEST(DOMFormatTest, RoundTripKeepsUnknownElementsAndComments)
{
    const std::string original =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- saved by hand -->\n"
        "<vemoraSettings version=\"1\">\n"
        "  <baseFolder>C:/Covers</baseFolder>\n"
        "  <!-- keep me -->\n"
        "  <futureOption mode=\"x\"><nested a=\"&amp;\">deep  text</nested></futureOption>\n"
        "</vemoraSettings>\n"
        "<!-- trailer -->\n";
    SettingFormatDirector setting;
    std::string first = Formatted(original, setting);
    // The white space before the inner comment is dropped and no break replaces it, so it follows
    // baseFolder on the same line. The double space in the nested text stays, because its parent
    // futureOption is kept as written.
    EXPECT_EQ(Declaration +
                  "<!-- saved by hand -->\r\n<vemoraSettings version=\"1\">\r\n"
                  "  <baseFolder>C:/Covers</baseFolder><!-- keep me -->\r\n"
                  "  <futureOption mode=\"x\"><nested a=\"&amp;\">deep  text</nested></futureOption>\r\n"
                  "</vemoraSettings>\r\n<!-- trailer -->\r\n",
              first);
    // This pass parses the first one's output, so the CR LF and added indents must be read and
    // replaced without growth.
    EXPECT_EQ(first, Formatted(first, setting));
}

}  // namespace
