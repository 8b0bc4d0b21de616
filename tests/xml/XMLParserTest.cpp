/*
 * Runs XML text through the parser at two levels and compares the result with expected strings.
 * Some tests drive XMLParser by hand through ParseWith, with a handler that records events or
 * fails on purpose, while others go through the document loader and look at the finished tree.
 * Trees are flattened by ChildrenOf and errors by ParseError, so that a case is a row of plain
 * text. Exceptions are thrown as pointers here, and a test that catches one reads what it needs
 * and then calls Delete on it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "XMLTestSupport.h"
#include "support/ScratchFiles.h"
#include "core/FileException.h"
#include "core/XMLParseException.h"
#include "xml/DOMParseEventHandler.h"
#include "xml/XMLEventHandler.h"
#include "xml/XMLParser.h"

namespace {

// Every event as one line of text.
class RecordingHandler : public XMLEventHandler {
public:
    std::vector<std::string> events;
    void StartDocument(XMLParser*) override { events.push_back("start document"); }
    void StartElement(const char* name, const char** attributes) override
    {
        // The attributes arrive as name, value, name, value and a closing null, hence the step of
        // two and the test on the name alone. Values are written without quotes, so y="&lt;" shows
        // up as y=<.
        std::string line = std::string("<") + name;
        for (; *attributes; attributes += 2)
            line += std::string(" ") + attributes[0] + "=" + attributes[1];
        events.push_back(line + ">");
    }
    void EndElement(const char* name) override { events.push_back(std::string("</") + name + ">"); }
    // The text comes with a length, so the string is built from both and does not look for a
    // terminator.
    void CharacterData(const char* bytes, int length) override { events.push_back("text " + std::string(bytes, length)); }
    void Comment(const char* text) override { events.push_back(std::string("comment ") + text); }
};

void ParseWith(XMLEventHandler* handler, const std::string& text)
{
    // The order matters: Create has to come before GetBuffer, which throws on a parser that was
    // not created, and the handler must be set before ParseBuffer, because the events fire during
    // that call. The length given to ParseBuffer is the number of bytes copied, and true marks
    // them as the last piece.
    XMLParser parser;
    parser.Create();
    std::memcpy(parser.GetBuffer(static_cast<int>(text.size())), text.data(), text.size());
    parser.SetEventHandler(handler);
    parser.ParseBuffer(static_cast<int>(text.size()), true);
}

// Parses and returns the thrown XMLParseException's message with its position, or "".
std::string ParseError(const std::string& text)
{
    try {
        Parse(text);
    } catch (XMLParseException* error) {
        // The message is copied into a string before Delete, since the exception's own text may
        // not be used afterwards. The format is line:column message, as in "2:5 mismatched tag".
        std::string result = std::to_string(error->GetLineNumber()) + ":" +
                             std::to_string(error->GetColumnNumber()) + " " + error->GetErrorMessage();
        error->Delete();
        return result;
    }
    return "";
}

TEST(XMLParserTest, EventsReachTheHandlerInDocumentOrder)
{
    RecordingHandler handler;
    ParseWith(&handler, "<?xml version=\"1.0\"?><?pi data?><a x=\"1\" y=\"&lt;\">t<!--c--><b/></a>");
    // Neither the XML declaration nor the processing instruction leaves a line, and the empty
    // element b yields a start and an end like any other.
    std::vector<std::string> expected = {"start document", "<a x=1 y=<>", "text t", "comment c", "<b>", "</b>",
                                         "</a>"};
    EXPECT_EQ(expected, handler.events);
}

struct ParseCase {
    const char* what;
    const char* xml;
    // The expected children of the root element, in the format of ChildrenOf.
    const char* rootChildren;
};

TEST(XMLParserTest, BuildsTheTreeAsWritten)
{
    // ChildrenOf puts one space between siblings, so in the whitespace case the three spaces
    // before "a" are two from the text node and one separator.
    const ParseCase cases[] = {
        {"pieces of one text join in one node", "<r>x&amp;y</r>", "#text:x&y"},
        {"text, comment, text stay three nodes", "<r>x<!--c-->y</r>", "#text:x #comment:c #text:y"},
        {"layout whitespace is kept", "<r>\n  <a/>\n</r>", "#text:\n   a #text:\n"},
        {"CDATA arrives as text", "<r><![CDATA[<raw>]]></r>", "#text:<raw>"},
        {"character references are resolved", "<r>&#x41;&#66;</r>", "#text:AB"},
        {"processing instructions vanish", "<r><?pi x?>t</r>", "#text:t"},
        {"CR LF becomes LF", "<r>a\r\nb</r>", "#text:a\nb"},
        {"Latin-1 becomes UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xe9</r>", "#text:\xc3\xa9"},
        {"a byte-order mark is skipped", "\xef\xbb\xbf<r>t</r>", "#text:t"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        NodeHolder<MRDDocument> doc = Parse(c.xml);
        // An ASSERT, because ChildrenOf reads through the pointer and a null root would crash the
        // remaining cases.
        ASSERT_NE(nullptr, doc->GetDocumentElement());
        EXPECT_EQ(c.rootChildren, ChildrenOf(doc->GetDocumentElement()));
    }
}

TEST(XMLParserTest, LongTextInOnePieceIsKeptWhole)
{
    // The lengths lie just below, exactly at and well above 1024. Were the text split over several
    // nodes, the first child would hold just a part of it and the comparison would fail.
    for (size_t length : {1023u, 1024u, 5000u}) {
        SCOPED_TRACE(length);
        std::string text(length, 'x');
        NodeHolder<MRDDocument> doc = Parse("<r>" + text + "</r>");
        EXPECT_EQ(text, ValueOf(doc->GetDocumentElement()->GetFirstChild()));
    }
}

TEST(XMLParserTest, DocumentKeepsCommentsAroundItsElement)
{
    NodeHolder<MRDDocument> doc = Parse("<?xml version=\"1.0\"?>\n<!-- before -->\n<r/>\n<!-- after -->\n");
    // The line breaks between the top-level nodes leave no text nodes in the document. The double
    // space before r is the comment's own trailing blank plus the separator.
    EXPECT_EQ("#comment: before  r #comment: after ", ChildrenOf(doc.get()));
    EXPECT_EQ("r", NameOf(doc->GetDocumentElement()));
}

TEST(XMLParserTest, NodesCarryThePositionOfTheirStart)
{
    // Lines count from 1 and columns from 0. The text starts on the third line after three blanks,
    // b="2" and ">", which is column 3 + 5 + 1 = 9, and the comment follows four characters later
    // at 13.
    NodeHolder<MRDDocument> doc = Parse("<r>\n  <item a=\"1\"\n   b=\"2\">text<!--c--></item>\n</r>");
    // The root's first child is the whitespace before the item, so the element is its next
    // sibling. The name check below stops the test before element methods are called on some other
    // node.
    MRDElement* item = static_cast<MRDElement*>(doc->GetDocumentElement()->GetFirstChild()->GetNextSibling());
    ASSERT_EQ("item", NameOf(item));
    EXPECT_EQ(2, item->GetLineNumber());
    EXPECT_EQ(2, item->GetColumnNumber());
    EXPECT_EQ(2, item->GetAttributeNode("b")->GetLineNumber());
    EXPECT_EQ(2, item->GetAttributeNode("b")->GetColumnNumber());
    MRDNode* text = item->GetFirstChild();
    EXPECT_EQ(3, text->GetLineNumber());
    EXPECT_EQ(9, text->GetColumnNumber());
    EXPECT_EQ(3, text->GetNextSibling()->GetLineNumber());
    EXPECT_EQ(13, text->GetNextSibling()->GetColumnNumber());
    EXPECT_EQ(1, doc->GetDocumentElement()->GetFirstChild()->GetLineNumber());
}

TEST(XMLParserTest, BadInputFailsWithExpatsTextAndPosition)
{
    const struct {
        const char* what;
        const char* xml;
        const char* error;
    } cases[] = {
        {"mismatched tag", "<a>\n<b></a>", "2:5 mismatched tag"},
        {"nothing after the declaration", "<?xml version=\"1.0\"?>", "1:21 no element found"},
        {"an empty file", "", "1:0 no element found"},
        {"two root elements", "<a/><b/>", "1:4 junk after document element"},
        {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>", "1:30 unknown encoding"},
        {"an undefined entity", "<a>&nope;</a>", "1:3 undefined entity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.error, ParseError(c.xml));
    }
}

TEST(XMLParserTest, ParserWithoutCreateRefusesToParse)
{
    XMLParser parser;
    try {
        // ParseBuffer reports the missing Create as a parse error with line -1, while GetBuffer
        // below raises a MemoryException. FAIL leaves the test function, so the second half runs
        // just when the first one threw.
        parser.ParseBuffer(0, true);
        FAIL() << "no exception";
    } catch (XMLParseException* error) {
        EXPECT_EQ(-1, error->GetLineNumber());
        EXPECT_STREQ("", error->GetErrorMessage());
        error->Delete();
    }
    try {
        parser.GetBuffer(10);
        FAIL() << "no exception";
    } catch (MemoryException* error) {
        error->Delete();
    }
}

// A handler that fails at the third event and builds a tree until then.
class FailingHandler : public DOMParseEventHandler {
public:
    explicit FailingHandler(Exception* error) : error(error) {}
    void StartElement(const char* name, const char** attributes) override
    {
        // Only start tags are counted. The field is cleared before the throw because whoever
        // catches the exception then owns it, and the destructor would otherwise delete it a
        // second time.
        if (++count == 3) {
            Exception* raised = error;
            error = nullptr;
            throw raised;
        }
        DOMParseEventHandler::StartElement(name, attributes);
    }
    ~FailingHandler() override
    {
        if (error)
            error->Delete();
    }
    // Owned by the handler until it is thrown; the destructor deletes it if the third start tag
    // was not reached.
    Exception* error;
    int count = 0;
};

TEST(XMLParserTest, ErrorInsideAnEventReachesTheCallerUnchanged)
{
    Exception* raised = new FileExceptions::IOError("inner");
    FailingHandler handler(raised);
    try {
        ParseWith(&handler, "<a><b/><c/><d/></a>");
        FAIL() << "no exception";
    } catch (Exception* error) {
        // Compares pointers, so a copy or a wrapper around the original exception would fail here.
        EXPECT_EQ(raised, error);
        error->Delete();
    }
    // The third start tag is c; a count of 3 shows that d was no longer delivered after the throw.
    EXPECT_EQ(3, handler.count);
}

TEST(XMLParserTest, DomErrorInsideAnEventReleasesTheNewNode)
{
    // The handler refuses nothing now, so provoke a refusal: a second root
    // element can only arrive through the handler directly.
    DOMParseEventHandler handler;
    // No parser is passed, so there is no position to ask for, which is why the element reports
    // line -1 at the end.
    handler.StartDocument(nullptr);
    const char* none[] = {nullptr};
    handler.StartElement("a", none);
    handler.EndElement("a");
    // MRDCodeOf gives 0 when nothing is thrown, so 3 proves that the second root was refused. The
    // document must still hold the first one alone.
    EXPECT_EQ(3, MRDCodeOf([&] { handler.StartElement("b", none); }));
    NodeHolder<MRDDocument> doc(handler.TakeDocument());
    EXPECT_EQ("a", ChildrenOf(doc.get()));
    EXPECT_EQ(-1, doc->GetDocumentElement()->GetLineNumber());
}

std::string TempPath(const char* name)
{
    // The result is copied into a std::string before the temporary from ScratchPath goes away.
    return ScratchFiles::ScratchPath(name).GetString();
}

TEST(XMLParserTest, LoadsAWholeFile)
{
    std::string path = TempPath("load.xml");
    // Binary mode keeps the CR LF pairs as written on platforms that translate line ends in text
    // mode.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("<?xml version=\"1.0\"?>\r\n<r a=\"1\">t</r>\r\n", file);
    std::fclose(file);
    NodeHolder<MRDDocument> doc(XMLDocumentLoader::LoadFile(path.c_str()));
    EXPECT_EQ("#text:t", ChildrenOf(doc->GetDocumentElement()));

    // This test does not create that file, and the exception has to carry the path exactly as it
    // was passed in.
    std::string missing = TempPath("missing.xml");
    try {
        XMLDocumentLoader::LoadFile(missing.c_str());
        FAIL() << "no exception";
    } catch (FileExceptions::FileNotFound* error) {
        EXPECT_EQ(missing, error->GetFileName());
        error->Delete();
    }
}

}  // namespace
