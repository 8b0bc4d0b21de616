#pragma once
// A skin shown through a layered window: a 32-bit premultiplied surface with the
// cover's softened transparent region, brought to the screen by
// UpdateLayeredWindow with the user's whole-window opacity. Any number of drawing
// calls before the posted update message arrives cause one screen update, which
// sends only the part they drew where the system allows it.
#include <windows.h>

#include "win/WinCCSAppearance.h"

class WinLayeredAppearance : public WinCCSAppearance {
public:
    // Posted to the window after drawing; its arrival brings the surface to the screen.
    static const UINT UpdateMessage = WM_USER + 500;

    // Makes window layered. api is borrowed and lives for the whole run. The
    // opacity is held to SkinAppearanceOptions' range, whoever built the options.
    WinLayeredAppearance(WinLayeredWindowAPI& api, HWND window, const SkinAppearanceOptions& options);
    // Makes the window plain again unless another layered appearance lives on it.
    ~WinLayeredAppearance() override;

    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void UpdateDisplay() override;

    bool IsUpdatePending() const { return updatePending; }
    // True while drawing waits for the minimized window to be restored.
    bool IsUpdateHeldWhileMinimized() const { return heldWhileMinimized; }

protected:
    void SurfaceChanged(const SurfaceRect& rect) override;

private:
    WinLayeredWindowAPI& api;
    bool updatePending;
    bool heldWhileMinimized;
};
