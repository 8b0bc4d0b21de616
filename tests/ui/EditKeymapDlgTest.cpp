/*
 * Checks the keymap editor's logic from the outside: what its controls show, which bindings and
 * title it writes, and which message boxes it raises. A test opens a keymap through the fixture,
 * plays user steps on fake controls, then calls Commit or ConfirmDiscard and compares the document
 * and the log with what it expects. Edits stay in the editor until Commit accepts them, so a
 * refused commit must leave the document as it was. Table tests open the keymap again for each
 * row, but the window and the log live for the whole test.
 */
#include "EditKeymapFixture.h"

#include <cstdio>

#include "support/ScratchFiles.h"

namespace keymaptest {
namespace {

// Function 0 has two keys here, 30 and 60, and the others have one. So "select 0" followed by "key
// 1" means key 60, and removing it leaves 30 behind.
const std::string kSmallKeymap = Keymap(Key("1B", "none", "Clear") + Key("08", "none", "BS") +
                                        Key("30", "none", "0") + Key("60", "none", "0") +
                                        Key("31", "none", "1"));

// The same five bindings in the form and order that Bindings() returns. Change both constants
// together, since tests use this one to say that nothing was altered.
const std::vector<std::string> kSmallBindings = {
    "1B none Clear", "08 none BS", "30 none 0", "60 none 0", "31 none 1",
};

// Must match the text that FakeMessageBoxes::Record builds, character by character, so a change of
// buttons, alert or default button fails a test as well.
const std::string kAskDiscard = "box 10985 buttons 2 alert 3 default 3";
const std::string kAskName = "box 10986 buttons 0 alert 3 default -1";

class EditKeymapDlgTest : public EditorTest {};

TEST_F(EditKeymapDlgTest, OpensWithTheFunctionsInEditorOrderAndNothingSelected)
{
    Open(kSmallKeymap);
    std::vector<std::string> expected;
    // Holds each number from 0 to 30 once, 31 rows in all, but not in numeric order: row 0 is
    // function 17 and row 2 is function 0. A row index therefore can't stand in for a function
    // number.
    for (int function : {17, 18, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                         20, 21, 22, 23, 19, 16, 24, 25, 26, 27, 28, 29, 30})
        expected.push_back(FunctionText(function));
    EXPECT_EQ(expected, window.functionList.Texts());
    EXPECT_EQ(-1, window.functionList.selected);
    EXPECT_EQ("Test keys", window.nameEdit.text);
    EXPECT_TRUE(window.nameEdit.editable);
    EXPECT_FALSE(window.assignButton.enabled);
    EXPECT_FALSE(window.removeButton.enabled);
    EXPECT_TRUE(window.okButton.enabled);
    // Opening must neither show a box nor put the focus in a text field, as both would leave an
    // entry.
    EXPECT_EQ(Log(), log);
}

TEST_F(EditKeymapDlgTest, EditingSequencesWriteTheseBindings)
{
    // A move is a removal plus an append. In the row that assigns 30 to function 1, "30 none 0"
    // leaves third place and "30 none 1" appears at the end. Assigning 30 to function 0, which
    // already has it, must not reorder anything.
    const struct {
        const char* what;
        std::vector<std::string> steps;
        std::vector<std::string> written;
    } cases[] = {
        {"nothing changed writes the bindings back as they were", {}, kSmallBindings},
        {"only browsing changes nothing",
         {"select 0", "key 1", "press 1B", "select Clear", "key 0"},
         kSmallBindings},
        {"a new key is added at the end",
         {"select Clear", "press 2E", "assign"},
         {"1B none Clear", "08 none BS", "30 none 0", "60 none 0", "31 none 1", "2E none Clear"}},
        {"a key bound to another function moves to the selected one",
         {"select 1", "press 30", "assign"},
         {"1B none Clear", "08 none BS", "60 none 0", "31 none 1", "30 none 1"}},
        {"a key already bound to the selected function stays where it is",
         {"select 0", "press 30", "assign"},
         kSmallBindings},
        {"modifiers make another key",
         {"select 1", "press ctrl+shift+30", "assign"},
         {"1B none Clear", "08 none BS", "30 none 0", "60 none 0", "31 none 1", "30 ctrl+shift 1"}},
        {"removing the selected key",
         {"select 0", "key 1", "remove"},
         {"1B none Clear", "08 none BS", "30 none 0", "31 none 1"}},
        {"a selected key goes into the key input and can be moved from there",
         {"select 0", "key 0", "select BS", "assign"},
         {"1B none Clear", "08 none BS", "60 none 0", "31 none 1", "30 none BS"}},
        {"assigning and removing again restores the bindings",
         {"select Clear", "press 2E", "assign", "select Clear", "key 1", "remove"},
         kSmallBindings},
        {"without a selected function nothing is assigned",
         {"select Clear", "select none", "press 2E", "assign"},
         kSmallBindings},
        {"without a key nothing is assigned", {"select Clear", "assign"}, kSmallBindings},
        {"without a selected key nothing is removed", {"select 0", "remove"}, kSmallBindings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(kSmallKeymap);
        Play(c.steps);
        // No save file is set in this test, so the result is read from the keymap object that
        // Commit writes into.
        EXPECT_TRUE(window.Commit());
        EXPECT_EQ(c.written, Bindings(keymap));
        // Checked per row so that an unclosed bracket is reported under the row's name, not just
        // once when the fixture is destroyed.
        window.ExpectBracketsClosed();
    }
    // The log is not cleared inside the loop, so this covers all rows: none of them may show a box
    // or move the focus to a text field.
    EXPECT_EQ(Log(), log);
}

TEST_F(EditKeymapDlgTest, TheCurrentKeysFollowTheSelectedFunction)
{
    // Key 60 carries a modifier here, so the test also sees how a key's modifiers are shown in the
    // list and passed to the key input.
    Open(Keymap(Key("30", "none", "0") + Key("60", "shift", "0") + Key("1B", "none", "Clear")));
    Do("select 0");
    EXPECT_EQ(std::vector<std::string>({"0", "Shift+Num 0"}), window.currentKeys.Texts());
    // Selecting a function selects none of its keys and captures none, so there is nothing to
    // remove or assign yet.
    EXPECT_FALSE(window.removeButton.enabled);
    EXPECT_FALSE(window.assignButton.enabled);

    Do("key 1");
    EXPECT_TRUE(window.removeButton.enabled);
    // Picking a row copies its key to the key input, both the code and the shift bit, which is 1
    // as in ParseKey.
    EXPECT_EQ(0x60, window.keyInput.key.GetCode());
    EXPECT_EQ(1, window.keyInput.key.GetModifiers());
    EXPECT_EQ(FunctionText(0), window.assignedFunction.text);
    EXPECT_TRUE(window.assignButton.enabled);

    // The key input keeps Shift+60 when another function is selected. That is what lets the next
    // "assign" move the key from function 0 to Clear.
    Do("select Clear");
    EXPECT_EQ(std::vector<std::string>({"Esc"}), window.currentKeys.Texts());
    EXPECT_FALSE(window.removeButton.enabled);

    // The moved key leaves the list it was in and the list is shown afresh.
    Do("assign");
    EXPECT_EQ(std::vector<std::string>({"Esc", "Shift+Num 0"}), window.currentKeys.Texts());
    // The list was filled again, so the earlier selection is gone, and the new row is not selected
    // in its place.
    EXPECT_EQ(-1, window.currentKeys.selected);
    EXPECT_EQ(FunctionText(17), window.assignedFunction.text);
    Do("select 0");
    EXPECT_EQ(std::vector<std::string>({"0"}), window.currentKeys.Texts());
}

// No function is selected here: the lookup goes from the captured key to its function and does not
// depend on the function list.
TEST_F(EditKeymapDlgTest, TheAssignedFunctionNamesWhatTheCapturedKeyRuns)
{
    Open(kSmallKeymap);
    // A binding matches by code and modifiers together. Key 08 runs function 18, but ctrl+08 is a
    // different key that runs nothing, so its text is empty.
    const struct {
        const char* key;
        std::string function;
    } cases[] = {
        {"08", FunctionText(18)},
        {"ctrl+08", ""},
        {"31", FunctionText(1)},
        {"2E", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The key input ignores a key it already holds, so neighbouring rows must use different
        // keys for the update to be triggered each time.
        Do(std::string("press ") + c.key);
        EXPECT_EQ(c.function, window.assignedFunction.text);
    }
}

// A key that a file binds twice moved only out of its first binding, so the
// second one kept running the key.
TEST_F(EditKeymapDlgTest, AKeyBoundTwiceMovesOutOfEveryBinding)
{
    // The second row binds 41 to a name that is no known function. That binding has to go too,
    // although no row of the function list stands for it.
    const struct {
        const char* what;
        std::string bindings;
    } cases[] = {
        {"bound to two functions", Key("41", "none", "A") + Key("41", "none", "B")},
        {"bound to an unknown function first", Key("41", "none", "Nope") + Key("41", "none", "B")},
        {"bound twice to one function", Key("41", "none", "B") + Key("41", "none", "B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra binding of key 30 is a bystander: it must come through the move unchanged.
        Open(Keymap(c.bindings + Key("30", "none", "0")));
        Play({"select C", "press 41", "assign"});
        EXPECT_EQ(FunctionText(12), window.assignedFunction.text);
        ASSERT_TRUE(window.Commit());
        // However many bindings 41 had, exactly one is left, and it stands after the untouched one
        // because a moved key is appended.
        EXPECT_EQ(std::vector<std::string>({"30 none 0", "41 none C"}), Bindings(keymap));
    }
}

TEST_F(EditKeymapDlgTest, TheNameIsRequired)
{
    // A name of blanks and tabs counts as empty. In an accepted name the ends are trimmed and a
    // run of blanks inside becomes one, so "  My  keys " is stored as "My keys".
    const struct {
        const char* name;
        bool accepted;
        const char* title;
    } cases[] = {
        {"", false, "Test keys"},
        {" \t ", false, "Test keys"},
        {"Mine", true, "Mine"},
        {"  My  keys ", true, "My keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("name '") + c.name + "'");
        Open(kSmallKeymap);
        Play({"select Clear", "press 2E", "assign"});
        window.nameEdit.Type(c.name);
        // Drops whatever the steps logged, so the next check sees only what Commit does.
        log.clear();
        EXPECT_EQ(c.accepted, window.Commit());
        // On refusal the box comes first and the focus moves to the name afterwards; the
        // comparison also fixes this order.
        EXPECT_EQ(c.accepted ? Log() : Log({kAskName, "focus name"}), log);
        std::string title;
        keymap.GetTitle(title);
        EXPECT_EQ(c.title, title);
        // A refused name writes nothing, so the new key is not in the document yet.
        EXPECT_EQ(c.accepted ? 6u : 5u, Bindings(keymap).size());
    }
}

TEST_F(EditKeymapDlgTest, CommitWritesTheTitleAndTheCategoryEvenWithoutChanges)
{
    // Written out by hand because Keymap() always adds a title, and this document must have none.
    // The empty second category checks that the editor copes with more than its own.
    Open("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<keyMappings version=\"1\"><platform target=\"Windows\"/>"
         "<category name=\"MainWindow\">" +
         Key("30", "none", "0") + "</category><category name=\"Other\"/></keyMappings>\n");
    // A document without a title opens with an empty name, which Commit would refuse, so the test
    // types one first.
    EXPECT_EQ("", window.nameEdit.text);
    window.nameEdit.Type("Named");
    ASSERT_TRUE(window.Commit());
    std::string title;
    // GetTitle must return true now, which shows that the missing title was added to the document.
    ASSERT_TRUE(keymap.GetTitle(title));
    EXPECT_EQ("Named", title);
    EXPECT_EQ(std::vector<std::string>({"30 none 0"}), Bindings(keymap));
}

TEST_F(EditKeymapDlgTest, TheDiscardQuestionComesOnlyAfterChanges)
{
    // Pressing a key, selecting rows, or assigning a key to the function that already has it
    // changes no binding, so these must not lead to a question.
    const struct {
        const char* what;
        std::vector<std::string> steps;
        bool asks;
    } cases[] = {
        {"nothing done", {}, false},
        {"only browsing", {"select 0", "key 0", "press 2E", "select BS", "key 0"}, false},
        {"the key the function already has", {"select 0", "press 30", "assign"}, false},
        {"an assignment", {"select Clear", "press 2E", "assign"}, true},
        {"a removal", {"select 0", "key 0", "remove"}, true},
        {"a new name", {"name Other"}, true},
    };
    for (const auto& c : cases) {
        // Both answers are tried even where no question is expected, because the result must then
        // be true whatever the box would have returned.
        for (int answer : {MessageBoxProvider::kResultYes, MessageBoxProvider::kResultNo}) {
            SCOPED_TRACE(std::string(c.what) + (answer == MessageBoxProvider::kResultYes ? ", yes" : ", no"));
            Open(kSmallKeymap);
            Play(c.steps);
            log.clear();
            window.boxes.answer = answer;
            // With an assignment, "yes" gives true and "no" gives false. With nothing done both
            // give true, since no question is asked.
            EXPECT_EQ(!c.asks || answer == MessageBoxProvider::kResultYes, window.ConfirmDiscard());
            EXPECT_EQ(c.asks ? Log({kAskDiscard}) : Log(), log);
        }
    }
}

TEST_F(EditKeymapDlgTest, ReadOnlyShowsTheKeysButChangesNothing)
{
    Path file = ScratchFiles::ScratchPath("read-only-target.vmkxw");
    // Removes a file left by an earlier run; otherwise the "<missing>" check below could fail
    // without anything having been saved.
    std::remove(file.GetText());
    Open(kSmallKeymap, true);
    // A target is set so that a save would have somewhere to go if read-only mode let it through.
    window.SetSaveFile(file);
    EXPECT_FALSE(window.nameEdit.editable);
    EXPECT_FALSE(window.okButton.enabled);

    // Browsing still works in read-only mode: the keys are listed and the picked key is looked up,
    // while both change buttons stay disabled.
    Play({"select 0", "key 0"});
    EXPECT_EQ(std::vector<std::string>({"0", "Num 0"}), window.currentKeys.Texts());
    EXPECT_EQ(FunctionText(0), window.assignedFunction.text);
    EXPECT_FALSE(window.assignButton.enabled);
    EXPECT_FALSE(window.removeButton.enabled);

    // Even when the window asks for them, the changes are not made.
    Play({"remove", "select 1", "assign"});
    // Forces the modified state on purpose. Even then ConfirmDiscard must return true without
    // asking, and Commit must return true without writing.
    window.MarkModified();
    EXPECT_TRUE(window.ConfirmDiscard());
    EXPECT_TRUE(window.Commit());
    EXPECT_EQ(kSmallBindings, Bindings(keymap));
    EXPECT_EQ("<missing>", ScratchFiles::ReadFile(file));
    EXPECT_EQ(Log(), log);
}

TEST_F(EditKeymapDlgTest, CommitSavesBeforeTheEditorMayClose)
{
    // The file starts with the old bindings, so finding the new title and key in it later proves
    // that Commit wrote it.
    Path file = ScratchFiles::WriteFile("saved.vmkxw", kSmallKeymap);
    Open(kSmallKeymap);
    window.SetSaveFile(file);
    Play({"select Clear", "press 2E", "assign", "name Saved keys"});
    ASSERT_TRUE(window.Commit());

    KeyMappings saved;
    // Loads the file into a second document, so the checks read what is on disk and not what the
    // editor holds in memory.
    saved.Load(file);
    std::string title;
    saved.GetTitle(title);
    EXPECT_EQ("Saved keys", title);
    EXPECT_EQ(Bindings(keymap), Bindings(saved));
    EXPECT_EQ("2E none Clear", Bindings(saved).back());
}

// OK closed the editor before the file was saved, so a failed save lost every edit.
TEST_F(EditKeymapDlgTest, AFailedSaveKeepsTheEditorOpenWithTheEdits)
{
    // Saving to this path is expected to fail with a file error, which FakeMessages words as
    // "failure: file".
    Path unwritable = ScratchFiles::ScratchPath(ScratchFiles::LongestName(".vmkxw").c_str());
    Open(kSmallKeymap);
    window.SetSaveFile(unwritable);
    Play({"select Clear", "press 2E", "assign", "name Kept"});
    log.clear();

    EXPECT_FALSE(window.Commit());
    EXPECT_EQ(Log({"box 'failure: file' buttons 0 alert 3 default -1"}), log);
    // The edits must still count as unsaved after the failure, or closing the editor would drop
    // them without a question.
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ("Kept", window.nameEdit.text);

    // Leaving now still asks, and a save that works afterwards writes every edit.
    log.clear();
    // The fake box answers "no" unless a test says otherwise, so false means that the question was
    // asked and the editor stays open.
    EXPECT_FALSE(window.ConfirmDiscard());
    EXPECT_EQ(Log({kAskDiscard}), log);
    Path writable = ScratchFiles::ScratchPath("second-try.vmkxw");
    // Only the target changes between the two attempts. No step is played again, so the five old
    // bindings and the new one come from edits kept through the failure.
    window.SetSaveFile(writable);
    ASSERT_TRUE(window.Commit());
    KeyMappings saved;
    saved.Load(writable);
    std::string title;
    saved.GetTitle(title);
    EXPECT_EQ("Kept", title);
    EXPECT_EQ("2E none Clear", Bindings(saved).back());
    EXPECT_EQ(6u, Bindings(saved).size());
}

// A failure inside the logic crossed the dialog procedure as an exception.
TEST_F(EditKeymapDlgTest, AFailureIsShownAndReportedInsteadOfThrown)
{
    const struct {
        const char* what;
        std::function<void()> fail;
    } cases[] = {
        {"the function texts cannot be loaded", [this] { messages.failLoading = true; }},
        {"the function list cannot take a row", [this] { window.functionList.failAdding = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeats the fixture's opening sequence by hand, because OpenFile asserts that
        // InitializeControls succeeds, and the failure has to be switched on just before that
        // call.
        keymap.Load(ScratchFiles::WriteFile("editor.vmkxw", kSmallKeymap));
        window.SetUp(false, &keyNames);
        window.SetKeyMappings(&keymap);
        c.fail();
        log.clear();
        EXPECT_FALSE(window.InitializeControls());
        EXPECT_EQ(Log({"box 'failure: memory' buttons 0 alert 3 default -1"}), log);
        // A bracket left open would hide the user's changes from here on.
        window.ExpectBracketsClosed();

        // Switches both failures off, whichever this row turned on, so the same window can be
        // tried again.
        messages.failLoading = false;
        window.functionList.failAdding = false;
        log.clear();
        EXPECT_TRUE(window.InitializeControls());
        // Nothing here empties the list between the two rows, so 31 and not 62 also shows that it
        // is cleared before it is filled.
        EXPECT_EQ(31, window.functionList.GetCount());
        EXPECT_EQ(Log(), log);
    }
}

TEST_F(EditKeymapDlgTest, AWindowWithoutControlsIsLeftAlone)
{
    // Makes each getter of the window return null, the message box provider included.
    window.withoutControls = true;
    Open(kSmallKeymap);
    // A missing control counts as nothing to do, not as a failure, so these calls report success.
    EXPECT_TRUE(window.RefreshCurrentKeys());
    EXPECT_TRUE(window.OnCurrentKeySelected());
    EXPECT_TRUE(window.UpdateAssignedFunction());
    EXPECT_TRUE(window.AssignKey());
    EXPECT_TRUE(window.UnassignKey());
    EXPECT_TRUE(window.ConfirmDiscard());
    // Without a name field there is no name, and nobody to tell.
    EXPECT_FALSE(window.Commit());
    EXPECT_EQ(kSmallBindings, Bindings(keymap));
    EXPECT_EQ(Log(), log);
}

}  // namespace
}  // namespace keymaptest
