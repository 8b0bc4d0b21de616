/*
 * Runs real dialogs, a message box and nested modal loops, and checks where they appear, who owns
 * them and how they end. The probe dialog is one template over both dialog bases; its afterInit
 * step posts the messages that will end a modal run, since DoModal does not return before then.
 * Placement is tested against a fake monitor whose work area is a global that each case sets
 * before refreshing. The pseudo-modal tests share one owner window, which SetUp puts back in
 * order, and the message filters are tested first inside the nested loop and then in a list by
 * themselves.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestDialogs.h"
#include "WinDialogTestSupport.h"
#include "WinTestSupport.h"
#include "win/WinDialog.h"
#include "win/WinMessageFilter.h"
#include "win/WinMonitorAPI.h"
#include "win/WinMonitorInfo.h"
#include "win/WinPseudoModalDialog.h"

namespace {

using namespace WinTest;

// Posted to a probe dialog to make it destroy its own window, which stands for a destruction that
// passes through neither OK nor Cancel.
const UINT DestroyYourself = WM_APP + 20;

// Runs a step once the dialog is set up, and says what it saw of its own end.
template <class Base>
class ProbeDialogOf : public Base {
public:
    explicit ProbeDialogOf(TestDialogHost& host, WORD templateID = IDD_CONTROLS_DIALOG) : Base(templateID, host) {}
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == DestroyYourself)
            DestroyWindow(window);
        if (message == WM_DESTROY)
            sawDestroy = true;
        // TRUE marks the command as handled, and the base class never learns of it, so the dialog
        // stays open.
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && refusesCancel)
            return TRUE;
        // The base class handles the message first, so afterInit finds a dialog that is already
        // set up and may post to it or measure it.
        LRESULT result = Base::WindowProc(window, message, wParam, lParam);
        if (message == WM_INITDIALOG && afterInit)
            afterInit(window);
        return result;
    }
    std::function<void(HWND)> afterInit;
    bool refusesCancel = false;
    bool sawDestroy = false;
};
typedef ProbeDialogOf<WinDialog> ProbeDialog;
typedef ProbeDialogOf<WinPseudoModalDialog> ProbePseudoModal;

// A fake machine of one monitor with the given work area.
RECT fakeWorkArea;

// Reports one monitor by calling back once. The handle is just a token, but it must equal the one
// FakeFromWindow returns, or a lookup by window would find no match.
BOOL WINAPI FakeEnum(HDC dc, LPCRECT, MONITORENUMPROC callback, LPARAM data)
{
    callback(reinterpret_cast<HMONITOR>(0x1000), dc, &fakeWorkArea, data);
    return TRUE;
}

// Monitor and work area are the same rectangle here, as if there were no taskbar.
BOOL WINAPI FakeInfo(HMONITOR, LPMONITORINFO info)
{
    info->rcMonitor = info->rcWork = fakeWorkArea;
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}

HMONITOR WINAPI FakeFromWindow(HWND, DWORD)
{
    return reinterpret_cast<HMONITOR>(0x1000);
}

// Stands in for the lookup of system functions by name: the three monitor functions lead to the
// fakes, and any other name to the real USER32.
FARPROC FakeMonitor(const char* name, void*)
{
    const struct {
        const char* name;
        void* function;
    } fakes[] = {{"EnumDisplayMonitors", reinterpret_cast<void*>(FakeEnum)},
                 {"GetMonitorInfoA", reinterpret_cast<void*>(FakeInfo)},
                 {"MonitorFromWindow", reinterpret_cast<void*>(FakeFromWindow)}};
    for (const auto& fake : fakes)
        if (std::strcmp(name, fake.name) == 0)
            return reinterpret_cast<FARPROC>(fake.function);
    return GetProcAddress(GetModuleHandleA("USER32"), name);
}

RECT WindowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

TEST(WinDialogTest, ACentredDialogIsPulledInsideItsMonitorsWorkArea)
{
    TestDialogHost host;
    // Created before the fake monitor is given to the host; its rectangle is the starting point
    // from which the expected positions are worked out.
    ProbeDialog centred(host);
    ASSERT_TRUE(centred.Create(nullptr));
    const RECT at = WindowRect(centred.GetHWnd());
    const int width = at.right - at.left, height = at.bottom - at.top;

    WinMonitorAPI api(FakeMonitor, nullptr);
    WinMonitorInfo monitors(api);
    // The areas are set relative to that rectangle. With a dialog from x 100 to 500, a work area
    // ending at 470 leaves 30 pixels outside, so the left edge must move to 70. In the last case
    // the area is smaller than the dialog, and its left-top corner wins over fitting the right and
    // bottom.
    const struct {
        const char* sentence;
        RECT workArea;
        POINT expected;
    } cases[] = {
        {"inside the work area it stays", {0, 0, 5000, 5000}, {at.left, at.top}},
        {"sticking out below and right it comes back",
         {0, 0, at.right - 30, at.bottom - 20},
         {at.left - 30, at.top - 20}},
        {"above and left of the area it comes down and right", {at.left + 7, at.top + 9, 5000, 5000}, {at.left + 7, at.top + 9}},
        {"larger than the area its left-top is the area's",
         {at.left + 10, at.top + 10, at.left + width / 2, at.top + height / 2},
         {at.left + 10, at.top + 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The order matters: the area is set, Refresh reads it through the fakes, and then the
        // dialog is created and placed by it.
        fakeWorkArea = c.workArea;
        monitors.Refresh();
        host.monitors = &monitors;
        ProbeDialog dialog(host);
        ASSERT_TRUE(dialog.Create(nullptr));
        RECT moved = WindowRect(dialog.GetHWnd());
        EXPECT_EQ(c.expected.x, moved.left);
        EXPECT_EQ(c.expected.y, moved.top);
        EXPECT_EQ(width, moved.right - moved.left) << "the size stays";
    }
}

// Closes the message box a dialog shows and notes its owner and caption.
struct BoxWatch {
    // Static, because a timer procedure receives no pointer through which it could reach an
    // object.
    static HWND owner;
    static std::string caption;
    static void CALLBACK Close(HWND, UINT, UINT_PTR timer, DWORD)
    {
        // The timer fires inside the message box's own loop, while the box is the active window of
        // this thread.
        HWND box = GetActiveWindow();
        char text[64] = {};
        GetWindowTextA(box, text, sizeof text);
        caption = text;
        owner = GetWindow(box, GW_OWNER);
        // The timer would otherwise go on firing every 10 milliseconds and send Cancel to whatever
        // window is active next.
        KillTimer(nullptr, timer);
        PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    }
};
HWND BoxWatch::owner;
std::string BoxWatch::caption;

TEST(WinDialogTest, MessageBoxesAreOwnedByTheDialogWhileItsWindowExists)
{
    TestDialogHost host;
    ProbeDialog dialog(host);
    ASSERT_TRUE(dialog.Create(nullptr));
    // Set before the box is shown, because DoMessageBox blocks until the box is closed.
    SetTimer(nullptr, 0, 10, BoxWatch::Close);
    EXPECT_EQ(MessageBoxProvider::kResultCancel,
              dialog.DoMessageBox("Discard?", MessageBoxProvider::kButtonsOKCancel, MessageBoxProvider::kAlertWarning,
                                  MessageBoxProvider::kDefaultFirst));
    EXPECT_EQ(dialog.GetHWnd(), BoxWatch::owner);
    EXPECT_EQ("Vemora", BoxWatch::caption);
}

// The owner of the pseudo-modal dialogs: a pop-up that notes, when a close
// reaches it, whether the dialog was still there.
class Owner : public CTovWnd {
public:
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning 0 keeps the close from the default handling, which would destroy the window
        // that the following cases still need.
        if (message == WM_CLOSE) {
            closes.push_back(dialog && IsWindow(dialog) ? "dialog still open" : "dialog gone");
            return 0;
        }
        return CTovWnd::WindowProc(window, message, wParam, lParam);
    }
    HWND dialog = nullptr;
    std::vector<std::string> closes;
};

// One owner for the suite: under Wine without a window manager, every active
// window that goes away costs two seconds.
class WinPseudoModalTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ownerWindow = new Owner;
        CreatePopup(*ownerWindow);
        ShowWindow(ownerWindow->GetHWnd(), SW_SHOWNA);
    }
    static void TearDownTestSuite()
    {
        delete ownerWindow;
        ownerWindow = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(IsWindow(owner.GetHWnd()));
        // A test may leave the owner disabled or with closes noted, and the window outlives the
        // test, so both are reset here.
        EnableWindow(owner.GetHWnd(), TRUE);
        owner.closes.clear();
    }

    static Owner* ownerWindow;
    TestDialogHost host;
    // A reference to the shared window, bound anew for each test's fixture; the fixture does not
    // own it.
    Owner& owner = *ownerWindow;
};
Owner* WinPseudoModalTest::ownerWindow = nullptr;

TEST_F(WinPseudoModalTest, TheDialogRunsWithItsOwnerDisabledUntilItEnds)
{
    const struct {
        const char* sentence;
        // Posts what shall end the dialog. Posting matters: the messages wait until DoModal runs
        // its loop, whereas sent ones would arrive during set-up.
        std::function<void(HWND dialog, HWND owner)> end;
        INT_PTR result;
        std::vector<std::string> closes;
        // -1 stands for no quit expected; any other value is the exit code that must be found in
        // the queue afterwards.
        int quitCode;
        bool refusesCancel;
    } cases[] = {
        {"OK ends it with IDOK", [](HWND d, HWND) { PostMessageA(d, WM_COMMAND, IDOK, 0); }, IDOK, {}, -1, false},
        {"closing the dialog is Cancel", [](HWND d, HWND) { PostMessageA(d, WM_CLOSE, 0, 0); }, IDCANCEL, {}, -1, false},
        {"a quit ends it and is posted again for the loop outside",
         [](HWND, HWND) { PostQuitMessage(7); },
         0,
         {},
         7,
         false},
        {"a close aimed at the owner ends the dialog first",
         [](HWND, HWND o) { PostMessageA(o, WM_CLOSE, 0, 0); },
         IDCANCEL,
         {"dialog gone"},
         -1,
         false},
        {"a close aimed at the owner waits for a dialog that refuses Cancel",
         [](HWND d, HWND o) {
             // The close comes first and is met by a refused Cancel. The OK behind it ends the
             // dialog, and the owner may hear of the close only after that.
             PostMessageA(o, WM_CLOSE, 0, 0);
             PostMessageA(d, WM_COMMAND, IDOK, 0);
         },
         IDOK,
         {"dialog gone"},
         -1,
         true},
        {"a dialog destroyed from outside ends the loop",
         [](HWND d, HWND) { PostMessageA(d, DestroyYourself, 0, 0); },
         0,
         {},
         -1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        ProbePseudoModal dialog(host);
        dialog.refusesCancel = c.refusesCancel;
        // Starts as true so that the check below fails if afterInit never ran.
        bool ownerEnabledInside = true;
        dialog.afterInit = [&](HWND window) {
            owner.dialog = window;
            ownerEnabledInside = IsWindowEnabled(owner.GetHWnd()) != FALSE;
            EXPECT_TRUE(IsWindowVisible(window));
            c.end(window, owner.GetHWnd());
        };
        owner.closes.clear();
        EXPECT_EQ(c.result, dialog.DoModal(owner.GetHWnd()));
        EXPECT_FALSE(ownerEnabledInside);
        EXPECT_TRUE(IsWindowEnabled(owner.GetHWnd()));
        // The owner still holds the handle it was given, so this asks whether that window is
        // really gone when DoModal returns.
        EXPECT_FALSE(IsWindow(owner.dialog));
        EXPECT_TRUE(dialog.sawDestroy) << "the dialog let go of its controls";
        EXPECT_FALSE(dialog.IsRunning());

        MSG quit;
        // The quit is taken out of the queue here, before Pump, so it can neither disturb that nor
        // reach the next case.
        bool quitPosted = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        EXPECT_EQ(c.quitCode != -1, quitPosted);
        if (quitPosted) {
            EXPECT_EQ(WPARAM(c.quitCode), quit.wParam);
        }
        // A close held back for the owner is delivered by now, and the owner notes on arrival
        // whether the dialog still existed.
        Pump();
        EXPECT_EQ(c.closes, owner.closes);
    }
}

TEST_F(WinPseudoModalTest, AnOwnerDisabledBeforeStaysDisabledAndAFailedDialogGivesItBack)
{
    // As if an outer modal dialog had disabled the owner already: the inner one must restore the
    // state it found rather than simply enable the window.
    EnableWindow(owner.GetHWnd(), FALSE);
    ProbePseudoModal dialog(host);
    dialog.afterInit = [](HWND window) { PostMessageA(window, WM_COMMAND, IDCANCEL, 0); };
    EXPECT_EQ(IDCANCEL, dialog.DoModal(owner.GetHWnd()));
    EXPECT_FALSE(IsWindowEnabled(owner.GetHWnd())) << "the dialog outside still runs";
    EnableWindow(owner.GetHWnd(), TRUE);

    // No dialog template has this number, so creation fails and DoModal returns -1. The owner must
    // not be left disabled by that.
    ProbePseudoModal missing(host, 9999);
    EXPECT_EQ(-1, missing.DoModal(owner.GetHWnd()));
    EXPECT_TRUE(IsWindowEnabled(owner.GetHWnd()));
}

// Counts what reaches it and consumes the messages of one kind.
class CountingFilter : public WinMessageFilter {
public:
    explicit CountingFilter(UINT consumed = 0) : consumed(consumed) {}
    bool FilterMessage(const MSG& message) override
    {
        // A running loop also carries messages of the system, such as painting, whose number
        // varies. Only WM_APP and above are recorded, so the expected lists stay exact.
        if (message.message >= WM_APP)
            seen.push_back(message.message);
        if (onMessage)
            onMessage();
        // False means consumed. The default of 0 is WM_NULL, so a filter made without an argument
        // lets the tests' messages through.
        return message.message != consumed;
    }
    UINT consumed;
    std::vector<UINT> seen;
    std::function<void()> onMessage;
};

TEST_F(WinPseudoModalTest, TheApplicationsFiltersRunInTheNestedLoop)
{
    // The first filter consumes WM_APP + 1, so it sees both messages and the second filter sees
    // WM_APP + 2 alone.
    CountingFilter first(WM_APP + 1), second;
    host.filters.Install(&first);
    host.filters.Install(&second);
    ProbePseudoModal dialog(host);
    dialog.afterInit = [](HWND window) {
        PostMessageA(window, WM_APP + 1, 0, 0);
        PostMessageA(window, WM_APP + 2, 0, 0);
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, dialog.DoModal(owner.GetHWnd()));
    EXPECT_EQ((std::vector<UINT>{WM_APP + 1, WM_APP + 2}), first.seen);
    EXPECT_EQ(std::vector<UINT>{WM_APP + 2}, second.seen) << "a consumed message goes no further";
}

TEST(WinMessageFilterListTest, AFilterMayUninstallItselfOrAnotherWhileTheListRuns)
{
    WinMessageFilterList filters;
    CountingFilter first, second, third;
    // The first filter is installed twice on purpose; a second entry would show as a second call.
    for (CountingFilter* filter : {&first, &second, &third, &first})
        filters.Install(filter);
    // Runs while the list is being walked: the filter removes itself and the one after it. The
    // second must then be skipped, and the third must still get the message.
    first.onMessage = [&] {
        filters.Uninstall(&first);
        filters.Uninstall(&second);
    };
    MSG message = {};
    message.message = WM_APP;
    EXPECT_TRUE(filters.Filter(message));
    EXPECT_EQ(1u, first.seen.size()) << "installed once only";
    EXPECT_TRUE(second.seen.empty());
    EXPECT_EQ(1u, third.seen.size());
    EXPECT_FALSE(filters.IsInstalled(&first));

    // A second message shows that the removals last: the first filter's count stays at 1 and the
    // third's rises to 2.
    EXPECT_TRUE(filters.Filter(message));
    EXPECT_EQ(1u, first.seen.size());
    EXPECT_EQ(2u, third.seen.size());
    filters.Install(&first);
    EXPECT_TRUE(filters.IsInstalled(&first)) << "back after the list was compacted";
}

TEST(WinMessageFilterListTest, AThrowingFilterIsReportedAndConsumesTheMessage)
{
    RecordingApp app;
    app.Install();
    WinMessageFilterList filters;
    CountingFilter thrower, after;
    // Thrown as a pointer to a heap object, so whoever catches it must also delete it. The count
    // of living exceptions below shows that this happened.
    thrower.onMessage = [] { throw new CountedException(); };
    filters.Install(&thrower);
    filters.Install(&after);
    MSG message = {};
    message.message = WM_APP;
    // A filter that throws counts as having consumed the message, so the one installed after it is
    // not called.
    EXPECT_FALSE(filters.Filter(message));
    EXPECT_EQ(1u, app.reports.size());
    EXPECT_EQ(0, CountedException::Alive());
    EXPECT_TRUE(after.seen.empty());
}

}  // namespace
