// The keymaps the program ships, edited as the user would: every binding shows
// under its function, and what the editor writes back loads again as the same
// keymap.
#include "core/ButtonNumber.h"
#include "EditKeymapFixture.h"

#include "content/ContentFiles.h"

namespace keymaptest {
namespace {

// The parameter is the file name of one shipped keymap, used both to open it and to name the copy
// that is saved.
class ShippedKeymapEdit : public EditorTest, public testing::WithParamInterface<const char*> {
protected:
    void OpenShipped() { OpenFile(ContentFiles::KeymapFile(GetParam())); }

    // Saves what the editor committed and loads it again.
    void CommitAndReload(KeyMappings& saved)
    {
        // The copy goes to a scratch path under the same file name, so Commit does not write over
        // the shipped keymap.
        Path file = ScratchFiles::ScratchPath(GetParam());
        window.SetSaveFile(file);
        // ASSERT_TRUE can only stand in a function returning void, so the loaded keymap goes back
        // through the parameter.
        ASSERT_TRUE(window.Commit());
        saved.Load(file);
    }
};

TEST_P(ShippedKeymapEdit, EveryBindingShowsUnderItsFunction)
{
    OpenShipped();
    // Sums the keys listed under each function; a binding left out, or listed twice, makes the sum
    // differ from the keymap's own count.
    size_t shown = 0;
    for (int row = 0; row < window.functionList.GetCount(); ++row) {
        window.functionList.selected = row;
        ASSERT_TRUE(window.RefreshCurrentKeys());
        SCOPED_TRACE(window.functionList.rows[row].text);
        for (int key = 0; key < window.currentKeys.GetCount(); ++key) {
            window.currentKeys.selected = key;
            ASSERT_TRUE(window.OnCurrentKeySelected());
            EXPECT_EQ(window.functionList.rows[row].text, window.assignedFunction.text);
        }
        shown += window.currentKeys.rows.size();
    }
    EXPECT_EQ(Bindings(keymap).size(), shown);
    // Looking through functions and keys must not count as an edit.
    EXPECT_FALSE(window.IsModified());
}

TEST_P(ShippedKeymapEdit, ConfirmingWithoutChangesWritesTheSameKeymap)
{
    OpenShipped();
    // Taken before the commit, so a change the commit makes to the open keymap can't slip into the
    // expected side.
    std::vector<std::string> original = Bindings(keymap);
    std::string originalTitle;
    keymap.GetTitle(originalTitle);
    KeyMappings saved;
    CommitAndReload(saved);
    EXPECT_EQ(original, Bindings(saved));
    std::string title;
    saved.GetTitle(title);
    EXPECT_EQ(originalTitle, title);
}

TEST_P(ShippedKeymapEdit, AMovedKeyRunsItsNewFunctionAfterReloading)
{
    OpenShipped();
    size_t count = Bindings(keymap).size();
    Play({"select Clear", "key 0"});
    // Copied now, because the following commands work on the same window and may change its key
    // input.
    KeyEventParameter moved = window.keyInput.key;
    ASSERT_NE(0, moved.GetCode());
    Play({"select BS", "assign"});
    KeyMappings saved;
    CommitAndReload(saved);

    KeyMappingManager reloaded;
    MainWindowKeyFunc functions;
    reloaded.Import(saved, "MainWindow", functions);
    EXPECT_EQ(ButtonNumber::BackSpace, reloaded.FindFunction(moved));
    // An equal count shows that the key left its old function rather than being bound twice.
    EXPECT_EQ(count, Bindings(saved).size());
}

INSTANTIATE_TEST_SUITE_P(Keymaps, ShippedKeymapEdit, testing::Values("UsQWERTY.vmkxw", "JapaneseJIS.vmkxw"));

}  // namespace
}  // namespace keymaptest
