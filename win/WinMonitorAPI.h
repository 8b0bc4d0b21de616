#pragma once
// The multi-monitor functions of user32, looked up at run time: systems without
// them get the answers of one primary monitor (MonitorFallback) for the whole run.
// Only when all seven functions exist are they used. The system's set is made once
// per process; tests make their own through a lookup.
#include <windows.h>

class WinMonitorAPI {
public:
    // The address of a user32 function by name, or null.
    typedef FARPROC (*Lookup)(const char* name, void* context);

    // The pseudo handle of the fallback's primary monitor.
    static HMONITOR PrimaryMonitor();

    // The system's functions, looked up in USER32 on first use.
    static const WinMonitorAPI& System();

    WinMonitorAPI(Lookup lookup, void* context);
    virtual ~WinMonitorAPI() {}

    bool HasMultipleMonitorFunctions() const { return available; }

    int GetSystemMetrics(int index) const;
    HMONITOR MonitorFromWindow(HWND window, DWORD flags) const;
    HMONITOR MonitorFromRect(const RECT& rect, DWORD flags) const;
    BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data) const;
    BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) const;

private:
    typedef int(WINAPI* GetSystemMetricsFunction)(int);
    typedef HMONITOR(WINAPI* MonitorFromWindowFunction)(HWND, DWORD);
    typedef HMONITOR(WINAPI* MonitorFromRectFunction)(LPCRECT, DWORD);
    typedef BOOL(WINAPI* EnumDisplayMonitorsFunction)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
    typedef BOOL(WINAPI* GetMonitorInfoFunction)(HMONITOR, LPMONITORINFO);

    bool available;
    GetSystemMetricsFunction getSystemMetrics;
    MonitorFromWindowFunction monitorFromWindow;
    MonitorFromRectFunction monitorFromRect;
    EnumDisplayMonitorsFunction enumDisplayMonitors;
    GetMonitorInfoFunction getMonitorInfo;
};
