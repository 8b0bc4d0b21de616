#pragma once
// The 24-bit surface of a plain (non-layered) window: blue, green, red per pixel;
// alpha is ignored when drawing, and the window's shape is a region built from the
// map rather than a mask.
#include <vector>

#include "bitmap/DIBSurface.h"

class DIBSurface24 : public DIBSurface {
public:
    int GetBitCount() const override { return 24; }
    // BITMAPINFOHEADER (40 bytes, positive height, 24 bits, BI_RGB) and one zero
    // color-table entry.
    void* MakeBitmapInfo(int width, int height) const override;
    size_t GetBitmapInfoSize() const override { return 44; }

    void CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                  const ColorValue& color, const SurfaceRect& source) override;
    // Each channel becomes (level × A + (256 − level) × B) >> 8.
    void BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                   const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source,
                   int level) override;
    void CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                        const ColorValue& keyColor) override;
    void CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source) override;

    // The window region for a transparent color: per map row, one rectangle
    // (x0, y, x1 − 1, y, inclusive) for each maximal run of pixels that do not
    // match the color, top row first. A map without that color gives one
    // rectangle per row covering the whole row. Replaces the contents of rects.
    static void CollectRegionRects(const DIBitmap& map, const ColorValue& color, std::vector<SurfaceRect>& rects);
};
