#pragma once
// Shows a layered window surface the way the screen would: each premultiplied
// pixel, scaled by the whole-window opacity, laid over a background (a
// checkerboard, or one color). It only reads the surface.
#include <vector>

#include "bitmap/ColorValue.h"

class DIBSurface;

namespace PreviewComposer {

struct Background {
    bool checkerboard;
    ColorValue color;
};

// width × height RGB pixels, top row first. For a 32-bit surface:
// out = s.c × opacity / 255 + bg.c × (255 − s.a × opacity / 255) / 255.
// A 24-bit surface is shown opaque.
std::vector<unsigned char> Compose(const DIBSurface& surface, unsigned char opacity, const Background& background);

}  // namespace PreviewComposer
