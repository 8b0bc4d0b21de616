/*
 * Manages the header block and pixel memory of an off-screen surface and works out which part of a
 * drawing request lands on it. Create and Wrap both check the size and then go through Set, which
 * gets the header from the subclass and attaches both blocks to the embedded bitmap. Release
 * undoes this and has to come before a second Create or Wrap. Subclasses cut their rectangles with
 * ClipSpan before they write to rows.
 */
#include "bitmap/DIBSurface.h"

#include <cstdlib>

#include "core/ComponentExceptions.h"
#include "core/Exception.h"

DIBSurface::DIBSurface()
    : header(nullptr), pixels(nullptr), ownsPixels(false), width(0), height(0), stride(0), bitCount(0)
{
}

DIBSurface::~DIBSurface()
{
    // Release calls no virtual method of the subclass, whose part is already destroyed here.
    Release();
}

void DIBSurface::CheckSize(int newWidth, int newHeight) const
{
    if (IsCreated())
        throw new WinBitmapDCExceptions::AlreadyCreated();
    if (newWidth < 1 || newWidth > DIBitmap::MaxDimension || newHeight < 1 || newHeight > DIBitmap::MaxDimension)
        throw new WinBitmapDCException();
}

void DIBSurface::Create(int newWidth, int newHeight)
{
    CheckSize(newWidth, newHeight);
    // GetBitCount is asked directly because Set fills the bitCount field only later. A row of 3
    // pixels at 24 bits takes 9 bytes, padded to 12.
    size_t size = DIBitmap::Stride(newWidth, GetBitCount()) * size_t(newHeight);
    void* memory = calloc(size, 1);
    if (!memory)
        throw MemoryException::GetInstance();
    Set(memory, newWidth, newHeight, true);
}

void DIBSurface::Wrap(void* memory, int newWidth, int newHeight)
{
    CheckSize(newWidth, newHeight);
    // With null pixels IsCreated would stay false although a header was held.
    if (!memory)
        throw new WinBitmapDCException();
    Set(memory, newWidth, newHeight, false);
}

void DIBSurface::Set(void* memory, int newWidth, int newHeight, bool owned)
{
    // Made before any field changes, so a failure leaves the surface uncreated. Only memory
    // allocated by Create is freed then.
    void* newHeader = MakeBitmapInfo(newWidth, newHeight);
    if (!newHeader) {
        if (owned)
            free(memory);
        throw MemoryException::GetInstance();
    }
    header = newHeader;
    pixels = static_cast<unsigned char*>(memory);
    ownsPixels = owned;
    width = newWidth;
    height = newHeight;
    bitCount = GetBitCount();
    stride = DIBitmap::Stride(width, bitCount);
    bitmap.Attach(header, GetBitmapInfoSize(), pixels, stride * size_t(height));
}

void DIBSurface::Release()
{
    // The embedded bitmap only points at the blocks; they are freed here, and
    // borrowed pixel memory not at all.
    bitmap.Detach();
    free(header);
    if (ownsPixels)
        free(pixels);
    header = nullptr;
    pixels = nullptr;
    ownsPixels = false;
    width = 0;
    height = 0;
    stride = 0;
}

ColorValue DIBSurface::GetPixel(int x, int y) const
{
    if (!pixels || x < 0 || x >= width || y < 0 || y >= height)
        return ColorValue();
    const unsigned char* p = RowAt(y) + size_t(x) * (bitCount / 8);
    return ColorValue(p[2], p[1], p[0], bitCount == 32 ? p[3] : 255);
}

// Source (-2, 0) to (9, 9) at destination (5, 5), with an 8 × 8 image and a 10 × 10 surface, gives
// 3 columns and 5 rows from source (0, 0) at (7, 5).
bool DIBSurface::ClipSpan(const SurfacePoint& destination, const SurfaceRect& source, int imageWidth,
                          int imageHeight, Span& span) const
{
    if (!pixels)
        return false;
    // 64-bit values keep the shifts and sums below from overflowing for extreme rectangles.
    long long left = source.left, top = source.top, right = source.right, bottom = source.bottom;
    long long x = destination.x, y = destination.y;
    if (left < 0) {
        x -= left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        top = 0;
    }
    if (right > imageWidth - 1)
        right = imageWidth - 1;
    if (bottom > imageHeight - 1)
        bottom = imageHeight - 1;
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    long long columns = right - left + 1;
    long long rows = bottom - top + 1;
    if (x + columns > width)
        columns = width - x;
    if (y + rows > height)
        rows = height - y;
    // Also catches inverted rectangles and those wholly outside; past this test every value fits
    // an int.
    if (columns <= 0 || rows <= 0)
        return false;
    span.sourceLeft = int(left);
    span.sourceTop = int(top);
    span.destinationX = int(x);
    span.destinationY = int(y);
    span.columns = int(columns);
    span.rows = int(rows);
    return true;
}

unsigned char* DIBSurface::NewInfoHeader(uint32_t headerSize, int width, int height) const
{
    // Zeroed, so fields not set here, such as the compression, stay 0.
    unsigned char* info = static_cast<unsigned char*>(calloc(GetBitmapInfoSize(), 1));
    if (!info)
        return nullptr;
    Put32(info, headerSize);
    Put32(info + 4, uint32_t(width));
    Put32(info + 8, uint32_t(height));
    info[12] = 1;
    info[14] = static_cast<unsigned char>(GetBitCount());
    return info;
}

void DIBSurface::Put32(unsigned char* p, uint32_t value)
{
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    p[2] = (unsigned char)(value >> 16);
    p[3] = (unsigned char)(value >> 24);
}
