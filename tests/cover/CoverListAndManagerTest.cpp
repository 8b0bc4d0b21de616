/*
 * Lists cover definitions found in a folder and switches between them through a manager, using
 * definitions written to scratch folders. The manager tests share two good definitions and one
 * unsupported one, register handlers that record or throw, and then compare the manager's state
 * with what the handlers were told. The rule behind most of them is that a failed Load leaves the
 * former definition and cover number current. A parse failure reaches no handler, whereas a
 * throwing handler causes a second round of calls for the restored cover.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "CoverTestSupport.h"
#include "LiveAllocations.h"
#include "core/ComponentExceptions.h"
#include "core/CoverDefException.h"
#include "core/Path.h"
#include "cover/CoverChangeEventHandler.h"
#include "cover/CoverDef.h"
#include "cover/CoverListManager.h"
#include "cover/CoverManager.h"
#include "support/DiagnosticLines.h"

using CoverTest::MinimalCoverDef;

namespace {

// The title also forms the description, "About " and the title, so one argument identifies a
// definition in both fields.
std::string TitledCover(const std::string& title, int covers = 1)
{
    std::string xml = MinimalCoverDef("", "<title>" + title + "</title><description>About " + title +
                                              "</description>");
    // Extra covers repeat the first one.
    size_t start = xml.find("  <cover>");
    // The copied piece runs from the first cover to the closing root tag, so the text of
    // MinimalCoverDef must contain both markers exactly, including the two spaces. Without the
    // first, substr throws. Each copy is inserted at the same position, which stays valid because
    // the text before it does not change; covers = 3 adds two copies.
    size_t end = xml.find("</coverDef>");
    std::string cover = xml.substr(start, end - start);
    for (int i = 1; i < covers; ++i)
        xml.insert(end, cover);
    return xml;
}

// Gives every definition a subfolder of its own, the layout CoverListManager::Load looks for. The
// returned path is later compared with what the list and the manager report, so it must be joined
// in the same way.
std::string WriteCover(const std::string& folder, const std::string& name, const std::string& xml)
{
    std::string coverFolder = CombinePath(folder, name);
    CoverTest::MakeFolder(coverFolder);
    std::string path = CombinePath(coverFolder, "CoverDef.xml");
    CoverTest::WriteTextFile(path, xml);
    return path;
}

// Only "a" qualifies. "b" has no definition, "c" an unsupported version, "d.xml" lies outside a
// subfolder, "e" holds a folder with the definition's name, and "f" is cut off in the middle.
TEST(CoverListManagerTest, OnlySubfoldersWithAReadableDefinitionAreListed)
{
    std::string folder = CoverTest::MakeScratchFolder("cover-list");
    std::string good = WriteCover(folder, "a", TitledCover("Alpha"));
    CoverTest::MakeFolder(CombinePath(folder, "b"));
    std::string unsupported = WriteCover(folder, "c", MinimalCoverDef("", "", "9.9"));
    CoverTest::WriteTextFile(CombinePath(folder, "d.xml"), TitledCover("File"));
    CoverTest::MakeFolder(CombinePath(CombinePath(folder, "e"), "CoverDef.xml"));
    std::string unclosed = WriteCover(folder, "f", "<coverDef version=\"1.5\"><cover>");

    CoverListManager list;
    // Created before Load, whose messages it has to catch. Two are expected, for "c" and "f"; "b",
    // "d.xml" and "e" are passed over in silence.
    DiagnosticLines lines;
    list.Load(folder);
    ASSERT_EQ(1, list.GetCount());
    // Left out of the list, each with what is wrong, for the maintainer.
    EXPECT_EQ(2u, lines.Get().size());
    EXPECT_TRUE(lines.Has({unsupported}));
    // A syntax error must also say where it is, so the message has to contain a line number
    // besides the path.
    EXPECT_TRUE(lines.Has({unclosed, "[line "}));
    EXPECT_EQ(good, list.GetItem(0)->GetPath());
    EXPECT_EQ("Alpha", list.GetItem(0)->GetTitle());
    EXPECT_EQ("About Alpha", list.GetItem(0)->GetDescription());
    // The index equal to the count is already out of range and gives null.
    EXPECT_EQ(nullptr, list.GetItem(1));

    // Several good covers, one bad in between: the good ones all stay.
    WriteCover(folder, "g", TitledCover("Gamma"));
    WriteCover(folder, "h", TitledCover("Eta"));
    // The same list is loaded again and must replace its entries; if it appended them, "Alpha"
    // would appear twice.
    list.Load(folder);
    std::vector<std::string> titles;
    for (int i = 0; i < list.GetCount(); ++i)
        titles.push_back(list.GetItem(i)->GetTitle());
    // Sorted so that the comparison does not depend on the order in which the folder is read.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Eta", "Gamma"}), titles);
}

// The first load fills the list, so the later count of 0 proves that the old entry was dropped and
// not that nothing ever happened.
TEST(CoverListManagerTest, AMissingFolderGivesAnEmptyList)
{
    std::string folder = CoverTest::MakeScratchFolder("cover-list-missing");
    CoverListManager list;
    WriteCover(folder, "a", TitledCover("Alpha"));
    list.Load(folder);
    EXPECT_EQ(1, list.GetCount());
    list.Load(CombinePath(folder, "nowhere"));
    EXPECT_EQ(0, list.GetCount());
}

// Writes down what the current state was each time it was told.
class RecordingHandler : public CoverChangeEventHandler {
public:
    RecordingHandler(CoverManager& manager, const char* name) : manager(manager), name(name) {}
    void CoverDefChanged() override
    {
        // The state is read from the manager during the call, so the manager must already have
        // switched when it tells its handlers. An entry looks like "Two/2", title and cover
        // number.
        seen.push_back(manager.GetCoverDef() ? manager.GetCoverDef()->GetTitle() + "/" +
                                                   std::to_string(manager.GetCurrentCoverNo())
                                             : "none");
        // Thrown after the entry is recorded, so a refused cover still shows up in seen. The
        // program's exceptions are thrown as pointers, and whoever catches one has to call Delete
        // on it.
        if (refuse == manager.GetCoverDefPath())
            throw new ColorCodedSkinExceptions::BadInitParams();
        if (failAlways)
            throw new Exception();
    }
    void CurrentCoverChanged() override {}

    CoverManager& manager;
    const char* name;
    std::vector<std::string> seen;
    std::string refuse;
    // Unlike refuse, this fails for every path, including the cover being brought back.
    bool failAlways = false;
};

// Members are initialised in the order of declaration, so folder has to stay ahead of the paths
// built from it. "one" has the covers 0 and 1, "two" has 0 to 2.
struct ManagerFixture : ::testing::Test {
    std::string folder = CoverTest::MakeScratchFolder("cover-manager");
    std::string one = WriteCover(folder, "one", TitledCover("One", 2));
    std::string two = WriteCover(folder, "two", TitledCover("Two", 3));
    std::string broken = WriteCover(folder, "broken", MinimalCoverDef("", "", "9.9"));
};

TEST_F(ManagerFixture, LoadingSelectsACoverNumberInRange)
{
    CoverManager manager;
    EXPECT_EQ(nullptr, manager.GetCoverDef());
    EXPECT_EQ(nullptr, manager.GetCurrentMainWindowInfo());
    // With two covers in the file, 1 is accepted while 3 and -1 fall back to 0. As 1 comes first,
    // the 0 after it shows that the number was really set again.
    const struct {
        int asked, selected;
    } cases[] = {{1, 1}, {3, 0}, {-1, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        manager.Load(one, c.asked);
        EXPECT_EQ(c.selected, manager.GetCurrentCoverNo());
        EXPECT_EQ(one, manager.GetCoverDefPath());
        EXPECT_NE(nullptr, manager.GetCurrentMainWindowInfo());
    }
}

TEST_F(ManagerFixture, AFailedParseChangesNothingAndTellsNobody)
{
    CoverManager manager;
    RecordingHandler handler(manager, "h");
    manager.AddCoverChangeEventHandler(&handler);
    manager.Load(two, 2);
    const CoverDef* current = manager.GetCoverDef();
    try {
        manager.Load(broken, 0);
        ADD_FAILURE() << "a broken cover loaded";
    } catch (CoverDefParseExceptions::UnsupportedCoverDefVersion* e) {
        e->Delete();
    }
    // The same object must still be current, not an equal one parsed again. The single entry in
    // seen shows that parsing is finished before any handler is called.
    EXPECT_EQ(current, manager.GetCoverDef());
    EXPECT_EQ(two, manager.GetCoverDefPath());
    EXPECT_EQ(2, manager.GetCurrentCoverNo());
    EXPECT_EQ((std::vector<std::string>{"Two/2"}), handler.seen);
}

TEST_F(ManagerFixture, AHandlerThatRefusesTheNewCoverBringsTheOldOneBack)
{
    CoverManager manager;
    RecordingHandler first(manager, "first");
    RecordingHandler refusing(manager, "refusing");
    RecordingHandler last(manager, "last");
    manager.AddCoverChangeEventHandler(&first);
    manager.AddCoverChangeEventHandler(&refusing);
    manager.AddCoverChangeEventHandler(&last);
    manager.Load(one, 1);
    // Set only now, so that the first load passes and there is a cover to return to.
    refusing.refuse = two;
    try {
        manager.Load(two, 2);
        ADD_FAILURE() << "the refusal did not reach the caller";
    } catch (ColorCodedSkinExceptions::BadInitParams* e) {
        e->Delete();
    }
    EXPECT_EQ(one, manager.GetCoverDefPath());
    EXPECT_EQ(1, manager.GetCurrentCoverNo());
    EXPECT_EQ("One", manager.GetCoverDef()->GetTitle());
    // The handlers are told in the order they were added. "Two/2" reaches first and refusing,
    // whose throw keeps it from last; then the second round tells all three of "One/1", including
    // the one that refused.
    EXPECT_EQ((std::vector<std::string>{"One/1", "Two/2", "One/1"}), first.seen);
    EXPECT_EQ((std::vector<std::string>{"One/1", "Two/2", "One/1"}), refusing.seen);
    EXPECT_EQ((std::vector<std::string>{"One/1", "One/1"}), last.seen) << "never saw the refused cover";
}

TEST_F(ManagerFixture, AFailureWhileRestoringStopsTheSecondRoundAndTheFirstErrorPasses)
{
    CoverManager manager;
    RecordingHandler failing(manager, "failing");
    RecordingHandler later(manager, "later");
    // Loaded before the handlers are added, so their lists start with the load that fails.
    manager.Load(one, 0);
    manager.AddCoverChangeEventHandler(&failing);
    manager.AddCoverChangeEventHandler(&later);
    failing.failAlways = true;
    try {
        manager.Load(two, 0);
        ADD_FAILURE();
    } catch (Exception* e) {
        e->Delete();
    }
    EXPECT_EQ(one, manager.GetCoverDefPath());
    // The handler throws at "Two/0" and again at "One/0". The second throw ends that round before
    // later is reached, yet the old cover is current all the same.
    EXPECT_EQ((std::vector<std::string>{"Two/0", "One/0"}), failing.seen);
    EXPECT_TRUE(later.seen.empty());
}

// Throws on the refused cover and, when asked, on the one brought back. It
// notes what it was shown without allocating, so that the blocks left behind
// by a load can be counted.
class ThrowingHandler : public CoverChangeEventHandler {
public:
    ThrowingHandler(CoverManager& manager, const std::string& refused) : manager(manager), refused(refused) {}
    void CoverDefChanged() override
    {
        // Later calls are counted but not stored, which keeps the array within bounds and still
        // lets a wrong number of calls be noticed.
        if (calls < kMaxCalls)
            shown[calls] = manager.GetCoverDef();
        ++calls;
        // The path tells which round this is, the refused cover or the restored one. A null
        // pointer means that the handler returns normally.
        void (*raise)() = manager.GetCoverDefPath() == refused ? onRefused : onRestored;
        if (raise)
            raise();
    }
    void CurrentCoverChanged() override {}

    static const int kMaxCalls = 4;
    CoverManager& manager;
    std::string refused;
    void (*onRefused)() = nullptr;
    void (*onRestored)() = nullptr;
    const CoverDef* shown[kMaxCalls] = {};
    int calls = 0;
};

// A handler that threw anything but the program's own exceptions left the
// refused definition current and lost the previous one; one that threw while
// the old cover was brought back replaced the first failure with its own.
TEST_F(ManagerFixture, AnyThrowFromAHandlerBringsTheOldCoverBackAndLeaksNothing)
{
    // Lambdas without captures convert to plain function pointers, so choosing what to throw needs
    // no allocation.
    void (*badAlloc)() = [] { throw std::bad_alloc(); };
    void (*integer)() = [] { throw 7; };
    void (*ours)() = [] { throw new Exception(); };
    // The last field is what the caller of Load must catch, which is what the first throw raised:
    // an int followed by std::bad_alloc arrives as the int.
    const struct {
        const char* what;
        void (*onRefused)();
        void (*onRestored)();
        const char* caller;
    } cases[] = {
        {"std::bad_alloc on the new cover", badAlloc, nullptr, "std::bad_alloc"},
        {"an int on the new cover", integer, nullptr, "int"},
        {"an int, then std::bad_alloc on the old cover", integer, badAlloc, "int"},
        {"std::bad_alloc, then an Exception on the old cover", badAlloc, ours, "std::bad_alloc"},
        {"an Exception, then an int on the old cover", ours, integer, "Exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoverManager manager;
        manager.Load(one, 1);
        const CoverDef* old = manager.GetCoverDef();
        ThrowingHandler handler(manager, two);
        handler.onRefused = c.onRefused;
        handler.onRestored = c.onRestored;
        manager.AddCoverChangeEventHandler(&handler);

        // Counted after the manager, the handler and its registration exist, so their blocks are
        // in both counts. From here to the second count the test itself must not allocate anything
        // it keeps, which is why caught is a plain pointer to a literal.
        size_t before = LiveAllocations();
        const char* caught = "nothing";
        try {
            manager.Load(two, 2);
        } catch (const std::bad_alloc&) {
            caught = "std::bad_alloc";
        } catch (int) {
            caught = "int";
        } catch (Exception* e) {
            // The exception lives on the heap, so it has to be gone before the second count or it
            // would pass for a leak.
            e->Delete();
            caught = "Exception";
        } catch (...) {
            caught = "something else";
        }
        // Taken outside the catch blocks, when the thrown object has been released, and before the
        // expectations, which may allocate.
        size_t after = LiveAllocations();

        EXPECT_STREQ(c.caller, caught);
        EXPECT_EQ(before, after) << "blocks left behind by the refused load";
        EXPECT_EQ(old, manager.GetCoverDef());
        EXPECT_EQ(one, manager.GetCoverDefPath());
        EXPECT_EQ(1, manager.GetCurrentCoverNo());
        EXPECT_EQ(2, handler.calls);
        // The stored addresses are compared and never followed, since the refused definition is
        // gone by now.
        EXPECT_NE(old, handler.shown[0]) << "first told of the new cover";
        EXPECT_EQ(old, handler.shown[1]) << "then of the old one";
        // The handler is declared after the manager and so destroyed before it; removing it first
        // keeps the manager from holding a pointer to a dead object.
        manager.RemoveCoverChangeEventHandler(&handler);
    }
}

// The first load gives two entries from the two registrations. One removal must take out both: if
// a registration were left, the second load would raise the count to 3.
TEST_F(ManagerFixture, AHandlerRegisteredTwiceIsToldTwiceAndRemovedAtOnce)
{
    CoverManager manager;
    RecordingHandler handler(manager, "h");
    manager.AddCoverChangeEventHandler(&handler);
    manager.AddCoverChangeEventHandler(&handler);
    manager.Load(one, 0);
    EXPECT_EQ(2u, handler.seen.size());
    manager.RemoveCoverChangeEventHandler(&handler);
    manager.Load(two, 0);
    EXPECT_EQ(2u, handler.seen.size());
}

}  // namespace
