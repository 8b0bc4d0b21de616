/*
 * Checks the separator lines in a combo box's drop-down list by reading pixels, once from a bitmap
 * the list prints into and once from the open list on screen. SeparatorDialog attaches the
 * separators when the dialog is set up and detaches them when it is destroyed. The list is a
 * window of its own, which the separators come to know when it asks the combo box for its colours;
 * the tests therefore send that message, or open the list, before they look at the list window.
 * The last test checks that detaching restores the window procedure.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "TestDialogs.h"
#include "WinDialogTestSupport.h"
#include "WinTestSupport.h"
#include "win/WinComboListSeparators.h"
#include "win/WinDialog.h"

namespace {

using namespace WinTest;

// The controls test dialog with separators on its combo box, detached as the
// preferences dialog does when it goes.
class SeparatorDialog : public WinDialog {
public:
    explicit SeparatorDialog(TestDialogHost& host) : WinDialog(IDD_CONTROLS_DIALOG, host) {}
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The combo box exists by the time WM_INITDIALOG arrives, so its handle can be looked up
        // here.
        if (message == WM_INITDIALOG)
            separators.Attach(GetDlgItem(window, IDC_TEST_COMBO));
        // At WM_DESTROY the child windows still exist, so their procedures can still be put back.
        // By WM_NCDESTROY they would be gone.
        if (message == WM_DESTROY)
            separators.DetachAll();
        return WinDialog::WindowProc(window, message, wParam, lParam);
    }
    HWND Combo() const { return GetDlgItem(GetHWnd(), IDC_TEST_COMBO); }

    WinComboListSeparators separators;
};

// The list's rows printed into a bitmap of the list's size, as its drop-down
// animation prints them, and the colours of the rows' last pixel rows.
class PrintedList {
public:
    explicit PrintedList(HWND list)
    {
        RECT client;
        GetClientRect(list, &client);
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        // Made from the screen's context, not from dc: a fresh memory context holds a one-pixel
        // monochrome bitmap, and a bitmap compatible with that would have no colours.
        bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(nullptr, screen);
        previous = SelectObject(dc, bitmap);
        SendMessageA(list, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
        this->list = list;
    }
    ~PrintedList()
    {
        // A bitmap cannot be deleted properly while it is selected into a context, so the previous
        // one goes back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Black across the row's bottom pixel row (and nowhere above it).
    bool HasLineBelow(int row) const
    {
        RECT rect;
        SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        bool line = true;
        // The rectangle's right and bottom lie outside the row. For a row from y 16 to 32 the line
        // is looked for at y 31, across the full width.
        for (int x = rect.left; x < rect.right; ++x)
            line = line && GetPixel(dc, x, rect.bottom - 1) == RGB(0, 0, 0);
        // The pixel above the line must not be black, or a row filled black altogether would pass
        // as one with a line.
        return line && GetPixel(dc, rect.left, rect.bottom - 2) != RGB(0, 0, 0);
    }

private:
    HWND list;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

TEST(WinComboListSeparatorsTest, ALineRunsUnderEachRowAfterWhichAGroupEnds)
{
    TestDialogHost host;
    SeparatorDialog dialog(host);
    ASSERT_TRUE(dialog.Create(nullptr));
    for (const char* entry : {"JapaneseJIS", "UsQWERTY", "Mine", "Yours"})
        SendMessageA(dialog.Combo(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    dialog.separators.AddSeparator(1);
    // The same row again on purpose: the count must stay at 1.
    dialog.separators.AddSeparator(1);
    EXPECT_EQ(1u, dialog.separators.GetSeparators().size()) << "one line for a row named twice";

    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(dialog.Combo(), &info));
    // The combo box colours its list when the list paints.
    HDC listDC = GetDC(info.hwndList);
    // Sent by hand because the list is never opened in this test. The list's handle travels in
    // lParam, and GetListWindow returns it afterwards.
    SendMessageA(dialog.Combo(), WM_CTLCOLORLISTBOX, WPARAM(listDC), LPARAM(info.hwndList));
    ReleaseDC(info.hwndList, listDC);
    ASSERT_EQ(info.hwndList, dialog.separators.GetListWindow());
    {
        PrintedList printed(info.hwndList);
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            // Row 1 alone may have the line, so rows 0, 2 and 3 are checked for its absence.
            EXPECT_EQ(row == 1, printed.HasLineBelow(row));
        }
    }
    dialog.separators.ClearSeparators();
    PrintedList printed(info.hwndList);
    EXPECT_FALSE(printed.HasLineBelow(1));
}

// Regression: the lines were drawn only when the list asked for its colours,
// before it painted its rows over them, so none was ever seen on screen.
TEST(WinComboListSeparatorsTest, TheLinesStayOverWhatTheOpenListPaints)
{
    TestDialogHost host;
    SeparatorDialog dialog(host);
    ASSERT_TRUE(dialog.Create(nullptr));
    // Pixels are read from the window itself here, so it has to be visible; SW_SHOWNA shows it
    // without activating it.
    ShowWindow(dialog.GetHWnd(), SW_SHOWNA);
    for (const char* entry : {"JapaneseJIS", "UsQWERTY", "Mine", "Yours"})
        SendMessageA(dialog.Combo(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    dialog.separators.AddSeparator(1);
    SendMessageA(dialog.Combo(), CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    // Asked for after the drop-down opened, since the handle is not known until the list has
    // requested its colours.
    HWND list = dialog.separators.GetListWindow();
    ASSERT_NE(nullptr, list);
    RECT row1;
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row1));
    auto lineShown = [&] {
        HDC dc = GetDC(list);
        // GetPixel gives CLR_INVALID for a point outside the visible area, which is not black, so
        // a list that failed to open cannot pass.
        bool black = GetPixel(dc, row1.left + 3, row1.bottom - 1) == RGB(0, 0, 0);
        ReleaseDC(list, dc);
        return black;
    };
    // The cases run in order on the same open list: the second selects row 1, which carries the
    // line, and the third moves the selection off it, so that row is painted both selected and
    // unselected again.
    const struct {
        const char* sentence;
        std::function<void()> repaint;
    } cases[] = {
        {"the whole list painted again",
         [&] { RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }},
        {"the row selected by the keys", [&] { SendMessageA(list, LB_SETCURSEL, 1, 0); }},
        {"the selection moving on", [&] { SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        c.repaint();
        EXPECT_TRUE(lineShown());
    }
    SendMessageA(dialog.Combo(), CB_SHOWDROPDOWN, FALSE, 0);
}

TEST(WinComboListSeparatorsTest, TheComboBoxAndItsListGetTheirOwnProceduresBack)
{
    TestDialogHost host;
    SeparatorDialog dialog(host);
    ASSERT_TRUE(dialog.Create(nullptr));
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(dialog.Combo(), &info));
    // Taken before the list has asked for its colours, so this is the list's own procedure and the
    // value that must return after detaching.
    LONG_PTR listProcedure = GetWindowLongPtrA(info.hwndList, GWLP_WNDPROC);
    SendMessageA(dialog.Combo(), WM_CTLCOLORLISTBOX, 0, LPARAM(info.hwndList));
    EXPECT_NE(listProcedure, GetWindowLongPtrA(info.hwndList, GWLP_WNDPROC));
    dialog.separators.DetachAll();
    EXPECT_EQ(listProcedure, GetWindowLongPtrA(info.hwndList, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, dialog.separators.GetHWnd());
    EXPECT_EQ(nullptr, dialog.separators.GetListWindow());
    EXPECT_TRUE(IsWindow(dialog.Combo())) << "detaching destroys nothing";
}

}  // namespace
