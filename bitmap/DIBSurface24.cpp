/*
 * Draws images onto 24-bit rows and turns a map into region rectangles. Each drawing operation
 * opens its bitmaps as DIBColorLookup readers, cuts the rectangle with ClipSpan and then goes row
 * by row: source pixels are decoded into a row buffer, tested against the map or key, and written
 * as three bytes. CopyWhole has no test to make and so takes stored bytes directly where the
 * layout allows. CollectRegionRects stands apart, as it needs only a map and no surface.
 */
#include "bitmap/DIBSurface24.h"

#include <cstring>

#include "bitmap/DIBColorLookup.h"
#include "bitmap/SurfaceRowBuffer.h"

namespace {

// Alpha is dropped: a half-transparent source pixel lands with its full color.
void Store(unsigned char* d, const ColorValue& s)
{
    d[0] = s.blue;
    d[1] = s.green;
    d[2] = s.red;
}

// Map and image are read at the same source position, so only the area both of them have can be
// drawn.
int SmallerWidth(const DIBColorLookup& a, const DIBColorLookup& b)
{
    return a.GetWidth() < b.GetWidth() ? a.GetWidth() : b.GetWidth();
}

int SmallerHeight(const DIBColorLookup& a, const DIBColorLookup& b)
{
    return a.GetHeight() < b.GetHeight() ? a.GetHeight() : b.GetHeight();
}

}  // namespace

void* DIBSurface24::MakeBitmapInfo(int width, int height) const
{
    // The compression field stays zero, which means BI_RGB, so nothing needs adding to the common
    // header.
    unsigned char* info = NewInfoHeader(40, width, height);
    if (!info)
        return nullptr;
    return info;
}

void DIBSurface24::CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                            const ColorValue& color, const SurfaceRect& source)
{
    DIBColorLookup mapPixels(map);
    DIBColorLookup imagePixels(image);
    Span span;
    // Clipping comes before the row buffer is made and RowAt is used: it ensures at least one
    // column and keeps each row number within the surface.
    if (!ClipSpan(destination, source, SmallerWidth(mapPixels, imagePixels), SmallerHeight(mapPixels, imagePixels),
                  span))
        return;
    SurfaceRowBuffer rows(span.columns, 2);
    ColorValue* mapRow = rows.Row(0);
    ColorValue* imageRow = rows.Row(1);
    for (int y = 0; y < span.rows; ++y) {
        mapPixels.ReadRow(span.sourceLeft, span.sourceTop + y, span.columns, mapRow);
        imagePixels.ReadRow(span.sourceLeft, span.sourceTop + y, span.columns, imageRow);
        // RowAt turns the row counted from the top into its bottom-up place in memory, so y runs
        // downwards in source and destination alike.
        unsigned char* d = RowAt(span.destinationY + y) + size_t(span.destinationX) * 3;
        for (int x = 0; x < span.columns; ++x, d += 3) {
            if (mapRow[x] == color)
                Store(d, imageRow[x]);
        }
    }
}

void DIBSurface24::BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                             const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source, int level)
{
    DIBColorLookup mapPixels(map);
    DIBColorLookup pixelsA(imageA);
    DIBColorLookup pixelsB(imageB);
    // The third image is folded into the smallest size by hand, since the helpers compare two
    // readers.
    int imageWidth = SmallerWidth(mapPixels, pixelsA);
    int imageHeight = SmallerHeight(mapPixels, pixelsA);
    if (pixelsB.GetWidth() < imageWidth)
        imageWidth = pixelsB.GetWidth();
    if (pixelsB.GetHeight() < imageHeight)
        imageHeight = pixelsB.GetHeight();
    Span span;
    if (!ClipSpan(destination, source, imageWidth, imageHeight, span))
        return;
    // The weights add up to 256, so the shift by 8 divides exactly by their sum and a result never
    // exceeds 255. With level 64, A = 200 and B = 100, the channel is (64 × 200 + 192 × 100) >> 8
    // = 125. Level 256 gives A unchanged and level 0 gives B.
    unsigned weightA = level < 0 ? 0 : level > 256 ? 256 : unsigned(level);
    unsigned weightB = 256 - weightA;
    SurfaceRowBuffer rows(span.columns, 3);
    ColorValue* mapRow = rows.Row(0);
    ColorValue* rowA = rows.Row(1);
    ColorValue* rowB = rows.Row(2);
    for (int y = 0; y < span.rows; ++y) {
        int sourceY = span.sourceTop + y;
        mapPixels.ReadRow(span.sourceLeft, sourceY, span.columns, mapRow);
        pixelsA.ReadRow(span.sourceLeft, sourceY, span.columns, rowA);
        pixelsB.ReadRow(span.sourceLeft, sourceY, span.columns, rowB);
        unsigned char* d = RowAt(span.destinationY + y) + size_t(span.destinationX) * 3;
        for (int x = 0; x < span.columns; ++x, d += 3) {
            // The loop header still moves d on, so a skipped pixel keeps what the surface held.
            if (mapRow[x] != color)
                continue;
            const ColorValue& a = rowA[x];
            const ColorValue& b = rowB[x];
            d[0] = (unsigned char)((weightA * a.blue + weightB * b.blue) >> 8);
            d[1] = (unsigned char)((weightA * a.green + weightB * b.green) >> 8);
            d[2] = (unsigned char)((weightA * a.red + weightB * b.red) >> 8);
        }
    }
}

