#include "bitmap/SurfaceScaler.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmap/DIBSurface.h"
#include "bitmap/SurfaceKernels.h"
#include "bitmap/VectorSupport.h"
#include "core/CoverZoom.h"

namespace {

// Where one window pixel takes its value along one axis: from cover pixel first
// with weight (of 100) firstWeight and from the next one with the rest.
struct Tap {
    int first;
    int next;
    int firstWeight;
};

// Window pixel w spans [100 w, 100 w + 100) and cover pixel i spans
// [zoom i, zoom i + zoom); as zoom is at least 100, two cover pixels at most meet
// one window pixel. At the far edge the window may reach past the cover, and the
// last cover pixel stands in for what is missing.
Tap TapOf(int window, int zoom, int coverLength)
{
    Tap tap;
    tap.first = CoverZoom::ToCover(window, zoom);
    int64_t boundary = int64_t(zoom) * (tap.first + 1) - int64_t(window) * 100;
    tap.firstWeight = boundary >= 100 ? 100 : int(boundary);
    tap.next = tap.first + 1 < coverLength ? tap.first + 1 : tap.first;
    if (tap.first >= coverLength)
        tap.first = tap.next = coverLength - 1;
    return tap;
}

bool Compatible(const DIBSurface& from, const DIBSurface& to, int zoom)
{
    return from.IsCreated() && to.IsCreated() && from.GetBitCount() == to.GetBitCount() && zoom >= 100 &&
           CoverZoom::WindowLength(from.GetWidth(), zoom) == to.GetWidth() &&
           CoverZoom::WindowLength(from.GetHeight(), zoom) == to.GetHeight();
}

bool Clip(const DIBSurface& to, const SurfaceRect& asked, SurfaceRect& rect)
{
    rect.left = asked.left < 0 ? 0 : asked.left;
    rect.top = asked.top < 0 ? 0 : asked.top;
    rect.right = asked.right >= to.GetWidth() ? to.GetWidth() - 1 : asked.right;
    rect.bottom = asked.bottom >= to.GetHeight() ? to.GetHeight() - 1 : asked.bottom;
    return rect.left <= rect.right && rect.top <= rect.bottom;
}

const unsigned char* Row(const DIBSurface& surface, int y)
{
    return surface.GetPixels() + size_t(surface.GetHeight() - 1 - y) * surface.GetStride();
}

unsigned char* Row(DIBSurface& surface, int y)
{
    return surface.GetPixels() + size_t(surface.GetHeight() - 1 - y) * surface.GetStride();
}

#if VEMORA_SSE2
// Eight window pixels a step from four cover pixels, each twice; returns the
// cover pixels done of count.
VEMORA_SSE2_FUNCTION int DoubleVector(const unsigned char* from, unsigned char* d, int count)
{
    int done = 0;
    for (; done + 4 <= count; done += 4, from += 16, d += 32) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi32(four, four));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), _mm_unpackhi_epi32(four, four));
    }
    return done;
}
#endif

// Whole-number zoom: every window pixel is a copy of its cover pixel, and every
// window row after the first of a cover row a copy of that first one.
void RepeatRow(const unsigned char* s, unsigned char* d, int bytes, int factor, int left, int right, bool vector)
{
    int x = left;
    if (bytes == 4 && factor == 2) {
        // Pairs of window pixels from one cover pixel: one 64-bit store each.
        if (x & 1) {
            memcpy(d, s + size_t(x / 2) * 4, 4);
            d += 4;
            ++x;
        }
        const unsigned char* from = s + size_t(x / 2) * 4;
#if VEMORA_SSE2
        if (vector) {
            int done = DoubleVector(from, d, (right + 1 - x) / 2);
            x += done * 2;
            from += size_t(done) * 4;
            d += size_t(done) * 8;
        }
#else
        (void)vector;
#endif
        for (; x + 2 <= right + 1; x += 2, from += 4, d += 8) {
            memcpy(d, from, 4);
            memcpy(d + 4, from, 4);
        }
        if (x <= right)
            memcpy(d, from, 4);
        return;
    }
    for (; x <= right; ++x, d += bytes)
        memcpy(d, s + size_t(x / factor) * bytes, size_t(bytes));
}

