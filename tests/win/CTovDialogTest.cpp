/*
 * Drives real dialogs built from one test template through CTovDlg and checks how they end, where
 * they are placed and what a throwing handler leaves behind. ProbeDialog stands between the
 * framework and the test: it passes messages on to CTovDlg and calls afterInit once WM_INITDIALOG
 * has been handled, which lets a test act while DoModal is still running. The binding of object to
 * handle is read back from the CTovWndMap singleton.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestDialogs.h"
#include "WinTestSupport.h"
#include "win/CTovDlg.h"
#include "win/CTovWndMap.h"

namespace {

using namespace WinTest;

const UINT ThrowHere = WM_APP + 10;

// Runs a step once the framework has set the dialog up.
class ProbeDialog : public CTovDlg {
public:
    ProbeDialog() : CTovDlg(IDD_TEST_DIALOG) {}
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ThrowHere)
            throw new CountedException();
        // The base class goes first, so the handle is already bound to this object when afterInit
        // looks it up in the map.
        LRESULT result = CTovDlg::WindowProc(window, message, wParam, lParam);
        if (message == WM_INITDIALOG && afterInit)
            afterInit(window);
        return result;
    }
    std::function<void(HWND)> afterInit;
};

HINSTANCE Module()
{
    return GetModuleHandleA(nullptr);
}

TEST(CTovDlgTest, AModalDialogEndsOnOKAndCancelAModelessOneDoesNot)
{
    for (WORD command : {WORD(IDOK), WORD(IDCANCEL)}) {
        SCOPED_TRACE(command);
        ProbeDialog modal;
        HWND seen = nullptr;
        modal.afterInit = [&](HWND window) {
            seen = window;
            EXPECT_EQ(&modal, CTovWndMap::GetInstance().Find(window));
            // Posted rather than sent, so the command waits until WM_INITDIALOG has returned and
            // the modal loop fetches it.
            PostMessageA(window, WM_COMMAND, command, 0);
        };
        EXPECT_EQ(command, modal.DoModal(nullptr, Module()));
        EXPECT_TRUE(modal.IsModal());
        EXPECT_EQ(nullptr, modal.GetHWnd());
        // The object has forgotten its handle by now, so the map is asked about the copy taken in
        // afterInit.
        EXPECT_EQ(nullptr, CTovWndMap::GetInstance().Find(seen));
    }

    ProbeDialog modeless;
    ASSERT_TRUE(modeless.Create(nullptr, Module()));
    EXPECT_FALSE(modeless.IsModal());
    HWND window = modeless.GetHWnd();
    SendMessageA(window, WM_COMMAND, IDOK, 0);
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(&modeless, CTovWndMap::GetInstance().Find(window));
    modeless.Destroy();
    EXPECT_FALSE(IsWindow(window));
}

TEST(CTovDlgTest, ADialogWithoutParentIsCentredOnTheWorkArea)
{
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr, Module()));
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT own;
    GetWindowRect(dialog.GetHWnd(), &own);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    // Both halves are cut to whole pixels separately: a work area from 0 to 1920 and a width of
    // 301 give 960 - 150 = 810, whereas (1920 - 301) / 2 would give 809.
    EXPECT_EQ(work.left + (work.right - work.left) / 2 - width / 2, own.left);
    EXPECT_EQ(work.top + (work.bottom - work.top) / 2 - height / 2, own.top);

    ProbeDialog child;
    ASSERT_TRUE(child.Create(dialog.GetHWnd(), Module()));
    RECT inner;
    GetWindowRect(child.GetHWnd(), &inner);
    EXPECT_EQ(own.left + width / 2 - (inner.right - inner.left) / 2, inner.left) << "centred on its parent";
}

TEST(CTovDlgTest, AThrowingDialogHandlerIsReportedAndAnswersFalse)
{
    RecordingApp app;
    app.Install();
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr, Module()));
    EXPECT_EQ(0, SendMessageA(dialog.GetHWnd(), ThrowHere, 0, 0));
    EXPECT_EQ(1u, app.reports.size());
    EXPECT_EQ(0, CountedException::Alive());
    EXPECT_TRUE(IsWindow(dialog.GetHWnd()));
}

}  // namespace
