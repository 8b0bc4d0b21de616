/*
 * Runs the application inside the test process, sends its main window real window messages and
 * checks the outcome through the UI manager, the window's own state and the settings file. The
 * fixture starts the application on a scratch folder, empties the queue and keeps plain pointers
 * to the window and its manager, which hold only until the window closes or the application is
 * reset. Posted messages take effect when PumpApp passes them to ProcessMessage, sent ones before
 * the call returns, and several tests rest on that difference. A start-up that reports failure
 * skips the test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinTestSupport.h"
#include "TestDialogs.h"
#include "content/ContentFiles.h"
#include "core/ResourceID.h"
#include "core/UIMessageProvider.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverPackageWriter.h"
#include "cover/CoverTestSupport.h"
#include "settings/AppSettings.h"
#include "support/ScratchFiles.h"
#include "ui/MainUIManager.h"
#include "ui/MainUIManagerInfo.h"
#include "ui/UITaskEmptyImpl.h"
#include "win/CTovDlg.h"
#include "win/WinCoverHandOver.h"
#include "win/WinMainWindow.h"
#include "win/WinVemoraApp.h"
#include "win/WinZoomMenu.h"

namespace {

// The real application over the shipped covers and keymaps, with its settings in
// a scratch folder and its message boxes recorded instead of shown.
class TestApp : public WinVemoraApp {
public:
    explicit TestApp(const std::string& userFolder) : user(userFolder), source(ContentFiles::SourceFolder()) {}

    const Path& GetAppFolder() override { return source; }
    const Path& GetUserFolder() override { return user; }
    int DoMessageBox(int messageID, int, int, int) override
    {
        // Answers OK at once, so the code that asked goes on without a user.
        messages.push_back(messageID);
        return kResultOK;
    }
    int DoMessageBox(const char* text, int, int, int) override
    {
        // A null text is recorded as an empty one, because a std::string must not be built from
        // null.
        texts.push_back(text ? text : "");
        return kResultOK;
    }
    using WinVemoraApp::LoadLangFile;

    std::vector<int> messages;
    std::vector<std::string> texts;

private:
    Path user;
    Path source;
};

bool FileExists(const std::string& path)
{
    // Tries to open the file, so one that cannot be read counts as missing.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

// Runs the application's own message handling on what is queued; true once the
// quit message came.
bool PumpApp(WinVemoraApp& app)
{
    MSG message;
    // PeekMessage, unlike GetMessage, hands over WM_QUIT like any other message, so it has to be
    // recognised here. The pump stops at it and leaves the rest of the queue alone.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return true;
        app.ProcessMessage(message);
    }
    return false;
}

// The members are public because the table of closing roads works on the fixture through a
// reference.
class WinMainWindowTest : public testing::Test {
public:
    // Also called again from within the test that closes the window by every road, so it builds
    // the folder, application and pointers anew each time.
    void SetUp() override
    {
        folder = CoverTest::MakeScratchFolder("main-window");
        settingsFile = CombinePath(folder, "Setting.xml");
        app.reset(new TestApp(folder));
        std::vector<const char*> arguments{"Vemora", "-f", settingsFile.c_str()};
        if (!app->StartUpWindows(int(arguments.size()), arguments.data())) {
            // The skip returns from SetUp at once; dropping the application first leaves none half
            // started.
            app.reset();
            GTEST_SKIP() << "no display for top-level windows";
        }
        // Handles what start-up left in the queue, so a later pump runs only what the test caused.
        PumpApp(*app);
        window = app->GetMainWindow();
        ASSERT_NE(nullptr, window);
        manager = window->GetMainUIManager();
        ASSERT_NE(nullptr, manager);
        // The front element is read only when the check fails, that is, when there is one.
        ASSERT_TRUE(app->messages.empty()) << app->messages.front();
    }
    void TearDown() override
    {
        // The application goes before the queue is emptied, since closing its window can itself
        // post messages.
        app.reset();
        // The quit message of a closed window must not reach the next test.
        MSG message;
        // Messages are removed without being dispatched, as their window is gone.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    HWND Handle() const { return app->GetMainWindowHandle(); }

    // The display text without the blank cells before the number.
    std::string Shown() const
    {
        const std::string& text = manager->GetDisplayText();
        // Three blanks before "12." give position 3 and the text "12.". A text of blanks only
        // gives npos, which min turns into the size, so substr returns an empty string instead of
        // throwing.
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    }

    // A point of the button in window coordinates, found on the cover's map.
    POINT PointOfButton(int buttonNumber)
    {
        // The point is in the pixels of the unscaled map, so a test at another zoom has to scale
        // it. The checks are EXPECT ones because ASSERT cannot be used in a function that returns
        // a value.
        ColorCodedSkin* skin = manager->GetSkin();
        int mapIndex = manager->GetButtonMapIndex(buttonNumber);
        SurfaceRect part;
        EXPECT_TRUE(skin && skin->GetPartRect(mapIndex, part)) << buttonNumber;
        SurfacePoint centre{(part.left + part.right) / 2, (part.top + part.bottom) / 2};
        // The centre of a rectangle need not belong to an irregular part, so the map is asked
        // whether it does.
        EXPECT_EQ(mapIndex, skin->HitTest(centre));
        return POINT{centre.x, centre.y};
    }

    void Click(int buttonNumber)
    {
        POINT at = PointOfButton(buttonNumber);
        // Both messages are sent, so the button's effect is there when Click returns. The release
        // carries no MK_LBUTTON because the button is no longer held.
        SendMessageA(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageA(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }

    // Where closing must record the window: its left-top plus the base point.
    SurfacePoint MoveTo(int x, int y)
    {
        SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // With a base point of (5, 8), moving to (210, 170) makes (215, 178) the expected record.
        const SurfacePoint& base = manager->GetBasePoint();
        return SurfacePoint{x + base.x, y + base.y};
    }

    std::string folder;
    std::string settingsFile;
    std::unique_ptr<TestApp> app;
    // Owned by the application, as is the manager below; neither pointer may be used after a close
    // has been pumped.
    WinMainWindow* window = nullptr;
    MainUIManager* manager = nullptr;
};

TEST_F(WinMainWindowTest, ClicksAtButtonCentresOfTheCoverMapChangeTheDisplay)
{
    EXPECT_EQ("0.", Shown());
    Click(1);
    Click(2);
    EXPECT_EQ("12.", Shown());
    // Button 20 adds and button 19 gives the result, so 12 and 3 end as 15.
    Click(20);
    Click(3);
    Click(19);
    EXPECT_EQ("15.", Shown());
}

// Counts the timer ticks that reach the running tasks.
class TickCountingTask : public UITaskEmptyImpl {
public:
    // Keeps a reference to the test's counter, because the task itself is handed over to the
    // manager.
    explicit TickCountingTask(int& ticks) : ticks(ticks) {}
    int GetTaskType() const override { return 0; }
    void SetUIManager(UIManager*) override {}
    void Start() override {}
    void OnTimer() override { ++ticks; }

private:
    int& ticks;
};

TEST_F(WinMainWindowTest, OnlyTheTasksOwnTimerTicksThem)
{
    int ticks = 0;
    manager->AddTask(std::unique_ptr<UITask>(new TickCountingTask(ticks)));
    // Sent without pumping, so a real timer message waiting in the queue cannot add to the count.
    // Only the first of the two IDs may reach the task.
    SendMessageA(Handle(), WM_TIMER, WinSkinWindow::TimerID, 0);
    SendMessageA(Handle(), WM_TIMER, WinSkinWindow::TimerID + 1, 0);
    EXPECT_EQ(1, ticks);
}

// One way to close the window. The function gets the fixture for roads that click on the cover and
// the handle for those that send messages.
struct CloseRoad {
    const char* name;
    std::function<void(WinMainWindowTest&, HWND)> take;
};

TEST_F(WinMainWindowTest, EveryRoadOutSavesTheSettingsOnceAndRemovesTheFilter)
{
    // Destroy() unbinds before the destroy message, so closing saved nothing.
    const CloseRoad roads[] = {
        {"close message from outside", [](WinMainWindowTest&, HWND w) { PostMessageA(w, WM_CLOSE, 0, 0); }},
        {"menu Close", [](WinMainWindowTest&, HWND w) { PostMessageA(w, WM_COMMAND, IDM_CLOSE, 0); }},
        {"window close command", [](WinMainWindowTest&, HWND w) { PostMessageA(w, WM_COMMAND, IDCLOSE, 0); }},
        {"Alt+F4",
         [](WinMainWindowTest&, HWND w) { PostMessageA(w, WM_SYSKEYDOWN, VK_F4, LPARAM(1 | (KF_ALTDOWN << 16))); }},
        {"the cover's close button", [](WinMainWindowTest& t, HWND) { t.Click(30); }},
        {"closing while minimized",
         [](WinMainWindowTest&, HWND w) {
             // Minimized first, so the save must find the place the window would be restored to,
             // not that of the icon.
             ShowWindow(w, SW_MINIMIZE);
             PostMessageA(w, WM_CLOSE, 0, 0);
         }},
        {"end of the session", [](WinMainWindowTest&, HWND w) { SendMessageA(w, WM_ENDSESSION, TRUE, 0); }},
    };
    for (const CloseRoad& road : roads) {
        SCOPED_TRACE(road.name);
        // The first road uses the application from the fixture's own SetUp; later ones find it
        // reset by the round before. A failed assertion or a skip in SetUp returns only from
        // SetUp, so both are checked here.
        if (!app) {
            SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        // Each road gets its own x, from 210 for the first to 270 for the seventh, so a position
        // kept from another road cannot pass.
        SurfacePoint expected = MoveTo(210 + 10 * int(&road - roads), 170);
        // Converted to the filter type while the window still exists; after the close it serves
        // only to ask for that address.
        const WinMessageFilter* filter = window;
        // With the file deleted first, its presence later proves that this road wrote it.
        std::remove(settingsFile.c_str());

        road.take(*this, Handle());
        bool quit = PumpApp(*app);
        EXPECT_TRUE(quit);
        EXPECT_EQ(nullptr, app->GetMainWindow());
        EXPECT_FALSE(app->IsMessageFilterInstalled(filter));
        ASSERT_TRUE(FileExists(settingsFile));
        AppSettings saved;
        saved.Load(Path(settingsFile));
        EXPECT_EQ(expected.x, saved.GetLastMainWindowX());
        EXPECT_EQ(expected.y, saved.GetLastMainWindowY());

        // Nothing is saved a second time on the way out of the process.
        std::remove(settingsFile.c_str());
        // Besides checking the destructors, this leaves app null, which makes the next round start
        // a new one.
        app.reset();
        EXPECT_FALSE(FileExists(settingsFile));
    }
}

TEST_F(WinMainWindowTest, AnExitThroughTheDestructorsSavesAsWell)
{
    SurfacePoint expected = MoveTo(260, 190);
    std::remove(settingsFile.c_str());
    // No close message is involved here, so the destructors alone have to write the file deleted
    // above.
    app.reset();
    ASSERT_TRUE(FileExists(settingsFile));
    AppSettings saved;
    saved.Load(Path(settingsFile));
    EXPECT_EQ(expected.x, saved.GetLastMainWindowX());
}

TEST_F(WinMainWindowTest, ACloseDuringAModalDialogWaitsUntilTheDialogHasEnded)
{
    // The close deleted the main UI manager under the dialog that ran inside one of its calls.
    SurfacePoint expected = MoveTo(230, 150);
    // Queued before the dialog exists, so the dialog's own loop is the one that receives it while
    // the modal scope is open.
    PostMessageA(Handle(), WM_CLOSE, 0, 0);
    INT_PTR result;
    {
        // Declared before the dialog, so the scope still covers the dialog's destruction.
        WinVemoraApp::ModalScope modal(*app);
        CTovDlg dialog(IDD_TEST_DIALOG);
        result = dialog.DoModal(Handle(), GetModuleHandleA(nullptr));
        // The manager must last until the scope ends, because the code that opened a dialog may
        // still be inside one of its calls.
        EXPECT_NE(nullptr, window->GetMainUIManager());
    }
    // The dialog was ended by the waiting close, with the same result as a Cancel.
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(app->IsQuitPending());
    // The close has only been noted so far; the next pump carries it out.
    ASSERT_NE(nullptr, app->GetMainWindow());

    EXPECT_TRUE(PumpApp(*app));
    EXPECT_EQ(nullptr, app->GetMainWindow());
    AppSettings saved;
    saved.Load(Path(settingsFile));
    EXPECT_EQ(expected.x, saved.GetLastMainWindowX());
}

TEST_F(WinMainWindowTest, TheContextMenuShowsTheManagersItemStates)
{
    // The states are changed in the manager before the menu is loaded, so the menu can only get
    // them from the info object.
    manager->DoCommand(IDM_ALWAYS_ON_TOP);
    manager->DoCommand(IDM_RADIX_OCTAL);
    HMENU menu = LoadMenuA(app->GetLangResourceModule(), MAKEINTRESOURCEA(IDR_MAIN_CONTEXT_MENU));
    ASSERT_NE(nullptr, menu);
    // A menu resource loads as a bar; the popup that is shown is its first submenu.
    HMENU popup = GetSubMenu(menu, 0);
    MainUIManagerContextMenuInfo info(manager, SurfacePoint{0, 0});
    WinSkinWindow::UpdateMenuItemStates(popup, info);

    struct Expected {
        int command;
        bool checked;
        bool radio;
    };
    // The radio mark is expected on the chosen radix alone, so decimal and hex carry neither mark
    // nor check.
    const Expected rows[] = {
        {IDM_ALWAYS_ON_TOP, true, false}, {IDM_LOCK_POSITION, false, false}, {IDM_COVER_BROWSER, false, false},
        {IDM_RADIX_OCTAL, true, true},    {IDM_RADIX_DECIMAL, false, false}, {IDM_RADIX_HEX, false, false},
        {IDM_CLOSE, false, false},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.command);
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STATE | MIIM_FTYPE;
        // FALSE makes the lookup go by command ID rather than by position.
        ASSERT_TRUE(GetMenuItemInfoA(popup, UINT(row.command), FALSE, &item));
        EXPECT_EQ(row.checked, (item.fState & MFS_CHECKED) != 0);
        EXPECT_EQ(row.radio, (item.fType & MFT_RADIOCHECK) != 0);
        EXPECT_FALSE(item.fState & MFS_GRAYED);
    }
    // This menu belongs to no window, so nothing else would free it.
    DestroyMenu(menu);
}

bool HasExStyle(HWND window, DWORD bits)
{
    // True as soon as one of the given bits is set.
    return (GetWindowLongA(window, GWL_EXSTYLE) & bits) != 0;
}

TEST_F(WinMainWindowTest, AlwaysOnTopFromTheMenuTurnsTheRunningWindowTopmostAndBack)
{
    // The owned tooltip kept the window from becoming topmost under Wine; only the setting changed.
    window->SetToolTipText("tip");
    // The same command runs twice: the first time it turns the setting on, the second time off.
    for (bool onTop : {true, false}) {
        SCOPED_TRACE(onTop);
        PostMessageA(Handle(), WM_COMMAND, IDM_ALWAYS_ON_TOP, 0);
        PumpApp(*app);
        EXPECT_EQ(onTop, HasExStyle(Handle(), WS_EX_TOPMOST));
        EXPECT_EQ(onTop, app->GetAppSettings().IsMainWindowAlwaysOnTop());
        // The tooltip has to survive both changes and still be owned by the main window, with its
        // tool registered.
        ASSERT_NE(nullptr, window->GetToolTip());
        EXPECT_EQ(Handle(), GetWindow(window->GetToolTip(), GW_OWNER));
        TTTOOLINFOA tool = {};
        // The size of the structure's first version, which both older and newer common controls
        // accept.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.hwnd = Handle();
        // The window handle and this ID together name the tool that is looked up.
        tool.uId = WinSkinWindow::ToolTipID;
        EXPECT_TRUE(SendMessageA(window->GetToolTip(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
    }
}

TEST_F(WinMainWindowTest, AReloadedCoverLeavesTheWindowLayered)
{
    // The old face's appearance made the window plain after the new one was made: nothing showed.
    PostMessageA(Handle(), WinSkinWindow::ReloadCoverMessage, 0, 0);
    // The reload was posted, so the cover is replaced only in this call.
    PumpApp(*app);
    EXPECT_TRUE(HasExStyle(Handle(), WS_EX_LAYERED));
    RECT face;
    EXPECT_TRUE(window->GetVisibleFace(face));
}

// A work area of its own for one test, the old one given back after it.
class WorkAreaScope {
public:
    // Takes the area by value because the system call wants a pointer it could write through.
    explicit WorkAreaScope(RECT area)
    {
        // The old area is read before it is replaced. The last argument of 0 keeps the change out
        // of the user profile and announces it to no window.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &old, 0);
        SystemParametersInfoA(SPI_SETWORKAREA, 0, &area, 0);
    }
    // Runs when an assertion leaves the test early as well, which matters because the work area is
    // shared by the whole desktop.
    ~WorkAreaScope() { SystemParametersInfoA(SPI_SETWORKAREA, 0, &old, 0); }
    // A copy would put the old area back a second time, perhaps over a newer one.
    WorkAreaScope(const WorkAreaScope&) = delete;
    WorkAreaScope& operator=(const WorkAreaScope&) = delete;

private:
    RECT old = {0, 0, 0, 0};
};

TEST_F(WinMainWindowTest, AWindowClosedWhileMinimizedBelowAPanelSavesWhereItStood)
{
    // Wine gives the placement in screen coordinates: adding the work area's top saved a y 40 too far down.
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Leaves a strip of 40 pixels at the top, so that screen and work area coordinates differ in
    // y.
    WorkAreaScope panel(RECT{screen.left, screen.top + 40, screen.right, screen.bottom});
    SurfacePoint expected = MoveTo(240, 180);
    ShowWindow(Handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(Handle()));
    SurfaceRect bounds;
    // Asked while minimized, the bounds must be those of the restored window: a top of 180 and not
    // 220.
    window->GetWindowBounds(bounds);
    const SurfacePoint& base = manager->GetBasePoint();
    EXPECT_EQ(expected.x, bounds.left + base.x);
    EXPECT_EQ(expected.y, bounds.top + base.y);
    PostMessageA(Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpApp(*app));
    AppSettings saved;
    saved.Load(Path(settingsFile));
    EXPECT_EQ(expected.x, saved.GetLastMainWindowX());
    EXPECT_EQ(expected.y, saved.GetLastMainWindowY());
}

TEST_F(WinMainWindowTest, AFaceSavedOnAMonitorThatIsGoneComesBackIntoTheWorkArea)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Far beyond the right and bottom edges, where no part of the face is inside the work area.
    SetWindowPos(Handle(), nullptr, work.right + 5000, work.bottom + 3000, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window->KeepFaceOnScreen();
    RECT face;
    ASSERT_TRUE(window->GetVisibleFace(face));
    // The whole face has to fit, so all four edges are compared, and with the visible face rather
    // than the window rectangle.
    EXPECT_GE(face.left, work.left);
    EXPECT_GE(face.top, work.top);
    EXPECT_LE(face.right, work.right);
    EXPECT_LE(face.bottom, work.bottom);
}

TEST_F(WinMainWindowTest, ALanguagePackNamedRelativeToTheCurrentFolderLoadsByItsFullPath)
{
    // A pack named on the command line was looked for on the system's search path.
    char build[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryA(sizeof build, build));
    app->LoadLangFile(Path("..\\..\\NLS\\enAM.vmlw"));
    std::string code;
    app->GetLanguageCode(code);
    EXPECT_EQ("enAM", code);
    char loaded[MAX_PATH] = "";
    GetModuleFileNameA(app->GetLangResourceModule(), loaded, sizeof loaded);
    // Each GetParentPath stands for one ".." of the relative name: from C:\src\build\tests the
    // pack is expected at C:\src\NLS\enAM.vmlw.
    std::string expected = CombinePath(GetParentPath(GetParentPath(build)), "NLS\\enAM.vmlw");
    // Compared without regard to case, as Windows does with file names.
    EXPECT_EQ(0, lstrcmpiA(expected.c_str(), loaded)) << loaded;
}

// A screen reader's object for the face, asked in the program's own process.
class AccessibleObject {
public:
    explicit AccessibleObject(HWND window)
    {
        // A positive answer is a reference that ObjectFromLresult turns into an interface pointer.
        // Zero means the window offers no object and a negative value is an error; in both cases
        // object stays null.
        LRESULT answer = SendMessageW(window, WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT));
        if (answer > 0)
            ObjectFromLresult(answer, IID_IAccessible, 0, reinterpret_cast<void**>(&object));
    }
    // Gives back the one reference that the constructor obtained; copying is deleted so that it is
    // not released twice.
    ~AccessibleObject()
    {
        if (object)
            object->Release();
    }
    IAccessible* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    HRESULT ChildCount(LONG& count) const { return object->get_accChildCount(&count); }
    // The child's name in UTF-8, or the failure.
    std::string Name(long id, HRESULT* status = nullptr) const
    {
        // The status is optional. A failed call and a missing name both give an empty string, so a
        // test that has to tell them apart asks for the status.
        VARIANT child = Child(id);
        BSTR text = nullptr;
        HRESULT result = object->get_accName(child, &text);
        if (status)
            *status = result;
        std::string name;
        if (SUCCEEDED(result) && text) {
            char buffer[512] = "";
            // A length of -1 converts up to and including the terminating zero, so the buffer can
            // be read as a C string.
            WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
            name = buffer;
        }
        // SysFreeString accepts null, so this needs no check after a failure.
        SysFreeString(text);
        return name;
    }
    // Children are named by an integer in a VARIANT; 0 would mean the object itself.
    static VARIANT Child(long id)
    {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        return child;
    }

    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

private:
    IAccessible* object = nullptr;
};

// The thread is a COM apartment while it lives, as the program's is.
class Apartment {
public:
    // S_FALSE, for a thread already initialised, counts as success and needs its CoUninitialize
    // too. A failed call must not be balanced by one.
    Apartment() : ok(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~Apartment()
    {
        if (ok)
            CoUninitialize();
    }

private:
    bool ok;
};

TEST_F(WinMainWindowTest, AReaderPressesAndHitTestsTheFaceAndIsToldWhenItIsGone)
{
    // Declared before the accessible objects, so they are released while COM is still running.
    Apartment apartment;
    AccessibleObject face(Handle());
    ASSERT_TRUE(face);
    LONG count = 0;
    ASSERT_EQ(S_OK, face.ChildCount(count));
    EXPECT_EQ(32, count);
    // A child by the button under its centre on the screen, as a reader finds it.
    auto childAt = [&](int buttonNumber) {
        // The button's point is relative to the window, but accHitTest expects screen coordinates.
        POINT at = PointOfButton(buttonNumber);
        ClientToScreen(Handle(), &at);
        VARIANT hit;
        VariantInit(&hit);
        EXPECT_EQ(S_OK, face->accHitTest(at.x, at.y, &hit)) << buttonNumber;
        // An answer that is not an integer child gives 0, so it cannot pass for a button.
        return hit.vt == VT_I4 ? long(hit.lVal) : 0L;
    };
    // The reader's default action presses 1, plus, 2 and equals, which leaves 3 without a mouse
    // message.
    for (int number : {1, 20, 2, 19})
        EXPECT_EQ(S_OK, face->accDoDefaultAction(AccessibleObject::Child(childAt(number)))) << number;
    EXPECT_EQ("3.", Shown());
    // The name is the cover's tooltip, whole whatever the code page.
    std::string tip;
    ASSERT_TRUE(manager->FindToolTip(manager->GetButtonMapIndex(5), tip));
    // The name comes back as UTF-8, so it can be compared byte by byte with the text the manager
    // gives.
    EXPECT_EQ(tip, face.Name(childAt(5)));
    // Only the client object is the window's own.
    EXPECT_EQ(0, SendMessageW(Handle(), WM_GETOBJECT, 0, LPARAM(OBJID_WINDOW)));

    // The cover loaded again: the held object is gone, a fresh one answers.
    PostMessageA(Handle(), WinSkinWindow::ReloadCoverMessage, 0, 0);
    // The reload disconnects the object that is still held. The reader's reference keeps it in
    // memory, so its calls can answer with an error.
    PumpApp(*app);
    // Starts as success, so the check below proves that the call reported the failure.
    HRESULT status = S_OK;
    EXPECT_EQ("", face.Name(1, &status));
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, status);
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, face.ChildCount(count));
    AccessibleObject fresh(Handle());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(S_OK, fresh.ChildCount(count));

    // And once the window went, what a reader still holds answers gone too.
    PostMessageA(Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpApp(*app));
    // Even the object fetched after the reload is cut off once the window has closed.
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, fresh.ChildCount(count));
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, fresh->accDoDefaultAction(AccessibleObject::Child(1)));
}

// Fails its start-up: the settings file is a folder.
class FailingStartApp : public TestApp {
public:
    using TestApp::TestApp;
    // Takes the place of the normal start, so that Main goes through its own path with a settings
    // name that cannot work.
    bool InitInstance() override
    {
        std::string settings = CombinePath(GetUserFolder().GetString(), "Setting.xml");
        // With a folder under that name, the settings cannot be read as a file.
        CreateFolderWithParents(settings);
        std::vector<const char*> arguments{"Vemora", "-f", settings.c_str()};
        return StartUpWindows(int(arguments.size()), arguments.data());
    }
};

TEST(WinVemoraAppTest, AStartUpThatEndsGivesANonZeroExitCode)
{
    // A start-up that ended looked like a clean exit to whoever started the program.
    std::string folder = CoverTest::MakeScratchFolder("failing-start");
    FailingStartApp app(folder);
    // Main is called directly, without the fixture, because the exit code is what it returns.
    EXPECT_EQ(WinVemoraApp::StartUpFailedExitCode, app.Main(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW));
    // Exactly one message is expected, so the failure is reported once and nothing else is shown.
    EXPECT_EQ(std::vector<int>{IDS_SETTINGS_LOAD_FAILED}, app.messages);
    EXPECT_EQ(nullptr, app.GetMainWindow());
}

// A package of the graphite cover named "neon", written into the test's folder.
std::string WriteNeonPackage(const std::string& folder)
{
    std::string cover = CombinePath(folder, "neon");
    CoverTest::MakeFolder(cover);
    Path graphite = ContentFiles::CoverFolder("graphite");
    // The files are copied byte for byte; only the folder they end up in gives the cover its new
    // name.
    for (const char* name : {"CoverDef.xml", "map.bmp", "active.bmp", "inactive.bmp", "pressed.bmp", "grayed.bmp",
                             "grayed-inactive.bmp", "checked.bmp", "checked-inactive.bmp", "checked-pressed.bmp",
                             "hot.bmp", "hot-inactive.bmp", "checked-hot.bmp", "checked-hot-inactive.bmp",
                             "font.bmp"})
        ScratchFiles::WriteBytes(CombinePath(cover, name), ScratchFiles::ReadBytes(graphite.Append(name).GetString()));
    std::vector<unsigned char> bytes;
    // Packs the whole folder into memory; the result is then written beside that folder.
    CoverPackageWriter::Pack(cover, bytes);
    std::string package = CombinePath(folder, "neon.vmcover");
    ScratchFiles::WriteBytes(package, std::string(bytes.begin(), bytes.end()));
    return package;
}

TEST_F(WinMainWindowTest, ACoverHandedOverIsInstalledOnceTheSenderHasItsAnswer)
{
    std::string package = WriteNeonPackage(folder);
    // The unpacked source also lies in the scratch folder, under "neon", so only the path below
    // UserCovers proves an installation.
    std::string installed = CombinePath(CombinePath(CombinePath(folder, "UserCovers"), "neon"), "CoverDef.xml");

    struct Refused {
        const char* what;
        ULONG_PTR tag;
        std::string data;
    };
    // The case with a zero inside gives its length of 4, because a string built from the literal
    // alone would end at the first zero.
    const Refused refused[] = {
        {"another program's data", 1, package + '\0'},
        {"a path without its terminator", WinCoverHandOver::kTag, package},
        {"a path with a zero inside", WinCoverHandOver::kTag, std::string("a\0b\0", 4)},
        {"nothing", WinCoverHandOver::kTag, std::string()},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        // The length is the string's own size, which leaves out the zero std::string keeps behind
        // its data, so the second case really lacks a terminator.
        COPYDATASTRUCT data = {r.tag, DWORD(r.data.size()), const_cast<char*>(r.data.data())};
        EXPECT_EQ(FALSE, SendMessageA(Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
    }

    // The added zero is part of the string's size, so the terminator travels with the path.
    std::string text = package + '\0';
    COPYDATASTRUCT data = {WinCoverHandOver::kTag, DWORD(text.size()), &text[0]};
    EXPECT_EQ(TRUE, SendMessageA(Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
    // The sender is blocked until SendMessage returns, so the window only accepts the path here
    // and installs from the queue when the pump runs.
    EXPECT_FALSE(FileExists(installed)) << "installed while the sender still waited";
    PumpApp(*app);
    EXPECT_TRUE(FileExists(installed));
    EXPECT_TRUE(app->IsCoverBrowserVisible());
    EXPECT_TRUE(app->messages.empty());
}

TEST_F(WinMainWindowTest, APackageDroppedOnTheFaceIsInstalled)
{
    std::string package = WriteNeonPackage(folder);
    // The list of dropped names has a zero after each name and one more at its end.
    std::string files = package + '\0' + '\0';
    // Zeroed memory leaves fWide at 0, which marks the names as single-byte text.
    HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + files.size());
    ASSERT_NE(nullptr, drop);
    auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
    // The offset of the names, counted from the start of the header.
    header->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), files.data(), files.size());
    GlobalUnlock(drop);
    // The window releases the drop, as it would one from Explorer.
    SendMessageA(Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // No pump is needed here: unlike a handed-over cover, a dropped one is installed before the
    // message returns.
    EXPECT_TRUE(FileExists(CombinePath(CombinePath(CombinePath(folder, "UserCovers"), "neon"), "CoverDef.xml")));
    EXPECT_TRUE(app->IsCoverBrowserVisible());
}

}  // namespace

#ifndef WM_DPICHANGED
// Headers set for an older Windows may leave this message out.
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// A language pack made before the Zoom submenu: it has none of its texts.
class PackWithoutZoomTexts : public UIMessageProvider {
public:
    // An empty text is how the pack shows that it lacks the message, and the menu then has to use
    // its English one.
    void LoadMessageText(int, std::string& text) override { text.clear(); }
    void FormatMessageText(std::string& text, int, MessageArgs) override { text.clear(); }
};

std::string ItemText(HMENU menu, UINT position)
{
    char text[64] = {};
    // Read by position, because an item that opens a submenu is found by its place and not by a
    // command.
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

}  // namespace

TEST_F(WinMainWindowTest, TheZoomSubmenuFollowsTheLockItemWithEnglishTextsForAnOldPack)
{
    HMENU menu = LoadMenuA(app->GetLangResourceModule(), MAKEINTRESOURCEA(IDR_MAIN_CONTEXT_MENU));
    ASSERT_NE(nullptr, menu);
    HMENU popup = GetSubMenu(menu, 0);
    // Counted before the insertion, to show that the main menu gains exactly one item.
    int before = GetMenuItemCount(popup);
    PackWithoutZoomTexts oldPack;
    ASSERT_TRUE(WinZoomMenu::Insert(popup, oldPack));
    ASSERT_EQ(before + 1, GetMenuItemCount(popup));
    int position = -1;
    // The search finds the lock item, and the submenu must stand directly after it: with the lock
    // item at 1, position is 2.
    for (int i = 0; i < before; ++i)
        if (GetMenuItemID(popup, i) == IDM_LOCK_POSITION)
            position = i + 1;
    ASSERT_NE(-1, position);
    EXPECT_EQ("&Zoom", ItemText(popup, UINT(position)));
    HMENU zoom = GetSubMenu(popup, position);
    ASSERT_NE(nullptr, zoom);
    const char* texts[] = {"&Auto", "100%", "125%", "150%", "175%", "200%", "250%", "300%"};
    ASSERT_EQ(8, GetMenuItemCount(zoom));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(texts[i], ItemText(zoom, UINT(i)));
        // The commands have to be consecutive from IDM_ZOOM_AUTO in the order of the texts, so
        // index 3 is 150%.
        EXPECT_EQ(UINT(IDM_ZOOM_AUTO + i), GetMenuItemID(zoom, i));
    }

    manager->DoCommand(IDM_ZOOM_150);
    MainUIManagerContextMenuInfo info(manager, SurfacePoint{0, 0});
    // Only the outer popup is passed, so the update has to reach the items of the submenu by
    // itself.
    WinSkinWindow::UpdateMenuItemStates(popup, info);
    for (int i = 0; i < 8; ++i) {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STATE | MIIM_FTYPE;
        ASSERT_TRUE(GetMenuItemInfoA(zoom, UINT(i), TRUE, &item));
        EXPECT_EQ(i == 3, (item.fState & MFS_CHECKED) != 0) << texts[i];
    }
    // Destroys the inserted submenu along with the menu that holds it.
    DestroyMenu(menu);
}

// Wine sends no WM_DPICHANGED, so the test sends it as Windows would.
TEST_F(WinMainWindowTest, AChangeOfDpiGivesAnAutomaticZoomTheNewSizeAtTheSuggestedPlace)
{
    RECT before;
    GetWindowRect(Handle(), &before);
    int width = manager->GetSkin()->GetWidth(), height = manager->GetSkin()->GetHeight();
    // The expected sizes below are doubled from the skin's, which is right only if the window
    // starts at 100%.
    ASSERT_EQ(width, before.right - before.left) << "the prefix's DPI is 96";
    // A digit is entered first, to show later that the change of size keeps the display.
    Click(4);
    RECT suggested = {340, 120, 340 + 2 * width, 120 + 2 * height};
    // 192 DPI is twice the standard 96, so an automatic zoom becomes 200.
    SendMessageA(Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), LPARAM(&suggested));
    RECT after;
    GetWindowRect(Handle(), &after);
    EXPECT_EQ(200, manager->GetZoom());
    EXPECT_EQ(2 * width, after.right - after.left);
    EXPECT_EQ(2 * height, after.bottom - after.top);
    EXPECT_EQ(340, after.left);
    EXPECT_EQ(120, after.top);
    EXPECT_EQ("4.", Shown());

    // A click at the doubled centre of a button hits that button.
    POINT at = PointOfButton(2);
    // PointOfButton gives a point on the unscaled map, so both coordinates are doubled to hit the
    // enlarged face.
    SendMessageA(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 * at.x, 2 * at.y));
    SendMessageA(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2 * at.x, 2 * at.y));
    EXPECT_EQ("42.", Shown());

    // A fixed zoom stays as chosen.
    manager->DoCommand(IDM_ZOOM_125);
    // An automatic zoom would go back to 100 at 96 DPI; the chosen 125 has to stay.
    SendMessageA(Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), LPARAM(&suggested));
    EXPECT_EQ(125, manager->GetZoom());
}
