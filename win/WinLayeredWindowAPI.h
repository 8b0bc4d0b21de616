#pragma once
// UpdateLayeredWindow, looked up at run time because systems before Windows 2000
// lack it; without it the program shows plain shaped windows. The application
// loads it once for the whole run.
#include <windows.h>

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

    WinLayeredWindowAPI(const WinLayeredWindowAPI&) = delete;
    WinLayeredWindowAPI& operator=(const WinLayeredWindowAPI&) = delete;

private:
    HMODULE module;
    UpdateLayeredWindowFunction function;
};
