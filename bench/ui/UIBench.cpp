// The two steps of the main window that the user waits for, over the software
// window (the skin drawing into its layered surface, as the program's layered
// appearance does before it hands the surface to the system): one frame of the
// hover fade on the default cover, and a change to the default cover.
#include <benchmark/benchmark.h>

#include <string>

#include "CoverFaceMap.h"
#include "bench/support/QuietHost.h"
#include "core/CoverZoom.h"
#include "ui/SoftwareMainWindow.h"

namespace {

const std::string DefaultCover = std::string(VEMORA_SOURCE_DIR) + "/Covers/default/CoverDef.xml";


// A window point on the button at the zoom.
SurfacePoint ButtonPoint(const CoverFaceMap& face, int number, int zoom)
{
    FacePoint point{0, 0};
    face.FindItemPoint(face.GetButtonMapID(number), point);
    return SurfacePoint{CoverZoom::WindowEdge(point.x, zoom), CoverZoom::WindowEdge(point.y, zoom)};
}

// One timer tick of the fade per iteration. Every fifth tick the mouse goes to
// the other button, outside the timing, so each tick draws a fade step of the
// button coming in and of the one going out, as when the mouse crosses the keys.
// The argument is the zoom in percent.
void BM_HoverFadeFrame(benchmark::State& state)
{
    int zoom = int(state.range(0));
    QuietHost host(DefaultCover);
    host.settings.SetMainWindowZoom(zoom);
    SoftwareMainWindow window(host, nullptr, SurfacePoint{100, 100});
    CoverFaceMap face(DefaultCover);
    const SurfacePoint buttons[2] = {ButtonPoint(face, 1, zoom), ButtonPoint(face, 2, zoom)};
    SoftwareUIController& controller = window.GetController();
    controller.SetActive(true);
    long tick = 0;
    for (auto _ : state) {
        if (tick++ % 5 == 0) {
            state.PauseTiming();
            controller.SetMousePosition(buttons[(tick / 5) % 2]);
            window.GetManager().OnMouseMove();
            state.ResumeTiming();
        }
        window.GetManager().OnTimer();
    }
}
BENCHMARK(BM_HoverFadeFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The cover manager loads the definition and the main window rebuilds its skin
// at the zoom of the argument.
void BM_CoverChange(benchmark::State& state)
{
    QuietHost host(DefaultCover);
    host.settings.SetMainWindowZoom(int(state.range(0)));
    SoftwareMainWindow window(host, nullptr, SurfacePoint{100, 100});
    for (auto _ : state)
        host.covers.Load(DefaultCover, 0);
}
BENCHMARK(BM_CoverChange)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
