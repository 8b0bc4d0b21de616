#include "bitmap/SurfaceKernels.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "bitmap/PixelWords.h"
#include "bitmap/VectorSupport.h"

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
// WidenLoaded takes the sixteen bytes already loaded.
VEMORA_SSE2_INLINE __m128i WidenLoaded(__m128i v)
{
    const __m128i colors = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
    const __m128i shifted = _mm_set_epi32(int(0xFFFFFFFFu), 0, int(0xFFFFFFFFu), 0);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    // Pixels 0, 1 in the low half and 2, 3 in the high half, each pair as six
    // bytes at the bottom of 64 bits; the second of each pair moves up one byte.
    __m128i pairs = _mm_unpacklo_epi64(v, _mm_srli_si128(v, 6));
    __m128i second = _mm_and_si128(_mm_or_si128(_mm_slli_epi64(pairs, 8), alpha), shifted);
    __m128i first = _mm_or_si128(_mm_and_si128(pairs, colors), alpha);
    return _mm_or_si128(first, second);
}

VEMORA_SSE2_INLINE __m128i WidenFour(const unsigned char* s)
{
    return WidenLoaded(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
}

// Four opaque pixels with every byte scaled by its pixel's coverage byte (the
// four bytes of covered, lowest first) over 255.
// x / 255 with truncation in 16-bit lanes, as DivideBy255: x × 0x8081 / 2^23
// is x / 255 plus less than 1/255 for every 16-bit x, never reaching the next
// whole number.
VEMORA_SSE2_INLINE __m128i DivideLanesBy255(__m128i v)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(short(0x8081))), 7);
}

VEMORA_SSE2_INLINE __m128i CoverFour(__m128i pixels, uint32_t covered)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i factors = _mm_cvtsi32_si128(int(covered));
    factors = _mm_unpacklo_epi8(factors, factors);
    factors = _mm_unpacklo_epi16(factors, factors);
    __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(factors, zero));
    __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(factors, zero));
    return _mm_packus_epi16(DivideLanesBy255(low), DivideLanesBy255(high));
}

// The four coverage bytes of covered (lowest first), each in the four 16-bit
// lanes of its pixel: pixels 0 and 1 in low, 2 and 3 in high.
VEMORA_SSE2_INLINE void SpreadCoverage(uint32_t covered, __m128i& low, __m128i& high)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i c = _mm_cvtsi32_si128(int(covered));
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);
    low = _mm_unpacklo_epi8(c, zero);
    high = _mm_unpackhi_epi8(c, zero);
}

// Two pixels in 16-bit lanes premultiplied: colors times the pixel's a over 255,
// alpha lanes a; a is the alpha, times covered over 255 when withCoverage.
VEMORA_SSE2_INLINE __m128i PremultiplyTwo(__m128i two, __m128i covered, bool withCoverage)
{
    // The alpha lanes are multiplied as 255, so one multiply gives the colors
    // times a over 255 and a itself.
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, 0xFF), 0xFF);
    if (withCoverage)
        alpha = DivideLanesBy255(_mm_mullo_epi16(alpha, covered));
    return DivideLanesBy255(_mm_mullo_epi16(_mm_or_si128(two, alphaLanes), alpha));
}

// Four pixels premultiplied as Premultiply does; coverage null for none.
VEMORA_SSE2_INLINE __m128i PremultiplyFour(__m128i pixels, const unsigned char* coverage)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i coveredLow = zero, coveredHigh = zero;
    if (coverage)
        SpreadCoverage(Load32(coverage), coveredLow, coveredHigh);
    __m128i low = PremultiplyTwo(_mm_unpacklo_epi8(pixels, zero), coveredLow, coverage != nullptr);
    __m128i high = PremultiplyTwo(_mm_unpackhi_epi8(pixels, zero), coveredHigh, coverage != nullptr);
    return _mm_packus_epi16(low, high);
}

VEMORA_SSE2_INLINE bool AllOpaque(__m128i pixels)
{
    return (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_set1_epi8(-1))) & 0x8888) == 0x8888;
}

// Sixteen bytes (a × wa + b × wb) >> 8, wa + wb = 256, as Mix does.
VEMORA_SSE2_INLINE __m128i MixSixteen(__m128i a, __m128i b, __m128i wa, __m128i wb)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                 _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
    return _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
}

