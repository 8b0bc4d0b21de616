// The layered surface reads stored 24- and 32-bit rows directly, widens and
// mixes whole rows and takes vector shortcuts; whatever the image format, the
// mask or the row alignment, every pixel must land as the per-pixel formula
// computed from DIBColorLookup says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "InstructionSets.h"
#include "bitmap/DIBColorLookup.h"
#include "bitmap/DIBSurface32.h"
#include "bitmap/SurfaceKernels.h"

// Every test of the kernels and the surface runs limited to each instruction
// set the processor has.
class SurfaceKernelsTest : public EachInstructionSet {};

// SetUp lowers the kernels to one set and TearDown puts the limit back to AVX2, so the plain TEST
// at the end runs without a lower limit. A set above the detected one is skipped, not failed.
VEMORA_FOR_EACH_INSTRUCTION_SET(SurfaceKernelsTest);

namespace {

// One bitmap layout to test. The fixture is a template without width or pixels; LoadRandom and
// LoadPattern copy it and fill the copy, so a Format can be loaded many times.
struct Format {
    const char* name;
    BmpFixture fixture;
    // Raw values a pixel may take: palette indices, stored words or 0xRRGGBB.
    uint32_t valueMask;
    // 0 for layouts without a palette, which makes Raw mask the value with valueMask instead of
    // taking it modulo this.
    int paletteSize;
};

std::vector<Format> AllFormats()
{
    std::vector<Format> formats;
    // Returns a reference into the vector, good until the next add may move the elements. The
    // callers below finish with a reference before adding another.
    auto add = [&formats](const char* name, int bitCount, uint32_t valueMask, int paletteSize) -> BmpFixture& {
        Format f{name, BmpFixture(), valueMask, paletteSize};
        f.fixture.bitCount = bitCount;
        for (int i = 0; i < paletteSize; ++i)
            f.fixture.palette.push_back(uint32_t(i + 1) * 0x2F1B57u & 0xFFFFFF);
        formats.push_back(f);
        return formats.back().fixture;
    };
    add("1-bit", 1, 0x1, 2);
    add("4-bit", 4, 0xF, 16);
    add("8-bit", 8, 0xFF, 256);
    add("16-bit 5-5-5", 16, 0xFFFF, 0);
    BmpFixture& f565 = add("16-bit bit fields 5-6-5", 16, 0xFFFF, 0);
    f565.compression = 3;
    f565.trailingMasks = {0xF800, 0x07E0, 0x001F};
    add("24-bit", 24, 0xFFFFFF, 0);
    add("24-bit top-down", 24, 0xFFFFFF, 0).height = -1;
    add("plain 32-bit", 32, 0xFFFFFFFF, 0);
    add("plain 32-bit top-down", 32, 0xFFFFFFFF, 0).height = -1;
    BmpFixture& opaque32 = add("32-bit bit fields without alpha", 32, 0xFFFFFFFF, 0);
    opaque32.compression = 3;
    opaque32.headerSize = 56;
    opaque32.headerMasks[0] = 0x00FF0000;
    opaque32.headerMasks[1] = 0x0000FF00;
    opaque32.headerMasks[2] = 0x000000FF;
    BmpFixture& redLow = add("32-bit bit fields, red low", 32, 0xFFFFFFFF, 0);
    redLow.compression = 3;
    redLow.headerSize = 56;
    redLow.headerMasks[0] = 0x000000FF;
    redLow.headerMasks[1] = 0x0000FF00;
    redLow.headerMasks[2] = 0x00FF0000;
    redLow.headerMasks[3] = 0xFF000000;
    return formats;
}

using Surface = DIBSurface32;
using Point = SurfacePoint;
using Rect = SurfaceRect;

const int kWidth = 41;

uint32_t Raw(const Format& format, uint32_t value)
{
    // The palette sizes are 2, 16 and 256, so the remainder always names an existing entry.
    // 0xFF0000FF becomes 1, 15 or 255.
    return format.paletteSize ? value % uint32_t(format.paletteSize) : value & format.valueMask;
}
const int kHeight = 3;

// Mostly random pixels; the first columns of 32-bit images are opaque so that
// whole opaque runs occur next to translucent and fully transparent pixels.
void LoadRandom(DIBitmap& bitmap, const Format& format, uint32_t seed)
{
    BmpFixture fixture = format.fixture;
    fixture.width = kWidth;
    fixture.height = format.fixture.height < 0 ? -kHeight : kHeight;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        // A fixed recurrence in wrapping unsigned arithmetic: the same seed gives the same image,
        // so a failure can be repeated.
        seed = seed * 1664525u + 1013904223u;
        uint32_t value = (seed >> 7) ^ (seed << 13);
        // Columns 0 to 19 get alpha 255; further right, pixels whose index is a multiple of 9 get
        // alpha 0 and the others keep a random one. Layouts without a top byte lose these bits
        // again in Raw.
        if (i % kWidth < 20)
            value |= 0xFF000000;
        else if (i % 9 == 0)
            value &= 0x00FFFFFF;
        fixture.pixels.push_back(Raw(format, value));
    }
    LoadFixture(bitmap, fixture.Build());
}

