#include "bitmap/SurfaceKernels.h"

#include <cstdint>

#include "bitmap/PixelWords.h"

namespace {

using PixelWords::Load32;
using PixelWords::Load64;
using PixelWords::Store32;
using PixelWords::Store64;

// Two 16-bit lanes, each at most 255 × 255, divided by 255 with truncation:
// (x + 1 + (x >> 8)) >> 8 equals x / 255 for every such x.
inline uint32_t DivideLanesBy255(uint32_t x)
{
    return ((x + 0x00010001 + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// Stores blue, green, red premultiplied by a, and a; red and blue share one multiply.
inline void Store(unsigned char* d, unsigned blue, unsigned green, unsigned red, unsigned a)
{
    uint32_t redBlue = DivideLanesBy255(((red << 16) | blue) * a);
    Store32(d, redBlue | ((green * a / 255) << 8) | (a << 24));
}

using PixelWords::RGBAWord;

inline unsigned Covered(const unsigned char* coverage, int x, unsigned alpha)
{
    return coverage ? coverage[x] * alpha / 255 : alpha;
}

// Four opaque pixels: twelve bytes blue, green, red in, sixteen bytes out.
inline void OpaqueBGRx4(unsigned char* d, const unsigned char* s)
{
    const uint64_t opaque = 0xFF000000FF000000ull;
    uint64_t q = Load64(s);
    uint64_t w = Load32(s + 8);
    Store64(d, (q & 0xFFFFFF) | ((q << 8) & 0xFFFFFF00000000ull) | opaque);
    Store64(d + 8, (q >> 48) | ((w << 16) & 0xFF0000) | ((w << 24) & 0xFFFFFF00000000ull) | opaque);
}

inline bool FullyCovered(const unsigned char* coverage, int x)
{
    return !coverage || Load32(coverage + x) == 0xFFFFFFFF;
}

}  // namespace

namespace SurfaceKernels {

void PremultiplyColors(unsigned char* d, const ColorValue* s, int count, const unsigned char* coverage)
{
    for (int x = 0; x < count; ++x, d += 4)
        Store(d, s[x].blue, s[x].green, s[x].red, Covered(coverage, x, s[x].alpha));
}

void PremultiplyBGR(unsigned char* d, const unsigned char* s, int count, const unsigned char* coverage)
{
    int x = 0;
    // Four pixels are twelve source bytes, read as a long and a short word.
    for (; x + 4 <= count; x += 4, s += 12, d += 16) {
        if (coverage && Load32(coverage + x) != 0xFFFFFFFF) {
            for (int i = 0; i < 4; ++i)
                Store(d + i * 4, s[i * 3], s[i * 3 + 1], s[i * 3 + 2], coverage[x + i]);
            continue;
        }
        OpaqueBGRx4(d, s);
    }
    for (; x < count; ++x, s += 3, d += 4)
        Store(d, s[0], s[1], s[2], Covered(coverage, x, 255));
}

void PremultiplyBGRUnmasked(unsigned char* d, const unsigned char* s, int count)
{
    int x = 0;
    for (; x + 4 <= count; x += 4, s += 12, d += 16)
        OpaqueBGRx4(d, s);
    for (; x < count; ++x, s += 3, d += 4)
        Store(d, s[0], s[1], s[2], 255);
}

void PremultiplyBGRA(unsigned char* d, const unsigned char* s, int count, const unsigned char* coverage, bool opaque)
{
    uint32_t forced = opaque ? 0xFF000000 : 0;
    int x = 0;
    for (; x + 4 <= count; x += 4, s += 16, d += 16) {
        uint32_t w0 = Load32(s) | forced, w1 = Load32(s + 4) | forced;
        uint32_t w2 = Load32(s + 8) | forced, w3 = Load32(s + 12) | forced;
        if ((w0 & w1 & w2 & w3) >> 24 == 0xFF && FullyCovered(coverage, x)) {
            Store32(d, w0);
            Store32(d + 4, w1);
            Store32(d + 8, w2);
            Store32(d + 12, w3);
            continue;
        }
        const uint32_t words[4] = {w0, w1, w2, w3};
        for (int i = 0; i < 4; ++i) {
            uint32_t w = words[i];
            Store(d + i * 4, w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF, Covered(coverage, x + i, w >> 24));
        }
    }
    for (; x < count; ++x, s += 4, d += 4)
        Store(d, s[0], s[1], s[2], Covered(coverage, x, opaque ? 255 : s[3]));
}

void BlendPremultiplied(unsigned char* d, const ColorValue* map, const ColorValue& color, const ColorValue* a,
                        const ColorValue* b, int count, unsigned level, const unsigned char* coverage)
{
    unsigned weightB = 256 - level;
    uint32_t key = RGBAWord(color);
    for (int x = 0; x < count; ++x, d += 4) {
        if (RGBAWord(map[x]) != key)
            continue;
        // Lanes of 16 bits: red and blue in one word, green and alpha in another;
        // no lane exceeds 255 × 256, so lanes never carry into each other.
        uint32_t wordA = RGBAWord(a[x]), wordB = RGBAWord(b[x]);
        uint32_t redBlue = (((wordA & 0x00FF00FF) * level + (wordB & 0x00FF00FF) * weightB) >> 8) & 0x00FF00FF;
        uint32_t greenAlpha =
            ((((wordA >> 8) & 0x00FF00FF) * level + ((wordB >> 8) & 0x00FF00FF) * weightB) >> 8) & 0x00FF00FF;
        unsigned alpha = greenAlpha >> 16;
        if (coverage)
            alpha = alpha * coverage[x] / 255;
        redBlue = DivideLanesBy255(redBlue * alpha);
        uint32_t green = (greenAlpha & 0xFF) * alpha / 255;
        Store32(d, (redBlue >> 16) | (green << 8) | ((redBlue & 0xFF) << 16) | (alpha << 24));
    }
}

}  // namespace SurfaceKernels