VEMORA_SSE2_INLINE __m128i Load128(const unsigned char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

VEMORA_SSE2_INLINE void Store128(unsigned char* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Each of the vector loops below does what it can of a row and returns the
// number of pixels (or bytes) done; the portable code does the rest.

VEMORA_SSE2_FUNCTION int ExpandBGRVector(unsigned char* d, const unsigned char* s, int count)
{
    int x = 0;
    for (; x + 6 <= count; x += 4, s += 12, d += 16)
        Store128(d, WidenFour(s));
    return x;
}

VEMORA_SSE2_FUNCTION int ExpandBGRCoveredVector(unsigned char* d, const unsigned char* s, int count,
                                                const unsigned char* coverage)
{
    int x = 0;
    // Runs of sixteen fully covered pixels, the most of a face, are only widened.
    for (; x + 18 <= count; x += 16, s += 48, d += 64) {
        bool covered = (Load64(coverage + x) & Load64(coverage + x + 8)) == kAllSet;
        for (int i = 0; i < 16; i += 4) {
            __m128i pixels = WidenFour(s + i * 3);
            if (!covered)
                pixels = CoverFour(pixels, Load32(coverage + x + i));
            Store128(d + i * 4, pixels);
        }
    }
    for (; x + 6 <= count; x += 4, s += 12, d += 16) {
        __m128i pixels = WidenFour(s);
        uint32_t covered = Load32(coverage + x);
        if (covered != 0xFFFFFFFF)
            pixels = CoverFour(pixels, covered);
        Store128(d, pixels);
    }
    return x;
}

VEMORA_SSE2_FUNCTION int PremultiplyVector(unsigned char* d, const unsigned char* s, int count,
                                           const unsigned char* coverage)
{
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const unsigned char* p = s + size_t(x) * 4;
        unsigned char* q = d + size_t(x) * 4;
        __m128i pixels = Load128(p);
        // Opaque and fully covered: the pixels land as they are.
        if (AllOpaque(pixels) && (!coverage || Load32(coverage + x) == 0xFFFFFFFF)) {
            if (q != p)
                Store128(q, pixels);
            continue;
        }
        Store128(q, PremultiplyFour(pixels, coverage ? coverage + x : nullptr));
    }
    return x;
}

VEMORA_SSE2_FUNCTION void CoverEightVector(unsigned char* q, const unsigned char* coverage)
{
    for (int i = 0; i < 8; i += 4)
        Store128(q + i * 4, CoverFour(Load128(q + i * 4), Load32(coverage + i)));
}

VEMORA_SSE2_FUNCTION int MixVector(unsigned char* d, const unsigned char* a, const unsigned char* b, int bytes,
                                   unsigned level)
{
    const __m128i wa = _mm_set1_epi16(short(level));
    const __m128i wb = _mm_set1_epi16(short(256 - level));
    int j = 0;
    for (; j + 16 <= bytes; j += 16)
        Store128(d + j, MixSixteen(Load128(a + j), Load128(b + j), wa, wb));
    return j;
}

VEMORA_SSE2_FUNCTION int StoreWhereVector(unsigned char* d, const unsigned char* pixels, const unsigned char* keys,
                                          int count, uint32_t keyWord, bool equal)
{
    const __m128i key = _mm_set1_epi32(int(keyWord));
    const __m128i flip = equal ? _mm_setzero_si128() : _mm_set1_epi32(-1);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        __m128i chosen = _mm_xor_si128(_mm_cmpeq_epi32(Load128(keys + x * 4), key), flip);
        unsigned char* at = d + x * 4;
        __m128i landing = Load128(pixels + x * 4);
        Store128(at, _mm_or_si128(_mm_and_si128(chosen, landing), _mm_andnot_si128(chosen, Load128(at))));
    }
    return x;
}

VEMORA_SSE2_FUNCTION int StoreWhereBGRVector(unsigned char* d, const unsigned char* pixels,
                                             const unsigned char* keys, int count, uint32_t keyWord,
                                             const unsigned char* coverage)
{
    const __m128i key = _mm_set1_epi32(int(keyWord));
    int x = 0;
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
        __m128i kept = _mm_andnot_si128(chosen, Load128(d));
        Store128(d, _mm_or_si128(_mm_and_si128(chosen, widened), kept));
    }
    return x;
}

