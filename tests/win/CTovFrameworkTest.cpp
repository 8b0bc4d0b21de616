/*
 * Checks the window layer from the bottom up: the map from handles to objects, the life of a
 * CTovWnd bound to a window, and the application object that runs the message loop. ProbeWindow is
 * the common instrument; it logs messages before acting on them, so a test can tell which ones
 * reached the object and which went past it. The map test uses a map of its own with invented
 * handles, while the window tests use real windows and the CTovWndMap singleton. The application
 * tests run CTovApp::Main from InitInstance to its exit code.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "WinTestSupport.h"
#include "win/CTovWndMap.h"

namespace {

using namespace WinTest;

const UINT ThrowProgramException = WM_APP + 1;
const UINT ThrowForeign = WM_APP + 2;
const UINT ThrowOutOfMemory = WM_APP + 3;
const UINT Marker = WM_APP + 4;

// Records the messages it receives; some of them throw.
class ProbeWindow : public CTovWnd {
public:
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the throws below, so a message whose handler throws still counts as seen.
        seen.push_back(message);
        if (message == ThrowProgramException)
            throw new CountedException();
        if (message == ThrowForeign)
            throw 42;
        if (message == ThrowOutOfMemory)
            throw std::bad_alloc();
        if (message == Marker)
            return 77;
        // Other messages must go on to the base class, which handles creation and destruction and,
        // for a subclassed window, calls the window's own procedure.
        return CTovWnd::WindowProc(window, message, wParam, lParam);
    }
    bool Saw(UINT message) const
    {
        for (UINT m : seen)
            if (m == message)
                return true;
        return false;
    }
    std::vector<UINT> seen;
};

HWND FakeHandle(uintptr_t value)
{
    return reinterpret_cast<HWND>(value);
}

TEST(CTovWndMapTest, HandlesStayFoundWhileTheirNeighboursGo)
{
    CTovWndMap map;
    std::vector<std::unique_ptr<CTovWnd>> objects;
    // Handles 0x200 apart share their low bits, handles 2 apart are neighbours.
    std::vector<HWND> handles;
    // Gives 0x10002, 0x10202, 0x10402, 0x10602 and 0x10802, whose low nine bits are all 0x002. The
    // 600 neighbours that follow start at index 5, which the later loops rely on.
    for (uintptr_t i = 0; i < 5; ++i)
        handles.push_back(FakeHandle(0x10002 + i * 0x200));
    for (uintptr_t i = 0; i < 600; ++i)
        handles.push_back(FakeHandle(0x40000 + i * 2));
    for (HWND handle : handles) {
        objects.emplace_back(new CTovWnd);
        ASSERT_TRUE(map.Add(handle, objects.back().get()));
    }

    // The middle, the newest and the oldest of those sharing their low bits.
    for (size_t gone : {size_t(2), size_t(4), size_t(0)}) {
        SCOPED_TRACE(gone);
        // Remove hands back the object that was bound, and null once the handle is no longer
        // known, so removing twice does no harm.
        EXPECT_EQ(objects[gone].get(), map.Remove(handles[gone]));
        EXPECT_EQ(nullptr, map.Find(handles[gone]));
        EXPECT_EQ(nullptr, map.Remove(handles[gone]));
    }
    for (size_t i : {size_t(1), size_t(3)})
        EXPECT_EQ(objects[i].get(), map.Find(handles[i]));
    for (size_t i = 5; i < handles.size(); ++i)
        ASSERT_EQ(objects[i].get(), map.Find(handles[i])) << i;
    EXPECT_EQ(nullptr, map.Find(FakeHandle(0x10002 + 5 * 0x200)));
    EXPECT_EQ(nullptr, map.Find(nullptr));

    // The handle is still bound to objects[1]. A second Add is accepted and hides the older
    // binding instead of being refused.
    ASSERT_TRUE(map.Add(handles[1], objects[3].get()));
    EXPECT_EQ(objects[3].get(), map.Find(handles[1])) << "the newest binding is found";
}

TEST(CTovWndTest, WindowsAreBoundFromCreationToTheirLastMessage)
{
    // Held by pointer so that the objects keep their addresses while the vector grows; the map
    // answers with those addresses.
    std::vector<std::unique_ptr<ProbeWindow>> windows;
    for (int i = 0; i < 40; ++i) {
        windows.emplace_back(new ProbeWindow);
        ASSERT_TRUE(CreateMessageWindow(*windows.back())) << i;
    }
    ProbeWindow& first = *windows[0];
    EXPECT_TRUE(first.Saw(WM_NCCREATE));
    EXPECT_TRUE(first.Saw(WM_CREATE));
    EXPECT_EQ(&first, CTovWndMap::GetInstance().Find(first.GetHWnd()));
    // An object that already has a window refuses to create another one.
    EXPECT_FALSE(first.CreateEx(0, WindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));

    // Destroyed by the system, every other window receives its last message and is unbound.
    std::vector<HWND> handles;
    for (size_t i = 0; i < windows.size(); ++i) {
        handles.push_back(windows[i]->GetHWnd());
        // Called on the bare handle, past the object, so the object can learn of the end only
        // through the messages the system sends.
        if (i % 2 == 0)
            DestroyWindow(handles[i]);
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        bool destroyed = i % 2 == 0;
        EXPECT_EQ(destroyed, windows[i]->Saw(WM_NCDESTROY));
        EXPECT_EQ(destroyed ? nullptr : handles[i], windows[i]->GetHWnd());
        EXPECT_EQ(destroyed ? nullptr : windows[i].get(), CTovWndMap::GetInstance().Find(handles[i]));
        if (!destroyed) {
            EXPECT_EQ(77, SendMessageA(handles[i], Marker, 0, 0));
        }
    }

    // Destroy unbinds first: the object sees none of the destruction.
    ProbeWindow& second = *windows[1];
    HWND handle = second.GetHWnd();
    // Emptied so that anything found afterwards must come from Destroy itself.
    second.seen.clear();
    second.Destroy();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_TRUE(second.seen.empty());
    EXPECT_EQ(nullptr, CTovWndMap::GetInstance().Find(handle));

    // The destructor destroys what is left.
    handle = windows[3]->GetHWnd();
    windows[3].reset();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(nullptr, CTovWndMap::GetInstance().Find(handle));
}

TEST(CTovWndTest, ASubclassedWindowKeepsItsOwnProcedureBehindTheObject)
{
    RegisterTestClass();
    HWND edit = CreateWindowExA(0, "EDIT", "before", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, edit);
    // Read before Attach replaces it, to compare with what Detach returns and puts back.
    WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC));
    ProbeWindow control;
    ASSERT_TRUE(control.Attach(edit));
    EXPECT_TRUE(control.IsAttached());

    ProbeWindow other;
    EXPECT_FALSE(control.Attach(edit)) << "attached twice";
    EXPECT_FALSE(other.Attach(edit)) << "a bound window subclassed again would call itself";
    EXPECT_EQ(&control, CTovWndMap::GetInstance().Find(edit));

    // The edit control still answers through its own procedure.
    SetWindowTextA(edit, "after");
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ("after", text);
    // ProbeWindow has no answer of its own for WM_SETTEXT. The new text together with this entry
    // shows that the message passed through the object and then reached the edit control's
    // procedure.
    EXPECT_TRUE(control.Saw(WM_SETTEXT));

    EXPECT_EQ(own, control.Detach());
    EXPECT_EQ(own, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)));
    EXPECT_EQ(nullptr, CTovWndMap::GetInstance().Find(edit));
    // With nothing attached any more, Detach answers null.
    EXPECT_EQ(nullptr, control.Detach());

    // Once detached, the window is free for another object. Destroy then ends it although that
    // object did not create it.
    ASSERT_TRUE(other.Attach(edit));
    other.Destroy();
    EXPECT_FALSE(IsWindow(edit));
}

TEST(CTovWndTest, AThrowingHandlerIsReportedEndedAndTheLoopGoesOn)
{
    struct LoopApp : RecordingApp {
        bool InitInstance() override
        {
            if (!CreateMessageWindow(window))
                return false;
            HWND handle = window.GetHWnd();
            // These wait in the queue until Main enters its loop after InitInstance. WM_QUIT is
            // delivered only when no posted message is left, so all four are handled before the
            // loop ends with 9.
            for (UINT message : {ThrowProgramException, ThrowForeign, ThrowOutOfMemory, Marker})
                PostMessageA(handle, message, 0, 0);
            PostQuitMessage(9);
            return true;
        }
        ProbeWindow window;
    } app;
    char commandLine[] = "";
    EXPECT_EQ(9, app.Main(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW));
    EXPECT_TRUE(app.window.Saw(Marker)) << "the loop went on after the throws";
    // Three reports for four messages, in posting order, since Marker does not throw.
    ASSERT_EQ(3u, app.reports.size());
    EXPECT_EQ(typeid(CountedException).name(), app.reports[0]);
    EXPECT_EQ(typeid(Exception).name(), app.reports[1]) << "a foreign throw is reported as a plain failure";
    EXPECT_EQ(typeid(MemoryException).name(), app.reports[2]);
    EXPECT_EQ(0, CountedException::Alive());
    // A sent message that throws answers 0.
    EXPECT_EQ(0, SendMessageA(app.window.GetHWnd(), ThrowProgramException, 0, 0));
    EXPECT_EQ(0, CountedException::Alive());
}

TEST(CTovAppTest, OneApplicationRunsAtATime)
{
    struct CountingApp : CTovApp {
        std::function<void()> during;
        int inits = 0;
        int exits = 0;
        bool succeed = true;
        bool InitInstance() override
        {
            ++inits;
            if (during)
                during();
            return succeed;
        }
        // Replaces the message loop, so Main returns at once and 5 stands for a completed run.
        int Run() override { return 5; }
        void ExitInstance() override { ++exits; }
    };
    char commandLine[] = "-f x.xml";
    CountingApp second;
    {
        CountingApp first;
        int nested = -1;
        // Starts the second application from inside the first one's InitInstance, while the first
        // is running.
        first.during = [&] { nested = second.Main(nullptr, nullptr, commandLine, SW_SHOW); };
        EXPECT_EQ(5, first.Main(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWMINIMIZED));
        EXPECT_EQ(0, nested);
        // The 0 above came from the refusal itself: Main returned before it reached InitInstance.
        EXPECT_EQ(0, second.inits);
        // The first application stays current after its Main has returned, until it is destroyed
        // at the end of this block.
        EXPECT_EQ(&first, CTovApp::GetCurrentApp());
        EXPECT_EQ(SW_SHOWMINIMIZED, first.GetShowCommand());
        EXPECT_STREQ("-f x.xml", first.GetCommandLineText());
    }
    EXPECT_EQ(nullptr, CTovApp::GetCurrentApp());
    second.succeed = false;
    // The refused Main was given SW_SHOW but stored nothing, so the default is still in place.
    EXPECT_EQ(SW_SHOWDEFAULT, second.GetShowCommand());
    // A failed InitInstance skips Run, so the answer is 0 and not 5.
    EXPECT_EQ(0, second.Main(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW));
    EXPECT_EQ(1, second.inits);
    EXPECT_EQ(1, second.exits) << "ExitInstance runs after a failed InitInstance too";
}

}  // namespace
