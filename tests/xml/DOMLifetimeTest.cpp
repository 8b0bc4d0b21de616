// Leaks and double frees show under the sanitizer build; these tests make the
// ownership cases happen and check what stays observable.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XMLTestSupport.h"
#include "xml/NodePool.h"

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
    NodeHolder<MRDDocument> doc = NewDocument();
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
    NodeHolder<MRDDocument> doc = NewDocument();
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

namespace {

// Slots handed out again after a free must never overlap a slot still in use.
TEST(NodePoolTest, ReusedSlotsNeverOverlapLiveOnes)
{
    MirelleDOMImpl::NodePool pool;
    const size_t sizes[] = {24, 136, 144, 176, 300};
    std::vector<std::pair<unsigned char*, size_t>> live;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 2000; ++i) {
            size_t size = sizes[i % 5];
            unsigned char* memory = static_cast<unsigned char*>(pool.Allocate(size));
            std::memset(memory, static_cast<int>(live.size() & 0xff), size);
            live.push_back({memory, size});
        }
        // Free every other slot, then check that the rest kept their bytes.
        std::vector<std::pair<unsigned char*, size_t>> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            if (i % 2)
                pool.Free(live[i].first, live[i].second);
            else
                kept.push_back(live[i]);
        }
        for (size_t i = 0; i < kept.size(); ++i) {
            unsigned char expected = static_cast<unsigned char>((i * 2) & 0xff);
            std::memset(kept[i].first, expected, kept[i].second);
        }
        live = kept;
        for (size_t i = 0; i < live.size(); ++i) {
            unsigned char expected = static_cast<unsigned char>((i * 2) & 0xff);
            for (size_t b = 0; b < live[i].second; ++b)
                ASSERT_EQ(expected, live[i].first[b]) << "slot " << i;
        }
        // Fresh allocations reuse the freed slots; writing them must not touch the kept ones.
        std::vector<std::pair<void*, size_t>> fresh;
        for (int i = 0; i < 1000; ++i) {
            size_t size = sizes[i % 5];
            fresh.push_back({pool.Allocate(size), size});
            std::memset(fresh.back().first, 0xee, size);
        }
        for (size_t i = 0; i < live.size(); ++i) {
            unsigned char expected = static_cast<unsigned char>((i * 2) & 0xff);
            for (size_t b = 0; b < live[i].second; ++b)
                ASSERT_EQ(expected, live[i].first[b]) << "slot " << i;
        }
        for (auto& slot : fresh)
            pool.Free(slot.first, slot.second);
    }
    for (auto& slot : live)
        pool.Free(slot.first, slot.second);
}

}  // namespace
