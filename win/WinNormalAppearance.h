#pragma once
// A skin shown in a plain window, for systems without layered windows: a 24-bit
// surface painted on WM_PAINT, the cover's transparent region cut out with a
// window region. Drawing invalidates what it touched, so any number of calls
// cause one paint. Opacity and edge smoothing do not exist here.
#include <windows.h>

#include "win/WinCCSAppearance.h"

class WinNormalAppearance : public WinCCSAppearance {
public:
    explicit WinNormalAppearance(HWND window, int zoom = 100);
    // Gives the window its full rectangle back.
    ~WinNormalAppearance() override;

    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void UpdateDisplay() override;

    // True while the window carries a region set here.
    bool HasWindowRegion() const { return regionSet; }

protected:
    void SurfaceChanged(const SurfaceRect& rect) override;
    void ShapeChanged() override;
    // The system's SetWindowRgn; on success the window owns the region.
    virtual BOOL SetWindowRegion(HWND window, HRGN region, BOOL redraw);

private:
    void SetRegion();
    void ClearRegion();

    bool regionSet;
};
