// Covers come from the internet: hostile XML must fail cleanly, without eating
// memory, hanging, reading other files or overflowing the stack.
#include <gtest/gtest.h>

#include <string>

#include "XMLTestSupport.h"
#include "core/XMLParseException.h"
#include "xml/DOMUtils.h"

namespace {

std::string ParseErrorText(const std::string& text)
{
    try {
        Parse(text);
    } catch (XMLParseException* error) {
        // Copied before Delete, as the message belongs to the exception. The position is left out
        // because the caller compares the text alone.
        std::string message = error->GetErrorMessage();
        error->Delete();
        return message;
    }
    return "";
}

TEST(XMLUntrustedInputTest, EntityExpansionBombIsStopped)
{
    // Each entity from e1 to e9 refers ten times to the one before it. Expanded in full, e9 would
    // be 10^9 copies of "lol", three billion characters from less than a kilobyte of input.
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE bomb [\n<!ENTITY e0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        xml += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            xml += "&e" + std::to_string(i - 1) + ";";
        xml += "\">\n";
    }
    xml += "]>\n<bomb>&e9;</bomb>\n";
    EXPECT_EQ("limit on input amplification factor (from DTD and entities) breached", ParseErrorText(xml));
}

TEST(XMLUntrustedInputTest, ExternalEntitiesAreNeverFetched)
{
    // The names point at this test's own sources, which exist: nothing of them may appear.
    const char* xml =
        "<!DOCTYPE r SYSTEM \"XMLUntrustedInputTest.cpp\" [\n"
        "<!ENTITY outside SYSTEM \"XMLUntrustedInputTest.cpp\">\n"
        "<!ENTITY inside \"kept\">\n"
        "]>\n<r>[&outside;][&inside;]</r>";
    // The brackets make an empty expansion visible: the external entity leaves "[]", and the
    // internal one shows that ordinary entities still work.
    NodeHolder<MRDDocument> doc = Parse(xml);
    std::string text;
    DOMUtils::GetTextContent(doc->GetDocumentElement(), true, text);
    EXPECT_EQ("[][kept]", text);
}

// Formats with line breaks but no indentation, so that the work stays linear in depth.
class FlatDirector : public DOMUtils::NodeFormatDirector {
public:
    // One line break per element adds a fixed amount per level. Even a single character of
    // indentation per level would add up to about 1.8 x 10^11 characters at the depth used below.
    int LineBreakBefore(MRDElement*) override { return 1; }
    int GetContentFlags(MRDElement*) override { return 0; }
    const char* GetIndentUnit() override { return ""; }
};

TEST(XMLUntrustedInputTest, MegabytesOfNestedElementsNeedNoDeepStack)
{
    const int depth = 600000;
    std::string xml;
    // A level costs seven characters, three for the start tag and four for the end tag, so the
    // text is about 4.2 million bytes long.
    xml.reserve(depth * 7 + 16);
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    xml += "x";
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    NodeHolder<MRDDocument> doc = Parse(xml);

    std::string text;
    DOMUtils::GetTextContent(doc.get(), true, text);
    EXPECT_EQ("x", text);

    // Copying and releasing both walk the full depth, where a call per level would mean 600,000
    // nested calls.
    MRDNode* copy = doc->GetDocumentElement()->CloneNode(true);
    copy->Release();

    std::string written;
    DOMUtils::WriteOutAsXML(doc.get(), written);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // Seven characters per level, one for the x and two more beyond the declaration: 38 +
    // 4,200,000 + 1 + 2 = 4,200,043.
    EXPECT_EQ(declaration.size() + 7 * static_cast<size_t>(depth) + 1 + 2, written.size());

    FlatDirector director;
    DOMUtils::FormatDocument(doc.get(), director);
    // The string still holds the "x" from the earlier call; the expected value has a single x, so
    // the call must replace the old content.
    DOMUtils::GetTextContent(doc.get(), true, text);
    EXPECT_EQ(std::string(static_cast<size_t>(depth), '\n') + "x" + std::string(static_cast<size_t>(depth), '\n'),
              text);
}

}  // namespace