// The constants of one BlendWhere call: the key as a word in every lane, the
// two weights in every 16-bit lane, and the key's three bytes repeated over
// twelve bytes, as four 24-bit keys lie.
struct BlendConstants {
    __m128i key;
    __m128i wa;
    __m128i wb;
    __m128i pattern;
    bool keyOpaque;
};

// Sixteen bytes holding four pixels of bytes 3 or 4 each from p on. At the end
// of a row (atEnd) four 24-bit pixels are taken with the four bytes before them
// and shifted down, so nothing past the row is read.
template <int bytes>
VEMORA_SSE2_INLINE __m128i LoadFour(const unsigned char* p, bool atEnd)
{
    if (bytes == 4 || !atEnd)
        return Load128(p);
    return _mm_srli_si128(Load128(p - 4), 4);
}

// BlendWhere of four pixels: keys compared, both sources mixed (24-bit ones
// before they widen), then premultiplied in the 16-bit lanes of the mix, or
// only covered where the mix is opaque, and stored where chosen.
template <int sourceBytes, int keyBytes>
VEMORA_SSE2_INLINE void BlendFour(unsigned char* at, const unsigned char* a, const unsigned char* b,
                                  const unsigned char* keys, const unsigned char* coverage, bool atEnd,
                                  const BlendConstants& k)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i chosen = _mm_set1_epi32(-1);
    int chosenBytes = 0xFFFF;
    if (keyBytes == 3) {
        // All twelve bytes equal to the key's: all four chosen without widening.
        __m128i loaded = LoadFour<3>(keys, atEnd);
        if (!k.keyOpaque || (_mm_movemask_epi8(_mm_cmpeq_epi8(loaded, k.pattern)) & 0xFFF) != 0xFFF) {
            chosen = _mm_cmpeq_epi32(WidenLoaded(loaded), k.key);
            chosenBytes = _mm_movemask_epi8(chosen);
        }
    } else {
        chosen = _mm_cmpeq_epi32(Load128(keys), k.key);
        chosenBytes = _mm_movemask_epi8(chosen);
    }
    if (chosenBytes == 0)
        return;
    const uint32_t covered = coverage ? Load32(coverage) : 0xFFFFFFFF;
    __m128i pixels;
    if (sourceBytes == 3) {
        // Mixing treats every byte alike, so 24-bit pixels mix before they
        // widen; their alpha 255 mixes to itself.
        pixels = WidenLoaded(MixSixteen(LoadFour<3>(a, atEnd), LoadFour<3>(b, atEnd), k.wa, k.wb));
        if (covered != 0xFFFFFFFF)
            pixels = CoverFour(pixels, covered);
    } else {
        __m128i va = Load128(a), vb = Load128(b);
        __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), k.wa),
                                                   _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), k.wb)),
                                     8);
        __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), k.wa),
                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), k.wb)),
                                      8);
        pixels = _mm_packus_epi16(low, high);
        if (AllOpaque(pixels)) {
            if (covered != 0xFFFFFFFF)
                pixels = CoverFour(pixels, covered);
        } else {
            // Full coverage leaves every value as it is, so it is skipped.
            const bool withCoverage = covered != 0xFFFFFFFF;
            __m128i coveredLow = zero, coveredHigh = zero;
            if (withCoverage)
                SpreadCoverage(covered, coveredLow, coveredHigh);
            pixels = _mm_packus_epi16(PremultiplyTwo(low, coveredLow, withCoverage),
                                      PremultiplyTwo(high, coveredHigh, withCoverage));
        }
    }
    if (chosenBytes != 0xFFFF)
        pixels = _mm_or_si128(_mm_and_si128(chosen, pixels), _mm_andnot_si128(chosen, Load128(at)));
    Store128(at, pixels);
}

VEMORA_SSE2_INLINE BlendConstants MakeBlendConstants(uint32_t keyWord, unsigned level)
{
    BlendConstants k;
    k.key = _mm_set1_epi32(int(keyWord));
    k.wa = _mm_set1_epi16(short(level));
    k.wb = _mm_set1_epi16(short(256 - level));
    k.pattern = _mm_setr_epi8(char(keyWord), char(keyWord >> 8), char(keyWord >> 16), char(keyWord),
                              char(keyWord >> 8), char(keyWord >> 16), char(keyWord), char(keyWord >> 8),
                              char(keyWord >> 16), char(keyWord), char(keyWord >> 8), char(keyWord >> 16), 0, 0,
                              0, 0);
    k.keyOpaque = keyWord >> 24 == 0xFF;
    return k;
}

