// The ownership cases of the DOM made to happen: every block a case took from
// operator new must be back when it ends, in every build (the sanitizer build
// also catches a double free or a use after release). Names and texts are longer
// than a string keeps inline, so that a node never destroyed leaves blocks behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cover/LiveAllocations.h"
#include "XMLTestSupport.h"
#include "xml/NodePool.h"

namespace {

// A name or text made of the word that needs a heap block of its own.
std::string Long(const char* word)
{
    return std::string(word) + std::string(40, 'x');
}
#define LONG(word) Long(word).c_str()

// The blocks of operator new that the action left live.
template <class F>
long LeftLive(F action)
{
    size_t before = LiveAllocations();
    action();
    return long(LiveAllocations()) - long(before);
}

TEST(DOMLifetimeTest, ReleasingADocumentDestroysEverythingItCreated)
{
    EXPECT_EQ(0, LeftLive([] {
        MRDDocument* doc = MirelleDOMImpl::CreateDocument();
        MRDElement* root = doc->CreateElement(LONG("root"));
        doc->AppendChild(doc->CreateComment(LONG("before")));
        doc->AppendChild(root);
        doc->AppendChild(doc->CreateComment(LONG("after")));
        root->SetAttribute(LONG("a"), LONG("1"));
        root->AppendChild(doc->CreateTextNode(LONG("text")));

        MRDElement* detached = doc->CreateElement(LONG("detached"));
        detached->AppendChild(doc->CreateElement(LONG("inner")));
        detached->SetAttribute(LONG("b"), LONG("2"));
        MRDAttr* lone = doc->CreateAttribute(LONG("lone"));
        lone->SetValue(LONG("value"));
        MRDAttr* removed = root->GetAttributeNode(LONG("a"));
        root->RemoveAttributeNode(removed);
        MRDElement* taken = doc->CreateElement(LONG("taken"));
        root->AppendChild(taken);
        root->RemoveChild(taken);
        doc->CreateTextNode(LONG("never linked"));

        doc->Release();
    }));
}

TEST(DOMLifetimeTest, ReleaseOfAnAttachedNodeDestroysNothing)
{
    NodeHolder<MRDDocument> doc = NewDocument();
    MRDElement* root = doc->CreateElement(LONG("root"));
    MRDElement* child = doc->CreateElement(LONG("child"));
    doc->AppendChild(root);
    root->AppendChild(child);
    child->SetAttribute(LONG("a"), LONG("1"));
    EXPECT_EQ(0, LeftLive([&] {
        EXPECT_EQ(15, MRDCodeOf([&] { child->Release(); }));
        EXPECT_EQ(15, MRDCodeOf([&] { child->GetAttributeNode(LONG("a"))->Release(); }));
    }));
    EXPECT_EQ(child, root->GetFirstChild());
    EXPECT_EQ(Long("a"), NameOf(child->GetAttributes()->Item(0)));

    root->RemoveChild(child);
    // Detached, it goes with its attribute and their names and values.
    EXPECT_GT(0, LeftLive([&] { child->Release(); }));
    EXPECT_FALSE(root->HasChildNodes());
}

TEST(DOMLifetimeTest, ReleasedSubtreeTakesItsAttributesAndDescendants)
{
    NodeHolder<MRDDocument> doc = NewDocument();
    EXPECT_EQ(0, LeftLive([&] {
        MRDElement* top = doc->CreateElement(LONG("top"));
        MRDElement* middle = doc->CreateElement(LONG("middle"));
        top->AppendChild(middle);
        middle->AppendChild(doc->CreateTextNode(LONG("a")));
        middle->AppendChild(doc->CreateElement(LONG("leaf")));
        middle->AppendChild(doc->CreateComment(LONG("c")));
        top->SetAttribute(LONG("x"), LONG("1"));
        middle->SetAttribute(LONG("y"), LONG("2"));
        top->Release();
    }));
    // A replaced attribute stays the caller's to release.
    EXPECT_EQ(0, LeftLive([&] {
        MRDElement* other = doc->CreateElement(LONG("other"));
        other->SetAttribute(LONG("z"), LONG("1"));
        MRDAttr* replacement = doc->CreateAttribute(LONG("z"));
        other->SetAttributeNode(replacement)->Release();
        other->Release();
    }));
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