// Pixels repeating a few values, so maps and color keys match often.
void LoadPattern(DIBitmap& bitmap, const Format& format)
{
    BmpFixture fixture = format.fixture;
    fixture.width = kWidth;
    fixture.height = format.fixture.height < 0 ? -kHeight : kHeight;
    const uint32_t values[3] = {0xFFC0A080u, 0x80402010u, 0xFF0000FFu};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Columns 0 to 23 hold the first value, one long run of matches. From there on the
            // remainder of x * 7 + y moves on by one with each column and row, so the three values
            // take turns.
            uint32_t value = values[(x < 24 ? 0 : x * 7 + y) % 3];
            fixture.pixels.push_back(Raw(format, value));
        }
    LoadFixture(bitmap, fixture.Build());
}

// Full runs, a cut-out run and soft values.
AlphaMask* MakeMask(int width, int height)
{
    // The caller gets the only pointer to the mask; CheckEveryPixel passes it on to the surface
    // and does not delete it.
    AlphaMask* mask = new AlphaMask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Columns 20 to 37 are cut out. Soft values go to columns 1, 6, 11 and 16 and from 38
            // on, wrapped to a byte: (6, 0) gets 222, (11, 0) gets 407 - 256 = 151. The remaining
            // columns keep the starting 255 and form the full runs.
            if (x >= 20 && x < 38)
                mask->SetValue(x, y, 0);
            else if (x >= 38 || x % 5 == 1)
                mask->SetValue(x, y, (unsigned char)(x * 37 + y * 11));
        }
    return mask;
}

// Not zero, so a pixel left alone differs from one drawn with alpha 0, which stores four zeros.
const unsigned char kUntouched = 0x5A;

// With drawn false the pixel must still hold kUntouched. A pixel under mask value 0 counts as
// drawn: it is overwritten with zeros.
struct Expected {
    bool drawn;
    unsigned blue, green, red, alpha;
};

// Draws with draw onto a surface filled with kUntouched (with and without a
// mask) and compares every pixel with expect(source x, source y, mask value).
template <class Draw, class Expect>
void CheckEveryPixel(Draw draw, Expect expect)
{
    // Source columns 1 to 40 land on window columns 2 to 41, and the three rows on rows 1 to 3 of
    // a 44 × 5 surface, leaving two columns at each side and a row above and below that must stay
    // untouched. Starting at column 1 puts the first pixel of a 1- or 4-bit row inside a byte.
    const SurfaceRect source{1, 0, kWidth - 1, kHeight - 1};
    const SurfacePoint destination{2, 1};
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "masked" : "unmasked");
        DIBSurface32 surface;
        surface.Create(kWidth + 3, kHeight + 2);
        memset(surface.GetPixels(), kUntouched, surface.GetStride() * size_t(surface.GetHeight()));
        // Sized like the surface, as mask values are looked up by window position and not by
        // source position. Without masking a null mask is set and coverage counts as 255.
        AlphaMask* mask = masked ? MakeMask(surface.GetWidth(), surface.GetHeight()) : nullptr;
        surface.SetAlphaMask(mask);
        draw(surface, destination, source);
        // Goes over the whole window, not just the drawn rectangle, so stray writes outside it are
        // found too.
        for (int wy = 0; wy < surface.GetHeight(); ++wy) {
            for (int wx = 0; wx < surface.GetWidth(); ++wx) {
                int sx = wx - destination.x + source.left;
                int sy = wy - destination.y + source.top;
                bool inside = sx >= source.left && sx <= source.right && sy >= source.top && sy <= source.bottom;
                Expected e{false, 0, 0, 0, 0};
                // expect is called inside the rectangle alone; window (0, 0) would map to source
                // (-1, -1), which the images have no pixel for.
                if (inside)
                    e = expect(sx, sy, mask ? mask->GetValue(wx, wy) : 255u);
                const unsigned char* p =
                    surface.GetPixels() + size_t(surface.GetHeight() - 1 - wy) * surface.GetStride() + wx * 4;
                std::vector<int> actual(p, p + 4);
                std::vector<int> wanted(4, kUntouched);
                if (e.drawn)
                    wanted = {int(e.blue), int(e.green), int(e.red), int(e.alpha)};
                // A fatal assertion leaves the whole function at the first wrong pixel, so one
                // fault is not reported again for each further pixel it spoils.
                ASSERT_EQ(wanted, actual) << "window pixel " << wx << "," << wy;
            }
        }
    }
}

