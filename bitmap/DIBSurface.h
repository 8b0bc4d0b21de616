#pragma once
// An off-screen window surface in the layout a DIB section has: a header block and
// bottom-up pixel rows padded to 4 bytes. Subclasses fix the pixel format and the
// formulas by which the skin's pixel operations land on it. The pixel memory is
// either the surface's own or borrowed from the caller (a DIB section's bits), so
// a window layer only adds the system calls around the same code. It knows no
// window and never refreshes a screen.
#include <cstddef>
#include <cstdint>

#include "bitmap/ColorValue.h"
#include "bitmap/DIBitmap.h"
#include "bitmap/SurfaceGeometry.h"

class DIBSurface {
public:
    DIBSurface();
    // Releases the surface.
    virtual ~DIBSurface();

    // Allocates zeroed pixel memory owned by the surface. Throws
    // WinBitmapDCExceptions::AlreadyCreated when created, WinBitmapDCException for
    // a size outside 1..DIBitmap::MaxDimension, MemoryException.
    void Create(int width, int height);
    // Draws into caller-owned memory of height × GetStride() bytes laid out as this
    // surface's pixels; the memory is never freed here. Throws as Create.
    void Wrap(void* pixels, int width, int height);
    // Forgets the pixels (freeing them when owned) and the header.
    void Release();
    bool IsCreated() const { return pixels != nullptr; }

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    size_t GetStride() const { return stride; }
    unsigned char* GetPixels() const { return pixels; }
    // Header and pixels as a bitmap, so the surface reads back with DIBColorLookup.
    const DIBitmap& GetDIBitmap() const { return bitmap; }
    // The stored bytes of window point (x, y) (y from the top): a 32-bit surface
    // gives its premultiplied values. Black off the surface.
    ColorValue GetPixel(int x, int y) const;

    virtual int GetBitCount() const = 0;
    // A newly malloc'd header block for a surface of that size, of
    // GetBitmapInfoSize() bytes, as handed to the system; the caller frees it.
    virtual void* MakeBitmapInfo(int width, int height) const = 0;
    virtual size_t GetBitmapInfoSize() const = 0;

    // The skin's pixel operations. Rectangles are inclusive source rectangles;
    // source pixel (x, y) lands on destination + (x, y) − (left, top). Parts of the
    // rectangle off the images or off the surface are skipped; nothing happens
    // while the surface is not created. Map pixels match when all four bytes
    // equal the color.
    virtual void CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                          const ColorValue& color, const SurfaceRect& source) = 0;
    // Matching pixels become image A × level + image B × (256 − level), over 256;
    // level is clamped to 0..256.
    virtual void BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                           const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source,
                           int level) = 0;
    // Copies every pixel that differs from keyColor in any of its four bytes.
    virtual void CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image,
                                const SurfaceRect& source, const ColorValue& keyColor) = 0;
    virtual void CopyWhole(const SurfacePoint& destination, const DIBitmap& image,
                           const SurfaceRect& source) = 0;

    DIBSurface(const DIBSurface&) = delete;
    DIBSurface& operator=(const DIBSurface&) = delete;

protected:
    // A source rectangle cut to the images and the surface.
    struct Span {
        int sourceLeft;
        int sourceTop;
        int destinationX;
        int destinationY;
        int columns;
        int rows;
    };
    // False when nothing of the rectangle is left. imageWidth and imageHeight are
    // the smallest sizes of the images read.
    bool ClipSpan(const SurfacePoint& destination, const SurfaceRect& source, int imageWidth,
                  int imageHeight, Span& span) const;
    // Pixel memory of window row y (from the top).
    unsigned char* RowAt(int y) const { return pixels + size_t(height - 1 - y) * stride; }
    // A zeroed malloc'd header block of GetBitmapInfoSize() bytes, starting with
    // an info header of headerSize bytes for a bottom-up surface of that size and
    // this surface's bit count; null when memory runs out.
    unsigned char* NewInfoHeader(uint32_t headerSize, int width, int height) const;
    // Stores value little-endian, as every field of a bitmap header.
    static void Put32(unsigned char* p, uint32_t value);

private:
    void CheckSize(int width, int height) const;
    void Set(void* pixels, int width, int height, bool owned);

    DIBitmap bitmap;
    void* header;
    unsigned char* pixels;
    bool ownsPixels;
    int width;
    int height;
    size_t stride;
    int bitCount;
};