void DIBSurface24::CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                                  const ColorValue& keyColor)
{
    DIBColorLookup imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, imagePixels.GetWidth(), imagePixels.GetHeight(), span))
        return;
    SurfaceRowBuffer rows(span.columns, 1);
    ColorValue* imageRow = rows.Row(0);
    for (int y = 0; y < span.rows; ++y) {
        imagePixels.ReadRow(span.sourceLeft, span.sourceTop + y, span.columns, imageRow);
        unsigned char* d = RowAt(span.destinationY + y) + size_t(span.destinationX) * 3;
        for (int x = 0; x < span.columns; ++x, d += 3) {
            // The comparison includes alpha, so a pixel with the key's color but another alpha is
            // copied.
            if (imageRow[x] != keyColor)
                Store(d, imageRow[x]);
        }
    }
}

void DIBSurface24::CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source)
{
    DIBColorLookup imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, imagePixels.GetWidth(), imagePixels.GetHeight(), span))
        return;
    DIBColorLookup::PixelLayout layout = imagePixels.GetPixelLayout();
    SurfaceRowBuffer rows(span.columns, 1);
    for (int y = 0; y < span.rows; ++y) {
        int sourceY = span.sourceTop + y;
        unsigned char* d = RowAt(span.destinationY + y) + size_t(span.destinationX) * 3;
        const unsigned char* stored = imagePixels.GetStoredPixels(span.sourceLeft, sourceY, span.columns);
        // The source bytes already have the order and size of the surface's pixels, so the row is
        // copied in one piece.
        if (stored && layout == DIBColorLookup::LayoutBGR) {
            memcpy(d, stored, size_t(span.columns) * 3);
        } else if (stored) {
            // The other directly readable layouts both take 4 bytes per pixel with blue, green and
            // red first; the fourth byte is skipped.
            for (int x = 0; x < span.columns; ++x, d += 3, stored += 4) {
                d[0] = stored[0];
                d[1] = stored[1];
                d[2] = stored[2];
            }
        } else {
            // Layouts that can't be read directly, such as color-table images, are decoded pixel
            // by pixel.
            ColorValue* imageRow = rows.Row(0);
            imagePixels.ReadRow(span.sourceLeft, sourceY, span.columns, imageRow);
            for (int x = 0; x < span.columns; ++x, d += 3)
                Store(d, imageRow[x]);
        }
    }
}

void DIBSurface24::CollectRegionRects(const DIBitmap& map, const ColorValue& color, std::vector<SurfaceRect>& rects)
{
    rects.clear();
    DIBColorLookup mapPixels(map);
    int width = mapPixels.GetWidth();
    for (int y = 0; y < mapPixels.GetHeight(); ++y) {
        // ReadNext never moves to another row, so the reader is placed anew for each one.
        mapPixels.MoveTo(0, y);
        int runStart = -1;
        // The loop runs one step past the row, where opaque is false without a read, to close a
        // run that touches the right edge. In a row of 5 pixels where 0 and 3 match the color, the
        // runs are 1 to 2, pushed at x = 3, and 4 to 4, pushed at x = 5.
        for (int x = 0; x <= width; ++x) {
            bool opaque = x < width && mapPixels.ReadNext() != color;
            if (opaque && runStart < 0) {
                runStart = x;
            } else if (!opaque && runStart >= 0) {
                try {
                    rects.push_back(SurfaceRect{runStart, y, x - 1, y});
                } catch (const std::bad_alloc&) {
                    // Running out of memory is reported as elsewhere in the surface code; rects
                    // then holds the runs found so far.
                    throw MemoryException::GetInstance();
                }
                runStart = -1;
            }
        }
    }
}
