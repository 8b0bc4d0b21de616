#pragma once
// The window half of a colour-coded skin on Windows: the surface's pixels live in
// a DIB section of the window's size, and the skin window offers every message to
// the appearance first. The pixel work is SurfaceSkinAppearance's; this adds
// the window calls. Create picks the layered appearance when the system has it.
#include <windows.h>

#include <memory>

#include "cover/SurfaceSkinAppearance.h"
#include "win/WinBitmapDC.h"

struct SkinAppearanceOptions;
class WinLayeredWindowAPI;

class WinCCSAppearance : public SurfaceSkinAppearance {
public:
    // window is the skin window; it must outlive the appearance.
    WinCCSAppearance(Kind kind, HWND window, bool ignoreTransparentRegion, int edgeSmoothing, int opacity,
                     int zoom = 100);
    // Releases the surface.
    ~WinCCSAppearance() override;

    // True when the appearance handled the message and set result.
    virtual bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    // Brings pending drawing to the screen now.
    virtual void UpdateDisplay() = 0;

    // A layered appearance when api has UpdateLayeredWindow, else a normal one.
    // Out of memory: MemoryException. api is borrowed.
    static std::unique_ptr<WinCCSAppearance> Create(WinLayeredWindowAPI& api, HWND window, const SkinAppearanceOptions& options);

    HWND GetWindow() const { return window; }

protected:
    // Lends the bits of a new DIB section, made for the window's context, to the surface.
    void CreateSurface(DIBSurface& newSurface, int width, int height) override;
    // Keeps the window's left-top and gives it the new size, without repainting.
    bool ResizeWindow(int width, int height) override;

    // Null while the surface is not created.
    HDC GetSurfaceDC() const { return surfaceDC.IsCreated() ? surfaceDC.GetHDC() : nullptr; }

private:
    HWND window;
    WinDIBitmapDC surfaceDC;
};
