#pragma once
// The display monitors and their work areas, in the order the system lists them,
// used to keep the main window and the dialogs reachable on screen. Refreshed at
// start-up and on every display change; a monitor whose information cannot be
// read is left out.
#include <windows.h>

#include <vector>

class WinMonitorAPI;

class WinMonitorInfo {
public:
    // api is borrowed and must outlive this list.
    explicit WinMonitorInfo(const WinMonitorAPI& api);
    virtual ~WinMonitorInfo();

    // Lists the monitors again. Out of memory: MemoryException, with the list empty.
    void Refresh();
    int GetMonitorCount() const { return int(records.size()); }
    // Null outside 0..count-1.
    const MONITORINFO* GetMonitor(int index) const;
    // Null when the handle is not listed.
    const MONITORINFO* FindMonitor(HMONITOR monitor) const;
    const MONITORINFO* GetMonitorFromWindow(HWND window) const;
    const MONITORINFO* GetNearestMonitor(const RECT& rect) const;

    // Where a window of that rectangle asked to move its left-top to requested
    // goes, so that a strip of it stays inside some monitor's work area.
    POINT KeepReachable(const RECT& windowRect, POINT requested) const;
    // Left-top that moves the window inside the work area of its nearest monitor;
    // false when no monitor is known.
    bool KeepOnMonitor(HWND window, POINT& position) const;

private:
    struct Record {
        HMONITOR monitor;
        MONITORINFO information;
    };
    static BOOL CALLBACK Collect(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

    const WinMonitorAPI& api;
    std::vector<Record> records;
    bool collectFailed;
};
