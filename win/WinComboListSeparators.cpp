#include "win/WinComboListSeparators.h"

#include <algorithm>
#include <new>

#include "core/Exception.h"
#include "win/WinScreenDpi.h"

WinComboListSeparators::WinComboListSeparators() : list(*this) {}

WinComboListSeparators::~WinComboListSeparators()
{
    DetachAll();
}

void WinComboListSeparators::DetachAll()
{
    list.Detach();
    Detach();
}

void WinComboListSeparators::AddSeparator(int row)
{
    if (std::find(separators.begin(), separators.end(), row) != separators.end())
        return;
    try {
        separators.push_back(row);
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}

void WinComboListSeparators::ClearSeparators()
{
    separators.clear();
}

LRESULT WinComboListSeparators::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORLISTBOX:
        if (!list.GetHWnd())
            list.Attach(reinterpret_cast<HWND>(lParam));
        DrawSeparators(reinterpret_cast<HDC>(wParam));
        break;
    case WM_DESTROY:
        list.Detach();
        break;
    }
    return CTovWnd::WindowProc(window, message, wParam, lParam);
}

void WinComboListSeparators::DrawSeparators(HDC dc)
{
    HWND listWindow = list.GetHWnd();
    if (!listWindow || !dc)
        return;
    COLORREF previous = SetBkColor(dc, RGB(0, 0, 0));
    // One pixel at 96 DPI, as thick as a line of the text beside it elsewhere.
    int thickness = WinScreenDpi::ForWindow(listWindow) / 96;
    if (thickness < 1)
        thickness = 1;
    for (int row : separators) {
        RECT rect;
        if (SendMessageA(listWindow, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
            continue;
        rect.top = rect.bottom - thickness;
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    SetBkColor(dc, previous);
}

WinComboListSeparators::ListBox::~ListBox()
{
    Detach();
}

LRESULT WinComboListSeparators::ListBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CTovWnd::WindowProc(window, message, wParam, lParam);
    if (message == WM_PRINTCLIENT) {
        owner.DrawSeparators(reinterpret_cast<HDC>(wParam));
    } else if (!drawing && message != WM_NCDESTROY && IsWindowVisible(window)) {
        // The list paints its rows over the lines drawn when it asked for its colours,
        // in WM_PAINT and also outside it, row by row, as the selection follows the
        // mouse or the keys: the lines go on top after whatever it did.
        drawing = true;
        if (HDC dc = GetDC(window)) {
            owner.DrawSeparators(dc);
            ReleaseDC(window, dc);
        }
        drawing = false;
    }
    return result;
}
