/*
 * Exercises attributes of the MRD document tree: their order in the element's map, replacement,
 * ownership, refused calls and cloning. An attribute belongs to at most one element, and its value
 * is the joined text of its child nodes. SetAttributeNode and RemoveAttributeNode hand the
 * detached attribute back, and the test then releases it or attaches it elsewhere. The fixture
 * gives each test a fresh document and one element that starts outside the tree.
 */
#include <gtest/gtest.h>

#include "XMLTestSupport.h"

namespace {

std::string AttributeOrder(MRDElement* element)
{
    std::string order;
    MRDNamedNodeMap* map = element->GetAttributes();
    for (unsigned i = 0; i < map->GetLength(); ++i) {
        if (!order.empty())
            order += ' ';
        order += NameOf(map->Item(i)) + "=" + ValueOf(map->Item(i));
    }
    return order;
}

class DOMAttributeTest : public ::testing::Test {
protected:
    // Members are built in this order: doc needs document, and element needs doc.
    NodeHolder<MRDDocument> document = NewDocument();
    MRDDocument* doc = document.get();
    MRDElement* element = doc->CreateElement("e");
};

TEST_F(DOMAttributeTest, SetAttributeKeepsPositionSetAttributeNodeMovesToTheEnd)
{
    element->SetAttribute("a", "1");
    element->SetAttribute("b", "2");
    element->SetAttribute("c", "3");
    // An existing name is changed in place, so a stays first; the node route below drops the old
    // attribute and appends the new one.
    element->SetAttribute("a", "one");
    EXPECT_EQ("a=one b=2 c=3", AttributeOrder(element));

    MRDAttr* old = element->GetAttributeNode("a");
    MRDAttr* fresh = doc->CreateAttribute("a");
    fresh->SetValue("new");
    EXPECT_EQ(old, element->SetAttributeNode(fresh));
    EXPECT_EQ("b=2 c=3 a=new", AttributeOrder(element));
    EXPECT_EQ(nullptr, old->GetOwnerElement());
    EXPECT_EQ(element, fresh->GetOwnerElement());
    // Possible only now that old has no owner; MapRefusals shows that releasing an owned attribute
    // fails with code 15.
    old->Release();

    std::string value;
    element->GetAttribute("b", value);
    EXPECT_EQ("2", value);
    // value still holds 2 here, so the empty result proves that a missing name clears it.
    element->GetAttribute("missing", value);
    EXPECT_EQ("", value);
    EXPECT_EQ(nullptr, element->GetAttributeNode("B"));
    EXPECT_EQ(nullptr, element->GetAttributes()->Item(3));

    element->RemoveAttribute("b");
    element->RemoveAttribute("missing");
    EXPECT_EQ("c=3 a=new", AttributeOrder(element));
    EXPECT_EQ(nullptr, element->GetAttributes()->RemoveNamedItem("missing"));
}

TEST_F(DOMAttributeTest, AttributeValueIsItsTextChildren)
{
    MRDAttr* attribute = doc->CreateAttribute("name");
    EXPECT_EQ("", ValueOf(attribute));
    EXPECT_TRUE(attribute->GetSpecified());
    attribute->AppendChild(doc->CreateTextNode("a"));
    attribute->AppendChild(doc->CreateTextNode("b"));
    EXPECT_EQ("ab", ValueOf(attribute));
    // Replaces both text children with a single one, as the child list below confirms.
    attribute->SetValue("c");
    EXPECT_EQ("c", ValueOf(attribute));
    EXPECT_EQ("#text:c", ChildrenOf(attribute));
}

TEST_F(DOMAttributeTest, MapRefusals)
{
    NodeHolder<MRDDocument> other = NewDocument();
    MRDElement* second = doc->CreateElement("second");
    element->SetAttribute("owned", "x");
    MRDAttr* owned = element->GetAttributeNode("owned");
    MRDAttr* foreign = other->CreateAttribute("foreign");
    MRDAttr* loose = doc->CreateAttribute("loose");
    MRDNamedNodeMap* map = second->GetAttributes();

    // Code 3 answers a node that is no attribute, 4 one from another document, 10 one that another
    // element owns, and 8 the removal from an element that does not hold it.
    EXPECT_EQ(3, MRDCodeOf([&] { map->SetNamedItem(doc->CreateTextNode("t")); }));
    EXPECT_EQ(4, MRDCodeOf([&] { map->SetNamedItem(foreign); }));
    EXPECT_EQ(4, MRDCodeOf([&] { second->SetAttributeNode(foreign); }));
    EXPECT_EQ(10, MRDCodeOf([&] { map->SetNamedItem(owned); }));
    EXPECT_EQ(10, MRDCodeOf([&] { second->SetAttributeNode(owned); }));
    EXPECT_EQ(8, MRDCodeOf([&] { second->RemoveAttributeNode(owned); }));
    EXPECT_EQ(8, MRDCodeOf([&] { element->RemoveAttributeNode(loose); }));
    EXPECT_EQ(15, MRDCodeOf([&] { owned->Release(); }));
    // A refused call must change nothing: the map is still empty and owned still has its element.
    EXPECT_EQ(0u, map->GetLength());
    EXPECT_EQ(element, owned->GetOwnerElement());

    EXPECT_EQ(owned, element->RemoveAttributeNode(owned));
    EXPECT_EQ(nullptr, owned->GetOwnerElement());
    // Null because no attribute of that name was replaced; the move works once the first owner has
    // let go.
    EXPECT_EQ(nullptr, map->SetNamedItem(owned));
    EXPECT_EQ(second, owned->GetOwnerElement());
    EXPECT_EQ(owned, map->GetNamedItem("owned"));
}

TEST_F(DOMAttributeTest, CloneCopiesAttributesAlwaysAndChildrenOnlyWhenDeep)
{
    doc->AppendChild(element);
    element->SetAttribute("a", "1");
    element->SetAttribute("b", "2");
    element->SetLineNumber(4);
    element->SetColumnNumber(2);
    MRDElement* child = doc->CreateElement("child");
    element->AppendChild(child);
    child->AppendChild(doc->CreateTextNode("text"));
    element->AppendChild(doc->CreateComment("note"));

    MRDElement* shallow = static_cast<MRDElement*>(element->CloneNode(false));
    EXPECT_EQ("a=1 b=2", AttributeOrder(shallow));
    EXPECT_FALSE(shallow->HasChildNodes());
    EXPECT_EQ(nullptr, shallow->GetParentNode());

    MRDElement* deep = static_cast<MRDElement*>(element->CloneNode(true));
    EXPECT_EQ("a=1 b=2", AttributeOrder(deep));
    EXPECT_EQ("child #comment:note", ChildrenOf(deep));
    EXPECT_EQ("#text:text", ChildrenOf(deep->GetFirstChild()));
    // The source position is not copied: the original has 4 and 2, the copy -1 for both.
    EXPECT_EQ(-1, deep->GetLineNumber());
    EXPECT_EQ(-1, deep->GetColumnNumber());
    EXPECT_NE(element->GetAttributeNode("a"), deep->GetAttributeNode("a"));
    EXPECT_EQ(deep, deep->GetAttributeNode("a")->GetOwnerElement());
    // The copies are separate: changing one leaves the other.
    deep->SetAttribute("a", "changed");
    std::string value;
    element->GetAttribute("a", value);
    EXPECT_EQ("1", value);

    MRDNode* textCopy = child->GetFirstChild()->CloneNode(false);
    EXPECT_EQ("text", ValueOf(textCopy));
    // The copies were never put into a tree, so the test releases them itself.
    shallow->Release();
    deep->Release();
    textCopy->Release();
}

}  // namespace
