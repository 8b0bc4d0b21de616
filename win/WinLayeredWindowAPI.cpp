/*
 * Wraps two entry points of user32 that may be absent, and drives them from Show. Load fills the
 * function pointers that the update methods test before calling, and Unload clears them. Show asks
 * the LayeredUpdate for a plan, tries the partial call where it applies, falls back to the full
 * one, and reports the outcome back so that the next plan starts from what the screen holds.
 */
#include "win/WinLayeredWindowAPI.h"

#include "cover/LayeredUpdate.h"

namespace {

// UPDATELAYEREDWINDOWINFO as the system defines it; the headers declare it only
// for builds that require Vista, and this one runs before it too.
struct UpdateInfo {
    // The system reads this block by binary layout, so members must keep their order and types.
    DWORD cbSize;
    HDC hdcDst;
    const POINT* pptDst;
    const SIZE* psize;
    HDC hdcSrc;
    const POINT* pptSrc;
    COLORREF crKey;
    const BLENDFUNCTION* pblend;
    DWORD dwFlags;
    const RECT* prcDirty;
};

}  // namespace

WinLayeredWindowAPI::WinLayeredWindowAPI() : module(nullptr), function(nullptr), partFunction(nullptr) {}

WinLayeredWindowAPI::~WinLayeredWindowAPI()
{
    Unload();
}

void WinLayeredWindowAPI::Load()
{
    // Drops an earlier module reference first, so repeated loads do not pile up references.
    Unload();
    module = LoadLibraryA("user32.dll");
    if (!module)
        return;
    function = reinterpret_cast<UpdateLayeredWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "UpdateLayeredWindow")));
    // Looked up only after the full function was found, so an available partial update implies
    // that the full fallback exists too.
    if (function)
        partFunction = reinterpret_cast<UpdatePartFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "UpdateLayeredWindowIndirect")));
}

void WinLayeredWindowAPI::Unload()
{
    function = nullptr;
    partFunction = nullptr;
    if (module)
        FreeLibrary(module);
    module = nullptr;
}

BOOL WinLayeredWindowAPI::UpdateLayeredWindow(HWND window, HDC destination, POINT* destinationPoint, SIZE* size,
                                              HDC source, POINT* sourcePoint, COLORREF key,
                                              BLENDFUNCTION* blend, DWORD flags)
{
    if (!function)
        return FALSE;
    return function(window, destination, destinationPoint, size, source, sourcePoint, key, blend, flags);
}

BOOL WinLayeredWindowAPI::UpdateLayeredWindowPart(HWND window, POINT* destinationPoint, SIZE* size, HDC source,
                                                  BLENDFUNCTION* blend, const RECT& part)
{
    if (!partFunction)
        return FALSE;
    // The source is read from its left-top; the colour key of 0 is unused because ULW_ALPHA
    // selects blending.
    POINT origin = {0, 0};
    UpdateInfo info = {sizeof info, nullptr, destinationPoint, size, source, &origin, 0, blend, ULW_ALPHA, &part};
    return partFunction(window, &info);
}

bool WinLayeredWindowAPI::Show(HWND window, POINT destinationPoint, SIZE size, HDC source, BYTE opacity,
                               LayeredUpdate& update)
{
    SurfaceRect part;
    LayeredUpdate::Kind kind = update.Plan(size.cx, size.cy, opacity, part);
    if (kind == LayeredUpdate::Nothing)
        return true;
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    bool shown = false;
    if (kind == LayeredUpdate::Part && IsPartAvailable()) {
        // The plan's right and bottom are included, the system's are not: columns 10 to 19 become
        // left 10, right 20.
        RECT dirty = {part.left, part.top, part.right + 1, part.bottom + 1};
        shown = UpdateLayeredWindowPart(window, &destinationPoint, &size, source, &blend, dirty) != FALSE;
    }
    if (!shown) {
        POINT origin = {0, 0};
        shown = UpdateLayeredWindow(window, nullptr, &destinationPoint, &size, source, &origin, 0, &blend,
                                    ULW_ALPHA) != FALSE;
    }
    // Reported after failures as well; only the Nothing case leaves without it.
    update.Sent(size.cx, size.cy, opacity, shown);
    return shown;
}
