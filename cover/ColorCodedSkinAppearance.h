#pragma once
// The window side of a colour-coded skin: owns the window surface, carries out
// the skin's pixel operations on it and gives the window its shape. How a pixel
// lands (with or without alpha) and when the screen is refreshed is the
// appearance's business; the skin only says what to copy from where.
#include "bitmap/ColorValue.h"
#include "bitmap/SurfaceGeometry.h"

class DIBitmap;

class ColorCodedSkinAppearance {
public:
    virtual ~ColorCodedSkinAppearance() {}

    // Creates a surface of that size (releasing any previous one) and gives the
    // window that size; the result is the platform's answer to the resize.
    virtual bool InitBuffer(int width, int height) = 0;
    // The window's shape leaves out every pixel whose map color equals color.
    virtual void SetTransparentRegion(const DIBitmap& map, const ColorValue& color) = 0;
    virtual void ClearTransparentRegion() = 0;
    // Pixels of source whose map color equals color land on destination + (x, y) − (left, top).
    virtual void CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                          const ColorValue& color, const SurfaceRect& source) = 0;
    // As CopyPart, mixing imageA × level with imageB × (256 − level); level 1..255.
    virtual void BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                           const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source,
                           int level) = 0;
    // Every pixel of source that differs from keyColor.
    virtual void CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                                const ColorValue& keyColor) = 0;
    virtual void CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source) = 0;
};
