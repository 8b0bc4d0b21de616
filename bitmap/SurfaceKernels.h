#pragma once
// The inner loops that turn one row of source pixels into the stored form of the
// 32-bit premultiplied surface. Rows stored as blue, green, red (and alpha) take
// word-wide shortcuts for opaque, unmasked pixels, which are most of a face;
// every pixel still lands exactly as the per-pixel formula says. Internal to the
// surfaces.
#include "bitmap/ColorValue.h"

namespace SurfaceKernels {

// coverage: one mask value per pixel, or null for none.
void PremultiplyColors(unsigned char* destination, const ColorValue* source, int count,
                       const unsigned char* coverage);
// Stored blue, green, red; alpha 255.
void PremultiplyBGR(unsigned char* destination, const unsigned char* source, int count,
                    const unsigned char* coverage);
void PremultiplyBGRUnmasked(unsigned char* destination, const unsigned char* source, int count);
// Stored blue, green, red, alpha; with opaque set the fourth byte is ignored.
void PremultiplyBGRA(unsigned char* destination, const unsigned char* source, int count,
                     const unsigned char* coverage, bool opaque);

// Pixels whose map color equals color become a × level + b × (256 − level), over
// 256 per channel, premultiplied by the blended alpha (scaled by coverage).
void BlendPremultiplied(unsigned char* destination, const ColorValue* map, const ColorValue& color,
                        const ColorValue* a, const ColorValue* b, int count, unsigned level,
                        const unsigned char* coverage);

}  // namespace SurfaceKernels