void Repeat(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& rect)
{
    const int bytes = from.GetBitCount() / 8;
    const int factor = zoom / 100;
    const size_t length = size_t(rect.right - rect.left + 1) * bytes;
    int lastCoverRow = -1;
    const unsigned char* lastRow = nullptr;
    const bool vector = SurfaceKernels::HasSSE2();
    for (int y = rect.top; y <= rect.bottom; ++y) {
        int coverY = y / factor;
        unsigned char* d = Row(to, y) + size_t(rect.left) * bytes;
        if (coverY == lastCoverRow) {
            memcpy(d, lastRow, length);
            continue;
        }
        RepeatRow(Row(from, coverY), d, bytes, factor, rect.left, rect.right, vector);
        lastCoverRow = coverY;
        lastRow = d;
    }
}

// Every weight of the steps is a multiple of 25 of 100, so in 64ths it is exact
// and the sums fit the 16-bit lanes of the first pass.
inline unsigned In64ths(int weight)
{
    return unsigned(weight) * 64 / 100;
}

#if VEMORA_SSE2
// 150 % of 32-bit pixels, the most common scaling of laptops: every two cover
// pixels a, b become a, the mean of both, b; a window row lies inside one cover
// row or halfway between two. So the weights are all 64 or 32 of 64, and the
// filter is exact with byte means (a + b + 1) / 2 and, for the middle pixel
// between two rows, (four + 2) / 4 in 16 bits. Writes window columns from x on
// while whole groups of three fit before right and inside the cover; returns
// the first column left to the general code.
VEMORA_SSE2_FUNCTION int AverageRow150(const unsigned char* upper, const unsigned char* lower, bool between, int coverWidth,
                  unsigned char* rowStart, int x, int right)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    for (; x % 3 == 0 && x + 5 <= right && (x / 3) * 2 + 3 < coverWidth; x += 6) {
        size_t cover = size_t(x / 3) * 2 * 4;
        __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + cover));
        __m128i pixels = u;
        __m128i means;
        if (between) {
            __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + cover));
            pixels = _mm_avg_epu8(u, l);
            __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(l, zero));
            __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(l, zero));
            low = _mm_add_epi16(low, _mm_srli_si128(low, 8));
            high = _mm_add_epi16(high, _mm_srli_si128(high, 8));
            __m128i sums = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(low, high), two), 2);
            // The two means in lanes 0 and 2, as the byte means give them below.
            means = _mm_shuffle_epi32(_mm_packus_epi16(sums, sums), _MM_SHUFFLE(1, 1, 0, 0));
        } else {
            means = _mm_avg_epu8(u, _mm_srli_si128(u, 4));
        }
        // Lanes of pixels: p0 p1 p2 p3; of means: m01 . m23 .
        __m128i first = _mm_unpacklo_epi64(_mm_unpacklo_epi32(pixels, means),
                                           _mm_shuffle_epi32(pixels, _MM_SHUFFLE(3, 3, 2, 1)));
        __m128i second = _mm_shuffle_epi32(_mm_unpackhi_epi32(means, pixels), _MM_SHUFFLE(3, 3, 3, 0));
        unsigned char* d = rowStart + size_t(x) * 4;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), first);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 16), second);
    }
    return x;
}

// The mixed rows' sums u × wu + l × wl of 16-bit lanes for bytes from 0 on, eight
// a step; returns the bytes done.
VEMORA_SSE2_FUNCTION size_t MixRowsVector(const unsigned char* u, const unsigned char* l, unsigned wu, unsigned wl,
                                          size_t bytes, uint16_t* m)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightU = _mm_set1_epi16(short(wu));
    const __m128i weightL = _mm_set1_epi16(short(wl));
    size_t j = 0;
    for (; j + 8 <= bytes; j += 8) {
        __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + j)), zero);
        __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(l + j)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m + j),
                         _mm_add_epi16(_mm_mullo_epi16(upper, weightU), _mm_mullo_epi16(lower, weightL)));
    }
    return j;
}

