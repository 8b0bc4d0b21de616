/*
 * Keeps a snapshot of the system's monitors and answers placement questions from it. Refresh
 * rebuilds the list through the Collect callback. The window and rectangle lookups ask the system
 * for a monitor handle and then search the snapshot for it, so they give null until Refresh has
 * run. The two Keep methods convert Windows rectangles to SurfaceRect and leave the geometry to
 * WindowPlacement.
 */
#include "win/WinMonitorInfo.h"

#include "core/Exception.h"
#include "ui/WindowPlacement.h"
#include "win/WinMonitorAPI.h"

namespace {

// Right and bottom are copied unchanged, so they stay one past the last pixel as in RECT.
SurfaceRect Surface(const RECT& r)
{
    return SurfaceRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

WinMonitorInfo::WinMonitorInfo(const WinMonitorAPI& api) : api(api), collectFailed(false) {}

WinMonitorInfo::~WinMonitorInfo() = default;

void WinMonitorInfo::Refresh()
{
    records.clear();
    collectFailed = false;
    api.EnumDisplayMonitors(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(this));
    // Collect can only leave a flag behind, so the exception is raised here, after the enumeration
    // has returned, and the partial list is dropped first.
    if (collectFailed) {
        records.clear();
        throw MemoryException::GetInstance();
    }
}

BOOL CALLBACK WinMonitorInfo::Collect(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    WinMonitorInfo* self = reinterpret_cast<WinMonitorInfo*>(data);
    Record record = {monitor, {}};
    // GetMonitorInfo rejects a structure whose size is not filled in.
    record.information.cbSize = sizeof record.information;
    if (!self->api.GetMonitorInfoA(monitor, &record.information))
        return TRUE;
    // Nothing may unwind through the system's enumeration.
    try {
        self->records.push_back(record);
    } catch (...) {
        self->collectFailed = true;
        return FALSE;
    }
    return TRUE;
}

const MONITORINFO* WinMonitorInfo::GetMonitor(int index) const
{
    if (index < 0 || index >= GetMonitorCount())
        return nullptr;
    return &records[size_t(index)].information;
}

const MONITORINFO* WinMonitorInfo::FindMonitor(HMONITOR monitor) const
{
    for (const Record& record : records)
        if (record.monitor == monitor)
            return &record.information;
    return nullptr;
}

const MONITORINFO* WinMonitorInfo::GetMonitorFromWindow(HWND window) const
{
    return FindMonitor(api.MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

const MONITORINFO* WinMonitorInfo::GetNearestMonitor(const RECT& rect) const
{
    return FindMonitor(api.MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST));
}

POINT WinMonitorInfo::KeepReachable(const RECT& windowRect, POINT requested) const
{
    int width = windowRect.right - windowRect.left;
    int height = windowRect.bottom - windowRect.top;
    std::vector<SurfaceRect> workAreas;
    for (const Record& record : records)
        workAreas.push_back(Surface(record.information.rcWork));
    SurfacePoint to{int(requested.x), int(requested.y)};
    // The sums are made in 64 bits, as a position near the int limit plus the width would
    // overflow.
    RECT moved = {to.x, to.y, WindowPosition::Clamp(int64_t(to.x) + width),
                  WindowPosition::Clamp(int64_t(to.y) + height)};
    const MONITORINFO* nearest = GetNearestMonitor(moved);
    SurfaceRect nearestArea = nearest ? Surface(nearest->rcWork) : SurfaceRect{0, 0, 0, 0};
    SurfacePoint at = WindowPlacement::KeepReachable(to, width, height, workAreas, nearest ? &nearestArea : nullptr);
    return POINT{at.x, at.y};
}

bool WinMonitorInfo::KeepOnMonitor(HWND window, POINT& position) const
{
    const MONITORINFO* monitor = GetMonitorFromWindow(window);
    RECT bounds;
    // On failure position is left as the caller passed it.
    if (!monitor || !GetWindowRect(window, &bounds))
        return false;
    SurfacePoint at = WindowPlacement::KeepInside(Surface(bounds), Surface(monitor->rcWork));
    position = POINT{at.x, at.y};
    return true;
}
