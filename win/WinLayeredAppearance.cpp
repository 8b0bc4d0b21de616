#include "win/WinLayeredAppearance.h"

#include "ui/SkinAppearanceOptions.h"
#include "win/WinLayeredWindowAPI.h"

namespace {

// How many layered appearances live on the window: a new face's appearance is
// made before the shown one goes, so only the last one to go makes it plain.
const char kLayeredUsers[] = "VemoraLayeredAppearances";

void SetLayeredStyle(HWND window, bool layered)
{
    LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    SetWindowLongA(window, GWL_EXSTYLE, layered ? style | WS_EX_LAYERED : style & ~WS_EX_LAYERED);
}

void AddLayeredUser(HWND window)
{
    INT_PTR users = reinterpret_cast<INT_PTR>(GetPropA(window, kLayeredUsers));
    SetPropA(window, kLayeredUsers, reinterpret_cast<HANDLE>(users + 1));
    SetLayeredStyle(window, true);
}

void RemoveLayeredUser(HWND window)
{
    INT_PTR users = reinterpret_cast<INT_PTR>(GetPropA(window, kLayeredUsers)) - 1;
    if (users > 0) {
        SetPropA(window, kLayeredUsers, reinterpret_cast<HANDLE>(users));
        return;
    }
    RemovePropA(window, kLayeredUsers);
    SetLayeredStyle(window, false);
}

}  // namespace

WinLayeredAppearance::WinLayeredAppearance(WinLayeredWindowAPI& api, HWND window,
                                           const SkinAppearanceOptions& options)
    : WinCCSAppearance(Layered, window, options.ignoreTransparentRegion, options.edgeSmoothing,
                       SkinAppearanceOptions::ClampOpacity(options.opacity), options.zoom),
      api(api), updatePending(false), heldWhileMinimized(false)
{
    AddLayeredUser(window);
}

WinLayeredAppearance::~WinLayeredAppearance()
{
    if (IsWindow(GetWindow()))
        RemoveLayeredUser(GetWindow());
}

bool WinLayeredAppearance::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED && heldWhileMinimized) {
        heldWhileMinimized = false;
        GetScreenUpdate().AddWhole();
        SurfaceChanged(SurfaceRect{0, 0, 0, 0});
        return false;
    }
    if (message != UpdateMessage)
        return false;
    if (updatePending)
        UpdateDisplay();
    result = 0;
    return true;
}

void WinLayeredAppearance::UpdateDisplay()
{
    updatePending = false;
    HDC source = GetSurfaceDC();
    if (!source)
        return;
    // A minimized window's rectangle is its icon's: updating with it would give
    // the face that size. The drawing is shown once the window is restored.
    if (IsIconic(GetWindow())) {
        heldWhileMinimized = true;
        return;
    }
    RECT bounds;
    GetWindowRect(GetWindow(), &bounds);
    POINT destination = {bounds.left, bounds.top};
    SIZE size = {bounds.right - bounds.left, bounds.bottom - bounds.top};
    api.Show(GetWindow(), destination, size, source, GetOpacity(), GetScreenUpdate());
}

void WinLayeredAppearance::SurfaceChanged(const SurfaceRect&)
{
    if (updatePending)
        return;
    PostMessageA(GetWindow(), UpdateMessage, 0, 0);
    updatePending = true;
}