// Window pixels begin to end of 32-bit pixels from their two mixed columns, as
// the portable loop of AverageColumns computes them.
VEMORA_SSE2_FUNCTION void AverageTapsVector(const uint16_t* m, const Tap* across, int begin, int end,
                                            int firstColumn, unsigned char* d)
{
    const __m128i half = _mm_set1_epi32(2048);
    int i = begin;
    // Two window pixels a step share the rounding, the packing and one store.
    for (; i + 2 <= end; i += 2, d += 8) {
        const Tap& one = across[i];
        const Tap& two = across[i + 1];
        __m128i a1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(one.first - firstColumn) * 4));
        __m128i b1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(one.next - firstColumn) * 4));
        __m128i a2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(two.first - firstColumn) * 4));
        __m128i b2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(two.next - firstColumn) * 4));
        int w1 = int(In64ths(one.firstWeight));
        int w2 = int(In64ths(two.firstWeight));
        __m128i sums1 = _mm_madd_epi16(_mm_unpacklo_epi16(a1, b1), _mm_set1_epi32(w1 | ((64 - w1) << 16)));
        __m128i sums2 = _mm_madd_epi16(_mm_unpacklo_epi16(a2, b2), _mm_set1_epi32(w2 | ((64 - w2) << 16)));
        sums1 = _mm_srli_epi32(_mm_add_epi32(sums1, half), 12);
        sums2 = _mm_srli_epi32(_mm_add_epi32(sums2, half), 12);
        __m128i packed = _mm_packs_epi32(sums1, sums2);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(packed, packed));
    }
    for (; i < end; ++i, d += 4) {
        const Tap& tap = across[i];
        __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(tap.first - firstColumn) * 4));
        __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(tap.next - firstColumn) * 4));
        int wa = int(In64ths(tap.firstWeight));
        __m128i weights = _mm_set1_epi32(wa | ((64 - wa) << 16));
        __m128i sums = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights);
        sums = _mm_srli_epi32(_mm_add_epi32(sums, half), 12);
        sums = _mm_packs_epi32(sums, sums);
        uint32_t pixel = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sums, sums)));
        memcpy(d, &pixel, 4);
    }
}
#endif

// Window columns begin to end of one window row of the box filter, d the window
// pixel of begin: the two cover rows (weights of 64 each) first mixed down over
// the cover columns these window columns reach, each window pixel then from its
// two mixed columns; the sum of the weights is 4096, rounded to nearest. The
// same result as the per-pixel formula in hundredths, since every product is
// 10000 / 4096 times smaller.
void AverageColumns(const unsigned char* upper, const unsigned char* lower, unsigned wu, int bytes,
                    const Tap* across, int begin, int end, uint16_t* m, unsigned char* d, bool vector)
{
    if (begin >= end)
        return;
    const int firstColumn = across[begin].first;
    // The vector code takes rows inside one cover row as well: 64 X × 64 of the
    // general sum is the same (X + 32) >> 6.
    if (wu == 64 && !(vector && bytes == 4 && end - begin >= 16)) {
        // A window row inside one cover row: (64 X + 2048) >> 12 is (X + 32) >> 6,
        // and a column inside one cover column is that cover pixel.
        for (int i = begin; i < end; ++i, d += bytes) {
            const Tap& tap = across[i];
            const unsigned char* a = upper + size_t(tap.first) * bytes;
            unsigned wa = In64ths(tap.firstWeight);
            if (wa == 64) {
                memcpy(d, a, size_t(bytes));
                continue;
            }
            const unsigned char* b = upper + size_t(tap.next) * bytes;
            for (int c = 0; c < bytes; ++c)
                d[c] = (unsigned char)((a[c] * wa + b[c] * (64 - wa) + 32) >> 6);
        }
        return;
    }
    const unsigned wl = 64 - wu;
    const size_t mixedLength = size_t(across[end - 1].next - firstColumn + 1) * bytes;
    const unsigned char* u = upper + size_t(firstColumn) * bytes;
    const unsigned char* l = lower + size_t(firstColumn) * bytes;
    size_t j = 0;
#if VEMORA_SSE2
    if (vector)
        j = MixRowsVector(u, l, wu, wl, mixedLength, m);
#endif
    for (; j < mixedLength; ++j)
        m[j] = uint16_t(u[j] * wu + l[j] * wl);
#if VEMORA_SSE2
    if (vector && bytes == 4) {
        AverageTapsVector(m, across, begin, end, firstColumn, d);
        return;
    }
#endif
    for (int i = begin; i < end; ++i, d += bytes) {
        const Tap& tap = across[i];
        const uint16_t* a = m + size_t(tap.first - firstColumn) * bytes;
        const uint16_t* b = m + size_t(tap.next - firstColumn) * bytes;
        unsigned wa = In64ths(tap.firstWeight);
        unsigned wb = 64 - wa;
        for (int c = 0; c < bytes; ++c)
            d[c] = (unsigned char)((a[c] * wa + b[c] * wb + 2048) >> 12);
    }
}

