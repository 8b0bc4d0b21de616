#pragma once
// Helpers of the Windows shell tests: one framework window class, an application
// that records what reaches its report hook, exceptions that count their ends, and
// a message pump that stops when the queue is empty.
#include <windows.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "core/Exception.h"
#include "win/CTovApp.h"
#include "win/CTovWnd.h"

namespace WinTest {

const char* const WindowClass = "VemoraTestWindow";

// Registers the framework class once per process.
inline void RegisterTestClass()
{
    static ATOM atom = RegisterWindowClass(0, 0, 0, GetModuleHandleA(nullptr), nullptr, LoadCursor(nullptr, IDC_ARROW),
                                           nullptr, nullptr, WindowClass, nullptr);
    (void)atom;
}

// A message-only window: needs no display.
inline bool CreateMessageWindow(CTovWnd& window)
{
    RegisterTestClass();
    return window.CreateEx(0, WindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
}

// A hidden pop-up at (x, y): needs the display the test wrapper starts.
inline bool CreatePopup(CTovWnd& window, int x = 100, int y = 80)
{
    RegisterTestClass();
    return window.CreateEx(0, WindowClass, "", WS_POPUP, x, y, 10, 10, nullptr, nullptr);
}

// Dispatches what is queued for this thread, then returns.
inline void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Counts how many of its kind are alive, so a test sees that the framework ended it.
class CountedException : public Exception {
public:
    CountedException() { ++Alive(); }
    ~CountedException() override { --Alive(); }
    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }
};

// Records the class of every exception reported to it. Install makes it the
// running application without a message loop.
class RecordingApp : public CTovApp {
public:
    void ReportException(Exception* e) override { reports.push_back(typeid(*e).name()); }
    void Install()
    {
        installing = true;
        Main(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
        installing = false;
    }
    bool InitInstance() override { return !installing; }
    bool installing = false;
    std::vector<std::string> reports;
};

}  // namespace WinTest
