#pragma once
// The 32-bit surface of a layered window: blue, green, red, alpha per pixel, color
// premultiplied by alpha, as a per-pixel-alpha blend wants it. An optional alpha
// mask built from the cover's transparent region scales what is drawn after it is
// set. Whole-window opacity is not applied here: the system applies it when the
// surface is shown.
#include <memory>

#include "bitmap/AlphaMask.h"
#include "bitmap/DIBSurface.h"

class DIBSurface32 : public DIBSurface {
public:
    static const int MaxEdgeSmoothing = 10;

    DIBSurface32();
    ~DIBSurface32() override;

    int GetBitCount() const override { return 32; }
    // Version-4 header (108 bytes, positive height, 32 bits, bit fields with masks
    // 0x00FF0000, 0x0000FF00, 0x000000FF and alpha 0xFF000000) followed by the
    // three color masks again.
    void* MakeBitmapInfo(int width, int height) const override;
    size_t GetBitmapInfoSize() const override { return 120; }

    // Source pixel s lands with a = s.alpha, or mask × s.alpha / 255 under a mask,
    // and each color as s.c × a / 255 (truncating).
    void CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                  const ColorValue& color, const SurfaceRect& source) override;
    // With w = 256 − level: a = (B.alpha × w + level × A.alpha) >> 8, times
    // mask / 255 under a mask; each color ((B.c × w + level × A.c) >> 8) × a / 255.
    void BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                   const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source,
                   int level) override;
    void CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                        const ColorValue& keyColor) override;
    void CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source) override;

    // Replaces the mask with one of the surface's size cut out where the map
    // matches color, smoothed edgeSmoothing times (clamped to 0..10). Affects only
    // what is drawn afterwards. Does nothing while the surface is not created.
    void SetTransparentRegion(const DIBitmap& map, const ColorValue& color, int edgeSmoothing);
    // Image alpha alone decides from now on.
    void ClearTransparentRegion();
    // Takes ownership of mask (may be null) and deletes the one it replaces.
    void SetAlphaMask(AlphaMask* mask);
    const AlphaMask* GetAlphaMask() const { return alphaMask.get(); }

    // Whole-window opacity is 1..255 and edge smoothing 0..10.
    static unsigned char ClampOpacity(int opacity);
    static int ClampEdgeSmoothing(int edgeSmoothing);

private:
    // Mask values for columns window pixels from (x, y) on, 255 where the mask does
    // not reach; null when there is no mask. May fill and return scratch.
    const unsigned char* Coverage(int x, int y, int columns, unsigned char* scratch) const;

    std::unique_ptr<AlphaMask> alphaMask;
};
