/*
 * Builds an off-screen context in a fixed order: memory context, bitmap from MakeBitmap,
 * selection, then the Selected hook. The DIB variant overrides only the bitmap, the hook and the
 * release, so its section's bits are lent to the surface once the selection has worked. Release
 * goes backwards and nulls the handles, so it may run twice.
 */
#include "win/WinBitmapDC.h"

#include <cstdlib>

#include "bitmap/DIBSurface.h"
#include "core/ComponentExceptions.h"

WinBitmapDC::WinBitmapDC() : bitmap(nullptr), previousBitmap(nullptr), memoryDC(nullptr) {}

WinBitmapDC::~WinBitmapDC()
{
    // A derived Release has already run in the derived destructor.
    WinBitmapDC::Release();
}

void WinBitmapDC::Create(HDC dc, int width, int height)
{
    if (IsCreated())
        throw new WinBitmapDCExceptions::AlreadyCreated();
    HDC newDC = CreateCompatibleDC(dc);
    if (!newDC)
        throw new WinBitmapDCException();
    HBITMAP newBitmap = MakeBitmap(dc, width, height);
    if (!newBitmap) {
        DeleteDC(newDC);
        throw new WinBitmapDCException();
    }
    HGDIOBJ previous = SelectObject(newDC, newBitmap);
    if (!previous || previous == HGDI_ERROR) {
        DeleteDC(newDC);
        DeleteObject(newBitmap);
        throw new WinBitmapDCException();
    }
    // The members are set only after the last system call that can fail, so a failure above leaves
    // the object not created; from here on Release can undo everything.
    memoryDC = newDC;
    bitmap = newBitmap;
    previousBitmap = previous;
    try {
        Selected(width, height);
    } catch (...) {
        Release();
        throw;
    }
}

void WinBitmapDC::Release()
{
    // GDI does not delete a bitmap that is still selected, so the previous one goes back in before
    // the context and the bitmap are deleted.
    if (memoryDC) {
        SelectObject(memoryDC, previousBitmap);
        DeleteDC(memoryDC);
    }
    if (bitmap)
        DeleteObject(bitmap);
    memoryDC = nullptr;
    bitmap = nullptr;
    previousBitmap = nullptr;
}

HBITMAP WinBitmapDC::MakeBitmap(HDC dc, int width, int height)
{
    return CreateCompatibleBitmap(dc, width, height);
}

void WinBitmapDC::Selected(int, int) {}

WinDIBitmapDC::WinDIBitmapDC(DIBSurface& surface) : surface(surface), bits(nullptr), lent(false) {}

WinDIBitmapDC::~WinDIBitmapDC()
{
    // The base destructor can reach only its own Release, so the surface has to give up the bits
    // here.
    Release();
}

void WinDIBitmapDC::Release()
{
    // The surface only borrows the bits, so it forgets them before the section goes.
    if (lent)
        surface.Release();
    lent = false;
    bits = nullptr;
    WinBitmapDC::Release();
}

HBITMAP WinDIBitmapDC::MakeBitmap(HDC dc, int width, int height)
{
    void* header = surface.MakeBitmapInfo(width, height);
    if (!header)
        return nullptr;
    HBITMAP section = CreateDIBSection(dc, static_cast<BITMAPINFO*>(header), DIB_RGB_COLORS, &bits, nullptr, 0);
    // The system keeps its own copy of the header.
    std::free(header);
    return section;
}

void WinDIBitmapDC::Selected(int width, int height)
{
    surface.Wrap(bits, width, height);
    lent = true;
}
