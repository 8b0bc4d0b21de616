// The two waits of the main window at a zoom, timed in the Windows build through
// the system's layered window: a hover fade frame (the window logic's timer tick,
// which blends the button at the cover's size and scales what changed, then the
// screen update the program's layered appearance sends: only the drawn part
// where the system has UpdateLayeredWindowIndirect) and a cover change (the
// cover loaded and the skin rebuilt, then one update of the whole window). The
// logic runs over the software window, the layered window shows a DIB section of
// the same size, as the program's layered appearance draws into one. The frames
// are timed again with every update sending the whole window, as before parts
// were sent. Prints the best and the mean of each in milliseconds; judges nothing.
//
//   vemora-layered-bench.exe COVERDEF [ZOOM] [FRAMES]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CoverFaceMap.h"
#include "bench/support/QuietHost.h"
#include "bitmap/DIBSurface.h"
#include "bitmap/SurfaceKernels.h"
#include "core/CoverZoom.h"
#include "core/Exception.h"
#include "cover/SurfaceSkinAppearance.h"
#include "ui/SoftwareMainWindow.h"
#include "win/WinLayeredWindowAPI.h"

namespace {


double Now()
{
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return double(count.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

struct Timing {
    double best = 1e30;
    double sum = 0;
    int count = 0;
    void Add(double ms)
    {
        if (ms < best)
            best = ms;
        sum += ms;
        ++count;
    }
    void Print(const char* what, double goal) const
    {
        printf("  %-34s best %8.3f ms   mean %8.3f ms   goal %g ms\n", what, best, count ? sum / count : 0.0, goal);
    }
};

// A layered popup window showing a premultiplied DIB section of its size.
class LayeredWindow {
public:
    LayeredWindow(int width, int height) : width(width), height(height)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "VemoraLayeredBench";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "VemoraLayeredBench", "Vemora layered bench",
                                 WS_POPUP, 0, 0, width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        screen = GetDC(nullptr);
        memoryDC = CreateCompatibleDC(screen);
        bitmap = CreateDIBSection(memoryDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap)
            old = SelectObject(memoryDC, bitmap);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        api.Load();
    }
    ~LayeredWindow()
    {
        if (bitmap) {
            SelectObject(memoryDC, old);
            DeleteObject(bitmap);
        }
        DeleteDC(memoryDC);
        ReleaseDC(nullptr, screen);
        DestroyWindow(window);
    }
    bool IsReady() const { return window && bits && api.IsAvailable(); }
    bool CanSendParts() const { return api.IsPartAvailable(); }
    // What the layered appearance does on its update message.
    bool Present(LayeredUpdate& update)
    {
        bool shown = api.Show(window, POINT{0, 0}, SIZE{width, height}, memoryDC, 255, update);
        Pump();
        return shown;
    }
    // One pixel sent as the drawn part: what the system's update costs a
    // window of this size whatever the program drew.
    bool PresentOnePixel()
    {
        POINT origin = {0, 0};
        SIZE size = {width, height};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        bool shown = api.UpdateLayeredWindowPart(window, &origin, &size, memoryDC, &blend, RECT{0, 0, 1, 1}) != 0;
        Pump();
        return shown;
    }

private:
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

    int width;
    int height;
    HWND window = nullptr;
    HDC screen = nullptr;
    HDC memoryDC = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
    WinLayeredWindowAPI api;
};

SurfacePoint ButtonPoint(const CoverFaceMap& face, int number, int zoom)
{
    FacePoint point{0, 0};
    face.FindItemPoint(face.GetButtonMapID(number), point);
    return SurfacePoint{CoverZoom::WindowEdge(point.x, zoom), CoverZoom::WindowEdge(point.y, zoom)};
}

// The record of the shown face's appearance; a cover change brings a new one.
LayeredUpdate& ScreenUpdate(SoftwareMainWindow& window)
{
    return dynamic_cast<SurfaceSkinAppearance&>(*window.GetManager().GetSkinAppearance()).GetScreenUpdate();
}

int Run(const std::string& cover, int zoom, int frames)
{
    QuietHost host(cover);
    host.settings.SetMainWindowZoom(zoom);
    SoftwareMainWindow window(host, nullptr, SurfacePoint{0, 0});
    SoftwareUIController& controller = window.GetController();
    SurfaceRect bounds;
    controller.GetWindowBounds(bounds);
    int width = bounds.right - bounds.left + 1, height = bounds.bottom - bounds.top + 1;
    LayeredWindow shown(width, height);
    if (!shown.IsReady()) {
        fprintf(stderr, "vemora-layered-bench: no layered window of %d x %d\n", width, height);
        return 1;
    }
    // The widest instruction set the kernels take here.
    const char* kernels = SurfaceKernels::HasAVX2()    ? "AVX2"
                          : SurfaceKernels::HasSSSE3() ? "SSSE3"
                          : SurfaceKernels::HasSSE2()  ? "SSE2"
                                                       : "portable";
    printf("  window %d x %d at %d %%, %s kernels, %s, %s\n", width, height, zoom, kernels,
           shown.CanSendParts() ? "updates send the drawn part" : "updates send the whole window", cover.c_str());
    if (!shown.Present(ScreenUpdate(window))) {
        fprintf(stderr, "vemora-layered-bench: UpdateLayeredWindow failed\n");
        return 1;
    }
    // The face map splits its folder at forward slashes only.
    std::string facePath = cover;
    for (char& c : facePath)
        c = c == '\\' ? '/' : c;
    CoverFaceMap face(facePath);
    const SurfacePoint buttons[2] = {ButtonPoint(face, 1, zoom), ButtonPoint(face, 2, zoom)};
    controller.SetActive(true);
    Timing tick, present, frame, wholeFrame, onePixel, change, changeDrawn;
    for (int i = 0; i < 2 * frames; ++i) {
        // Every fifth frame the mouse goes to the other button, outside the
        // timing, so the frames fade one button in and the other out.
        if (i % 5 == 0) {
            controller.SetMousePosition(buttons[(i / 5) % 2]);
            window.GetManager().OnMouseMove();
        }
        bool sendWhole = i >= frames;
        double begin = Now();
        window.GetManager().OnTimer();
        if (sendWhole)
            ScreenUpdate(window).AddWhole();
        SurfaceRect part;
        // A tick that drew nothing (the fade ended) sends nothing and is no frame.
        bool drewSomething = ScreenUpdate(window).Plan(width, height, 255, part) != LayeredUpdate::Nothing;
        double drawn = Now();
        shown.Present(ScreenUpdate(window));
        double end = Now();
        if (!drewSomething)
            continue;
        if (sendWhole) {
            wholeFrame.Add(end - begin);
            continue;
        }
        tick.Add(drawn - begin);
        present.Add(end - drawn);
        frame.Add(end - begin);
    }
    for (int i = 0; shown.CanSendParts() && i < frames; ++i) {
        double begin = Now();
        shown.PresentOnePixel();
        onePixel.Add(Now() - begin);
    }
    // The least any layered window's update costs on this system.
    Timing tiny;
    {
        LayeredWindow small(16, 16);
        LayeredUpdate smallUpdate;
        for (int i = 0; small.IsReady() && i < frames; ++i) {
            smallUpdate.AddWhole();
            double begin = Now();
            small.Present(smallUpdate);
            tiny.Add(Now() - begin);
        }
    }
    for (int i = 0; i < frames / 20 + 3; ++i) {
        double begin = Now();
        host.covers.Load(cover, 0);
        double drawn = Now();
        shown.Present(ScreenUpdate(window));
        changeDrawn.Add(drawn - begin);
        change.Add(Now() - begin);
    }
    tick.Print("hover fade: blend and scale", 1);
    present.Print("hover fade: screen update", 1);
    frame.Print("hover fade frame", 1);
    wholeFrame.Print("hover fade frame, whole window sent", 1);
    if (onePixel.count)
        onePixel.Print("the system's update of one pixel", 1);
    tiny.Print("the update of a 16 x 16 window", 1);
    changeDrawn.Print("cover change: load and draw", 20);
    change.Print("cover change with its update", 20);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: vemora-layered-bench COVERDEF [ZOOM] [FRAMES]\n");
        return 2;
    }
    int zoom = argc > 2 ? atoi(argv[2]) : 200;
    int frames = argc > 3 ? atoi(argv[3]) : 200;
    if (!CoverZoom::IsStep(zoom) || frames < 1) {
        fprintf(stderr, "vemora-layered-bench: ZOOM is a zoom step, FRAMES at least 1\n");
        return 2;
    }
    try {
        return Run(argv[1], zoom, frames);
    } catch (Exception* e) {
        ExceptionHolder<> held(e);
        const char* message = held->GetErrorMessage();
        fprintf(stderr, "vemora-layered-bench: %s\n", message ? message : "the cover did not load");
        return 1;
    }
}