Expected Premultiplied(const ColorValue& s, unsigned coverage)
{
    // Coverage and alpha are combined and truncated first, then each color is scaled by the
    // result. Coverage 80 with alpha 128 gives a = 40, and color 200 becomes 200 * 40 / 255 = 31.
    unsigned a = coverage * s.alpha / 255;
    return Expected{true, s.blue * a / 255, s.green * a / 255, s.red * a / 255, a};
}

TEST_P(SurfaceKernelsTest, CopiesOfEveryFormatLandByTheFormula)
{
    std::vector<Format> formats = AllFormats();
    for (size_t i = 0; i < formats.size(); ++i) {
        // Shift 0 puts the map in the image's own layout, shift 2 in another one; the index wraps,
        // so the last of the 11 layouts meets the 4-bit map.
        for (size_t mapShift : {size_t(0), size_t(2)}) {
            const Format& format = formats[i];
            const Format& mapFormat = formats[(i + mapShift) % formats.size()];
            SCOPED_TRACE(std::string(format.name) + " on a " + mapFormat.name + " map");
            DIBitmap image, map, pattern;
            LoadRandom(image, format, uint32_t(i) * 977u + 1);
            LoadPattern(map, mapFormat);
            LoadPattern(pattern, format);
            DIBColorLookup imagePixels(image), mapPixels(map), patternPixels(pattern);
            // Read back through the lookup, not written as constants, because the color a stored
            // value stands for depends on the layout. (0, 0) lies in the long run of LoadPattern,
            // so columns 0 to 23 match.
            const ColorValue part = mapPixels.GetColorAt(0, 0);
            const ColorValue key = patternPixels.GetColorAt(0, 0);

            {
                SCOPED_TRACE("CopyWhole");
                CheckEveryPixel([&](Surface& s, const Point& d, const Rect& r) { s.CopyWhole(d, image, r); },
                                [&](int x, int y, unsigned m) {
                                    return Premultiplied(imagePixels.GetColorAt(x, y), m);
                                });
            }
            {
                SCOPED_TRACE("CopyPart");
                CheckEveryPixel(
                    [&](Surface& s, const Point& d, const Rect& r) { s.CopyPart(d, map, image, part, r); },
                    [&](int x, int y, unsigned m) {
                        return mapPixels.GetColorAt(x, y) == part ? Premultiplied(imagePixels.GetColorAt(x, y), m)
                                                                  : Expected{false, 0, 0, 0, 0};
                    });
            }
            {
                SCOPED_TRACE("CopyColorKeyed");
                CheckEveryPixel(
                    [&](Surface& s, const Point& d, const Rect& r) { s.CopyColorKeyed(d, pattern, r, key); },
                    [&](int x, int y, unsigned m) {
                        // The opposite choice from CopyPart: pixels equal to the key are left
                        // alone, so the long run at the row's start is skipped.
                        ColorValue c = patternPixels.GetColorAt(x, y);
                        return c != key ? Premultiplied(c, m) : Expected{false, 0, 0, 0, 0};
                    });
            }
        }
    }
}

