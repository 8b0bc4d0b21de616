/*
 * Draws images onto 32-bit rows as premultiplied pixels, scaled by an optional alpha mask that
 * shapes the window. Each operation cuts its rectangle with ClipSpan, gets the mask values for a
 * row from Coverage, and hands source, keys and coverage to SurfaceKernels, which does the
 * per-pixel work. Stored 24-bit rows take shorter paths where possible, and other layouts are
 * first read as 32-bit rows. The mask acts while pixels are being drawn, so setting or clearing it
 * affects only later drawing and leaves pixels already on the surface as they are.
 */
#include "bitmap/DIBSurface32.h"

#include <cstring>
#include <new>
#include <vector>

#include "bitmap/SurfaceKernels.h"
#include "bitmap/SurfaceRowReader.h"
#include "core/Exception.h"

namespace {

int Smallest(int a, int b)
{
    return a < b ? a : b;
}

// Opaque pixels only need the coverage, when there is one.
void PremultiplyInPlace(unsigned char* pixels, int count, const unsigned char* coverage, bool opaque)
{
    // Premultiplying by an alpha of 255 changes nothing, so opaque pixels without coverage are
    // left untouched.
    if (!opaque)
        SurfaceKernels::Premultiply(pixels, pixels, count, coverage);
    else if (coverage)
        SurfaceKernels::CoverOpaque(pixels, count, coverage);
}

// count pixels of row y from x on into d as the surface stores them:
// premultiplied, and scaled by coverage when there is one.
void ReadPremultiplied(SurfaceRowReader& reader, int x, int y, int count, const unsigned char* coverage,
                       unsigned char* d)
{
    // The stored row is asked for only when there is coverage to apply on the way. Without it,
    // ReadInto can write straight to d and an opaque row is then finished.
    const unsigned char* stored = coverage ? reader.StoredBGR(x, y, count) : nullptr;
    if (stored) {
        SurfaceKernels::ExpandBGRCovered(d, stored, count, coverage);
        return;
    }
    reader.ReadInto(x, y, count, d);
    PremultiplyInPlace(d, count, coverage, reader.IsOpaque());
}

// Working memory for one drawing call, turning a failed allocation into the MemoryException that
// callers of the surface expect. The pointer from Get holds as long as the object, because the
// vector is never resized later.
class ScratchBytes {
public:
    explicit ScratchBytes(size_t size)
    {
        try {
            bytes.resize(size);
        } catch (const std::bad_alloc&) {
            throw MemoryException::GetInstance();
        }
    }
    unsigned char* Get() { return bytes.data(); }

private:
    std::vector<unsigned char> bytes;
};

}  // namespace

DIBSurface32::DIBSurface32() = default;

DIBSurface32::~DIBSurface32() = default;

void* DIBSurface32::MakeBitmapInfo(int width, int height) const
{
    // 108 bytes is the size of a BITMAPV4HEADER, which has room for an alpha mask besides the
    // three color masks.
    unsigned char* info = NewInfoHeader(108, width, height);
    if (!info)
        return nullptr;
    Put32(info + 16, DIBitmap::CompressionBitFields);
    // Red, green, blue and alpha masks. Read as little-endian values they put blue in the first
    // byte and alpha in the fourth, the order in which GetPixel takes the bytes.
    Put32(info + 40, 0x00FF0000);
    Put32(info + 44, 0x0000FF00);
    Put32(info + 48, 0x000000FF);
    Put32(info + 52, 0xFF000000);
    // The color masks are repeated right after the header. The last one ends at byte 120, so
    // GetBitmapInfoSize must give at least that much.
    Put32(info + 108, 0x00FF0000);
    Put32(info + 112, 0x0000FF00);
    Put32(info + 116, 0x000000FF);
    return info;
}

// Gives one coverage byte per surface pixel from (x, y) on, or null without a mask, which the
// callers take as full coverage. The result points either into the mask or at scratch, so it is
// good only until the mask is replaced or scratch is refilled for the next row. x and y must not
// be negative, which ClipSpan ensures.
const unsigned char* DIBSurface32::Coverage(int x, int y, int columns, unsigned char* scratch) const
{
    const AlphaMask* mask = alphaMask.get();
    if (!mask)
        return nullptr;
    if (y < mask->GetHeight() && x + columns <= mask->GetWidth())
        return mask->GetRow(y) + x;
    // A mask may be smaller than the surface; pixels beyond it count as fully covered. With a mask
    // 100 wide, x = 90 and 20 columns, the first 10 values come from the mask and the last 10 are
    // 255.
    for (int i = 0; i < columns; ++i) {
        int px = x + i;
        scratch[i] = y < mask->GetHeight() && px < mask->GetWidth() ? mask->GetValue(px, y) : 255;
    }
    return scratch;
}

