/*
 * Chooses the appearance for the skin window and keeps its surface in step with a DIB section.
 * CreateSurface swaps the section through surfaceDC, whose creation also lends the new bits to the
 * surface.
 */
#include "win/WinCCSAppearance.h"

#include <new>

#include "core/Exception.h"
#include "ui/SkinAppearanceOptions.h"
#include "win/WinLayeredAppearance.h"
#include "win/WinLayeredWindowAPI.h"
#include "win/WinNormalAppearance.h"

WinCCSAppearance::WinCCSAppearance(Kind kind, HWND window, bool ignoreTransparentRegion, int edgeSmoothing,
                                   int opacity, int zoom)
    : SurfaceSkinAppearance(kind, ignoreTransparentRegion, edgeSmoothing, opacity, zoom), window(window),
      surfaceDC(GetMutableSurface())
{
}

WinCCSAppearance::~WinCCSAppearance()
{
    surfaceDC.Release();
}

std::unique_ptr<WinCCSAppearance> WinCCSAppearance::Create(WinLayeredWindowAPI& api, HWND window,
                                                           const SkinAppearanceOptions& options)
{
    std::unique_ptr<WinCCSAppearance> appearance;
    // The nothrow form gives null when memory runs out, so both branches end in the single check
    // below.
    if (api.IsAvailable())
        appearance.reset(new (std::nothrow) WinLayeredAppearance(api, window, options));
    else
        appearance.reset(new (std::nothrow) WinNormalAppearance(window, options.zoom));
    if (!appearance)
        throw MemoryException::GetInstance();
    return appearance;
}

void WinCCSAppearance::CreateSurface(DIBSurface&, int width, int height)
{
    // Create throws AlreadyCreated while a bitmap is held, so the old section goes first; if
    // Create then fails, no section is left.
    surfaceDC.Release();
    HDC windowDC = GetDC(window);
    try {
        surfaceDC.Create(windowDC, width, height);
    } catch (...) {
        ReleaseDC(window, windowDC);
        throw;
    }
    ReleaseDC(window, windowDC);
}

bool WinCCSAppearance::ResizeWindow(int width, int height)
{
    // MoveWindow sets position and size together, so the present left-top is read and passed back.
    RECT bounds;
    GetWindowRect(window, &bounds);
    return MoveWindow(window, bounds.left, bounds.top, width, height, FALSE) != FALSE;
}
