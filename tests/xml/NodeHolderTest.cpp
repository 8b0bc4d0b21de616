// The holder is checked against a node that counts its releases instead of
// destroying itself, so a missed or a second release fails in every build.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "XMLTestSupport.h"

namespace {

// Stands in for a tree node so that releases can be counted. It has no tree behind it: the
// navigation functions return null, and the ones that change children hand back the node passed
// in.
class CountingNode : public MRDNode {
public:
    int releases = 0;

    // Destroys nothing, so the tests can keep nodes on the stack and read the counter after the
    // holder is gone.
    void Release() override { ++releases; }

    void GetNodeName(std::string& name) const override { name = "counting"; }
    void GetNodeValue(std::string& value) const override { value.clear(); }
    void SetNodeValue(const char*) override {}
    int GetNodeType() const override { return MRDElementNode; }
    MRDNode* GetParentNode() const override { return nullptr; }
    MRDNode* GetFirstChild() const override { return nullptr; }
    MRDNode* GetLastChild() const override { return nullptr; }
    MRDNode* GetPreviousSibling() const override { return nullptr; }
    MRDNode* GetNextSibling() const override { return nullptr; }
    MRDNamedNodeMap* GetAttributes() const override { return nullptr; }
    MRDDocument* GetOwnerDocument() const override { return nullptr; }
    MRDNode* InsertBefore(MRDNode* newChild, MRDNode*) override { return newChild; }
    MRDNode* ReplaceChild(MRDNode*, MRDNode* oldChild) override { return oldChild; }
    MRDNode* RemoveChild(MRDNode* oldChild) override { return oldChild; }
    MRDNode* AppendChild(MRDNode* newChild) override { return newChild; }
    bool HasChildNodes() const override { return false; }
    MRDNode* CloneNode(bool) const override { return nullptr; }
    void SetLineNumber(int) override {}
    void SetColumnNumber(int) override {}
    int GetLineNumber() const override { return -1; }
    int GetColumnNumber() const override { return -1; }
};

typedef NodeHolder<CountingNode> Holder;

// One way of using a holder, with the number of releases each node must have seen once the holder
// has been destroyed.
struct HolderCase {
    const char* what;
    // Runs on a holder that was given a; b is a second node for it to take.
    std::function<void(Holder& holder, CountingNode& b)> action;
    int releasesOfA;
    // Stays 0 unless the action gives b to a holder, since b starts without an owner.
    int releasesOfB;
};

TEST(NodeHolderTest, ReleasesEveryNodeItOwnedExactlyOnce)
{
    const HolderCase cases[] = {
        {"a holder that simply ends releases its node", [](Holder&, CountingNode&) {}, 1, 0},
        {"release() hands the node over", [](Holder& h, CountingNode&) { h.release(); }, 0, 0},
        {"reset() to another node releases the old one and the new one at the end",
         [](Holder& h, CountingNode& b) { h.reset(&b); }, 1, 1},
        {"reset() to nothing releases the node",
         [](Holder& h, CountingNode&) { h.reset(); }, 1, 0},
        {"reset() to the node it holds keeps it",
         [](Holder& h, CountingNode&) { h.reset(h.get()); }, 1, 0},
        {"a holder moved into another releases through the new one",
         [](Holder& h, CountingNode&) { Holder moved(std::move(h)); }, 1, 0},
        {"move assignment releases what the target held",
         [](Holder& h, CountingNode& b) {
             Holder target(&b);
             // The target lets go of b and takes a, leaving h empty. The target ends with the
             // lambda and releases a, and the end of h must then add nothing.
             target = std::move(h);
         },
         1, 1},
        {"a holder assigned from an empty one releases its node",
         [](Holder& h, CountingNode&) { h = Holder(); }, 1, 0},
    };
    for (const HolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The nodes are declared outside the inner block so that they outlive the holder and the
        // counts include what its destructor did. A reset to the held node, for example, must
        // total 1; releasing it in reset as well would give 2.
        CountingNode a;
        CountingNode b;
        {
            Holder holder(&a);
            c.action(holder, b);
        }
        EXPECT_EQ(c.releasesOfA, a.releases);
        EXPECT_EQ(c.releasesOfB, b.releases);
    }
}

TEST(NodeHolderTest, ReleasesItsNodeOnceWhenAThrowUnwindsIt)
{
    CountingNode node;
    try {
        // The holder lives inside the try block, so unwinding destroys it before the handler runs.
        Holder holder(&node);
        throw new MRDException(MRDHierarchyRequestError);
    } catch (Exception* error) {
        // The exception is thrown as a pointer from new, so whoever catches it has to free it.
        error->Delete();
    }
    EXPECT_EQ(1, node.releases);
}

TEST(NodeHolderTest, HandsOverTheNodeAndHoldsNothingAfterwards)
{
    CountingNode node;
    Holder holder(&node);
    EXPECT_EQ(&node, holder.get());
    EXPECT_EQ(MRDElementNode, holder->GetNodeType());
    EXPECT_TRUE(static_cast<bool>(holder));

    Holder moved(std::move(holder));
    // The moved-from holder must be empty, or both holders would release the same node.
    EXPECT_EQ(nullptr, holder.get());
    EXPECT_EQ(&node, moved.get());

    EXPECT_EQ(&node, moved.release());
    EXPECT_EQ(nullptr, moved.get());
    EXPECT_FALSE(static_cast<bool>(moved));
    // Ownership went from holder to moved and then to the caller, and no one has released the
    // node. Both holders are empty now, so their destructors leave the count alone.
    EXPECT_EQ(0, node.releases);
}

// Release refuses a linked node: that refusal must not leave the destructor, and
// the node stays where the tree has it.
TEST(NodeHolderTest, LeavesANodeStillLinkedToItsTree)
{
    NodeHolder<MRDDocument> doc = NewDocument();
    MRDElement* root = doc->CreateElement("root");
    doc->AppendChild(root);
    {
        // The child is attached when this holder ends, so its Release throws. Destructors are
        // noexcept by default, and an exception leaving one would end the program, so the holder
        // has to absorb it. The document still owns the child and destroys it with the rest.
        NodeHolder<MRDElement> child(doc->CreateElement("child"));
        root->AppendChild(child.get());
    }
    EXPECT_EQ("child", ChildrenOf(root));
}

}  // namespace
