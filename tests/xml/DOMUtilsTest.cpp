/*
 * Runs the path selection, search, visitor and text helpers of DOMUtils against parsed XML, and
 * checks how ExpandingBuffer grows. The path tests are tables of a path and its expected result,
 * where Describe turns each found node into a short string so that nodes of different kinds can be
 * compared as text. The fixture parses the same sample for each of its tests, and the expectations
 * depend on the order of the elements in it.
 */
#include <gtest/gtest.h>

#include "XMLTestSupport.h"
#include "xml/DOMUtils.h"
#include "xml/ExpandingBuffer.h"

namespace {

// The pieces join without whitespace between the tags, so root has just four children: language,
// two maps and Info. Tests reach them by first, last and sibling steps, which stray text nodes
// would upset.
const char* const CoverXML =
    "<coverDef version=\"1\">"
    "<language>ja</language>"
    "<map name=\"first\"><mapItem id=\"a\"/><mapItem id=\"b\"/>text<!--note--></map>"
    "<map name=\"second\"><mapItem id=\"c\"/></map>"
    "<Info Author=\"me\">about</Info>"
    "</coverDef>";

// Describes a found node: "element[id]", "@name=value", "#text:data" or "#document".
std::string Describe(MRDNode* node)
{
    if (!node)
        return "null";
    switch (node->GetNodeType()) {
    case MRDElementNode: {
        std::string id;
        static_cast<MRDElement*>(node)->GetAttribute("id", id);
        // An element without an id, or with an empty one, is described by its name alone, so the
        // two maps look the same here.
        return NameOf(node) + (id.empty() ? "" : "[" + id + "]");
    }
    case MRDAttributeNode:
        return "@" + NameOf(node) + "=" + ValueOf(node);
    case MRDDocumentNode:
        return "#document";
    default:
        return NameOf(node) + ":" + ValueOf(node);
    }
}

class DOMUtilsTest : public ::testing::Test {
protected:
    NodeHolder<MRDDocument> doc = Parse(CoverXML);
    // Borrowed from doc, so it must be declared after it and is valid only while doc lives.
    MRDElement* root = doc->GetDocumentElement();
};

TEST_F(DOMUtilsTest, SelectSingleNode)
{
    MRDNode* firstMap = root->GetFirstChild()->GetNextSibling();
    const struct {
        MRDNode* start;
        // A leading slash starts from the document wherever start is, and an empty path yields
        // start itself. Positions count from 1 within one parent, with 0 treated like 1:
        // "map/mapItem[3]" finds nothing although the sample holds three mapItem elements, because
        // the first map has two and the second one.
        const char* path;
        bool ignoreCase;
        const char* found;
    } cases[] = {
        {root, "/", false, "#document"},
        {root, "", false, "coverDef"},
        {root, "/coverDef/language", false, "language"},
        {doc.get(), "coverDef/map/mapItem[2]", false, "mapItem[b]"},
        {root, "map/mapItem[0]", false, "mapItem[a]"},
        {root, "map/mapItem[1]", false, "mapItem[a]"},
        {root, "map/mapItem[3]", false, "null"},
        {root, "map[2]/mapItem", false, "mapItem[c]"},
        {root, "language/text()", false, "#text:ja"},
        {root, "map/comment()", false, "#comment:note"},
        {root, "map/text()", false, "#text:text"},
        {root, "@version", false, "@version=1"},
        {root, "info/@author", false, "null"},
        {root, "info/@author", true, "@Author=me"},
        {root, "Info/@Author", false, "@Author=me"},
        {firstMap, ".", false, "map"},
        {firstMap, "..", false, "coverDef"},
        {firstMap, "../language", false, "language"},
        {firstMap, "./mapItem[2]/..", false, "map"},
        {firstMap, "/coverDef/map[2]/mapItem/@id", false, "@id=c"},
        {root, "missing/deeper", false, "null"},
        {root, "map[2", false, "map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.ignoreCase ? " ignoring case" : ""));
        EXPECT_EQ(c.found, Describe(DOMUtils::SelectSingleNode(c.start, c.path, c.ignoreCase)));
    }
}

TEST_F(DOMUtilsTest, SelectNodes)
{
    const struct {
        // Each step applies to every node the previous step found, so "map/mapItem[2]" gives only
        // b, as the second map has no second item. Duplicates are kept: "map/mapItem/.." lists a
        // parent once per item, three in all. Unlike the single search, an empty path selects
        // nothing.
        const char* path;
        bool ignoreCase;
        const char* found;
    } cases[] = {
        {"map/mapItem", false, "mapItem[a] mapItem[b] mapItem[c]"},
        {"map/mapItem[2]", false, "mapItem[b]"},
        {"map/mapItem/@id", false, "@id=a @id=b @id=c"},
        {"map/@NAME", true, "@name=first @name=second"},
        {"map/@NAME", false, ""},
        {"/coverDef/map[2]/mapItem", false, "mapItem[c]"},
        {"map/mapItem/..", false, "map map map"},
        {"MAP", true, "map map"},
        {"", false, ""},
        {"nothing/here", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The list starts with three null entries to show that SelectNodes clears it; leftovers
        // would appear as "null" in the joined string.
        DOMUtils::NodeList list(3, nullptr);
        DOMUtils::SelectNodes(root, c.path, c.ignoreCase, list);
        std::string found;
        for (MRDNode* node : list)
            found += (found.empty() ? "" : " ") + Describe(node);
        EXPECT_EQ(c.found, found);
    }
}

TEST_F(DOMUtilsTest, FindersAndVisitors)
{
    // The search begins at the node passed in and goes on along its siblings, so it starts from
    // the first child, not from root.
    EXPECT_EQ("map", NameOf(DOMUtils::FindElement(root->GetFirstChild(), "map", false)));
    EXPECT_EQ("Info", NameOf(DOMUtils::FindElement(root->GetFirstChild(), "INFO", true)));
    EXPECT_EQ(nullptr, DOMUtils::FindElement(root->GetFirstChild(), "INFO", false));

    std::string value;
    // There is no case flag here: "author" matches the attribute Author.
    DOMUtils::GetAttributeValue(root->GetLastChild(), "author", value);
    EXPECT_EQ("me", value);
    // A missing attribute empties the string, so the "me" from the call before does not survive.
    DOMUtils::GetAttributeValue(root->GetLastChild(), "missing", value);
    EXPECT_EQ("", value);

    DOMUtils::SingleNodeFinder second("map", false, 2);
    // False means the visitor stopped the walk, here at the second map; true means that all
    // children were visited without a stop, as with the third map that does not exist.
    EXPECT_FALSE(DOMUtils::VisitChildren(root, second));
    EXPECT_EQ(root->GetLastChild()->GetPreviousSibling(), second.GetFoundNode());
    DOMUtils::SingleNodeFinder third("map", false, 3);
    EXPECT_TRUE(DOMUtils::VisitChildren(root, third));
    EXPECT_EQ(nullptr, third.GetFoundNode());

    FirstTextNodeFinder text;
    MRDNode* firstMap = DOMUtils::SelectSingleNode(root, "map", false);
    EXPECT_FALSE(DOMUtils::VisitChildren(firstMap, text));
    EXPECT_EQ("text", ValueOf(text.GetFoundNode()));
    // A document has no attribute map, so there is nothing to visit and the walk counts as
    // completed.
    EXPECT_TRUE(DOMUtils::VisitAttributes(doc.get(), text));
}

TEST(DOMUtilsTextTest, TextContentJoinsAndTidies)
{
    const struct {
        const char* xml;
        const char* raw;
        // Tidying works on each text node before joining: "a", " x " and " y " become "axy", with
        // no space between them. Inside one node a run of blanks shrinks to a single space, while
        // the carriage return from a character reference is kept.
        const char* tidy;
    } cases[] = {
        {"<r>\n  a \t b\n</r>", "\n  a \t b\n", "a b"},
        {"<r> \n\t </r>", " \n\t ", ""},
        {"<r>a<!--c--><b> x </b> y </r>", "a x  y ", "axy"},
        {"<r>a&#13;b</r>", "a\rb", "a\rb"},
        {"<r/>", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        NodeHolder<MRDDocument> doc = Parse(c.xml);
        // Old content shows that the result replaces the string instead of being added to it.
        std::string text = "stale";
        DOMUtils::GetTextContent(doc->GetDocumentElement(), true, text);
        EXPECT_EQ(c.raw, text);
        DOMUtils::GetTextContent(doc->GetDocumentElement(), false, text);
        EXPECT_EQ(c.tidy, text);
    }
}

TEST(DOMUtilsTextTest, ExpandingBufferGrowsInWholeUnits)
{
    // The buffer starts with room for 64 bytes and grows in steps of 32.
    ExpandingBuffer<unsigned char> buffer(64, 32);
    std::string bytes(65, 'x');
    buffer.Append(reinterpret_cast<const unsigned char*>(bytes.data()), 64);
    // Exactly full is not yet a reason to grow; the 65th byte below takes the capacity to 96.
    EXPECT_EQ(64u, buffer.GetCapacity());
    buffer.Append(reinterpret_cast<const unsigned char*>(bytes.data()), 1);
    EXPECT_EQ(96u, buffer.GetCapacity());
    // This brings the size to 130, which is 34 over the capacity of 96. One unit is not enough, so
    // two are added in the same call, giving 160.
    buffer.Append(reinterpret_cast<const unsigned char*>(bytes.data()), 65);
    EXPECT_EQ(160u, buffer.GetCapacity());
    EXPECT_EQ(130u, buffer.GetSize());
}

}  // namespace
