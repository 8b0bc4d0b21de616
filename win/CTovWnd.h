#pragma once
// A window bound to an object: the framework window procedure finds the object of
// each message's window and calls its virtual WindowProc, from the window's
// WM_NCCREATE (or Attach) to its WM_NCDESTROY (or Destroy, Detach, destruction).
// Nothing a handler throws reaches the system (see CTovGuard.h). It decides
// nothing about the messages themselves.
#include <windows.h>

class CTovWnd {
public:
    CTovWnd();
    // Unbinds the object and destroys its window if it still exists.
    virtual ~CTovWnd();

    // Called on a control whose parent received WM_NOTIFY from it; true when it
    // handled the notification and set result.
    virtual bool HandleReflectedNotify(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Reflects WM_NOTIFY to the sending control's object; everything else goes to the
    // subclassed window's own procedure, or to DefWindowProcA.
    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Creates a window of a class registered with RegisterWindowClass, bound to this
    // object before CreateWindowExA returns. False when no window was created or
    // this object already has one.
    bool CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu);
    // Subclasses a window created elsewhere (a dialog control). False, changing
    // nothing, when this object already has a window or the window cannot be bound.
    bool Attach(HWND window);
    // Gives the window its own procedure back and unbinds; returns that procedure,
    // or null when the object was not attached.
    WNDPROC Detach();
    // Unbinds first, so the object sees none of the destruction messages, then
    // destroys the window; a subclassed window gets its own procedure back first,
    // so its class still cleans up after itself.
    void Destroy();

    HWND GetHWnd() const { return hWnd; }
    bool IsAttached() const { return previousProc != nullptr; }

    static LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CTovWnd(const CTovWnd&) = delete;
    CTovWnd& operator=(const CTovWnd&) = delete;

protected:
    // The subclassed window's own procedure, or DefWindowProcA.
    LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Offers a WM_NOTIFY to the object bound to its sender.
    static bool ReflectNotify(HWND parent, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    friend class CTovDlg;
    // After the last message of the window.
    void Unbound();

    HWND hWnd;
    WNDPROC previousProc;
};

// RegisterClassExA with the framework window procedure.
ATOM RegisterWindowClass(UINT classStyle, int classExtra, int windowExtra, HINSTANCE module, HICON icon,
                         HCURSOR cursor, HBRUSH background, const char* menuName, const char* className,
                         HICON smallIcon);