TEST_P(SurfaceKernelsTest, BlendsOfEveryFormatLandByTheFormula)
{
    std::vector<Format> formats = AllFormats();
    // 0 shows B alone and 256 A alone; 300 must act like 256.
    const int levels[] = {0, 1, 77, 128, 255, 256, 300};
    for (size_t i = 0; i < formats.size(); ++i) {
        // With shift 3, B is three layouts on and the map five, so the three differ.
        for (size_t shift : {size_t(0), size_t(3)}) {
            const Format& formatA = formats[i];
            const Format& formatB = formats[(i + shift) % formats.size()];
            // Without a shift all three share one format.
            const Format& mapFormat = formats[(i + (shift ? 5 : 0)) % formats.size()];
            DIBitmap a, b, map;
            LoadRandom(a, formatA, uint32_t(i) * 31u + 7);
            LoadRandom(b, formatB, uint32_t(i) * 131u + 3);
            LoadPattern(map, mapFormat);
            DIBColorLookup pixelsA(a), pixelsB(b), mapPixels(map);
            const ColorValue part = mapPixels.GetColorAt(0, 0);
            for (int level : levels) {
                SCOPED_TRACE(std::string(formatA.name) + " over " + formatB.name + " on a " + mapFormat.name +
                             " map, level " + std::to_string(level));
                // The surface is expected to hold levels above 256 to 256; without the same step
                // here weightB would wrap below zero.
                unsigned weightA = level > 256 ? 256 : unsigned(level);
                unsigned weightB = 256 - weightA;
                CheckEveryPixel(
                    [&](Surface& s, const Point& d, const Rect& r) {
                        s.BlendPart(d, map, a, b, part, r, level);
                    },
                    [&](int x, int y, unsigned m) {
                        if (mapPixels.GetColorAt(x, y) != part)
                            return Expected{false, 0, 0, 0, 0};
                        ColorValue ca = pixelsA.GetColorAt(x, y), cb = pixelsB.GetColorAt(x, y);
                        // The order of truncations matters: mix the alphas, apply the mask, then
                        // scale the mixed colors. At level 77, alphas 255 over 0 give 77 * 255 >>
                        // 8 = 76; under a full mask, a color of 200 in both images ends as 200 *
                        // 76 / 255 = 59.
                        unsigned alpha = ((cb.alpha * weightB + weightA * ca.alpha) >> 8) * m / 255;
                        auto mix = [&](unsigned vb, unsigned va) {
                            return ((vb * weightB + weightA * va) >> 8) * alpha / 255;
                        };
                        return Expected{true, mix(cb.blue, ca.blue), mix(cb.green, ca.green), mix(cb.red, ca.red),
                                        alpha};
                    });
            }
        }
    }
}