#if VEMORA_SSSE3
// The filter of 32-bit pixels with SSSE3. Every weight of the steps is a
// multiple of 25 of 100, a whole number of quarters q, so with S the sum of the
// sixteen quarter products the per-pixel formula (625 S + 5000) / 10000 is
// (S + 8) >> 4, and every partial sum fits 16 bits. Each cover row is first
// filtered across, every window pixel's bytes first × q + next × (4 − q) (at
// most 1020) by one byte shuffle and one multiply-add per two window pixels;
// each window row then mixes the filtered rows of its two cover rows down.

// The pass across in pairs of window pixels: for pair k, the sixteen cover
// bytes from pixel bases[k] on, which hold both pixels' first and next, are
// shuffled by shuffles[k] into pairs first, next per color and multiplied by
// weights[k]: q, 4 − q. The tables hold whole groups of eight window pixels;
// columns past the last repeat it.
struct AcrossTable {
    size_t pairs;
    std::vector<int> bases;
    std::vector<unsigned char> shuffles;
    std::vector<unsigned char> weights;
};

// coverWidth is at least four, so sixteen bytes from a base never pass the row.
void FillAcrossTable(const Tap* across, int columns, int coverWidth, AcrossTable& table)
{
    table.pairs = size_t((columns + 7) / 8) * 4;
    table.bases.resize(table.pairs);
    table.shuffles.resize(table.pairs * 16);
    table.weights.resize(table.pairs * 16);
    for (size_t k = 0; k < table.pairs; ++k) {
        const Tap* taps[2];
        for (int j = 0; j < 2; ++j) {
            int i = int(k) * 2 + j;
            taps[j] = &across[i < columns ? i : columns - 1];
        }
        int base = taps[0]->first < coverWidth - 4 ? taps[0]->first : coverWidth - 4;
        table.bases[k] = base;
        unsigned char* shuffle = &table.shuffles[k * 16];
        unsigned char* weights = &table.weights[k * 16];
        for (int j = 0; j < 2; ++j) {
            unsigned q = unsigned(taps[j]->firstWeight) / 25;
            for (int c = 0; c < 4; ++c) {
                shuffle[j * 8 + c * 2] = (unsigned char)((taps[j]->first - base) * 4 + c);
                shuffle[j * 8 + c * 2 + 1] = (unsigned char)((taps[j]->next - base) * 4 + c);
                weights[j * 8 + c * 2] = (unsigned char)q;
                weights[j * 8 + c * 2 + 1] = (unsigned char)(4 - q);
            }
        }
    }
}

VEMORA_SSSE3_FUNCTION void FilterAcross(const unsigned char* row, const AcrossTable& table, uint16_t* filtered)
{
    const int* bases = table.bases.data();
    const unsigned char* shuffles = table.shuffles.data();
    const unsigned char* weights = table.weights.data();
    for (size_t k = 0; k < table.pairs; ++k, filtered += 8, shuffles += 16, weights += 16) {
        __m128i cover = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + size_t(bases[k]) * 4));
        __m128i paired = _mm_shuffle_epi8(cover, _mm_loadu_si128(reinterpret_cast<const __m128i*>(shuffles)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(filtered),
                         _mm_maddubs_epi16(paired, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights))));
    }
}

// The same two pairs a step, one in each half of the AVX2 registers.
VEMORA_AVX2_FUNCTION void FilterAcrossAVX2(const unsigned char* row, const AcrossTable& table, uint16_t* filtered)
{
    const int* bases = table.bases.data();
    const unsigned char* shuffles = table.shuffles.data();
    const unsigned char* weights = table.weights.data();
    for (size_t k = 0; k < table.pairs; k += 2, filtered += 16, shuffles += 32, weights += 32) {
        __m256i cover = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + size_t(bases[k]) * 4))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + size_t(bases[k + 1]) * 4)), 1);
        __m256i paired =
            _mm256_shuffle_epi8(cover, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shuffles)));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(filtered),
            _mm256_maddubs_epi16(paired, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights))));
    }
}