// BlendWhere from pixel x on, four pixels a step; a row of at least one step
// ends with a step over its last four pixels, which may do some of them again:
// each lands the same the second time. Returns the pixels done.
template <int sourceBytes, int keyBytes>
VEMORA_SSE2_INLINE int BlendFrom(int x, unsigned char* d, const unsigned char* a, const unsigned char* b,
                                 const unsigned char* keys, int count, const unsigned char* coverage,
                                 const BlendConstants& k)
{
    // Twelve bytes of 24-bit pixels are read as sixteen, so inside a row two
    // pixels more must follow, and a row's last step needs four bytes before it.
    const int reach = sourceBytes == 3 || keyBytes == 3 ? 6 : 4;
    for (; x + reach <= count; x += 4)
        BlendFour<sourceBytes, keyBytes>(d + size_t(x) * 4, a + size_t(x) * sourceBytes,
                                         b + size_t(x) * sourceBytes, keys + size_t(x) * keyBytes,
                                         coverage ? coverage + x : nullptr, false, k);
    if (count < reach)
        return x;
    // The steps left take their 24-bit pixels from the end.
    for (int last = x; last < count; last += 4) {
        if (last + 4 > count)
            last = count - 4;
        BlendFour<sourceBytes, keyBytes>(d + size_t(last) * 4, a + size_t(last) * sourceBytes,
                                         b + size_t(last) * sourceBytes, keys + size_t(last) * keyBytes,
                                         coverage ? coverage + last : nullptr, true, k);
    }
    return count;
}

// BlendWhere for one layout of sources and keys.
template <int sourceBytes, int keyBytes>
VEMORA_SSE2_FUNCTION int BlendWhereVector(unsigned char* d, const unsigned char* a, const unsigned char* b,
                                          const unsigned char* keys, int count, uint32_t keyWord, unsigned level,
                                          const unsigned char* coverage)
{
    return BlendFrom<sourceBytes, keyBytes>(0, d, a, b, keys, count, coverage, MakeBlendConstants(keyWord, level));
}
#endif

#if VEMORA_AVX2
// The blend with AVX2: each half of a register does what BlendFour does with
// four pixels, so eight pixels a step. Unpacking works within each half, so
// the 16-bit lanes of "low" hold pixels 0, 1, 4, 5 and "high" 2, 3, 6, 7, and
// packing them puts the eight back in order.

VEMORA_AVX2_FUNCTION inline __m256i Load256(const unsigned char* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight pixels of bytes 3 or 4 each from p on, four in each half; the twelve
// bytes of each four 24-bit pixels are loaded as sixteen.
template <int bytes>
VEMORA_AVX2_FUNCTION inline __m256i LoadEight(const unsigned char* p)
{
    if (bytes == 4)
        return Load256(p);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load128(p)), Load128(p + 12), 1);
}

VEMORA_AVX2_FUNCTION inline __m256i WidenEight(__m256i v)
{
    const __m256i colors = _mm256_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF, 0, 0x00FFFFFF, 0, 0x00FFFFFF);
    const __m256i shifted = _mm256_set_epi32(-1, 0, -1, 0, -1, 0, -1, 0);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    __m256i pairs = _mm256_unpacklo_epi64(v, _mm256_srli_si256(v, 6));
    __m256i second = _mm256_and_si256(_mm256_or_si256(_mm256_slli_epi64(pairs, 8), alpha), shifted);
    __m256i first = _mm256_or_si256(_mm256_and_si256(pairs, colors), alpha);
    return _mm256_or_si256(first, second);
}

VEMORA_AVX2_FUNCTION inline __m256i DivideLanesBy255Eight(__m256i v)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(short(0x8081))), 7);
}

