/*
 * Binds the Windows adapters of an edit, a list box, a combo box and a button to a real test
 * dialog and checks that what goes in through the adapter comes back from the control. Text is
 * tried at lengths around and beyond a 256-byte buffer, in single-byte, double-byte and UTF-8
 * form, because a cut in the middle of a character would damage it. The dialog also listens to its
 * controls' change notifications and records those that arrive outside a programmatic change,
 * which the last test uses to check nested brackets. Creating the dialog binds the adapters, so it
 * must come before any use of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDialogs.h"
#include "WinDialogTestSupport.h"
#include "WinTestSupport.h"
#include "core/CodePage932.h"
#include "win/CTovDlg.h"
#include "win/WinControlAdapters.h"

namespace {

using namespace WinTest;

// The controls test dialog with the default controls bound to its controls; it
// counts the change notifications that are not the logic's own.
class ControlsDialog : public CTovDlg {
public:
    ControlsDialog() : CTovDlg(IDD_CONTROLS_DIALOG) {}

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITDIALOG) {
            // Binding happens before the message is passed on, so the adapters already have their
            // windows when the base class sets the dialog up.
            edit.GetWinAdapter().Bind(window, IDC_TEST_EDIT);
            list.GetWinAdapter().Bind(window, IDC_TEST_LIST);
            combo.GetWinAdapter().Bind(window, IDC_TEST_COMBO);
            button.GetWinAdapter().Bind(window, IDC_TEST_BUTTON);
        }
        // Notifications come as WM_COMMAND with the control's id in the low word and the code in
        // the high word; the two together pick the row, since codes are unique only within one
        // kind of control.
        if (message == WM_COMMAND) {
            const struct {
                int id;
                WORD code;
                const ControlAdapter& adapter;
                const char* name;
            } watched[] = {{IDC_TEST_EDIT, EN_CHANGE, edit.GetWinAdapter(), "edit"},
                           {IDC_TEST_LIST, LBN_SELCHANGE, list.GetWinAdapter(), "list"},
                           {IDC_TEST_COMBO, CBN_SELCHANGE, combo.GetWinAdapter(), "combo"}};
            // The bracket state is read while the notification is being handled. Controls send
            // these synchronously, so the answer still belongs to the change that caused it.
            for (const auto& w : watched)
                if (LOWORD(wParam) == w.id && HIWORD(wParam) == w.code && !w.adapter.IsInProgrammaticChange())
                    heard.push_back(w.name);
        }
        return CTovDlg::WindowProc(window, message, wParam, lParam);
    }

    HWND Item(int id) const { return GetDlgItem(GetHWnd(), id); }

    WinUICTextEdit edit;
    WinUICListBox list;
    WinUICComboBox combo;
    WinUICButton button;
    // Names of the controls whose changes were heard, in order of arrival. It grows until a test
    // clears it.
    std::vector<std::string> heard;
};

class WinControlAdapterTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use the dialog
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(dialog.Create(nullptr, GetModuleHandleA(nullptr))); }

    ControlsDialog dialog;
};

std::string Repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Sets each text on the edit and the button and reads it back whole.
void ExpectRoundTrips(ControlsDialog& dialog, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        // A failing text may be thousands of bytes long, so the trace shows its first 20 bytes and
        // its size.
        SCOPED_TRACE(text.substr(0, 20) + " (" + std::to_string(text.size()) + " bytes)");
        // Filled beforehand so that a GetText which leaves its argument alone fails, above all for
        // the empty text.
        std::string read = "stale";
        dialog.edit.SetText(text.c_str());
        dialog.edit.GetText(read);
        EXPECT_EQ(text, read) << "edit";
        read = "stale";
        dialog.button.SetText(text.c_str());
        dialog.button.GetText(read);
        EXPECT_EQ(text, read) << "button";
    }
}

TEST_F(WinControlAdapterTest, TextsComeBackWholeHoweverLong)
{
    // 255 characters and a terminator just fill 256 bytes, while 256 characters need one byte
    // more; 5000 is far past either.
    ExpectRoundTrips(dialog, {"", "Keymap", std::string(255, 'a'), std::string(256, 'b'), std::string(5000, 'c')});
    dialog.edit.SetText(nullptr);
    std::string read;
    dialog.edit.GetText(read);
    EXPECT_EQ("", read) << "no text clears the field";
}

class CodePage932WinControlTest : public CodePage932Test {};

// The two long texts put a length limit at different places in a character. 200 pairs make 400
// bytes, and stopping after 255 splits a pair; the leading "a" makes 1 + 128 * 2 = 257 bytes, and
// there stopping after 256 does.
TEST_F(CodePage932WinControlTest, JapaneseTextsComeBackByteForByte)
{
    ControlsDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr, GetModuleHandleA(nullptr)));
    // "hyou" (table) ends in 0x5C, a backslash when read as single bytes.
    const std::string table = "\x95\x5c";
    // "nihongo", then the same in a text longer than the 256-byte buffer.
    ExpectRoundTrips(dialog, {"\x93\xfa\x96\x7b\x8c\xea", Repeated(table, 200), "a" + Repeated(table, 128)});

    // 600 bytes in a single row, because list rows are read back through a different call from
    // window texts.
    dialog.list.AddItem(Repeated(table, 300).c_str(), 1);
    std::string row;
    dialog.list.GetItemText(0, row);
    EXPECT_EQ(Repeated(table, 300), row);
}

class CodePageUTF8WinControlTest : public CodePageUTF8Test {};

TEST_F(CodePageUTF8WinControlTest, TextsOfEveryScriptComeBackByteForByte)
{
    ControlsDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr, GetModuleHandleA(nullptr)));
    // "Programmy", "hyou" (three bytes) and a grinning face (four), the last two
    // also in texts longer than the 256-byte buffer.
    const std::string table = "\xe8\xa1\xa8";
    const std::string grin = "\xf0\x9f\x98\x80";
    // The last text has 1 + 64 * 4 = 257 bytes, and its final character fills bytes 253 to 256
    // counted from 0. Stopping after 255 or 256 bytes would split it.
    ExpectRoundTrips(dialog, {"\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc\xd1\x8b",
                              Repeated(table, 200), "a" + Repeated(grin, 64)});

    // Wine 8's list box itself fails on some hundreds of four-byte characters
    // added through the narrow call, so the row stays at a hundred.
    dialog.list.AddItem(Repeated(grin, 100).c_str(), 1);
    std::string row;
    dialog.list.GetItemText(0, row);
    EXPECT_EQ(Repeated(grin, 100), row);
}

TEST_F(WinControlAdapterTest, AnEditCanBeMadeReadOnlyAndBack)
{
    EXPECT_TRUE(dialog.edit.IsEditable());
    dialog.edit.SetEditable(false);
    EXPECT_FALSE(dialog.edit.IsEditable());
    // Read from the window, so that the adapter is not merely repeating a flag of its own.
    EXPECT_TRUE(GetWindowLongA(dialog.Item(IDC_TEST_EDIT), GWL_STYLE) & ES_READONLY);
    // The read-only style stops typing, not WM_SETTEXT, so the program can still change the field.
    dialog.edit.SetText("still set by the logic");
    std::string read;
    dialog.edit.GetText(read);
    EXPECT_EQ("still set by the logic", read);
    dialog.edit.SetEditable(true);
    EXPECT_TRUE(dialog.edit.IsEditable());
}

TEST_F(WinControlAdapterTest, ListRowsKeepTheirTextDataAndSelection)
{
    int local = 0;
    // A real address as item data shows that the type holds a whole pointer, also where pointers
    // are wider than an int.
    const UICListBox::ItemData address = reinterpret_cast<UICListBox::ItemData>(&local);
    // Both controls run through the common base class, so the list box and the combo box are held
    // to the same behaviour although Windows gives them different messages.
    for (UICListBox* list : {static_cast<UICListBox*>(&dialog.list), static_cast<UICListBox*>(&dialog.combo)}) {
        SCOPED_TRACE(list == &dialog.list ? "list box" : "combo box");
        EXPECT_EQ(0, list->GetCount());
        EXPECT_EQ(-1, list->GetCurSel());
        EXPECT_EQ(0, list->AddItem("zero", 40));
        EXPECT_EQ(1, list->AddItem(std::string(300, 'l').c_str(), address));
        // The largest positive 32-bit signed value; it has to come back without a change of sign.
        EXPECT_EQ(2, list->AddItem("two", 0x7fffffff));
        EXPECT_EQ(3, list->GetCount());

        std::string text = "stale";
        list->GetItemText(1, text);
        EXPECT_EQ(std::string(300, 'l'), text);
        // With three rows the last index is 2, so 3 is the first one past the end. The text must
        // be emptied, not left at the previous row's.
        list->GetItemText(3, text);
        EXPECT_EQ("", text) << "a row that does not exist";
        list->GetItemText(-1, text);
        EXPECT_EQ("", text);
        EXPECT_EQ(address, list->GetItemData(1));
        EXPECT_EQ(0x7fffffff, list->GetItemData(2));

        list->SetCurSel(2);
        EXPECT_EQ(2, list->GetCurSel());
        // -1 removes the selection and is also what GetCurSel returns when there is none.
        list->SetCurSel(-1);
        EXPECT_EQ(-1, list->GetCurSel());

        // The long row moves from index 1 to 0 and "two" from 2 to 1, which is the row SetItemData
        // changes below.
        list->DeleteItem(0);
        ASSERT_EQ(2, list->GetCount());
        list->GetItemText(0, text);
        EXPECT_EQ(std::string(300, 'l'), text);
        EXPECT_EQ(address, list->GetItemData(0)) << "the data moves with its row";
        list->SetItemData(1, 7);
        EXPECT_EQ(7, list->GetItemData(1));

        // A row is selected first, so the -1 after Clear is a result of clearing and not left over
        // from above.
        list->SetCurSel(1);
        list->Clear();
        EXPECT_EQ(0, list->GetCount());
        EXPECT_EQ(-1, list->GetCurSel());
    }
}

TEST_F(WinControlAdapterTest, EnabledStateAndFocusAreTheControls)
{
    const struct {
        const char* name;
        ControlAdapter& adapter;
        int id;
    } controls[] = {{"edit", dialog.edit.GetWinAdapter(), IDC_TEST_EDIT},
                    {"list", dialog.list.GetWinAdapter(), IDC_TEST_LIST},
                    {"combo", dialog.combo.GetWinAdapter(), IDC_TEST_COMBO},
                    {"button", dialog.button.GetWinAdapter(), IDC_TEST_BUTTON}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        HWND control = dialog.Item(c.id);
        EXPECT_TRUE(c.adapter.IsEnabled());
        // Each change is checked through the adapter and on the window itself. The control is
        // enabled again before the focus test because a disabled window cannot take the focus.
        c.adapter.Enable(false);
        EXPECT_FALSE(c.adapter.IsEnabled());
        EXPECT_FALSE(IsWindowEnabled(control));
        c.adapter.Enable(true);
        EXPECT_TRUE(IsWindowEnabled(control));
        c.adapter.SetFocus();
        EXPECT_EQ(control, GetFocus());
    }
}

TEST_F(WinControlAdapterTest, AnAdapterNotBoundYetAnswersLikeAnEmptyControl)
{
    // Local adapters that are never bound, so there is no window behind them; calls must still
    // return and give defined results.
    WinUICTextEdit edit;
    WinUICListBox list;
    std::string text = "stale";
    edit.SetText("lost");
    edit.GetText(text);
    EXPECT_EQ("", text);
    EXPECT_FALSE(edit.IsEnabled());
    // -1 is the adapter's answer for a row that was not added, distinct from index 0 for a first
    // row.
    EXPECT_EQ(-1, list.AddItem("lost", 1));
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(-1, list.GetCurSel());
    list.GetItemText(0, text);
    EXPECT_EQ("", text);
}

TEST_F(WinControlAdapterTest, ChangesInsideTheLogicsBracketAreNotHeardAsTheUsers)
{
    // Two rows each, so that the Down key has somewhere to go from row 0.
    dialog.list.AddItem("a", 0);
    dialog.list.AddItem("b", 0);
    dialog.combo.AddItem("a", 0);
    dialog.combo.AddItem("b", 0);
    // What the user does to each control, and the logic's bracket around it.
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void(bool)> bracket;
    } cases[] = {
        {"edit", [&] { SetWindowTextA(dialog.Item(IDC_TEST_EDIT), std::to_string(GetTickCount()).c_str()); },
         [&](bool open) { dialog.edit.SetProgrammaticChange(open); }},
        {"list",
         [&] {
             // LB_SETCURSEL sends no notification, so it returns the list to row 0 unheard. The
             // key then moves to row 1 and causes exactly one LBN_SELCHANGE, in each round alike.
             SendMessageA(dialog.Item(IDC_TEST_LIST), LB_SETCURSEL, 0, 0);
             SendMessageA(dialog.Item(IDC_TEST_LIST), WM_KEYDOWN, VK_DOWN, 0);
         },
         [&](bool open) { dialog.list.SetProgrammaticChange(open); }},
        {"combo",
         [&] {
             // The same pair as for the list: CB_SETCURSEL is silent, and the key press causes the
             // CBN_SELCHANGE.
             SendMessageA(dialog.Item(IDC_TEST_COMBO), CB_SETCURSEL, 0, 0);
             SendMessageA(dialog.Item(IDC_TEST_COMBO), WM_KEYDOWN, VK_DOWN, 0);
         },
         [&](bool open) { dialog.combo.SetProgrammaticChange(open); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.heard.clear();
        c.change();
        EXPECT_EQ(std::vector<std::string>{c.name}, dialog.heard) << "the user's change";
        // Opened twice and closed once, the bracket is still open, so both changes up to there
        // leave the count at 1. The second close ends it, and the next change makes the count 2.
        c.bracket(true);
        c.bracket(true);
        c.change();
        c.bracket(false);
        c.change();
        EXPECT_EQ(1u, dialog.heard.size()) << "nested brackets stay open until the outer one closes";
        c.bracket(false);
        c.change();
        EXPECT_EQ(2u, dialog.heard.size()) << "heard again once the bracket closed";
    }
}

}  // namespace
