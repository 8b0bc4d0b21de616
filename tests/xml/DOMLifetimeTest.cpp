// Leaks and double frees show under the sanitizer build; these tests make the
// ownership cases happen and check what stays observable.
#include <gtest/gtest.h>

#include "XMLTestSupport.h"

namespace {

TEST(DOMLifetimeTest, ReleasingADocumentDestroysEverythingItCreated)
{
    MRDDocument* doc = MirelleDOMImpl::CreateDocument();
    MRDElement* root = doc->CreateElement("root");
    doc->AppendChild(doc->CreateComment("before"));
    doc->AppendChild(root);
    doc->AppendChild(doc->CreateComment("after"));
    root->SetAttribute("a", "1");
    root->AppendChild(doc->CreateTextNode("text"));

    MRDElement* detached = doc->CreateElement("detached");
    detached->AppendChild(doc->CreateElement("inner"));
    detached->SetAttribute("b", "2");
    MRDAttr* lone = doc->CreateAttribute("lone");
    lone->SetValue("value");
    MRDAttr* removed = root->GetAttributeNode("a");
    root->RemoveAttributeNode(removed);
    MRDElement* taken = doc->CreateElement("taken");
    root->AppendChild(taken);
    root->RemoveChild(taken);
    doc->CreateTextNode("never linked");

    doc->Release();
}

TEST(DOMLifetimeTest, ReleaseOfAnAttachedNodeDestroysNothing)
{
    DocumentPtr doc = NewDocument();
    MRDElement* root = doc->CreateElement("root");
    MRDElement* child = doc->CreateElement("child");
    doc->AppendChild(root);
    root->AppendChild(child);
    child->SetAttribute("a", "1");
    EXPECT_EQ(15, MRDCodeOf([&] { child->Release(); }));
    EXPECT_EQ(15, MRDCodeOf([&] { child->GetAttributeNode("a")->Release(); }));
    EXPECT_EQ(child, root->GetFirstChild());
    EXPECT_EQ("a", NameOf(child->GetAttributes()->Item(0)));

    root->RemoveChild(child);
    child->Release();
    EXPECT_FALSE(root->HasChildNodes());
}

TEST(DOMLifetimeTest, ReleasedSubtreeTakesItsAttributesAndDescendants)
{
    DocumentPtr doc = NewDocument();
    MRDElement* top = doc->CreateElement("top");
    MRDElement* middle = doc->CreateElement("middle");
    top->AppendChild(middle);
    middle->AppendChild(doc->CreateTextNode("a"));
    middle->AppendChild(doc->CreateElement("leaf"));
    middle->AppendChild(doc->CreateComment("c"));
    top->SetAttribute("x", "1");
    middle->SetAttribute("y", "2");
    top->Release();
    // A replaced attribute and a removed text node stay the caller's to release.
    MRDElement* other = doc->CreateElement("other");
    other->SetAttribute("z", "1");
    MRDAttr* replacement = doc->CreateAttribute("z");
    other->SetAttributeNode(replacement)->Release();
    other->Release();
}

}  // namespace