// columns window pixels of one window row from the filtered rows of its cover
// rows, first with q quarters and next with the rest; next is unused when q is 4.
VEMORA_SSSE3_FUNCTION void FilterDown(const uint16_t* first, const uint16_t* next, unsigned q, int columns,
                                      unsigned char* d)
{
    const __m128i two = _mm_set1_epi16(2);
    const __m128i eight = _mm_set1_epi16(8);
    const __m128i weightFirst = _mm_set1_epi16(short(q));
    const __m128i weightNext = _mm_set1_epi16(short(4 - q));
    for (int x = 0; x < columns; x += 4, first += 16, next += 16, d += 16) {
        __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 8));
        if (q == 4) {
            // (4 × F + 8) >> 4 is (F + 2) >> 2.
            low = _mm_srli_epi16(_mm_add_epi16(low, two), 2);
            high = _mm_srli_epi16(_mm_add_epi16(high, two), 2);
        } else {
            __m128i lowNext = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next));
            __m128i highNext = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next + 8));
            low = _mm_add_epi16(_mm_mullo_epi16(low, weightFirst), _mm_mullo_epi16(lowNext, weightNext));
            high = _mm_add_epi16(_mm_mullo_epi16(high, weightFirst), _mm_mullo_epi16(highNext, weightNext));
            low = _mm_srli_epi16(_mm_add_epi16(low, eight), 4);
            high = _mm_srli_epi16(_mm_add_epi16(high, eight), 4);
        }
        __m128i pixels = _mm_packus_epi16(low, high);
        if (x + 4 <= columns) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), pixels);
        } else {
            unsigned char last[16];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(last), pixels);
            memcpy(d, last, size_t(columns - x) * 4);
        }
    }
}

// The same eight window pixels a step.
VEMORA_AVX2_FUNCTION void FilterDownAVX2(const uint16_t* first, const uint16_t* next, unsigned q, int columns,
                                         unsigned char* d)
{
    const __m256i two = _mm256_set1_epi16(2);
    const __m256i eight = _mm256_set1_epi16(8);
    const __m256i weightFirst = _mm256_set1_epi16(short(q));
    const __m256i weightNext = _mm256_set1_epi16(short(4 - q));
    for (int x = 0; x < columns; x += 8, first += 32, next += 32, d += 32) {
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 16));
        if (q == 4) {
            low = _mm256_srli_epi16(_mm256_add_epi16(low, two), 2);
            high = _mm256_srli_epi16(_mm256_add_epi16(high, two), 2);
        } else {
            __m256i lowNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next));
            __m256i highNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next + 16));
            low = _mm256_add_epi16(_mm256_mullo_epi16(low, weightFirst), _mm256_mullo_epi16(lowNext, weightNext));
            high =
                _mm256_add_epi16(_mm256_mullo_epi16(high, weightFirst), _mm256_mullo_epi16(highNext, weightNext));
            low = _mm256_srli_epi16(_mm256_add_epi16(low, eight), 4);
            high = _mm256_srli_epi16(_mm256_add_epi16(high, eight), 4);
        }
        // Packing works within each half, so the four pairs come back in order
        // by one permutation.
        __m256i pixels = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), _MM_SHUFFLE(3, 1, 2, 0));
        if (x + 8 <= columns) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), pixels);
        } else {
            unsigned char last[32];
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(last), pixels);
            memcpy(d, last, size_t(columns - x) * 4);
        }
    }
}

// The whole rectangle: each cover row is filtered across once, into one of two
// rows kept while the window rows need it.
void AverageInQuarters(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& rect,
                       const std::vector<Tap>& across)
{
    const int columns = rect.right - rect.left + 1;
    AcrossTable table;
    FillAcrossTable(across.data(), columns, from.GetWidth(), table);
    std::vector<uint16_t> rows(table.pairs * 16);
    uint16_t* filtered[2] = {rows.data(), rows.data() + table.pairs * 8};
    int held[2] = {-1, -1};
    const bool wide = SurfaceKernels::HasAVX2();
    // The slot holding cover row y, filtered now unless it is held; the row
    // kept stays.
    auto slotOf = [&](int y, int kept) {
        for (int s = 0; s < 2; ++s)
            if (held[s] == y)
                return s;
        int s = held[0] == kept ? 1 : 0;
        if (wide)
            FilterAcrossAVX2(Row(from, y), table, filtered[s]);
        else
            FilterAcross(Row(from, y), table, filtered[s]);
        held[s] = y;
        return s;
    };
    for (int y = rect.top; y <= rect.bottom; ++y) {
        Tap down = TapOf(y, zoom, from.GetHeight());
        unsigned q = unsigned(down.firstWeight) / 25;
        int first = slotOf(down.first, down.next);
        int next = q == 4 ? first : slotOf(down.next, down.first);
        unsigned char* d = Row(to, y) + size_t(rect.left) * 4;
        if (wide)
            FilterDownAVX2(filtered[first], filtered[next], q, columns, d);
        else
            FilterDown(filtered[first], filtered[next], q, columns, d);
    }
}
#endif

