/*
 * Walks the surface in row order and appends three bytes per pixel to one packed buffer. A 32-bit
 * surface is blended with the background, other depths are copied.
 */
#include "PreviewComposer.h"

#include "bitmap/DIBSurface.h"

namespace PreviewComposer {

namespace {

ColorValue BackgroundAt(const Background& background, int x, int y)
{
    if (!background.checkerboard)
        return background.color;
    // Squares are 8 pixels wide: (7, 0) sums to 0 and is light, (8, 0) to 1 and is dark.
    bool light = ((x / 8) + (y / 8)) % 2 == 0;
    return light ? ColorValue(255, 255, 255) : ColorValue(204, 204, 204);
}

}  // namespace

std::vector<unsigned char> Compose(const DIBSurface& surface, unsigned char opacity, const Background& background)
{
    int width = surface.GetWidth();
    int height = surface.GetHeight();
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    bool layered = surface.GetBitCount() == 32;
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ColorValue s = surface.GetPixel(x, y);
            ColorValue bg = BackgroundAt(background, x, y);
            if (!layered) {
                rgb[at++] = s.red;
                rgb[at++] = s.green;
                rgb[at++] = s.blue;
                continue;
            }
            // The colors already contain alpha, so they are scaled by opacity alone. Red 200 with
            // alpha 255 at opacity 128 over white gives a = 128, keep = 127 and 100 + 127 = 227.
            unsigned a = unsigned(s.alpha) * opacity / 255;
            unsigned keep = 255 - a;
            rgb[at++] = static_cast<unsigned char>(unsigned(s.red) * opacity / 255 + unsigned(bg.red) * keep / 255);
            rgb[at++] =
                static_cast<unsigned char>(unsigned(s.green) * opacity / 255 + unsigned(bg.green) * keep / 255);
            rgb[at++] = static_cast<unsigned char>(unsigned(s.blue) * opacity / 255 + unsigned(bg.blue) * keep / 255);
        }
    }
    return rgb;
}

}  // namespace PreviewComposer