// The vector loops and their portable twins must agree with the plain formula at
// every length and alignment, since each build runs only one of them inside the
// surface.
TEST_P(SurfaceKernelsTest, WideningAndCoverageAgreeWithThePortableLoops)
{
    std::vector<unsigned char> source(64 * 3 + 8);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (unsigned char)(i * 151 + 17);
    std::vector<unsigned char> coverage(64);
    // 16 full values, 8 zeros, then mixed ones, which gives stretches that are wholly full, wholly
    // empty and neither. Starting at offset * 3 below moves these borders against the first pixel.
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = i < 16 ? 255 : i < 24 ? 0 : (unsigned char)(i * 29 + (i % 3 ? 0 : 255));
    // Offsets are in bytes, so the source starts at different alignments; counts from 0 to 40
    // include an empty row and lengths that leave a remainder.
    for (int offset = 0; offset < 4; ++offset) {
        for (int count = 0; count <= 40; ++count) {
            SCOPED_TRACE(std::to_string(count) + " pixels from byte " + std::to_string(offset));
            const unsigned char* s = source.data() + offset;
            std::vector<unsigned char> expected(size_t(count) * 4);
            for (int x = 0; x < count; ++x) {
                expected[x * 4] = s[x * 3];
                expected[x * 4 + 1] = s[x * 3 + 1];
                expected[x * 4 + 2] = s[x * 3 + 2];
                expected[x * 4 + 3] = 255;
            }
            // Four extra bytes filled with 0xEE: comparing the whole buffers shows a store past
            // the last pixel.
            std::vector<unsigned char> vector(size_t(count) * 4 + 4, 0xEE), portable(size_t(count) * 4 + 4, 0xEE);
            SurfaceKernels::ExpandBGR(vector.data(), s, count);
            SurfaceKernels::ExpandBGRPortable(portable.data(), s, count);
            EXPECT_EQ(expected, std::vector<unsigned char>(vector.begin(), vector.begin() + count * 4));
            EXPECT_EQ(vector, portable);
            EXPECT_EQ(0xEE, vector[size_t(count) * 4]);

            const unsigned char* covered = coverage.data() + offset * 3;
            for (int x = 0; x < count; ++x) {
                // The alpha byte is scaled with the colors. It was 255, so it becomes the coverage
                // itself, and the pixel is then premultiplied.
                for (int k = 0; k < 4; ++k)
                    expected[x * 4 + k] = (unsigned char)(expected[x * 4 + k] * covered[x] / 255);
            }
            // Works in place on the rows widened above, so it must follow both ExpandBGR calls.
            // ExpandBGRCovered has to reach the same bytes in one step.
            SurfaceKernels::CoverOpaque(vector.data(), count, covered);
            SurfaceKernels::CoverOpaquePortable(portable.data(), count, covered);
            EXPECT_EQ(expected, std::vector<unsigned char>(vector.begin(), vector.begin() + count * 4));
            EXPECT_EQ(vector, portable);
            std::vector<unsigned char> onePass(size_t(count) * 4 + 4, 0xEE);
            SurfaceKernels::ExpandBGRCovered(onePass.data(), s, count, covered);
            EXPECT_EQ(vector, onePass);

            // Keys every third pixel or in a run equal the color; the rest stay.
            std::vector<unsigned char> keys(size_t(count) * 3 + 4);
            const ColorValue color(0x30, 0x20, 0x10);
            for (int x = 0; x < count; ++x) {
                // Columns 0, 3, 6 and so on, plus the run 8 to 15. The other keys differ by 1 in
                // blue alone, so a comparison that skips that byte is noticed.
                bool chosen = x % 3 == 0 || (x >= 8 && x < 16);
                keys[x * 3] = chosen ? 0x10 : 0x11;
                keys[x * 3 + 1] = 0x20;
                keys[x * 3 + 2] = 0x30;
                // expected still holds the covered pixels, so it turns into the wanted result by
                // putting the fill back wherever the key does not match.
                if (!chosen) {
                    for (int k = 0; k < 4; ++k)
                        expected[x * 4 + k] = 0xEE;
                }
            }
            for (bool withCoverage : {true, false}) {
                std::vector<unsigned char> fast(size_t(count) * 4 + 4, 0xEE), slow(size_t(count) * 4 + 4, 0xEE);
                const unsigned char* c = withCoverage ? covered : nullptr;
                SurfaceKernels::StoreWhereBGR(fast.data(), s, keys.data(), count, color, c);
                SurfaceKernels::StoreWhereBGRPortable(slow.data(), s, keys.data(), count, color, c);
                // expected was computed with coverage. Without it, the vector and portable loops
                // are just compared with each other.
                if (withCoverage) {
                    EXPECT_EQ(expected, std::vector<unsigned char>(fast.begin(), fast.begin() + count * 4));
                }
                EXPECT_EQ(fast, slow);
            }
            std::vector<unsigned char> untouched(size_t(count) * 4, 0xEE), translucentKey(untouched);
            // 24-bit keys count as opaque, so a color with alpha 254 matches none of them and
            // nothing may be stored.
            const ColorValue translucent(0x30, 0x20, 0x10, 254);
            SurfaceKernels::StoreWhereBGR(translucentKey.data(), s, keys.data(), count, translucent, nullptr);
            EXPECT_EQ(untouched, translucentKey);
        }
    }
}

}  // namespace

