#pragma once
// An off-screen device context with one selected bitmap. WinDIBitmapDC makes the
// bitmap a DIB section in the format of a bitmap surface and lends the section's
// bits to that surface, so the surface's own pixel code draws straight into what
// the system shows. Failures are WinBitmapDCExceptions; nothing stays allocated.
#include <windows.h>

class DIBSurface;

class WinBitmapDC {
public:
    WinBitmapDC();
    // Releases.
    virtual ~WinBitmapDC();

    // A memory context compatible with dc holding a bitmap of that size. Throws
    // WinBitmapDCExceptions::AlreadyCreated while created, WinBitmapDCException
    // when the context, the bitmap or the selection cannot be made.
    virtual void Create(HDC dc, int width, int height);
    virtual void Release();
    virtual bool IsCreated() const { return bitmap != nullptr; }

    HDC GetHDC() const { return memoryDC; }

    WinBitmapDC(const WinBitmapDC&) = delete;
    WinBitmapDC& operator=(const WinBitmapDC&) = delete;

protected:
    // The bitmap to select; null when it cannot be made.
    virtual HBITMAP MakeBitmap(HDC dc, int width, int height);
    // Runs once the bitmap is selected; a throw undoes the creation.
    virtual void Selected(int width, int height);

private:
    HBITMAP bitmap;
    HGDIOBJ previousBitmap;
    HDC memoryDC;
};

class WinDIBitmapDC : public WinBitmapDC {
public:
    // surface is borrowed and must outlive this context; its format decides the section's.
    explicit WinDIBitmapDC(DIBSurface& surface);
    ~WinDIBitmapDC() override;

    // Takes the bits back from the surface before the section goes.
    void Release() override;

    DIBSurface& GetSurface() const { return surface; }

protected:
    HBITMAP MakeBitmap(HDC dc, int width, int height) override;
    // Lends the section's bits to the surface.
    void Selected(int width, int height) override;

private:
    DIBSurface& surface;
    void* bits;
    // The surface draws into the section's bits.
    bool lent;
};
