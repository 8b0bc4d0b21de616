#include "bitmap/SurfaceKernels.h"

#include <cstdint>
#include <cstring>

#include "bitmap/PixelWords.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VEMORA_SSE2 1
#else
#define VEMORA_SSE2 0
#endif

namespace {

using PixelWords::Load32;
using PixelWords::Load64;
using PixelWords::Store32;
using PixelWords::Store64;

// x / 255 with truncation for every x up to 255 × 255, in 16 bits: the sum never
// passes 65280, so vector code may keep 16-bit lanes.
inline uint16_t DivideBy255(uint16_t x)
{
    return uint16_t(uint16_t(x + 1 + (x >> 8)) >> 8);
}

inline unsigned char Scale(unsigned char value, unsigned char factor)
{
    return (unsigned char)DivideBy255(uint16_t(value * factor));
}

// Stores blue, green, red premultiplied by a, and a; red and blue share one
// multiply in two 16-bit lanes that never carry into each other.
inline void StorePremultiplied(unsigned char* d, uint32_t word, unsigned a)
{
    uint32_t redBlue = (word & 0x00FF00FF) * a;
    redBlue = ((redBlue + 0x00010001 + ((redBlue >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t green = DivideBy255(uint16_t(((word >> 8) & 0xFF) * a));
    Store32(d, redBlue | (green << 8) | (uint32_t(a) << 24));
}

inline unsigned Covered(const unsigned char* coverage, int x, unsigned alpha)
{
    return coverage ? Scale((unsigned char)alpha, coverage[x]) : alpha;
}

const uint64_t kAllSet = ~uint64_t(0);

#if VEMORA_SSE2
// Four pixels of twelve bytes blue, green, red as sixteen bytes with alpha 255.
// Sixteen bytes are loaded, so four bytes past the pixels must be readable.
inline __m128i WidenFour(const unsigned char* s)
{
    const __m128i colors = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
    const __m128i shifted = _mm_set_epi32(int(0xFFFFFFFFu), 0, int(0xFFFFFFFFu), 0);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // Pixels 0, 1 in the low half and 2, 3 in the high half, each pair as six
    // bytes at the bottom of 64 bits; the second of each pair moves up one byte.
    __m128i pairs = _mm_unpacklo_epi64(v, _mm_srli_si128(v, 6));
    __m128i second = _mm_and_si128(_mm_or_si128(_mm_slli_epi64(pairs, 8), alpha), shifted);
    __m128i first = _mm_or_si128(_mm_and_si128(pairs, colors), alpha);
    return _mm_or_si128(first, second);
}

// Four opaque pixels with every byte scaled by its pixel's coverage byte (the
// four bytes of covered, lowest first) over 255.
inline __m128i CoverFour(__m128i pixels, uint32_t covered)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    __m128i factors = _mm_cvtsi32_si128(int(covered));
    factors = _mm_unpacklo_epi8(factors, factors);
    factors = _mm_unpacklo_epi16(factors, factors);
    __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(factors, zero));
    __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(factors, zero));
    low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, one), _mm_srli_epi16(low, 8)), 8);
    high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, one), _mm_srli_epi16(high, 8)), 8);
    return _mm_packus_epi16(low, high);
}
#endif

}  // namespace

namespace SurfaceKernels {

void ExpandBGR(unsigned char* d, const unsigned char* s, int count)
{
    int x = 0;
#if VEMORA_SSE2
    for (; x + 6 <= count; x += 4, s += 12, d += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), WidenFour(s));
#endif
    ExpandBGRPortable(d, s, count - x);
}

void ExpandBGRCovered(unsigned char* d, const unsigned char* s, int count, const unsigned char* coverage)
{
    int x = 0;
#if VEMORA_SSE2
    // Runs of sixteen fully covered pixels, the most of a face, are only widened.
    for (; x + 18 <= count; x += 16, s += 48, d += 64) {
        bool covered = (Load64(coverage + x) & Load64(coverage + x + 8)) == kAllSet;
        for (int i = 0; i < 16; i += 4) {
            __m128i pixels = WidenFour(s + i * 3);
            if (!covered)
                pixels = CoverFour(pixels, Load32(coverage + x + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), pixels);
        }
    }
    for (; x + 6 <= count; x += 4, s += 12, d += 16) {
        __m128i pixels = WidenFour(s);
        uint32_t covered = Load32(coverage + x);
        if (covered != 0xFFFFFFFF)
            pixels = CoverFour(pixels, covered);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), pixels);
    }
#endif
    ExpandBGRPortable(d, s, count - x);
    CoverOpaque(d, count - x, coverage + x);
}

