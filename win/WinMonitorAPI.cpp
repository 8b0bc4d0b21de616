/*
 * Answers monitor questions through user32's multi-monitor functions, or as if the primary screen
 * were the only monitor. The constructor settles which for the object's life: one missing function
 * leaves available false, and each method then takes its fallback branch. Those branches share one
 * pseudo handle and the current screen size, and leave the geometry rules to MonitorFallback.
 */
#include "win/WinMonitorAPI.h"

#include <cstring>

#include "ui/MonitorFallback.h"

// Callers' flags reach MonitorFallback unconverted, so the values must agree.
static_assert(MonitorFallback::DefaultToNull == MONITOR_DEFAULTTONULL &&
                  MonitorFallback::DefaultToPrimary == MONITOR_DEFAULTTOPRIMARY &&
                  MonitorFallback::DefaultToNearest == MONITOR_DEFAULTTONEAREST,
              "the fallback's flags are the system's");
// The caller's cbSize is handed to Describe as it is, which makes these sizes part of the
// contract.
static_assert(MonitorFallback::InfoSize == sizeof(MONITORINFO) &&
                  MonitorFallback::ExtendedInfoSize == sizeof(MONITORINFOEXA),
              "the fallback's block sizes are the system's");

namespace {

// In the order they are looked up; all of them or none are used.
const char* const functionNames[] = {"GetSystemMetrics", "MonitorFromWindow", "MonitorFromRect", "MonitorFromPoint",
                                     "EnumDisplayMonitors", "GetMonitorInfoA", "EnumDisplayDevicesA"};

// One fallback answer: value when fixed is true, otherwise the system's figure for screenMetric.
struct Metric {
    int index;
    bool fixed;
    int value;
    int screenMetric;
};

// What the single screen says of the virtual screen and the monitors.
const Metric fallbackMetrics[] = {
    {SM_XVIRTUALSCREEN, true, 0, 0},   {SM_YVIRTUALSCREEN, true, 0, 0},
    {SM_CXVIRTUALSCREEN, false, 0, SM_CXSCREEN}, {SM_CYVIRTUALSCREEN, false, 0, SM_CYSCREEN},
    {SM_CMONITORS, true, 1, 0},        {SM_SAMEDISPLAYFORMAT, true, 1, 0},
};

FARPROC FromUser32(const char* name, void*)
{
    // Takes no reference on the module, so nothing has to be freed.
    HMODULE user32 = GetModuleHandleA("USER32");
    return user32 ? GetProcAddress(user32, name) : nullptr;
}

// Nothing checks the type: the caller must name the signature that belongs to the address.
template <class Function>
Function As(FARPROC address)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

SurfaceRect Surface(const RECT& r)
{
    return SurfaceRect{r.left, r.top, r.right, r.bottom};
}

RECT Win(const SurfaceRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

int ScreenWidth()
{
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int ScreenHeight()
{
    return ::GetSystemMetrics(SM_CYSCREEN);
}

HMONITOR PrimaryWhen(bool claimed)
{
    return claimed ? WinMonitorAPI::PrimaryMonitor() : nullptr;
}

}  // namespace

HMONITOR WinMonitorAPI::PrimaryMonitor()
{
    // Only a marker to compare with; it names no system object and must not be passed to the
    // system's own functions.
    return reinterpret_cast<HMONITOR>(static_cast<intptr_t>(0x12340042));
}

const WinMonitorAPI& WinMonitorAPI::System()
{
    // Built on the first call, then shared by all callers.
    static WinMonitorAPI system(FromUser32, nullptr);
    return system;
}

WinMonitorAPI::WinMonitorAPI(Lookup lookup, void* context)
    : available(false), getSystemMetrics(nullptr), monitorFromWindow(nullptr), monitorFromRect(nullptr),
      enumDisplayMonitors(nullptr), getMonitorInfo(nullptr)
{
    FARPROC found[sizeof functionNames / sizeof functionNames[0]];
    for (size_t i = 0; i < sizeof functionNames / sizeof functionNames[0]; ++i) {
        found[i] = lookup(functionNames[i], context);
        // Leaves every function pointer null and available false, even if earlier names were
        // found.
        if (!found[i])
            return;
    }
    available = true;
    // The indexes follow the order of functionNames; a change there must be repeated here.
    getSystemMetrics = As<GetSystemMetricsFunction>(found[0]);
    monitorFromWindow = As<MonitorFromWindowFunction>(found[1]);
    monitorFromRect = As<MonitorFromRectFunction>(found[2]);
    enumDisplayMonitors = As<EnumDisplayMonitorsFunction>(found[4]);
    getMonitorInfo = As<GetMonitorInfoFunction>(found[5]);
}

int WinMonitorAPI::GetSystemMetrics(int index) const
{
    if (available)
        return getSystemMetrics(index);
    // On a single 1024 by 768 screen, SM_CXVIRTUALSCREEN gives 1024 and SM_CMONITORS gives 1.
    // Metrics outside the table go to the system; the leading :: keeps that call from being this
    // method again.
    for (const Metric& metric : fallbackMetrics)
        if (metric.index == index)
            return metric.fixed ? metric.value : ::GetSystemMetrics(metric.screenMetric);
    return ::GetSystemMetrics(index);
}

HMONITOR WinMonitorAPI::MonitorFromWindow(HWND window, DWORD flags) const
{
    if (available)
        return monitorFromWindow(window, flags);
    // Either default flag settles the answer without looking at the window, as there is only one
    // monitor to name.
    if (flags & (MonitorFallback::DefaultToPrimary | MonitorFallback::DefaultToNearest))
        return PrimaryMonitor();
    RECT bounds = {0, 0, 0, 0};
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    // A minimized window's own rectangle lies away from its normal place, so the restored position
    // is judged instead.
    if (IsIconic(window) && GetWindowPlacement(window, &placement))
        bounds = placement.rcNormalPosition;
    else
        GetWindowRect(window, &bounds);
    return PrimaryWhen(MonitorFallback::ClaimsRect(Surface(bounds), flags, ScreenWidth(), ScreenHeight()));
}

HMONITOR WinMonitorAPI::MonitorFromRect(const RECT& rect, DWORD flags) const
{
    if (available)
        return monitorFromRect(&rect, flags);
    return PrimaryWhen(MonitorFallback::ClaimsRect(Surface(rect), flags, ScreenWidth(), ScreenHeight()));
}

BOOL WinMonitorAPI::EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data) const
{
    if (available)
        return enumDisplayMonitors(dc, clip, callback, data);
    RECT screen = {0, 0, ScreenWidth(), ScreenHeight()};
    // One monitor means one call, so the callback's wish to go on or stop makes no difference.
    callback(PrimaryMonitor(), dc, &screen, data);
    return TRUE;
}

BOOL WinMonitorAPI::GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) const
{
    if (available)
        return getMonitorInfo(monitor, info);
    // Only the pseudo handle is known here. The caller must have set cbSize, and info is written
    // only after every check has passed.
    if (!info || monitor != PrimaryMonitor())
        return FALSE;
    RECT workArea;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0))
        return FALSE;
    MonitorFallback::Info primary;
    if (!MonitorFallback::Describe(info->cbSize, ScreenWidth(), ScreenHeight(), Surface(workArea), primary))
        return FALSE;
    info->rcMonitor = Win(primary.monitor);
    info->rcWork = Win(primary.workArea);
    info->dwFlags = primary.primary ? MONITORINFOF_PRIMARY : 0;
    if (primary.hasDeviceName) {
        // The larger block may be assumed only because Describe, given cbSize, reported a device
        // name.
        MONITORINFOEXA* extended = reinterpret_cast<MONITORINFOEXA*>(info);
        std::strncpy(extended->szDevice, MonitorFallback::DeviceName, sizeof extended->szDevice - 1);
        // strncpy adds no terminator when the name fills the space, so the last byte is set by
        // hand.
        extended->szDevice[sizeof extended->szDevice - 1] = '\0';
    }
    return TRUE;
}