// Eight coverage bytes (lowest first) in the 16-bit lanes of their pixels, as
// "low" and "high" hold them.
VEMORA_AVX2_FUNCTION inline void SpreadCoverageEight(uint64_t covered, __m256i& low, __m256i& high)
{
    __m256i c = _mm256_castsi128_si256(_mm_cvtsi32_si128(int(uint32_t(covered))));
    c = _mm256_inserti128_si256(c, _mm_cvtsi32_si128(int(uint32_t(covered >> 32))), 1);
    c = _mm256_unpacklo_epi8(c, c);
    c = _mm256_unpacklo_epi16(c, c);
    low = _mm256_unpacklo_epi8(c, _mm256_setzero_si256());
    high = _mm256_unpackhi_epi8(c, _mm256_setzero_si256());
}

VEMORA_AVX2_FUNCTION inline __m256i PremultiplyLanesEight(__m256i lanes, __m256i covered, bool withCoverage)
{
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lanes, 0xFF), 0xFF);
    if (withCoverage)
        alpha = DivideLanesBy255Eight(_mm256_mullo_epi16(alpha, covered));
    return DivideLanesBy255Eight(_mm256_mullo_epi16(_mm256_or_si256(lanes, alphaLanes), alpha));
}

template <int sourceBytes, int keyBytes>
VEMORA_AVX2_FUNCTION inline void BlendEight(unsigned char* at, const unsigned char* a, const unsigned char* b,
                                            const unsigned char* keys, const unsigned char* coverage,
                                            const __m256i& key, const __m256i& pattern, bool keyOpaque,
                                            const __m256i& wa, const __m256i& wb)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i chosen = _mm256_set1_epi32(-1);
    unsigned chosenBytes = 0xFFFFFFFFu;
    if (keyBytes == 3) {
        __m256i loaded = LoadEight<3>(keys);
        if (!keyOpaque ||
            (unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(loaded, pattern))) & 0x0FFF0FFFu) != 0x0FFF0FFFu) {
            chosen = _mm256_cmpeq_epi32(WidenEight(loaded), key);
            chosenBytes = unsigned(_mm256_movemask_epi8(chosen));
        }
    } else {
        chosen = _mm256_cmpeq_epi32(Load256(keys), key);
        chosenBytes = unsigned(_mm256_movemask_epi8(chosen));
    }
    if (chosenBytes == 0)
        return;
    const uint64_t covered = coverage ? Load64(coverage) : kAllSet;
    const bool withCoverage = covered != kAllSet;
    __m256i coveredLow = zero, coveredHigh = zero;
    if (withCoverage)
        SpreadCoverageEight(covered, coveredLow, coveredHigh);
    __m256i va = LoadEight<sourceBytes>(a), vb = LoadEight<sourceBytes>(b);
    __m256i low = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(va, zero), wa),
                                                     _mm256_mullo_epi16(_mm256_unpacklo_epi8(vb, zero), wb)),
                                    8);
    __m256i high = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(va, zero), wa),
                                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(vb, zero), wb)),
                                     8);
    __m256i pixels = _mm256_packus_epi16(low, high);
    if (sourceBytes == 3) {
        // Mixed before they widen, as BlendFour does; widened they are opaque.
        pixels = WidenEight(pixels);
        if (withCoverage) {
            low = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), coveredLow);
            high = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), coveredHigh);
            pixels = _mm256_packus_epi16(DivideLanesBy255Eight(low), DivideLanesBy255Eight(high));
        }
    } else if ((unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(pixels, _mm256_set1_epi8(-1)))) & 0x88888888u) ==
               0x88888888u) {
        if (withCoverage) {
            low = _mm256_mullo_epi16(low, coveredLow);
            high = _mm256_mullo_epi16(high, coveredHigh);
            pixels = _mm256_packus_epi16(DivideLanesBy255Eight(low), DivideLanesBy255Eight(high));
        }
    } else {
        pixels = _mm256_packus_epi16(PremultiplyLanesEight(low, coveredLow, withCoverage),
                                     PremultiplyLanesEight(high, coveredHigh, withCoverage));
    }
    if (chosenBytes != 0xFFFFFFFFu)
        pixels = _mm256_blendv_epi8(Load256(at), pixels, chosen);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), pixels);
}