// Premultiplying and keyed stores of 32-bit rows: the vector loops against their
// portable twins and the plain formula, at every length, with and without
// coverage, in place and not.
TEST_P(SurfaceKernelsTest, PremultiplyingAndKeyedStoresAgreeWithThePortableLoops)
{
    std::vector<unsigned char> source(44 * 4), coverage(44), keys(44 * 4);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (unsigned char)(i * 73 + (i % 4 == 3 ? i * 11 : 5));
    // The first eight pixels alternate between alpha 0 and 255 under full coverage, so the two
    // extremes stand side by side.
    for (size_t i = 0; i < 8; ++i)
        source[i * 4 + 3] = i % 2 ? 255 : 0;
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = i < 8 ? 255 : (unsigned char)(i * 37);
    const ColorValue color(0x30, 0x20, 0x10, 0xFF);
    for (size_t x = 0; x < 44; ++x) {
        bool chosen = x % 3 == 0 || (x >= 20 && x < 28);
        keys[x * 4] = chosen ? 0x10 : 0x11;
        keys[x * 4 + 1] = 0x20;
        keys[x * 4 + 2] = 0x30;
        keys[x * 4 + 3] = 0xFF;
    }
    for (int count = 0; count <= 44; ++count) {
        for (bool withCoverage : {false, true}) {
            SCOPED_TRACE(std::to_string(count) + (withCoverage ? " pixels with coverage" : " pixels"));
            const unsigned char* c = withCoverage ? coverage.data() : nullptr;
            std::vector<unsigned char> expected(size_t(count) * 4);
            for (int x = 0; x < count; ++x) {
                const unsigned char* s = &source[size_t(x) * 4];
                // Pixel 8 as an example: alpha byte 124 and coverage 40 give a = 124 * 40 / 255 =
                // 19, and its blue 37 becomes 37 * 19 / 255 = 2.
                unsigned a = c ? s[3] * c[x] / 255 : s[3];
                for (int k = 0; k < 3; ++k)
                    expected[size_t(x) * 4 + k] = (unsigned char)(s[k] * a / 255);
                expected[size_t(x) * 4 + 3] = (unsigned char)a;
            }
            std::vector<unsigned char> fast(size_t(count) * 4), slow(size_t(count) * 4);
            SurfaceKernels::Premultiply(fast.data(), source.data(), count, c);
            SurfaceKernels::PremultiplyPortable(slow.data(), source.data(), count, c);
            EXPECT_EQ(expected, fast);
            EXPECT_EQ(expected, slow);
            // Source and destination are the same buffer here, so the kernel must read a pixel's
            // alpha before storing over it.
            std::vector<unsigned char> inPlace(source.begin(), source.begin() + count * 4);
            SurfaceKernels::Premultiply(inPlace.data(), inPlace.data(), count, c);
            EXPECT_EQ(expected, inPlace);

            // Reuses the coverage flag to run both senses of StoreWhere: equal stores where the
            // key matches, not equal where it differs. StoreWhere itself takes no coverage.
            bool equal = withCoverage;
            std::vector<unsigned char> stored(size_t(count) * 4, 0xEE), storedSlow(stored);
            SurfaceKernels::StoreWhere(stored.data(), source.data(), keys.data(), count, color, equal);
            SurfaceKernels::StoreWherePortable(storedSlow.data(), source.data(), keys.data(), count, color, equal);
            for (int x = 0; x < count; ++x) {
                // The first byte decides, because the other three are the same in every key and
                // equal the color. Chosen pixels are copied with all four bytes unchanged.
                bool chosen = (keys[size_t(x) * 4] == 0x10) == equal;
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(chosen ? source[size_t(x) * 4 + k] : 0xEE, stored[size_t(x) * 4 + k]) << x;
            }
            EXPECT_EQ(storedSlow, stored);
        }
    }
}