// Surface rows are visited in the order they lie in memory, bottom row first,
// which suits the prefetcher; every pixel lands the same in any order.
void DIBSurface32::CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                            const ColorValue& color, const SurfaceRect& source)
{
    SurfaceRowReader mapPixels(map);
    SurfaceRowReader imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, Smallest(mapPixels.GetWidth(), imagePixels.GetWidth()),
                  Smallest(mapPixels.GetHeight(), imagePixels.GetHeight()), span))
        return;
    // Four bytes per pixel for the image row, then one per pixel for coverage.
    ScratchBytes scratch(size_t(span.columns) * 5);
    unsigned char* pixels = scratch.Get();
    unsigned char* coverageRow = pixels + size_t(span.columns) * 4;
    for (int y = span.rows - 1; y >= 0; --y) {
        int sourceY = span.sourceTop + y;
        int windowY = span.destinationY + y;
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, coverageRow);
        unsigned char* d = RowAt(windowY) + size_t(span.destinationX) * 4;
        const unsigned char* mapBGR = mapPixels.StoredBGR(span.sourceLeft, sourceY, span.columns);
        const unsigned char* imageBGR = imagePixels.StoredBGR(span.sourceLeft, sourceY, span.columns);
        // Only when both rows are stored as 24 bits can the kernel compare and store without any
        // conversion. The choice is made per row.
        if (mapBGR && imageBGR) {
            SurfaceKernels::StoreWhereBGR(d, imageBGR, mapBGR, span.columns, color, coverage);
            continue;
        }
        // The whole image row is premultiplied, matching or not, and StoreWhere then picks the
        // pixels whose map value equals the color.
        ReadPremultiplied(imagePixels, span.sourceLeft, sourceY, span.columns, coverage, pixels);
        SurfaceKernels::StoreWhere(d, pixels, mapPixels.Read(span.sourceLeft, sourceY, span.columns), span.columns,
                                   color, true);
    }
}

void DIBSurface32::BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                             const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source, int level)
{
    SurfaceRowReader mapPixels(map);
    SurfaceRowReader pixelsA(imageA);
    SurfaceRowReader pixelsB(imageB);
    int imageWidth = Smallest(mapPixels.GetWidth(), Smallest(pixelsA.GetWidth(), pixelsB.GetWidth()));
    int imageHeight = Smallest(mapPixels.GetHeight(), Smallest(pixelsA.GetHeight(), pixelsB.GetHeight()));
    Span span;
    if (!ClipSpan(destination, source, imageWidth, imageHeight, span))
        return;
    // Clamped here because the kernel is given only A's weight; B has the rest of 256.
    unsigned weightA = level < 0 ? 0 : level > 256 ? 256 : unsigned(level);
    ScratchBytes coverageRow(size_t(span.columns));
    for (int y = span.rows - 1; y >= 0; --y) {
        int sourceY = span.sourceTop + y;
        int windowY = span.destinationY + y;
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, coverageRow.Get());
        unsigned char* d = RowAt(windowY) + size_t(span.destinationX) * 4;
        // Stored 24-bit rows and keys are taken as they lie; any other layout is
        // read as 32-bit rows first. Each reader keeps its own row.
        const unsigned char* rowA = pixelsA.StoredBGR(span.sourceLeft, sourceY, span.columns);
        const unsigned char* rowB = pixelsB.StoredBGR(span.sourceLeft, sourceY, span.columns);
        int sourceBytes = 3;
        // One pixel size is passed for both images, so if either row isn't stored as 24 bits, both
        // are read as 32-bit rows. The key row has its own size and is chosen separately.
        if (!rowA || !rowB) {
            rowA = pixelsA.Read(span.sourceLeft, sourceY, span.columns);
            rowB = pixelsB.Read(span.sourceLeft, sourceY, span.columns);
            sourceBytes = 4;
        }
        const unsigned char* keys = mapPixels.StoredBGR(span.sourceLeft, sourceY, span.columns);
        int keyBytes = 3;
        if (!keys) {
            keys = mapPixels.Read(span.sourceLeft, sourceY, span.columns);
            keyBytes = 4;
        }
        SurfaceKernels::BlendWhere(d, rowA, rowB, sourceBytes, keys, keyBytes, span.columns, color, weightA,
                                   coverage);
    }
}

