/*
 * Builds small trees by hand and checks how linking, moving, replacing and removing nodes change
 * the parent, child and sibling pointers, and which operations are refused. The fixture gives each
 * test a fresh document; the tests create nodes from it, link them, and read the result back
 * through ChildrenOf, which writes the children of a node as one string. Calls whose outcome code
 * matters run inside MRDCodeOf, where 0 means nothing was thrown and the other numbers match the
 * W3C DOM exception codes, such as 3 for a hierarchy error. Nodes left unlinked at the end of a
 * test need no release of their own, because the document destroys what it created.
 */
#include <gtest/gtest.h>

#include <functional>

#include "XMLTestSupport.h"

namespace {

class DOMTreeTest : public ::testing::Test {
protected:
    NodeHolder<MRDDocument> document = NewDocument();
    // A borrowed pointer to the document held above. Members are initialized in declaration order,
    // so this one must stay after the holder.
    MRDDocument* doc = document.get();
};

TEST_F(DOMTreeTest, LinksChildrenInBothDirections)
{
    MRDElement* root = doc->CreateElement("root");
    MRDElement* a = doc->CreateElement("a");
    MRDElement* b = doc->CreateElement("b");
    MRDElement* c = doc->CreateElement("c");
    doc->AppendChild(root);
    root->AppendChild(a);
    root->AppendChild(c);
    // InsertBefore returns the node it inserted, while RemoveChild and ReplaceChild below return
    // the node they took out.
    EXPECT_EQ(b, root->InsertBefore(b, c));
    EXPECT_EQ("a b c", ChildrenOf(root));
    EXPECT_EQ(a, root->GetFirstChild());
    EXPECT_EQ(c, root->GetLastChild());
    EXPECT_EQ(nullptr, a->GetPreviousSibling());
    EXPECT_EQ(a, b->GetPreviousSibling());
    EXPECT_EQ(c, b->GetNextSibling());
    EXPECT_EQ(nullptr, c->GetNextSibling());
    EXPECT_EQ(root, b->GetParentNode());

    EXPECT_EQ(b, root->RemoveChild(b));
    EXPECT_EQ("a c", ChildrenOf(root));
    // A removed node must lose its own links too, not just be skipped by its neighbours, or a walk
    // starting from it would lead back into the tree.
    EXPECT_EQ(nullptr, b->GetParentNode());
    EXPECT_EQ(nullptr, b->GetNextSibling());
    EXPECT_EQ(c, a->GetNextSibling());

    // The b removed above is still usable: detaching does not destroy a node, so it can be linked
    // again.
    EXPECT_EQ(a, root->ReplaceChild(b, a));
    EXPECT_EQ("b c", ChildrenOf(root));
    EXPECT_EQ(nullptr, a->GetParentNode());
    EXPECT_FALSE(a->HasChildNodes());
    EXPECT_TRUE(root->HasChildNodes());
}

TEST_F(DOMTreeTest, InsertingANodeBeforeItselfChangesNothing)
{
    MRDElement* root = doc->CreateElement("root");
    MRDElement* loose = doc->CreateElement("loose");
    // The reference node is not a child of root, which otherwise gives code 8. Being the same node
    // as the new child makes the call a no-op that returns it and links nothing.
    EXPECT_EQ(loose, root->InsertBefore(loose, loose));
    EXPECT_EQ(nullptr, loose->GetParentNode());
    EXPECT_FALSE(root->HasChildNodes());
}

TEST_F(DOMTreeTest, AppendingAnAttachedNodeMovesIt)
{
    MRDElement* first = doc->CreateElement("first");
    MRDElement* second = doc->CreateElement("second");
    MRDElement* child = doc->CreateElement("child");
    first->AppendChild(child);
    // No RemoveChild comes first: the append itself has to unlink the child from its old parent,
    // or two parents would list the same node.
    second->AppendChild(child);
    EXPECT_FALSE(first->HasChildNodes());
    EXPECT_EQ(second, child->GetParentNode());
    EXPECT_EQ(child, second->GetFirstChild());

    // Within one parent: appending the first of two makes it the last.
    MRDElement* other = doc->CreateElement("other");
    second->AppendChild(other);
    // The list goes from "child other" to "other child", so the node is unlinked before the end of
    // the list is taken as its new place.
    second->AppendChild(child);
    EXPECT_EQ("other child", ChildrenOf(second));
}

TEST_F(DOMTreeTest, ReplacingWithTheNextSiblingKeepsItInPlace)
{
    MRDElement* root = doc->CreateElement("root");
    MRDElement* a = doc->CreateElement("a");
    MRDElement* b = doc->CreateElement("b");
    MRDElement* c = doc->CreateElement("c");
    root->AppendChild(a);
    root->AppendChild(b);
    root->AppendChild(c);
    // The hard case is that the node after a is b itself. A replacement that kept a's next sibling
    // as its insertion point would lose that point when b is unlinked; the right result closes up
    // to "b c".
    root->ReplaceChild(b, a);
    EXPECT_EQ("b c", ChildrenOf(root));
    // Replacing a node with itself must neither drop it nor detach it.
    root->ReplaceChild(c, c);
    EXPECT_EQ("b c", ChildrenOf(root));
    // The replacement left a without a parent, so Release accepts it; an attached node would be
    // refused with code 15.
    a->Release();
}

// Comments may stand before and after the one element child of a document.
TEST_F(DOMTreeTest, DocumentTakesCommentsAroundOneElement)
{
    MRDComment* before = doc->CreateComment("before");
    MRDElement* root = doc->CreateElement("root");
    MRDComment* after = doc->CreateComment("after");
    doc->AppendChild(before);
    EXPECT_EQ(nullptr, doc->GetDocumentElement());
    doc->AppendChild(root);
    doc->AppendChild(after);
    EXPECT_EQ(root, doc->GetDocumentElement());
    EXPECT_EQ("#comment:before root #comment:after", ChildrenOf(doc));
    // The element again where it already is, and moved before the first comment.
    EXPECT_EQ(0, MRDCodeOf([&] { doc->AppendChild(root); }));
    // Moving the element must not count as adding a second one: the check for a single element has
    // to leave out the node being moved.
    EXPECT_EQ(0, MRDCodeOf([&] { doc->InsertBefore(root, before); }));
    EXPECT_EQ("root #comment:before #comment:after", ChildrenOf(doc));

    MRDElement* second = doc->CreateElement("second");
    EXPECT_EQ(3, MRDCodeOf([&] { doc->AppendChild(second); }));
    // Replacing a comment with the element would leave two elements, root and second, so it is
    // refused. The next call replaces root itself, which leaves one, and passes.
    EXPECT_EQ(3, MRDCodeOf([&] { doc->ReplaceChild(second, after); }));
    EXPECT_EQ(0, MRDCodeOf([&] { doc->ReplaceChild(second, root); }));
    EXPECT_EQ(second, doc->GetDocumentElement());
    EXPECT_EQ("second #comment:before #comment:after", ChildrenOf(doc));
    root->Release();
}

// One row of the child type table: whether a parent of one kind accepts a child of another, with
// kinds spelled as Make reads them.
struct ChildRule {
    const char* parent;
    const char* child;
    // The code expected from AppendChild; 0 means the child is accepted.
    int code;
};

// Creates a node of the kind named; "attr" is an attribute, "doc" another document's element.
MRDNode* Make(MRDDocument* doc, MRDDocument* other, const std::string& kind)
{
    if (kind == "element")
        return doc->CreateElement("e");
    if (kind == "text")
        return doc->CreateTextNode("t");
    if (kind == "comment")
        return doc->CreateComment("c");
    if (kind == "attr")
        return doc->CreateAttribute("a");
    // This returns the document itself and creates nothing, so the "element" and "document" row
    // tries to put the owner document under one of its own elements.
    if (kind == "document")
        return doc;
    // Any kind not matched above ends here, so a misspelled kind in the table silently becomes a
    // foreign element.
    return other->CreateElement("foreign");
}

TEST_F(DOMTreeTest, ChildTypeRules)
{
    NodeHolder<MRDDocument> other = NewDocument();
    const ChildRule rules[] = {
        {"element", "element", 0},  {"element", "text", 0},      {"element", "comment", 0},
        {"element", "attr", 3},     {"element", "document", 3},  {"element", "foreign", 4},
        {"attr", "text", 0},        {"attr", "element", 3},      {"attr", "comment", 3},
        {"text", "text", 3},        {"text", "element", 3},      {"comment", "comment", 3},
        {"document", "comment", 0}, {"document", "element", 0},  {"document", "text", 3},
        {"document", "attr", 3},    {"document", "foreign", 4},
    };
    for (const ChildRule& rule : rules) {
        SCOPED_TRACE(std::string(rule.parent) + " takes " + rule.child);
        // The conversion to std::string makes this compare text; two const char pointers would be
        // compared by address.
        MRDNode* parent = rule.parent == std::string("document") ? doc : Make(doc, other.get(), rule.parent);
        MRDNode* child = Make(doc, other.get(), rule.child);
        EXPECT_EQ(rule.code, MRDCodeOf([&] { parent->AppendChild(child); }));
        // An accepted child is taken out again because the document is shared by several rows. An
        // element left in it could make a later row fail for having two elements instead of for
        // the reason under test.
        if (rule.code == 0)
            parent->RemoveChild(child);
        else
            EXPECT_EQ(nullptr, child->GetParentNode());
    }
}

// One operation that must throw, with the code it must carry. The document comes in as an
// argument; the other nodes are captured by the lambda.
struct Refusal {
    const char* what;
    int code;
    std::function<void(MRDDocument*)> action;
};

TEST_F(DOMTreeTest, RefusalsCarryTheirCodesAndChangeNothing)
{
    MRDElement* root = doc->CreateElement("root");
    MRDElement* child = doc->CreateElement("child");
    MRDElement* loose = doc->CreateElement("loose");
    MRDElement* grandchild = doc->CreateElement("grandchild");
    MRDText* text = doc->CreateTextNode("text");
    doc->AppendChild(root);
    root->AppendChild(child);
    child->AppendChild(grandchild);
    // The tree is root, child and grandchild in one line, with loose and text unlinked. The
    // lambdas hold these locals by reference, so the table must not outlive the test body.
    const Refusal refusals[] = {
        {"SetNodeValue on an element", 7, [&](MRDDocument*) { root->SetNodeValue("x"); }},
        {"SetNodeValue on a document", 7, [&](MRDDocument* d) { d->SetNodeValue("x"); }},
        {"CloneNode of a document", 9, [&](MRDDocument* d) { d->CloneNode(true); }},
        {"InsertBefore a non-child", 8, [&](MRDDocument*) { root->InsertBefore(text, loose); }},
        {"RemoveChild of a non-child", 8, [&](MRDDocument*) { root->RemoveChild(grandchild); }},
        {"ReplaceChild of a non-child", 8, [&](MRDDocument*) { root->ReplaceChild(text, loose); }},
        {"Release of an attached child", 15, [&](MRDDocument*) { child->Release(); }},
        {"appending a node to itself", 3, [&](MRDDocument*) { child->AppendChild(child); }},
        {"appending an ancestor", 3, [&](MRDDocument*) { grandchild->AppendChild(root); }},
        {"a child under text", 3, [&](MRDDocument*) { text->AppendChild(loose); }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusal.code, MRDCodeOf([&] { refusal.action(doc); }));
        // The whole tree is checked after each refusal, which shows that arguments are validated
        // before any link changes and lets the next row rely on the same starting tree.
        EXPECT_EQ("root", ChildrenOf(doc));
        EXPECT_EQ("child", ChildrenOf(root));
        EXPECT_EQ("grandchild", ChildrenOf(child));
        EXPECT_EQ(nullptr, loose->GetParentNode());
        EXPECT_EQ(nullptr, text->GetParentNode());
    }
}

TEST_F(DOMTreeTest, NodeKindsReportNamesValuesAndTypes)
{
    MRDElement* element = doc->CreateElement("tag");
    MRDText* text = doc->CreateTextNode("words");
    MRDComment* comment = doc->CreateComment("remark");
    MRDAttr* attribute = doc->CreateAttribute("name");
    struct Row {
        MRDNode* node;
        const char* name;
        const char* value;
        int type;
    } rows[] = {
        {element, "tag", "", 1}, {attribute, "name", "", 2},       {text, "#text", "words", 3},
        {comment, "#comment", "remark", 8}, {doc, "#document", "", 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.name, NameOf(row.node));
        EXPECT_EQ(row.value, ValueOf(row.node));
        EXPECT_EQ(row.type, row.node->GetNodeType());
        // A document has no owner and reports null; the other nodes report the document that
        // created them.
        EXPECT_EQ(row.node == doc ? nullptr : doc, row.node->GetOwnerDocument());
        // Of the kinds listed, only the element has an attribute map; the others return null, so
        // callers must test before using it.
        EXPECT_EQ(row.node == element, row.node->GetAttributes() != nullptr);
        // Nodes created through the document carry no source position, and -1 marks that.
        EXPECT_EQ(-1, row.node->GetLineNumber());
        EXPECT_EQ(-1, row.node->GetColumnNumber());
    }
    // SetNodeValue replaces the text, while AppendData adds to it: "remark" and " more" give
    // "remark more".
    text->SetNodeValue("other");
    comment->AppendData(" more");
    std::string data;
    text->GetData(data);
    EXPECT_EQ("other", data);
    EXPECT_EQ("remark more", ValueOf(comment));
}

}  // namespace
