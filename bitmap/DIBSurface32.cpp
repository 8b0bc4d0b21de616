#include "bitmap/DIBSurface32.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "bitmap/DIBColorLookup.h"
#include "bitmap/SurfaceKernels.h"
#include "bitmap/SurfaceRowBuffer.h"

namespace {

void Put32(unsigned char* p, uint32_t value)
{
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    p[2] = (unsigned char)(value >> 16);
    p[3] = (unsigned char)(value >> 24);
}

// Premultiplies s by coverage a and stores it as blue, green, red, alpha.
inline void Store(unsigned char* d, const ColorValue& s, unsigned a)
{
    d[0] = (unsigned char)(s.blue * a / 255);
    d[1] = (unsigned char)(s.green * a / 255);
    d[2] = (unsigned char)(s.red * a / 255);
    d[3] = (unsigned char)a;
}

inline void StoreMasked(unsigned char* d, const ColorValue& s, const unsigned char* coverage, int x)
{
    Store(d, s, coverage ? coverage[x] * unsigned(s.alpha) / 255 : s.alpha);
}

int Smallest(int a, int b)
{
    return a < b ? a : b;
}

class ScratchBytes {
public:
    explicit ScratchBytes(int size)
    {
        try {
            bytes.resize(size_t(size));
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
    unsigned char* info = static_cast<unsigned char*>(calloc(GetBitmapInfoSize(), 1));
    if (!info)
        return nullptr;
    Put32(info, 108);
    Put32(info + 4, uint32_t(width));
    Put32(info + 8, uint32_t(height));
    info[12] = 1;
    info[14] = 32;
    Put32(info + 16, DIBitmap::CompressionBitFields);
    Put32(info + 40, 0x00FF0000);
    Put32(info + 44, 0x0000FF00);
    Put32(info + 48, 0x000000FF);
    Put32(info + 52, 0xFF000000);
    Put32(info + 108, 0x00FF0000);
    Put32(info + 112, 0x0000FF00);
    Put32(info + 116, 0x000000FF);
    return info;
}

const unsigned char* DIBSurface32::Coverage(int x, int y, int columns, unsigned char* scratch) const
{
    const AlphaMask* mask = alphaMask.get();
    if (!mask)
        return nullptr;
    if (y < mask->GetHeight() && x + columns <= mask->GetWidth())
        return mask->GetRow(y) + x;
    for (int i = 0; i < columns; ++i) {
        int px = x + i;
        scratch[i] = y < mask->GetHeight() && px < mask->GetWidth() ? mask->GetValue(px, y) : 255;
    }
    return scratch;
}

void DIBSurface32::CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                            const ColorValue& color, const SurfaceRect& source)
{
    DIBColorLookup mapPixels(map);
    DIBColorLookup imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, Smallest(mapPixels.GetWidth(), imagePixels.GetWidth()),
                  Smallest(mapPixels.GetHeight(), imagePixels.GetHeight()), span))
        return;
    SurfaceRowBuffer rows(span.columns, 2);
    ScratchBytes scratch(span.columns);
    ColorValue* mapRow = rows.Row(0);
    ColorValue* imageRow = rows.Row(1);
    for (int y = 0; y < span.rows; ++y) {
        int windowY = span.destinationY + y;
        mapPixels.ReadRow(span.sourceLeft, span.sourceTop + y, span.columns, mapRow);
        imagePixels.ReadRow(span.sourceLeft, span.sourceTop + y, span.columns, imageRow);
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, scratch.Get());
        unsigned char* d = RowAt(windowY) + size_t(span.destinationX) * 4;
        for (int x = 0; x < span.columns; ++x, d += 4) {
            if (mapRow[x] == color)
                StoreMasked(d, imageRow[x], coverage, x);
        }
    }
}