void DIBSurface32::CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                                  const ColorValue& keyColor)
{
    SurfaceRowReader imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, imagePixels.GetWidth(), imagePixels.GetHeight(), span))
        return;
    // Nine bytes per pixel: four as read, four premultiplied and one of coverage.
    ScratchBytes scratch(size_t(span.columns) * 9);
    unsigned char* pixels = scratch.Get();
    unsigned char* premultiplied = pixels + size_t(span.columns) * 4;
    unsigned char* coverageRow = premultiplied + size_t(span.columns) * 4;
    bool opaque = imagePixels.IsOpaque();
    for (int y = span.rows - 1; y >= 0; --y) {
        int windowY = span.destinationY + y;
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, coverageRow);
        imagePixels.ReadInto(span.sourceLeft, span.sourceTop + y, span.columns, pixels);
        // The key is compared with the pixels as read, before premultiplying.
        const unsigned char* landing = pixels;
        // A separate copy is needed only when premultiplying or coverage changes the bytes.
        // Changed in place, a key with alpha 128 and red 255 would have its red roughly halved and
        // no longer be recognized.
        if (coverage || !opaque) {
            memcpy(premultiplied, pixels, size_t(span.columns) * 4);
            PremultiplyInPlace(premultiplied, span.columns, coverage, opaque);
            landing = premultiplied;
        }
        // The final false reverses the test used by CopyPart: pixels that differ from the key are
        // stored.
        SurfaceKernels::StoreWhere(RowAt(windowY) + size_t(span.destinationX) * 4, landing, pixels, span.columns,
                                   keyColor, false);
    }
}

void DIBSurface32::CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source)
{
    SurfaceRowReader imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, imagePixels.GetWidth(), imagePixels.GetHeight(), span))
        return;
    ScratchBytes coverageRow(size_t(span.columns));
    bool opaque = imagePixels.IsOpaque();
    for (int y = span.rows - 1; y >= 0; --y) {
        int windowY = span.destinationY + y;
        int sourceY = span.sourceTop + y;
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, coverageRow.Get());
        unsigned char* d = RowAt(windowY) + size_t(span.destinationX) * 4;
        if (opaque) {
            // Opaque rows land as they are read and take the coverage on the way.
            ReadPremultiplied(imagePixels, span.sourceLeft, sourceY, span.columns, coverage, d);
        } else {
            // Pixels with alpha are read into the reader's own row and premultiplied from there
            // into the surface, so no scratch row for them is needed here.
            SurfaceKernels::Premultiply(d, imagePixels.Read(span.sourceLeft, sourceY, span.columns), span.columns,
                                        coverage);
        }
    }
}

void DIBSurface32::SetTransparentRegion(const DIBitmap& map, const ColorValue& color, int edgeSmoothing)
{
    // The mask takes its size from the surface, so there is nothing to build before Create or
    // Wrap.
    if (!IsCreated())
        return;
    // Built aside and put in place only when complete: an exception from a later step leaves the
    // former mask in use.
    std::unique_ptr<AlphaMask> mask(new (std::nothrow) AlphaMask(GetWidth(), GetHeight()));
    if (!mask)
        throw MemoryException::GetInstance();
    mask->CutOut(map, color);
    // Smoothing works on the edges that CutOut has made, so it has to come second.
    mask->SmoothEdges(ClampEdgeSmoothing(edgeSmoothing));
    alphaMask = std::move(mask);
}

void DIBSurface32::ClearTransparentRegion()
{
    // Coverage returns null from now on, and drawing is no longer scaled.
    alphaMask.reset();
}

// Takes ownership of mask and deletes the one held before; null has the same effect as
// ClearTransparentRegion. The size isn't compared with the surface, as Coverage handles a mask
// that is smaller or larger.
void DIBSurface32::SetAlphaMask(AlphaMask* mask)
{
    alphaMask.reset(mask);
}

// The lowest result is 1, not 0: an opacity of 0 or -5 gives 1, and 300 gives 255. The clamping
// comes before the cast, which would otherwise wrap 300 to 44.
unsigned char DIBSurface32::ClampOpacity(int opacity)
{
    return (unsigned char)(opacity < 1 ? 1 : opacity > 255 ? 255 : opacity);
}

// Unlike opacity, 0 is kept here; negative values become 0 and large ones MaxEdgeSmoothing.
int DIBSurface32::ClampEdgeSmoothing(int edgeSmoothing)
{
    return edgeSmoothing < 0 ? 0 : edgeSmoothing > MaxEdgeSmoothing ? MaxEdgeSmoothing : edgeSmoothing;
}
