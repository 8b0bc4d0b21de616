#pragma once
// UpdateLayeredWindow, looked up at run time because systems before Windows 2000
// lack it; without it the program shows plain shaped windows. The application
// loads it once for the whole run. UpdateLayeredWindowIndirect (Vista on) lets
// an update send only the part that changed; without it every update sends all.
#include <windows.h>

class LayeredUpdate;

class WinLayeredWindowAPI {
public:
    typedef BOOL(WINAPI* UpdateLayeredWindowFunction)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                      BLENDFUNCTION*, DWORD);

    WinLayeredWindowAPI();
    // Unloads.
    virtual ~WinLayeredWindowAPI();

    // Frees what it holds, then looks the function up in user32; a failure leaves it unavailable.
    void Load();
    void Unload();
    bool IsAvailable() const { return function != nullptr; }
    // The system function's answer; false without calling anything when it is unavailable.
    virtual BOOL UpdateLayeredWindow(HWND window, HDC destination, POINT* destinationPoint, SIZE* size,
                                     HDC source, POINT* sourcePoint, COLORREF key, BLENDFUNCTION* blend,
                                     DWORD flags);
    bool IsPartAvailable() const { return partFunction != nullptr; }
    // UpdateLayeredWindowIndirect with the dirty rectangle part (window pixels,
    // right and bottom excluded) and per-pixel alpha at opacity; false without
    // calling anything when it is unavailable.
    virtual BOOL UpdateLayeredWindowPart(HWND window, POINT* destinationPoint, SIZE* size, HDC source,
                                         BLENDFUNCTION* blend, const RECT& part);

    // Brings source (the window's premultiplied surface, size × its left-top at
    // destinationPoint) to the screen as update plans it: nothing, the drawn
    // part, or everything; a part the system refuses is sent whole. Returns
    // whether the screen shows the surface; update learns it either way.
    bool Show(HWND window, POINT destinationPoint, SIZE size, HDC source, BYTE opacity, LayeredUpdate& update);

    WinLayeredWindowAPI(const WinLayeredWindowAPI&) = delete;
    WinLayeredWindowAPI& operator=(const WinLayeredWindowAPI&) = delete;

private:
    HMODULE module;
    UpdateLayeredWindowFunction function;
    // UpdateLayeredWindowIndirect, taking the system's UPDATELAYEREDWINDOWINFO.
    typedef BOOL(WINAPI* UpdatePartFunction)(HWND, const void*);
    UpdatePartFunction partFunction;
};
