/*
 * Routes window messages to C++ objects through one static procedure and CTovWndMap. A window made
 * by CreateEx is bound when its WM_NCCREATE arrives, while Attach replaces the procedure of an
 * existing window and keeps the old one in previousProc. From then on a message goes from
 * FrameworkWindowProc through the map and the exception guard to the object's WindowProc, and
 * DefaultWindowProc passes the rest to previousProc or DefWindowProcA. Unbound clears hWnd and
 * previousProc together, so a set hWnd with a null previousProc means the window is not
 * subclassed.
 */
#include "win/CTovWnd.h"

#include "win/CTovApp.h"
#include "win/CTovGuard.h"
#include "win/CTovWndMap.h"

namespace {

HINSTANCE RunningInstance()
{
    // Without an application object, or while it has no instance, the executable's own module
    // handle is used.
    CTovApp* app = CTovApp::GetCurrentApp();
    HINSTANCE instance = app ? app->GetInstance() : nullptr;
    return instance ? instance : GetModuleHandleA(nullptr);
}

WNDPROC SetProcedure(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace

CTovWnd::CTovWnd() : hWnd(nullptr), previousProc(nullptr) {}

CTovWnd::~CTovWnd()
{
    // Destroy unbinds before it destroys the window, so no message reaches an object whose derived
    // part is already gone.
    Destroy();
}

bool CTovWnd::HandleReflectedNotify(HWND, UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

LRESULT CTovWnd::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (message == WM_NOTIFY && ReflectNotify(window, wParam, lParam, result))
        return result;
    return DefaultWindowProc(window, message, wParam, lParam);
}

LRESULT CTovWnd::DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (previousProc)
        return CallWindowProcA(previousProc, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

bool CTovWnd::ReflectNotify(HWND parent, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header)
        return false;
    // hwndFrom can be a control without an object; the lookup then gives null and the parent
    // handles the notification itself.
    CTovWnd* sender = CTovWndMap::GetInstance().Find(header->hwndFrom);
    return sender && sender->HandleReflectedNotify(parent, WM_NOTIFY, wParam, lParam, result);
}

bool CTovWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menu)
{
    if (hWnd)
        return false;
    // The last argument hands this object to FrameworkWindowProc, which sets hWnd during
    // WM_NCCREATE.
    return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                           RunningInstance(), this) != nullptr;
}

bool CTovWnd::Attach(HWND window)
{
    // A window already bound to an object is ours: subclassing it again would make
    // the framework procedure call itself as the "previous" one forever.
    if (hWnd || !window || CTovWndMap::GetInstance().Find(window))
        return false;
    // SetWindowLongPtrA returns 0 on failure but also when the old value was 0; clearing the last
    // error first tells the two apart.
    SetLastError(0);
    WNDPROC previous = SetProcedure(window, FrameworkWindowProc);
    if (!previous && GetLastError() != 0)
        return false;
    if (previous == FrameworkWindowProc)
        return false;
    // If the binding cannot be stored, the window gets its own procedure back, so a failed Attach
    // changes nothing.
    if (!CTovWndMap::GetInstance().Add(window, this)) {
        SetProcedure(window, previous);
        return false;
    }
    hWnd = window;
    previousProc = previous;
    return true;
}

WNDPROC CTovWnd::Detach()
{
    if (!hWnd || !previousProc)
        return nullptr;
    WNDPROC previous = previousProc;
    CTovWndMap::GetInstance().Remove(hWnd);
    SetProcedure(hWnd, previous);
    Unbound();
    return previous;
}

void CTovWnd::Destroy()
{
    HWND window = hWnd;
    if (!window)
        return;
    if (previousProc)
        Detach();
    else
        CTovWndMap::GetInstance().Remove(window);
    Unbound();
    if (IsWindow(window))
        DestroyWindow(window);
}

void CTovWnd::Unbound()
{
    hWnd = nullptr;
    previousProc = nullptr;
}

LRESULT CALLBACK CTovWnd::FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CTovWndMap& map = CTovWndMap::GetInstance();
    CTovWnd* object;
    if (message == WM_NCCREATE) {
        object = static_cast<CTovWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (object) {
            // Returning 0 from WM_NCCREATE cancels the creation, so CreateEx reports false.
            if (!map.Add(window, object))
                return 0;
            object->hWnd = window;
        }
    } else if (message == WM_NCDESTROY) {
        object = map.Remove(window);
    } else {
        object = map.Find(window);
    }
    if (!object)
        return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = CTovGuard::Call([&] { return object->WindowProc(window, message, wParam, lParam); });
    // Only now, because DefaultWindowProc still needs previousProc to pass WM_NCDESTROY on to a
    // subclassed window's own procedure.
    if (message == WM_NCDESTROY)
        object->Unbound();
    return result;
}

ATOM RegisterWindowClass(UINT classStyle, int classExtra, int windowExtra, HINSTANCE module, HICON icon,
                         HCURSOR cursor, HBRUSH background, const char* menuName, const char* className,
                         HICON smallIcon)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = CTovWnd::FrameworkWindowProc;
    windowClass.cbClsExtra = classExtra;
    windowClass.cbWndExtra = windowExtra;
    windowClass.hInstance = module;
    windowClass.hIcon = icon;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.lpszMenuName = menuName;
    windowClass.lpszClassName = className;
    windowClass.hIconSm = smallIcon;
    return RegisterClassExA(&windowClass);
}