// The one-pass blend against its portable twin and the plain formula, for every
// layout of sources and keys, at every length and alignment, with and without
// coverage, at the ends and the middle of the levels.
TEST_P(SurfaceKernelsTest, OnePassBlendsAgreeWithThePortableLoopAndTheFormula)
{
    const int most = 40;
    std::vector<unsigned char> a(most * 4 + 8), b(most * 4 + 8), coverage(most + 4);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = (unsigned char)(i * 89 + 3);
        b[i] = (unsigned char)(i * 57 + 200);
    }
    // Some pixels of both sources opaque, so runs take the shortcut of opaque mixes.
    for (size_t x = 8; x < 16; ++x)
        a[x * 4 + 3] = b[x * 4 + 3] = 255;
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = i < 12 ? 255 : i < 16 ? 0 : (unsigned char)(i * 41);
    const ColorValue color(0x30, 0x20, 0x10, 0xFF);
    for (int sourceBytes : {3, 4}) {
        for (int keyBytes : {3, 4}) {
            // Keys every third pixel or in a run equal the color; the rest stay.
            std::vector<unsigned char> keys(most * keyBytes + 8);
            for (int x = 0; x < most + 2; ++x) {
                bool chosen = x % 3 == 0 || (x >= 4 && x < 24);
                unsigned char* k = &keys[size_t(x) * keyBytes];
                k[0] = chosen ? 0x10 : 0x11;
                k[1] = 0x20;
                k[2] = 0x30;
                // Key 5 lies inside the chosen run and has the right color but the wrong alpha, so
                // 4-byte keys must reject it. 3-byte keys have no alpha and accept it.
                if (keyBytes == 4)
                    k[3] = x == 5 ? 0xFE : 0xFF;
            }
            for (int offset : {0, 1}) {
                for (int count = 0; count <= most; ++count) {
                    for (unsigned level : {0u, 1u, 100u, 255u, 256u}) {
                        for (bool withCoverage : {false, true}) {
                            SCOPED_TRACE(std::to_string(sourceBytes) + "-byte sources, " +
                                         std::to_string(keyBytes) + "-byte keys, " + std::to_string(count) +
                                         " pixels from " + std::to_string(offset) + ", level " +
                                         std::to_string(level) + (withCoverage ? ", covered" : ""));
                            const unsigned char* sa = a.data() + offset * sourceBytes;
                            const unsigned char* sb = b.data() + offset * sourceBytes;
                            const unsigned char* k = keys.data() + offset * keyBytes;
                            const unsigned char* c = withCoverage ? coverage.data() + offset : nullptr;
                            std::vector<unsigned char> expected(size_t(count) * 4 + 4, 0xEE);
                            for (int x = 0; x < count; ++x) {
                                const unsigned char* kx = k + x * keyBytes;
                                if (kx[0] != 0x10 || kx[1] != 0x20 || kx[2] != 0x30 ||
                                    (keyBytes == 4 && kx[3] != 0xFF))
                                    continue;
                                auto mix = [&](int byte) {
                                    // 3-byte sources have no fourth byte, so mix(3) takes 255 for
                                    // both and gives 255 * 256 >> 8 = 255 at every level.
                                    unsigned va = byte < sourceBytes ? sa[x * sourceBytes + byte] : 255;
                                    unsigned vb = byte < sourceBytes ? sb[x * sourceBytes + byte] : 255;
                                    return (va * level + vb * (256 - level)) >> 8;
                                };
                                // Covered alpha first, then the colors scaled by it, the same
                                // order as in the surface tests. Skipped pixels and the four bytes
                                // at the end keep 0xEE.
                                unsigned alpha = c ? mix(3) * c[x] / 255 : mix(3);
                                for (int byte = 0; byte < 3; ++byte)
                                    expected[size_t(x) * 4 + byte] = (unsigned char)(mix(byte) * alpha / 255);
                                expected[size_t(x) * 4 + 3] = (unsigned char)alpha;
                            }
                            std::vector<unsigned char> fast(size_t(count) * 4 + 4, 0xEE), slow(fast);
                            SurfaceKernels::BlendWhere(fast.data(), sa, sb, sourceBytes, k, keyBytes, count, color,
                                                       level, c);
                            SurfaceKernels::BlendWherePortable(slow.data(), sa, sb, sourceBytes, k, keyBytes, count,
                                                               color, level, c);
                            EXPECT_EQ(expected, fast);
                            EXPECT_EQ(expected, slow);
                        }
                    }
                }
            }
        }
    }
}

// 24-bit rows mix in runs of a fixed length; rows longer than several runs
// must land whole and the same, at every layout.
TEST_P(SurfaceKernelsTest, OnePassBlendsOfLongRowsAgreeWithThePortableLoop)
{
    const int count = 700;
    std::vector<unsigned char> a(count * 4), b(count * 4), keys(count * 4), coverage(count);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = (unsigned char)(i * 37 + 11);
        b[i] = (unsigned char)(i * 101 + 7);
        // One group of four bytes in seven differs. For 4-byte keys a group is a pixel; for 3-byte
        // keys it lies across two pixels, so two neighbours fail to match.
        keys[i] = (i / 4) % 7 == 3 ? 0x55 : 0x10;
    }
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = (unsigned char)(i % 5 ? 255 : i);
    // The keys repeat 0x10 in all four bytes, so 4-byte keys need a color with alpha 0x10; 3-byte
    // keys count as opaque and need 0xFF.
    const ColorValue color(0x10, 0x10, 0x10, 0x10);
    const ColorValue opaqueColor(0x10, 0x10, 0x10, 0xFF);
    for (int sourceBytes : {3, 4}) {
        for (int keyBytes : {3, 4}) {
            for (bool withCoverage : {false, true}) {
                SCOPED_TRACE(std::to_string(sourceBytes) + "-byte sources, " + std::to_string(keyBytes) +
                             "-byte keys" + (withCoverage ? ", covered" : ""));
                const ColorValue& key = keyBytes == 3 ? opaqueColor : color;
                const unsigned char* c = withCoverage ? coverage.data() : nullptr;
                std::vector<unsigned char> fast(size_t(count) * 4, 0xEE), slow(fast);
                SurfaceKernels::BlendWhere(fast.data(), a.data(), b.data(), sourceBytes, keys.data(), keyBytes,
                                           count, key, 99, c);
                SurfaceKernels::BlendWherePortable(slow.data(), a.data(), b.data(), sourceBytes, keys.data(),
                                                   keyBytes, count, key, 99, c);
                EXPECT_EQ(slow, fast);
                // Both loops storing nothing would also agree, so at least one pixel must have
                // changed.
                EXPECT_NE(std::vector<unsigned char>(size_t(count) * 4, 0xEE), fast);
            }
        }
    }
}