// Eight pixels a step while the sixteen bytes of the last four 24-bit ones lie
// inside the row, then BlendFrom's steps.
template <int sourceBytes, int keyBytes>
VEMORA_AVX2_FUNCTION int BlendWhereAVX2(unsigned char* d, const unsigned char* a, const unsigned char* b,
                                        const unsigned char* keys, int count, uint32_t keyWord, unsigned level,
                                        const unsigned char* coverage)
{
    const int reach = sourceBytes == 3 || keyBytes == 3 ? 10 : 8;
    const BlendConstants k = MakeBlendConstants(keyWord, level);
    const __m256i key = _mm256_broadcastsi128_si256(k.key);
    const __m256i pattern = _mm256_broadcastsi128_si256(k.pattern);
    const __m256i wa = _mm256_broadcastsi128_si256(k.wa);
    const __m256i wb = _mm256_broadcastsi128_si256(k.wb);
    int x = 0;
    for (; x + reach <= count; x += 8)
        BlendEight<sourceBytes, keyBytes>(d + size_t(x) * 4, a + size_t(x) * sourceBytes,
                                          b + size_t(x) * sourceBytes, keys + size_t(x) * keyBytes,
                                          coverage ? coverage + x : nullptr, key, pattern, k.keyOpaque, wa, wb);
    return BlendFrom<sourceBytes, keyBytes>(x, d, a, b, keys, count, coverage, k);
}
#endif

inline uint32_t KeyWord(const ColorValue& color)
{
    return uint32_t(color.blue) | (uint32_t(color.green) << 8) | (uint32_t(color.red) << 16) |
           (uint32_t(color.alpha) << 24);
}

bool DetectSSE2()
{
#if defined(__SSE2__) || defined(_M_X64)
    return true;
#elif VEMORA_SSE2
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
#else
    return false;
#endif
}

bool DetectSSSE3()
{
#if VEMORA_SSSE3
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
#else
    return false;
#endif
}

bool DetectAVX2()
{
#if VEMORA_AVX2
    // The run-time check also asks whether the system saves the registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

}  // namespace

namespace SurfaceKernels {

VectorLevel DetectedVectors()
{
    static const VectorLevel detected = !DetectSSE2()    ? VectorLevel::Portable
                                        : !DetectSSSE3() ? VectorLevel::SSE2
                                        : !DetectAVX2()  ? VectorLevel::SSSE3
                                                         : VectorLevel::AVX2;
    return detected;
}

namespace {
std::atomic<VectorLevel> vectorLimit{VectorLevel::AVX2};

bool Reaches(VectorLevel level)
{
    return DetectedVectors() >= level && vectorLimit.load(std::memory_order_relaxed) >= level;
}
}  // namespace

void LimitVectors(VectorLevel level)
{
    vectorLimit.store(level, std::memory_order_relaxed);
}

bool HasSSE2()
{
    return Reaches(VectorLevel::SSE2);
}

bool HasSSSE3()
{
    return Reaches(VectorLevel::SSSE3);
}

bool HasAVX2()
{
    return Reaches(VectorLevel::AVX2);
}

void ExpandBGR(unsigned char* d, const unsigned char* s, int count)
{
    int x = 0;
#if VEMORA_SSE2
    if (HasSSE2())
        x = ExpandBGRVector(d, s, count);
#endif
    ExpandBGRPortable(d + size_t(x) * 4, s + size_t(x) * 3, count - x);
}

void ExpandBGRCovered(unsigned char* d, const unsigned char* s, int count, const unsigned char* coverage)
{
    int x = 0;
#if VEMORA_SSE2
    if (HasSSE2())
        x = ExpandBGRCoveredVector(d, s, count, coverage);
#endif
    ExpandBGRPortable(d + size_t(x) * 4, s + size_t(x) * 3, count - x);
    CoverOpaque(d + size_t(x) * 4, count - x, coverage + x);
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
    if (HasSSE2())
        x = PremultiplyVector(d, s, count, coverage);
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
#if VEMORA_SSE2
    const bool vector = HasSSE2();
#endif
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
        if (vector) {
            CoverEightVector(q, coverage + x);
            continue;
        }
#endif
        CoverOpaquePortable(q, 8, coverage + x);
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
    int j = 0;
#if VEMORA_SSE2
    if (HasSSE2())
        j = MixVector(d, a, b, bytes, level);
#endif
    MixPortable(d + j, a + j, b + j, bytes - j, level);
}

void MixPortable(unsigned char* d, const unsigned char* a, const unsigned char* b, int bytes, unsigned level)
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
    if (HasSSE2())
        x = StoreWhereVector(d, pixels, keys, count, KeyWord(color), equal);
#endif
    StoreWherePortable(d + x * 4, pixels + x * 4, keys + x * 4, count - x, color, equal);
}

