/*
 * Tests monitor lookup mainly in two setups. In the first, a resolver hides one USER32 function
 * from WinMonitorAPI, which must then act as if the primary screen were the only monitor. In the
 * second, the resolver hands out fakes that read the globals fakeMonitors and fakeNearest, so
 * WinMonitorInfo can be driven through layouts the machine does not have. Those tests fill the
 * globals first and then call Refresh to rebuild the list. The last test runs against the real
 * system.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win/WinMonitorAPI.h"
#include "win/WinMonitorInfo.h"

namespace {

FARPROC User32(const char* name)
{
    return GetProcAddress(GetModuleHandleA("USER32"), name);
}

// The system's functions with one of them missing.
FARPROC AllBut(const char* name, void* missing)
{
    // The name to withhold arrives through the untyped context argument given to WinMonitorAPI;
    // other names resolve to the real function.
    return std::strcmp(name, static_cast<const char*>(missing)) == 0 ? nullptr : User32(name);
}

RECT WorkArea()
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

TEST(WinMonitorFallbackTest, WithoutOneMultiMonitorFunctionOnePrimaryMonitorAnswers)
{
    // Each name is withheld on its own, since losing a single function must switch the API to the
    // one-monitor answers.
    for (const char* missing : {"GetMonitorInfoA", "EnumDisplayDevicesA", "MonitorFromPoint"}) {
        SCOPED_TRACE(missing);
        WinMonitorAPI api(AllBut, const_cast<char*>(missing));
        EXPECT_FALSE(api.HasMultipleMonitorFunctions());
        WinMonitorInfo monitors(api);
        monitors.Refresh();
        ASSERT_EQ(1, monitors.GetMonitorCount());
        const MONITORINFO* primary = monitors.GetMonitor(0);
        EXPECT_TRUE(Same(WorkArea(), primary->rcWork));
        RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        EXPECT_TRUE(Same(screen, primary->rcMonitor));
        EXPECT_EQ(DWORD(MONITORINFOF_PRIMARY), primary->dwFlags);
        EXPECT_EQ(primary, monitors.FindMonitor(WinMonitorAPI::PrimaryMonitor()));
        EXPECT_EQ(nullptr, monitors.GetMonitor(1));
        EXPECT_EQ(primary, monitors.GetNearestMonitor(RECT{-9000, -9000, -8000, -8000}));
        EXPECT_EQ(primary, monitors.GetMonitorFromWindow(nullptr));
    }
}

TEST(WinMonitorFallbackTest, ThePrimaryAnswersQueriesAsOneScreen)
{
    WinMonitorAPI api(AllBut, const_cast<char*>("MonitorFromRect"));
    // Starts at 5000 on both axes, beyond the expected screen, while overlapping covers (0, 0) to
    // (10, 10) of it.
    const RECT farAway = {5000, 5000, 5100, 5100};
    const RECT overlapping = {-50, -50, 10, 10};
    EXPECT_EQ(nullptr, api.MonitorFromRect(farAway, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(WinMonitorAPI::PrimaryMonitor(), api.MonitorFromRect(overlapping, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(WinMonitorAPI::PrimaryMonitor(), api.MonitorFromRect(farAway, MONITOR_DEFAULTTOPRIMARY));

    struct {
        int index;
        int value;
    } metrics[] = {{SM_CMONITORS, 1},
                   {SM_XVIRTUALSCREEN, 0},
                   {SM_YVIRTUALSCREEN, 0},
                   {SM_CXVIRTUALSCREEN, GetSystemMetrics(SM_CXSCREEN)},
                   {SM_CYVIRTUALSCREEN, GetSystemMetrics(SM_CYSCREEN)},
                   {SM_SAMEDISPLAYFORMAT, 1},
                   {SM_CXSCREEN, GetSystemMetrics(SM_CXSCREEN)}};
    // SM_CXSCREEN is no multi-monitor metric and must match the system's value; the virtual screen
    // takes the primary's size with its origin at 0, 0.
    for (const auto& m : metrics)
        EXPECT_EQ(m.value, api.GetSystemMetrics(m.index)) << m.index;

    MONITORINFOEXA extended = {};
    extended.cbSize = sizeof extended;
    ASSERT_TRUE(api.GetMonitorInfoA(WinMonitorAPI::PrimaryMonitor(), &extended));
    EXPECT_STREQ("DISPLAY", extended.szDevice);
    MONITORINFO small = {};
    // A MONITORINFO takes 40 bytes, so 20 is refused although the handle is right; the next check
    // has the right size and a wrong handle.
    small.cbSize = 20;
    EXPECT_FALSE(api.GetMonitorInfoA(WinMonitorAPI::PrimaryMonitor(), &small));
    MONITORINFO other = {};
    other.cbSize = sizeof other;
    EXPECT_FALSE(api.GetMonitorInfoA(reinterpret_cast<HMONITOR>(4), &other));
}

// A machine of fake monitors: the list, which of them cannot be read, and which
// one the system calls nearest to anything.
struct FakeMonitor {
    RECT monitor;
    RECT work;
    bool readable;
};
std::vector<FakeMonitor> fakeMonitors;
size_t fakeNearest = 0;

HMONITOR FakeHandle(size_t index)
{
    // Index 0 gives 0x1000 and index 2 gives 0x1008, so no handle is null and each belongs to one
    // entry.
    return reinterpret_cast<HMONITOR>(0x1000 + index * 4);
}

BOOL WINAPI FakeEnum(HDC dc, LPCRECT, MONITORENUMPROC callback, LPARAM data)
{
    // Reports unreadable monitors too, leaving FakeInfo to refuse them, and ignores the callback's
    // result, where the real function stops on FALSE.
    for (size_t i = 0; i < fakeMonitors.size(); ++i)
        callback(FakeHandle(i), dc, &fakeMonitors[i].monitor, data);
    return TRUE;
}

BOOL WINAPI FakeInfo(HMONITOR handle, LPMONITORINFO info)
{
    for (size_t i = 0; i < fakeMonitors.size(); ++i)
        if (FakeHandle(i) == handle && fakeMonitors[i].readable) {
            info->rcMonitor = fakeMonitors[i].monitor;
            info->rcWork = fakeMonitors[i].work;
            info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
            return TRUE;
        }
    return FALSE;
}

// Ignores the rectangle and the flag, so a test can pick even a handle that no monitor has.
HMONITOR WINAPI FakeFromRect(LPCRECT, DWORD)
{
    return FakeHandle(fakeNearest);
}

FARPROC Fakes(const char* name, void*)
{
    // The casts drop the type, so each fake must keep the real signature and WINAPI by hand.
    if (std::strcmp(name, "EnumDisplayMonitors") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FakeEnum));
    if (std::strcmp(name, "GetMonitorInfoA") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FakeInfo));
    if (std::strcmp(name, "MonitorFromRect") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FakeFromRect));
    return User32(name);
}

TEST(WinMonitorInfoTest, TheListFollowsTheMonitorsThatCanBeRead)
{
    fakeMonitors = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true},
                    {{1280, 0, 2304, 768}, {1280, 0, 2304, 768}, false},
                    {{-1024, 0, 0, 768}, {-1024, 0, 0, 768}, true}};
    WinMonitorAPI api(Fakes, nullptr);
    ASSERT_TRUE(api.HasMultipleMonitorFunctions());
    WinMonitorInfo monitors(api);
    monitors.Refresh();
    ASSERT_EQ(2, monitors.GetMonitorCount()) << "the unreadable monitor is left out";
    EXPECT_EQ(984, monitors.GetMonitor(0)->rcWork.bottom);
    // Fake 2 is entry 1 here, because skipping the unreadable fake 1 closes the gap.
    EXPECT_EQ(-1024, monitors.GetMonitor(1)->rcWork.left);
    EXPECT_EQ(nullptr, monitors.FindMonitor(FakeHandle(1)));

    // The left monitor is detached; the display change refreshes the list.
    fakeMonitors.pop_back();
    // The count stays 2, so the right edge 2304 and the vanished handle are what show that entry 1
    // changed from fake 2 to fake 1.
    fakeMonitors[1].readable = true;
    monitors.Refresh();
    ASSERT_EQ(2, monitors.GetMonitorCount());
    EXPECT_EQ(2304, monitors.GetMonitor(1)->rcWork.right);
    EXPECT_EQ(nullptr, monitors.FindMonitor(FakeHandle(2)));
}

TEST(WinMonitorInfoTest, AWindowDraggedOffEveryMonitorComesBackToTheNearest)
{
    fakeMonitors = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true},
                    {{1280, 0, 2304, 768}, {1280, 0, 2304, 768}, true}};
    WinMonitorAPI api(Fakes, nullptr);
    WinMonitorInfo monitors(api);
    monitors.Refresh();
    const RECT window = {0, 0, 200, 300};
    struct Case {
        const char* sentence;
        // The second work area ends at 2304 and 768. Asking for y 2000 gives 768 - 33 = 735, and
        // the far right x gives 2304 - 33 = 2271, so 33 pixels of the window stay inside; the
        // other axis is left alone.
        POINT requested;
        size_t nearest;
        POINT expected;
    } cases[] = {
        {"on a monitor it stays", {1500, 100}, 1, {1500, 100}},
        {"below the second monitor it comes up", {1500, 2000}, 1, {1500, 735}},
        {"far right, beyond int, it comes back", {2147483000, 100}, 1, {2271, 100}},
        {"a nearest monitor not in the list leaves it", {9000, 9000}, 7, {9000, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        fakeNearest = c.nearest;
        POINT at = monitors.KeepReachable(window, c.requested);
        EXPECT_EQ(c.expected.x, at.x);
        EXPECT_EQ(c.expected.y, at.y);
    }
    fakeMonitors.clear();
    monitors.Refresh();
    EXPECT_EQ(0, monitors.GetMonitorCount());
    // This handle is still reported as nearest, but the list is empty, so there is no work area to
    // pull the window towards.
    fakeNearest = 0;
    POINT at = monitors.KeepReachable(window, POINT{-5000, 40});
    EXPECT_EQ(-5000, at.x) << "an empty list moves the window unchanged";
}

TEST(WinMonitorInfoTest, TheSystemListsAtLeastItsPrimaryMonitor)
{
    const WinMonitorAPI& api = WinMonitorAPI::System();
    EXPECT_TRUE(api.HasMultipleMonitorFunctions());
    WinMonitorInfo monitors(api);
    monitors.Refresh();
    ASSERT_GE(monitors.GetMonitorCount(), 1);
    const MONITORINFO* nearest = monitors.GetNearestMonitor(RECT{-9000, -9000, -8000, -8000});
    ASSERT_NE(nullptr, nearest);
}

}  // namespace