void ExpandBGRPortable(unsigned char* d, const unsigned char* s, int count)
{
    const uint64_t opaque = 0xFF000000FF000000ull;
    int x = 0;
    // Four pixels are twelve source bytes, read as a long and a short word.
    for (; x + 4 <= count; x += 4, s += 12, d += 16) {
        uint64_t q = Load64(s);
        uint64_t w = Load32(s + 8);
        Store64(d, (q & 0xFFFFFF) | ((q << 8) & 0xFFFFFF00000000ull) | opaque);
        Store64(d + 8, (q >> 48) | ((w << 16) & 0xFF0000) | ((w << 24) & 0xFFFFFF00000000ull) | opaque);
    }
    for (; x < count; ++x, s += 3, d += 4) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
    }
}

void ForceOpaque(unsigned char* d, const unsigned char* s, int count)
{
    for (int x = 0; x < count; ++x)
        Store32(d + x * 4, Load32(s + x * 4) | 0xFF000000);
}

void FromColors(unsigned char* d, const ColorValue* s, int count)
{
    for (int x = 0; x < count; ++x, d += 4) {
        d[0] = s[x].blue;
        d[1] = s[x].green;
        d[2] = s[x].red;
        d[3] = s[x].alpha;
    }
}

void Premultiply(unsigned char* d, const unsigned char* s, int count, const unsigned char* coverage)
{
    int x = 0;
#if VEMORA_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // x / 255 for 16-bit lanes up to 255 × 255, as DivideBy255.
    auto divide = [&](__m128i v) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8); };
    // Two pixels in 16-bit lanes: colors times the pixel's a, alpha lanes a.
    auto landTwo = [&](__m128i two, __m128i covered) {
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, 0xFF), 0xFF);
        if (coverage)
            alpha = divide(_mm_mullo_epi16(alpha, covered));
        __m128i colors = divide(_mm_mullo_epi16(two, alpha));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, colors), _mm_and_si128(alphaLanes, alpha));
    };
    for (; x + 4 <= count; x += 4) {
        const unsigned char* p = s + size_t(x) * 4;
        unsigned char* q = d + size_t(x) * 4;
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Opaque and fully covered: the pixels land as they are.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_set1_epi8(-1))) & 0x8888) == 0x8888 &&
            (!coverage || Load32(coverage + x) == 0xFFFFFFFF)) {
            if (q != p)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(q), pixels);
            continue;
        }
        __m128i covered = zero;
        if (coverage) {
            // Each pixel's coverage byte in all four 16-bit lanes of that pixel.
            covered = _mm_cvtsi32_si128(int(Load32(coverage + x)));
            covered = _mm_unpacklo_epi8(covered, covered);
            covered = _mm_unpacklo_epi16(covered, covered);
        }
        __m128i low = landTwo(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(covered, zero));
        __m128i high = landTwo(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(covered, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm_packus_epi16(low, high));
    }
#endif
    PremultiplyPortable(d + size_t(x) * 4, s + size_t(x) * 4, count - x, coverage ? coverage + x : nullptr);
}

void PremultiplyPortable(unsigned char* d, const unsigned char* s, int count, const unsigned char* coverage)
{
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const unsigned char* p = s + size_t(x) * 4;
        unsigned char* q = d + size_t(x) * 4;
        uint32_t w0 = Load32(p), w1 = Load32(p + 4), w2 = Load32(p + 8), w3 = Load32(p + 12);
        if ((w0 & w1 & w2 & w3) >> 24 == 0xFF && (!coverage || Load32(coverage + x) == 0xFFFFFFFF)) {
            // Opaque and fully covered: the pixels land as they are.
            if (q != p)
                memcpy(q, p, 16);
            continue;
        }
        StorePremultiplied(q, w0, Covered(coverage, x, w0 >> 24));
        StorePremultiplied(q + 4, w1, Covered(coverage, x + 1, w1 >> 24));
        StorePremultiplied(q + 8, w2, Covered(coverage, x + 2, w2 >> 24));
        StorePremultiplied(q + 12, w3, Covered(coverage, x + 3, w3 >> 24));
    }
    for (; x < count; ++x) {
        uint32_t w = Load32(s + size_t(x) * 4);
        StorePremultiplied(d + size_t(x) * 4, w, Covered(coverage, x, w >> 24));
    }
}

void CoverOpaque(unsigned char* d, int count, const unsigned char* coverage)
{
    int x = 0;
    // Coverage is 255 almost everywhere on a face and 0 over cut-out areas; only
    // the soft edges between them need arithmetic.
    for (; x + 8 <= count; x += 8) {
        uint64_t covered = Load64(coverage + x);
        unsigned char* q = d + size_t(x) * 4;
        if (covered == kAllSet)
            continue;
        if (covered == 0) {
            memset(q, 0, 32);
            continue;
        }
#if VEMORA_SSE2
        for (int i = 0; i < 8; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(q + i * 4);
            _mm_storeu_si128(at, CoverFour(_mm_loadu_si128(at), Load32(coverage + x + i)));
        }
#else
        CoverOpaquePortable(q, 8, coverage + x);
#endif
    }
    CoverOpaquePortable(d + size_t(x) * 4, count - x, coverage + x);
}