void DIBSurface32::BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                             const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source, int level)
{
    DIBColorLookup mapPixels(map);
    DIBColorLookup pixelsA(imageA);
    DIBColorLookup pixelsB(imageB);
    int imageWidth = Smallest(mapPixels.GetWidth(), Smallest(pixelsA.GetWidth(), pixelsB.GetWidth()));
    int imageHeight = Smallest(mapPixels.GetHeight(), Smallest(pixelsA.GetHeight(), pixelsB.GetHeight()));
    Span span;
    if (!ClipSpan(destination, source, imageWidth, imageHeight, span))
        return;
    unsigned weightA = level < 0 ? 0 : level > 256 ? 256 : unsigned(level);
    SurfaceRowBuffer rows(span.columns, 3);
    ScratchBytes scratch(span.columns);
    ColorValue* mapRow = rows.Row(0);
    ColorValue* rowA = rows.Row(1);
    ColorValue* rowB = rows.Row(2);
    for (int y = 0; y < span.rows; ++y) {
        int sourceY = span.sourceTop + y;
        int windowY = span.destinationY + y;
        mapPixels.ReadRow(span.sourceLeft, sourceY, span.columns, mapRow);
        pixelsA.ReadRow(span.sourceLeft, sourceY, span.columns, rowA);
        pixelsB.ReadRow(span.sourceLeft, sourceY, span.columns, rowB);
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, scratch.Get());
        unsigned char* d = RowAt(windowY) + size_t(span.destinationX) * 4;
        SurfaceKernels::BlendPremultiplied(d, mapRow, color, rowA, rowB, span.columns, weightA, coverage);
    }
}

void DIBSurface32::CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                                  const ColorValue& keyColor)
{
    DIBColorLookup imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, imagePixels.GetWidth(), imagePixels.GetHeight(), span))
        return;
    SurfaceRowBuffer rows(span.columns, 1);
    ScratchBytes scratch(span.columns);
    ColorValue* imageRow = rows.Row(0);
    for (int y = 0; y < span.rows; ++y) {
        int windowY = span.destinationY + y;
        imagePixels.ReadRow(span.sourceLeft, span.sourceTop + y, span.columns, imageRow);
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, scratch.Get());
        unsigned char* d = RowAt(windowY) + size_t(span.destinationX) * 4;
        for (int x = 0; x < span.columns; ++x, d += 4) {
            if (imageRow[x] != keyColor)
                StoreMasked(d, imageRow[x], coverage, x);
        }
    }
}

void DIBSurface32::CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source)
{
    DIBColorLookup imagePixels(image);
    Span span;
    if (!ClipSpan(destination, source, imagePixels.GetWidth(), imagePixels.GetHeight(), span))
        return;
    DIBColorLookup::PixelLayout layout = imagePixels.GetPixelLayout();
    SurfaceRowBuffer rows(span.columns, 1);
    ScratchBytes scratch(span.columns);
    for (int y = 0; y < span.rows; ++y) {
        int windowY = span.destinationY + y;
        int sourceY = span.sourceTop + y;
        const unsigned char* coverage = Coverage(span.destinationX, windowY, span.columns, scratch.Get());
        unsigned char* d = RowAt(windowY) + size_t(span.destinationX) * 4;
        const unsigned char* stored = imagePixels.GetStoredPixels(span.sourceLeft, sourceY, span.columns);
        if (stored && layout == DIBColorLookup::LayoutBGR && !coverage) {
            SurfaceKernels::PremultiplyBGRUnmasked(d, stored, span.columns);
        } else if (stored && layout == DIBColorLookup::LayoutBGR) {
            SurfaceKernels::PremultiplyBGR(d, stored, span.columns, coverage);
        } else if (stored) {
            SurfaceKernels::PremultiplyBGRA(d, stored, span.columns, coverage,
                                            layout == DIBColorLookup::LayoutBGRX);
        } else {
            imagePixels.ReadRow(span.sourceLeft, sourceY, span.columns, rows.Row(0));
            SurfaceKernels::PremultiplyColors(d, rows.Row(0), span.columns, coverage);
        }
    }
}

void DIBSurface32::SetTransparentRegion(const DIBitmap& map, const ColorValue& color, int edgeSmoothing)
{
    if (!IsCreated())
        return;
    std::unique_ptr<AlphaMask> mask(new (std::nothrow) AlphaMask(GetWidth(), GetHeight()));
    if (!mask)
        throw MemoryException::GetInstance();
    mask->CutOut(map, color);
    mask->SmoothEdges(ClampEdgeSmoothing(edgeSmoothing));
    alphaMask = std::move(mask);
}

void DIBSurface32::ClearTransparentRegion()
{
    alphaMask.reset();
}

void DIBSurface32::SetAlphaMask(AlphaMask* mask)
{
    alphaMask.reset(mask);
}

unsigned char DIBSurface32::ClampOpacity(int opacity)
{
    return (unsigned char)(opacity < 1 ? 1 : opacity > 255 ? 255 : opacity);
}

int DIBSurface32::ClampEdgeSmoothing(int edgeSmoothing)
{
    return edgeSmoothing < 0 ? 0 : edgeSmoothing > MaxEdgeSmoothing ? MaxEdgeSmoothing : edgeSmoothing;
}