void StoreWherePortable(unsigned char* d, const unsigned char* pixels, const unsigned char* keys, int count,
                        const ColorValue& color, bool equal)
{
    uint32_t key = KeyWord(color);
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
    if (HasSSE2())
        x = StoreWhereBGRVector(d, pixels, keys, count, KeyWord(color), coverage);
#endif
    StoreWhereBGRPortable(d + x * 4, pixels + x * 3, keys + x * 3, count - x, color,
                          coverage ? coverage + x : nullptr);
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

void BlendWhere(unsigned char* d, const unsigned char* a, const unsigned char* b, int sourceBytes,
                const unsigned char* keys, int keyBytes, int count, const ColorValue& color, unsigned level,
                const unsigned char* coverage)
{
    int x = 0;
#if VEMORA_AVX2
    if (HasAVX2()) {
        uint32_t key = KeyWord(color);
        if (sourceBytes == 3)
            x = keyBytes == 3 ? BlendWhereAVX2<3, 3>(d, a, b, keys, count, key, level, coverage)
                              : BlendWhereAVX2<3, 4>(d, a, b, keys, count, key, level, coverage);
        else
            x = keyBytes == 3 ? BlendWhereAVX2<4, 3>(d, a, b, keys, count, key, level, coverage)
                              : BlendWhereAVX2<4, 4>(d, a, b, keys, count, key, level, coverage);
    } else
#endif
#if VEMORA_SSE2
    if (HasSSE2()) {
        uint32_t key = KeyWord(color);
        if (sourceBytes == 3)
            x = keyBytes == 3 ? BlendWhereVector<3, 3>(d, a, b, keys, count, key, level, coverage)
                              : BlendWhereVector<3, 4>(d, a, b, keys, count, key, level, coverage);
        else
            x = keyBytes == 3 ? BlendWhereVector<4, 3>(d, a, b, keys, count, key, level, coverage)
                              : BlendWhereVector<4, 4>(d, a, b, keys, count, key, level, coverage);
    }
#endif
    if (x == 0 && sourceBytes == 3 && keyBytes == 3) {
        // All 24-bit without vectors: rows mix in runs before they widen, as
        // mixing treats every byte alike, which is less work than mixing them
        // widened.
        const int run = 256;
        unsigned char mixed[run * 3];
        for (int start = 0; start < count; start += run) {
            int length = count - start < run ? count - start : run;
            Mix(mixed, a + size_t(start) * 3, b + size_t(start) * 3, length * 3, level);
            StoreWhereBGR(d + size_t(start) * 4, mixed, keys + size_t(start) * 3, length, color,
                          coverage ? coverage + start : nullptr);
        }
        return;
    }
    BlendWherePortable(d + size_t(x) * 4, a + size_t(x) * sourceBytes, b + size_t(x) * sourceBytes, sourceBytes,
                       keys + size_t(x) * keyBytes, keyBytes, count - x, color, level,
                       coverage ? coverage + x : nullptr);
}

void BlendWherePortable(unsigned char* d, const unsigned char* a, const unsigned char* b, int sourceBytes,
                        const unsigned char* keys, int keyBytes, int count, const ColorValue& color, unsigned level,
                        const unsigned char* coverage)
{
    const uint32_t key = KeyWord(color);
    const unsigned weightB = 256 - level;
    for (int x = 0; x < count; ++x, a += sourceBytes, b += sourceBytes, keys += keyBytes) {
        uint32_t keyPixel = keyBytes == 3 ? uint32_t(keys[0]) | (uint32_t(keys[1]) << 8) |
                                                (uint32_t(keys[2]) << 16) | 0xFF000000u
                                          : Load32(keys);
        if (keyPixel != key)
            continue;
        uint32_t mixed = 0;
        for (int k = 0; k < 4; ++k) {
            unsigned va = k < sourceBytes ? a[k] : 255;
            unsigned vb = k < sourceBytes ? b[k] : 255;
            mixed |= uint32_t((va * level + vb * weightB) >> 8) << (k * 8);
        }
        StorePremultiplied(d + size_t(x) * 4, mixed, Covered(coverage, x, mixed >> 24));
    }
}

}  // namespace SurfaceKernels