void Average(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& rect)
{
    const int bytes = from.GetBitCount() / 8;
    const int columns = rect.right - rect.left + 1;
    std::vector<Tap> across(columns);
    for (int i = 0; i < columns; ++i)
        across[i] = TapOf(rect.left + i, zoom, from.GetWidth());
#if VEMORA_SSSE3
    // At 150 % the SSE2 groups below are faster still.
    if (bytes == 4 && zoom != 150 && from.GetWidth() >= 4 && SurfaceKernels::HasSSSE3()) {
        AverageInQuarters(from, to, zoom, rect, across);
        return;
    }
#endif
    std::vector<uint16_t> mixed(size_t(across.back().next - across.front().first + 1) * bytes);
    const bool vector = SurfaceKernels::HasSSE2();
    for (int y = rect.top; y <= rect.bottom; ++y) {
        Tap down = TapOf(y, zoom, from.GetHeight());
        const unsigned char* upper = Row(from, down.first);
        const unsigned char* lower = Row(from, down.next);
        const unsigned wu = In64ths(down.firstWeight);
        unsigned char* rowStart = Row(to, y);
        int begin = 0;
#if VEMORA_SSE2
        if (zoom == 150 && bytes == 4 && vector) {
            // The general code up to a group's start, the groups, then the rest.
            int groups = rect.left;
            while (groups % 3 != 0 && groups <= rect.right)
                ++groups;
            int done = AverageRow150(upper, lower, wu != 64, from.GetWidth(), rowStart, groups, rect.right);
            if (done > groups) {
                AverageColumns(upper, lower, wu, bytes, across.data(), 0, groups - rect.left, mixed.data(),
                               rowStart + size_t(rect.left) * bytes, vector);
                begin = done - rect.left;
            }
        }
#endif
        AverageColumns(upper, lower, wu, bytes, across.data(), begin, columns, mixed.data(),
                       rowStart + size_t(rect.left + begin) * bytes, vector);
    }
}

}  // namespace

namespace SurfaceScaler {

bool WindowRectOf(const SurfaceRect& coverRect, int zoom, int windowWidth, int windowHeight,
                  SurfaceRect& windowRect)
{
    // A window pixel needs cover pixels first and first + 1, so one more window
    // pixel before the rectangle's first edge may reach into it.
    SurfaceRect asked{CoverZoom::WindowEdge(coverRect.left, zoom) - 1,
                      CoverZoom::WindowEdge(coverRect.top, zoom) - 1,
                      CoverZoom::WindowEdge(coverRect.right + 1, zoom) - 1,
                      CoverZoom::WindowEdge(coverRect.bottom + 1, zoom) - 1};
    if (zoom % 100 == 0) {
        asked.left += 1;
        asked.top += 1;
    }
    windowRect.left = asked.left < 0 ? 0 : asked.left;
    windowRect.top = asked.top < 0 ? 0 : asked.top;
    windowRect.right = asked.right >= windowWidth ? windowWidth - 1 : asked.right;
    windowRect.bottom = asked.bottom >= windowHeight ? windowHeight - 1 : asked.bottom;
    return windowRect.left <= windowRect.right && windowRect.top <= windowRect.bottom;
}

void Scale(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& windowRect)
{
    SurfaceRect rect;
    if (!Compatible(from, to, zoom) || !Clip(to, windowRect, rect))
        return;
    if (zoom % 100 == 0)
        Repeat(from, to, zoom, rect);
    else
        Average(from, to, zoom, rect);
}

void ScalePortable(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& windowRect)
{
    SurfaceRect rect;
    if (!Compatible(from, to, zoom) || !Clip(to, windowRect, rect))
        return;
    const int bytes = from.GetBitCount() / 8;
    for (int y = rect.top; y <= rect.bottom; ++y) {
        Tap down = TapOf(y, zoom, from.GetHeight());
        for (int x = rect.left; x <= rect.right; ++x) {
            Tap across = TapOf(x, zoom, from.GetWidth());
            const int xs[2] = {across.first, across.next};
            const int ys[2] = {down.first, down.next};
            const int wx[2] = {across.firstWeight, 100 - across.firstWeight};
            const int wy[2] = {down.firstWeight, 100 - down.firstWeight};
            unsigned char* d = Row(to, y) + size_t(x) * bytes;
            for (int c = 0; c < bytes; ++c) {
                int sum = 0;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i)
                        sum += wy[j] * wx[i] * Row(from, ys[j])[size_t(xs[i]) * bytes + c];
                d[c] = (unsigned char)((sum + 5000) / 10000);
            }
        }
    }
}

}  // namespace SurfaceScaler
