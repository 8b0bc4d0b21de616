#include "win/WinNormalAppearance.h"

#include <vector>

#include "core/Exception.h"

WinNormalAppearance::WinNormalAppearance(HWND window, int zoom)
    : WinCCSAppearance(Normal, window, false, 0, 255, zoom), regionSet(false)
{
}

WinNormalAppearance::~WinNormalAppearance()
{
    if (IsWindow(GetWindow()))
        ClearRegion();
}

bool WinNormalAppearance::HandleMessage(HWND window, UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message != WM_PAINT)
        return false;
    RECT client;
    GetClientRect(window, &client);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // Painting is ended even without a surface, or the window would be asked again at once.
    HDC source = GetSurfaceDC();
    if (dc && source)
        BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, source, 0, 0, SRCCOPY);
    EndPaint(window, &paint);
    result = 0;
    return true;
}

void WinNormalAppearance::UpdateDisplay()
{
    UpdateWindow(GetWindow());
}

void WinNormalAppearance::SurfaceChanged(const SurfaceRect& rect)
{
    RECT touched = {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    InvalidateRect(GetWindow(), &touched, TRUE);
}

void WinNormalAppearance::ShapeChanged()
{
    if (HasRegion())
        SetRegion();
    else
        ClearRegion();
}

void WinNormalAppearance::SetRegion()
{
    ClearRegion();
    // One call for all rows: combining them one by one costs a pass over the
    // growing region each time.
    const std::vector<SurfaceRect>& rows = GetRegionRects();
    std::vector<char> data(sizeof(RGNDATAHEADER) + rows.size() * sizeof(RECT));
    RGNDATA* region = reinterpret_cast<RGNDATA*>(data.data());
    region->rdh.dwSize = sizeof(RGNDATAHEADER);
    region->rdh.iType = RDH_RECTANGLES;
    region->rdh.nCount = DWORD(rows.size());
    region->rdh.nRgnSize = DWORD(rows.size() * sizeof(RECT));
    RECT bounds = {0, 0, 0, 0};
    RECT* pieces = reinterpret_cast<RECT*>(region->Buffer);
    for (size_t i = 0; i < rows.size(); ++i) {
        pieces[i] = RECT{rows[i].left, rows[i].top, rows[i].right + 1, rows[i].bottom + 1};
        UnionRect(&bounds, &bounds, &pieces[i]);
    }
    region->rdh.rcBound = bounds;
    HRGN shape = ExtCreateRegion(nullptr, DWORD(data.size()), region);
    if (!shape)
        throw MemoryException::GetInstance();
    if (!SetWindowRegion(GetWindow(), shape, TRUE)) {
        // The window refused it, so the region is still ours to delete.
        DeleteObject(shape);
        return;
    }
    // The window owns the region from now on.
    regionSet = true;
}

void WinNormalAppearance::ClearRegion()
{
    if (!regionSet)
        return;
    SetWindowRegion(GetWindow(), nullptr, TRUE);
    regionSet = false;
}

BOOL WinNormalAppearance::SetWindowRegion(HWND window, HRGN region, BOOL redraw)
{
    return SetWindowRgn(window, region, redraw) ? TRUE : FALSE;
}