// The vector loops divide by 255 with a multiply; every product of two bytes
// must still truncate as the formula does.
TEST_P(SurfaceKernelsTest, EveryProductOfTwoBytesDividesAsTheFormula)
{
    // 64 pixels hold every byte value once; a second row takes them as alphas.
    std::vector<unsigned char> values(256), coverage(64), alphas(256);
    // Used as 64 pixels of 4 bytes. CoverOpaque scales the fourth byte like the others, so one
    // call tries all 256 values against the factor.
    for (int i = 0; i < 256; ++i)
        values[i] = (unsigned char)i;
    for (int factor = 0; factor < 256; ++factor) {
        SCOPED_TRACE("factor " + std::to_string(factor));
        std::fill(coverage.begin(), coverage.end(), (unsigned char)factor);
        std::vector<unsigned char> covered(values), expected(256);
        // Integer division truncates: 254 * 254 / 255 is 253, since 64516 is just over 253 * 255 =
        // 64515.
        for (int i = 0; i < 256; ++i)
            expected[i] = (unsigned char)(i * factor / 255);
        SurfaceKernels::CoverOpaque(covered.data(), 64, coverage.data());
        ASSERT_EQ(expected, covered);

        // Alpha factor on every color value, then also covered by every value.
        std::vector<unsigned char> pixels(256 * 4), premultiplied(256 * 4), wanted(256 * 4);
        for (int i = 0; i < 256; ++i) {
            pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = (unsigned char)i;
            pixels[i * 4 + 3] = (unsigned char)factor;
            alphas[i] = (unsigned char)i;
        }
        for (bool withCoverage : {false, true}) {
            for (int i = 0; i < 256; ++i) {
                // Factor 200 with coverage 100 gives a = 78, and color 100 becomes 100 * 78 / 255
                // = 30.
                unsigned a = withCoverage ? unsigned(factor) * unsigned(i) / 255 : unsigned(factor);
                wanted[i * 4] = wanted[i * 4 + 1] = wanted[i * 4 + 2] = (unsigned char)(i * a / 255);
                wanted[i * 4 + 3] = (unsigned char)a;
            }
            SurfaceKernels::Premultiply(premultiplied.data(), pixels.data(), 256,
                                        withCoverage ? alphas.data() : nullptr);
            ASSERT_EQ(wanted, premultiplied) << (withCoverage ? "covered" : "not covered");
        }
    }
}

TEST_P(SurfaceKernelsTest, MixingAgreesWithThePortableLoop)
{
    std::vector<unsigned char> a(100), b(100);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = (unsigned char)(i * 97 + 1);
        b[i] = (unsigned char)(255 - i * 13);
    }
    for (int bytes : {0, 5, 16, 33, 64, 99}) {
        for (unsigned level : {0u, 1u, 128u, 255u, 256u}) {
            SCOPED_TRACE(std::to_string(bytes) + " bytes, level " + std::to_string(level));
            std::vector<unsigned char> fast(size_t(bytes) + 1, 0xEE), slow(fast), expected(fast);
            // The weights add up to 256, so level 0 gives b and level 256 gives a unchanged. At
            // level 128 the first bytes, 1 and 255, mix to (128 + 32640) >> 8 = 128.
            for (int j = 0; j < bytes; ++j)
                expected[j] = (unsigned char)((a[j] * level + b[j] * (256 - level)) >> 8);
            SurfaceKernels::Mix(fast.data(), a.data(), b.data(), bytes, level);
            SurfaceKernels::MixPortable(slow.data(), a.data(), b.data(), bytes, level);
            EXPECT_EQ(expected, fast);
            EXPECT_EQ(expected, slow);
        }
    }
}

// Every x86 machine that runs the tests has SSE2, so there the comparisons
// above hold the vector loops, not the portable code twice, to the result; a
// 32-bit build that lost its run-time choice would otherwise pass unseen.
TEST(SurfaceFastPathTest, TheVectorLoopsRunOnX86)
{
#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
    EXPECT_TRUE(SurfaceKernels::HasSSE2());
#else
    // Skipped instead of failed, since running the portable loops is the expected outcome on other
    // processors.
    GTEST_SKIP() << "no SSE2 on this processor family";
#endif
}