void CoverOpaquePortable(unsigned char* d, int count, const unsigned char* coverage)
{
    // Alpha 255 scaled by the coverage is the coverage, so all four bytes of a
    // pixel take the same factor.
    for (int x = 0; x < count; ++x) {
        unsigned char* q = d + size_t(x) * 4;
        for (int k = 0; k < 4; ++k)
            q[k] = Scale(q[k], coverage[x]);
    }
}

void Mix(unsigned char* d, const unsigned char* a, const unsigned char* b, int bytes, unsigned level)
{
    // No sum passes 255 × 256, so 16 bits hold it.
    uint16_t weightA = uint16_t(level);
    uint16_t weightB = uint16_t(256 - level);
    for (int j = 0; j < bytes; ++j)
        d[j] = (unsigned char)(uint16_t(a[j] * weightA + b[j] * weightB) >> 8);
}

void StoreWhere(unsigned char* d, const unsigned char* pixels, const unsigned char* keys, int count,
                const ColorValue& color, bool equal)
{
    int x = 0;
#if VEMORA_SSE2
    const __m128i key = _mm_set1_epi32(int(uint32_t(color.blue) | (uint32_t(color.green) << 8) |
                                           (uint32_t(color.red) << 16) | (uint32_t(color.alpha) << 24)));
    const __m128i flip = equal ? _mm_setzero_si128() : _mm_set1_epi32(-1);
    for (; x + 4 <= count; x += 4) {
        __m128i chosen = _mm_xor_si128(
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + x * 4)), key), flip);
        __m128i* at = reinterpret_cast<__m128i*>(d + x * 4);
        __m128i landing = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x * 4));
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(chosen, landing), _mm_andnot_si128(chosen, _mm_loadu_si128(at))));
    }
#endif
    StoreWherePortable(d + x * 4, pixels + x * 4, keys + x * 4, count - x, color, equal);
}

void StoreWherePortable(unsigned char* d, const unsigned char* pixels, const unsigned char* keys, int count,
                        const ColorValue& color, bool equal)
{
    uint32_t key = uint32_t(color.blue) | (uint32_t(color.green) << 8) | (uint32_t(color.red) << 16) |
                   (uint32_t(color.alpha) << 24);
    uint32_t onEqual = equal ? 0xFFFFFFFF : 0;
    for (int x = 0; x < count; ++x) {
        uint32_t chosen = Load32(keys + x * 4) == key ? onEqual : ~onEqual;
        Store32(d + x * 4, (Load32(pixels + x * 4) & chosen) | (Load32(d + x * 4) & ~chosen));
    }
}

void StoreWhereBGR(unsigned char* d, const unsigned char* pixels, const unsigned char* keys, int count,
                   const ColorValue& color, const unsigned char* coverage)
{
    int x = 0;
#if VEMORA_SSE2
    const __m128i key = _mm_set1_epi32(int(uint32_t(color.blue) | (uint32_t(color.green) << 8) |
                                           (uint32_t(color.red) << 16) | (uint32_t(color.alpha) << 24)));
    for (; x + 6 <= count; x += 4, pixels += 12, keys += 12, d += 16) {
        // Widened keys carry alpha 255, as the reader gives them.
        __m128i chosen = _mm_cmpeq_epi32(WidenFour(keys), key);
        if (_mm_movemask_epi8(chosen) == 0)
            continue;
        __m128i widened = WidenFour(pixels);
        if (coverage) {
            uint32_t covered = Load32(coverage + x);
            if (covered != 0xFFFFFFFF)
                widened = CoverFour(widened, covered);
        }
        __m128i* at = reinterpret_cast<__m128i*>(d);
        __m128i kept = _mm_andnot_si128(chosen, _mm_loadu_si128(at));
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(chosen, widened), kept));
    }
#endif
    StoreWhereBGRPortable(d, pixels, keys, count - x, color, coverage ? coverage + x : nullptr);
}

void StoreWhereBGRPortable(unsigned char* d, const unsigned char* pixels, const unsigned char* keys, int count,
                           const ColorValue& color, const unsigned char* coverage)
{
    if (color.alpha != 255)
        return;
    for (int x = 0; x < count; ++x, pixels += 3, keys += 3, d += 4) {
        if (keys[0] != color.blue || keys[1] != color.green || keys[2] != color.red)
            continue;
        unsigned char covered = coverage ? coverage[x] : 255;
        d[0] = Scale(pixels[0], covered);
        d[1] = Scale(pixels[1], covered);
        d[2] = Scale(pixels[2], covered);
        d[3] = covered;
    }
}

}  // namespace SurfaceKernels
