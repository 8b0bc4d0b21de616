#pragma once
// The inner loops of the 32-bit premultiplied surface. They work on rows of
// pixels stored as blue, green, red, alpha bytes, one operation over a whole row
// at a time: SSE2 where the processor has it (chosen at run time on 32-bit x86),
// the blend with AVX2 where it has that (chosen at run time everywhere), with
// portable twins elsewhere. The result of every pixel is exactly that of
// the per-pixel formula. Internal to the surfaces.
#include "bitmap/ColorValue.h"

namespace SurfaceKernels {

// The instruction sets the kernels may take, each including those before it.
enum class VectorLevel { Portable, SSE2, SSSE3, AVX2 };
// What the processor (and, for AVX2, the system) offers: SSE2 always on
// x86-64, on 32-bit x86 when the processor has it, nothing elsewhere.
VectorLevel DetectedVectors();
// Keeps the kernels below level from now on, so the tests reach every set the
// processor has; AVX2 lifts the limit.
void LimitVectors(VectorLevel level);

// Whether the kernels take their loops of that set: detected and not limited.
bool HasSSE2();
bool HasSSSE3();
bool HasAVX2();

// count pixels of blue, green, red become blue, green, red, 255.
void ExpandBGR(unsigned char* destination, const unsigned char* source, int count);
// The same in portable code; ExpandBGR uses vector instructions where the target
// has them, and the tests hold both to the same result.
void ExpandBGRPortable(unsigned char* destination, const unsigned char* source, int count);
// Blue, green, red and an ignored byte become blue, green, red, 255.
void ForceOpaque(unsigned char* destination, const unsigned char* source, int count);
// ColorValues (red, green, blue, alpha) in stored byte order.
void FromColors(unsigned char* destination, const ColorValue* source, int count);

// Each pixel s becomes a = s.alpha, or coverage × s.alpha / 255, and each color
// s.c × a / 255 (truncating). coverage: one value per pixel, or null for none.
// destination may be source itself.
void Premultiply(unsigned char* destination, const unsigned char* source, int count,
                 const unsigned char* coverage);
// The same pixel by pixel in portable code, held to the same result by the tests.
void PremultiplyPortable(unsigned char* destination, const unsigned char* source, int count,
                         const unsigned char* coverage);

// ExpandBGR followed by CoverOpaque, in one pass where vector instructions allow.
void ExpandBGRCovered(unsigned char* destination, const unsigned char* source, int count,
                      const unsigned char* coverage);

// Pixels that are all opaque (alpha 255) premultiplied in place by coverage:
// alpha becomes the coverage and each color c × coverage / 255.
void CoverOpaque(unsigned char* pixels, int count, const unsigned char* coverage);
// The same pixel by pixel in portable code, held to the same result by the tests.
void CoverOpaquePortable(unsigned char* pixels, int count, const unsigned char* coverage);

// Each of bytes bytes becomes (a × level + b × (256 − level)) >> 8; level is 0..256.
void Mix(unsigned char* destination, const unsigned char* a, const unsigned char* b, int bytes, unsigned level);
// The same in portable code, held to the same result by the tests.
void MixPortable(unsigned char* destination, const unsigned char* a, const unsigned char* b, int bytes,
                 unsigned level);

// One pass of a blend: where the key pixel equals color in all four bytes, a
// and b are mixed as Mix does with level, premultiplied and covered as
// Premultiply does, and land in destination; the other pixels stay. Sources of
// sourceBytes 3 and keys of keyBytes 3 are blue, green, red with alpha 255;
// with 4 they are blue, green, red, alpha. coverage: one value per pixel or null.
void BlendWhere(unsigned char* destination, const unsigned char* a, const unsigned char* b, int sourceBytes,
                const unsigned char* keys, int keyBytes, int count, const ColorValue& color, unsigned level,
                const unsigned char* coverage);
// The same pixel by pixel in portable code, held to the same result by the tests.
void BlendWherePortable(unsigned char* destination, const unsigned char* a, const unsigned char* b,
                        int sourceBytes, const unsigned char* keys, int keyBytes, int count, const ColorValue& color,
                        unsigned level, const unsigned char* coverage);

// Copies the pixels whose key pixel equals color in all four bytes (equal true)
// or differs from it in any (equal false), and leaves the others.
void StoreWhere(unsigned char* destination, const unsigned char* pixels, const unsigned char* keys, int count,
                const ColorValue& color, bool equal);
// The same pixel by pixel in portable code, held to the same result by the tests.
void StoreWherePortable(unsigned char* destination, const unsigned char* pixels, const unsigned char* keys,
                        int count, const ColorValue& color, bool equal);

// Both rows stored as blue, green, red (alpha 255): the pixels whose key equals
// color land widened and, when coverage is given, covered as CoverOpaque does.
void StoreWhereBGR(unsigned char* destination, const unsigned char* pixels, const unsigned char* keys, int count,
                   const ColorValue& color, const unsigned char* coverage);
// The same pixel by pixel in portable code, held to the same result by the tests.
void StoreWhereBGRPortable(unsigned char* destination, const unsigned char* pixels, const unsigned char* keys,
                           int count, const ColorValue& color, const unsigned char* coverage);

}  // namespace SurfaceKernels
