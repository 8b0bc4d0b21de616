/*
 * Draws small bitmaps built in memory onto the 24-bit and the layered 32-bit surface and compares
 * the stored bytes with values worked out by hand or by formula. Fixtures are loaded into DIBitmap
 * objects, the surfaces copy or blend from them, and Bytes reads the result straight from pixel
 * memory. The layered surface multiplies colors by alpha and by an AlphaMask, while the normal one
 * stores them unscaled. Drawing has an effect once a surface is created or wrapped, and a mask
 * acts on what is drawn after it is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BmpFixture.h"
#include "bitmap/DIBColorLookup.h"
#include "bitmap/DIBSurface24.h"
#include "bitmap/DIBSurface32.h"
#include "core/ComponentExceptions.h"

namespace {

// Raw stored bytes of a surface pixel, in memory order.
std::vector<int> Bytes(const DIBSurface& surface, int x, int y)
{
    // Rows are stored bottom-up: in a surface 2 rows high, window row 1 is at offset 0 and window
    // row 0 one stride further. The cast makes the product a size_t.
    const unsigned char* row = surface.GetPixels() + size_t(surface.GetHeight() - 1 - y) * surface.GetStride();
    // 24 bits give 3 bytes, blue, green, red; 32 bits give a fourth, alpha. Expected vectors below
    // are therefore written blue first.
    int size = surface.GetBitCount() / 8;
    return std::vector<int>(row + x * size, row + x * size + size);
}

struct Images {
    DIBitmap map, a, b;
};

// Fixture pixels are written 0xRRGGBB. kPart must stay the same green as kPartColor, or no map
// pixel would belong to the part.
const uint32_t kPart = 0x00FF00;
const uint32_t kOther = 0x0000FF;

// A 3 × 1 map whose middle pixel belongs to another part, and two images.
void MakePartImages(Images& images, uint32_t pixelA, uint32_t pixelB)
{
    LoadFixture(images.map, Image24(3, 1, {kPart, kOther, kPart}));
    LoadFixture(images.a, Image32(3, 1, {pixelA, pixelA, pixelA}));
    LoadFixture(images.b, Image32(3, 1, {pixelB, pixelB, pixelB}));
}

const ColorValue kPartColor(0, 255, 0);
// Right and bottom are inclusive, so this covers the three pixels of one row.
const SurfaceRect kRow{0, 0, 2, 0};

TEST(DIBSurfaceTest, HeadersAreWhatTheSystemIsGiven)
{
    DIBSurface24 normal;
    normal.Create(3, 2);
    const DIBitmap& bitmap24 = normal.GetDIBitmap();
    // Asserted, not just expected, because ReadInfo32(40) below reads the last 4 of these 44
    // bytes, which follow the 40-byte header.
    ASSERT_EQ(44u, bitmap24.GetInfoSize());
    EXPECT_EQ(40u, bitmap24.GetHeaderSize());
    EXPECT_EQ(3, bitmap24.GetRawWidth());
    EXPECT_EQ(2, bitmap24.GetRawHeight());
    EXPECT_EQ(1, bitmap24.ReadInfo16(12));
    EXPECT_EQ(24, bitmap24.GetBitCount());
    EXPECT_EQ(0u, bitmap24.GetCompression());
    EXPECT_EQ(0u, bitmap24.ReadInfo32(40));
    EXPECT_EQ(12u, normal.GetStride());
    EXPECT_EQ(24u, bitmap24.GetBitsSize());

    DIBSurface32 layered;
    layered.Create(3, 2);
    const DIBitmap& bitmap32 = layered.GetDIBitmap();
    ASSERT_EQ(120u, bitmap32.GetInfoSize());
    EXPECT_EQ(108u, bitmap32.GetHeaderSize());
    EXPECT_EQ(2, bitmap32.GetRawHeight());
    EXPECT_EQ(32, bitmap32.GetBitCount());
    EXPECT_EQ(3u, bitmap32.GetCompression());
    // Red, green, blue and alpha masks at offsets 40 to 52 inside the header, then the three color
    // masks again behind it at 108 to 116. Compression 3 above means bit fields, so the masks
    // define the pixel layout.
    const uint32_t masks[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    const size_t offsets[] = {40, 44, 48, 52, 108, 112, 116};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(masks[i], bitmap32.ReadInfo32(offsets[i])) << offsets[i];
    for (size_t offset = 56; offset < 108; offset += 4)
        EXPECT_EQ(0u, bitmap32.ReadInfo32(offset)) << offset;
}

TEST(DIBSurfaceTest, CreationRefusesASecondSurfaceAndBadSizes)
{
    DIBSurface32 surface;
    EXPECT_FALSE(surface.IsCreated());
    surface.Create(2, 2);
    try {
        surface.Create(2, 2);
        ADD_FAILURE() << "created twice";
    } catch (WinBitmapDCExceptions::AlreadyCreated* e) {
        e->Delete();
    }
    // Without the release, the sizes below would meet an existing surface and the refusal would
    // say nothing about the size.
    surface.Release();
    EXPECT_FALSE(surface.IsCreated());
    for (auto size : {std::make_pair(0, 5), std::make_pair(5, -1), std::make_pair(16385, 1)}) {
        try {
            surface.Create(size.first, size.second);
            ADD_FAILURE() << size.first << " x " << size.second;
        } catch (WinBitmapDCException* e) {
            e->Delete();
        }
        EXPECT_FALSE(surface.IsCreated());
    }
}

TEST(DIBSurfaceTest, DrawsIntoBorrowedMemoryBottomUpAndLeavesItToItsOwner)
{
    // Stride of a 2-pixel 24-bit row is 8; window row 0 is the last memory row.
    std::vector<unsigned char> memory(16, 0xEE);
    {
        // The surface dies at the end of this block, before memory is compared, so the check also
        // covers what its destructor does to borrowed memory.
        DIBSurface24 surface;
        surface.Wrap(memory.data(), 2, 2);
        DIBitmap image;
        LoadFixture(image, Image24(2, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C}));
        surface.CopyWhole(SurfacePoint{0, 0}, image, SurfaceRect{0, 0, 1, 1});
        EXPECT_EQ(ColorValue(1, 2, 3), DIBColorLookup(surface.GetDIBitmap()).GetColorAt(0, 0));
    }
    // Fixture pixels are given top row first, so the second pair, 0x070809 and 0x0A0B0C, comes
    // first in memory. Each row writes 6 of its 8 bytes; the two padding bytes keep the 0xEE fill.
    const std::vector<unsigned char> expected = {9, 8, 7, 0x0C, 0x0B, 0x0A, 0xEE, 0xEE,
                                                 3, 2, 1, 6,    5,    4,    0xEE, 0xEE};
    EXPECT_EQ(expected, memory);
}

TEST(DIBSurfaceTest, NothingIsDrawnBeforeTheSurfaceExists)
{
    Images images;
    MakePartImages(images, 0xFF102030, 0xFF405060);
    // Create is not called, so the drawing calls must do nothing and return normally, and
    // SetTransparentRegion must not leave a mask behind.
    DIBSurface32 surface;
    surface.CopyWhole(SurfacePoint{0, 0}, images.a, kRow);
    surface.BlendPart(SurfacePoint{0, 0}, images.map, images.a, images.b, kPartColor, kRow, 10);
    surface.SetTransparentRegion(images.map, kPartColor, 2);
    EXPECT_EQ(nullptr, surface.GetAlphaMask());
}

TEST(DIBSurfaceTest, NormalSurfaceFormulas)
{
    Images images;
    // A: (200, 100, 50) with alpha 0, which a normal window ignores; B: (0, 50, 255).
    MakePartImages(images, 0x00C86432, 0xFF0032FF);
    DIBSurface24 surface;
    surface.Create(4, 2);
    const std::vector<int> untouched = {0, 0, 0};

    surface.CopyPart(SurfacePoint{1, 1}, images.map, images.a, kPartColor, kRow);
    EXPECT_EQ(untouched, Bytes(surface, 0, 1));
    EXPECT_EQ((std::vector<int>{50, 100, 200}), Bytes(surface, 1, 1));
    EXPECT_EQ(untouched, Bytes(surface, 2, 1)) << "the other part's pixel stays";
    EXPECT_EQ((std::vector<int>{50, 100, 200}), Bytes(surface, 3, 1));

    surface.BlendPart(SurfacePoint{1, 0}, images.map, images.a, images.b, kPartColor, kRow, 64);
    // Level 64 weighs A by 64 and B by 256 - 64 = 192. Blue is (50 * 64 + 255 * 192) >> 8 = 203,
    // green (6400 + 9600) >> 8 = 62, red 12800 >> 8 = 50. The alphas, 0 and 255, play no part.
    EXPECT_EQ((std::vector<int>{203, 62, 50}), Bytes(surface, 1, 0));
    EXPECT_EQ(untouched, Bytes(surface, 2, 0));

    DIBitmap glyphs;
    LoadFixture(glyphs, Image32(3, 1, {0xFF112233, 0x00112233, 0xFF445566}));
    // The key includes alpha. The second glyph pixel has the key's color but alpha 0, so it does
    // not match and is drawn, its alpha then being ignored.
    surface.CopyColorKeyed(SurfacePoint{0, 0}, glyphs, kRow, ColorValue(0x11, 0x22, 0x33, 255));
    EXPECT_EQ(untouched, Bytes(surface, 0, 0)) << "keyed out";
    EXPECT_EQ((std::vector<int>{0x33, 0x22, 0x11}), Bytes(surface, 1, 0)) << "alpha differs from the key";
    EXPECT_EQ((std::vector<int>{0x66, 0x55, 0x44}), Bytes(surface, 2, 0));
}

TEST(DIBSurfaceTest, LayeredSurfacePremultipliesByAlphaAndMask)
{
    Images images;
    MakePartImages(images, 0xFFC86432, 0x800032FF);
    DIBSurface32 surface;
    surface.Create(3, 2);

    // The mask is handed to the surface and not deleted here. Pixels left unset keep the starting
    // value 255, which is why column 2 is drawn in full.
    AlphaMask* mask = new AlphaMask(3, 2);
    mask->SetValue(0, 0, 128);
    mask->SetValue(0, 1, 128);
    surface.SetAlphaMask(mask);
    surface.CopyPart(SurfacePoint{0, 0}, images.map, images.a, kPartColor, kRow);
    // Alpha is 255 * 128 / 255 = 128, and the colors are scaled by it: 50 * 128 / 255 = 25, 100
    // gives 50, 200 gives 100, each truncated.
    EXPECT_EQ((std::vector<int>{25, 50, 100, 128}), Bytes(surface, 0, 0));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Bytes(surface, 1, 0));
    EXPECT_EQ((std::vector<int>{50, 100, 200, 255}), Bytes(surface, 2, 0));

    // A = (200, 100, 50, 255), B = (0, 50, 255, 128), level 64.
    surface.BlendPart(SurfacePoint{0, 1}, images.map, images.a, images.b, kPartColor, kRow, 64);
    // Mixed alpha is (255 * 64 + 128 * 192) >> 8 = 159, and the mask makes it 159 * 128 / 255 =
    // 79. The mixed colors 203, 62 and 50 are then multiplied by 79 / 255, giving 62, 19 and 15.
    // Column 2 has mask value 255 and uses 159 directly.
    EXPECT_EQ((std::vector<int>{62, 19, 15, 79}), Bytes(surface, 0, 1)) << "under mask 128";
    EXPECT_EQ((std::vector<int>{126, 38, 31, 159}), Bytes(surface, 2, 1));

    // Dropping the mask leaves the image's own alpha as the one factor: 0x80 in the copy below
    // gives the same bytes as mask 128 gave on an opaque image.
    surface.ClearTransparentRegion();
    EXPECT_EQ(nullptr, surface.GetAlphaMask());
    DIBitmap translucent;
    LoadFixture(translucent, Image32(1, 1, {0x80C86432}));
    surface.CopyWhole(SurfacePoint{0, 0}, translucent, SurfaceRect{0, 0, 0, 0});
    EXPECT_EQ((std::vector<int>{25, 50, 100, 128}), Bytes(surface, 0, 0));
    // Read back through the pixel reader, the surface gives its stored values.
    EXPECT_EQ(ColorValue(100, 50, 25, 128), DIBColorLookup(surface.GetDIBitmap()).GetColorAt(0, 0));

    DIBitmap glyphs;
    LoadFixture(glyphs, Image24(2, 1, {0x000000, 0x102030}));
    // 24-bit glyphs read as opaque, so black matches a key with alpha 255. Had it been drawn, the
    // pixel would hold alpha 255 instead of zeros.
    surface.CopyColorKeyed(SurfacePoint{1, 0}, glyphs, SurfaceRect{0, 0, 1, 0}, ColorValue(0, 0, 0, 255));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Bytes(surface, 1, 0)) << "keyed out";
    EXPECT_EQ((std::vector<int>{0x30, 0x20, 0x10, 255}), Bytes(surface, 2, 0));
}

TEST(DIBSurfaceTest, APlain32BitImageWithZeroFourthBytesIsInvisibleOnlyWhenLayered)
{
    DIBitmap image;
    LoadFixture(image, Image32(1, 1, {0x00C86432}));
    DIBSurface32 layered;
    layered.Create(1, 1);
    layered.CopyWhole(SurfacePoint{0, 0}, image, SurfaceRect{0, 0, 0, 0});
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Bytes(layered, 0, 0));
    DIBSurface24 normal;
    normal.Create(1, 1);
    normal.CopyWhole(SurfacePoint{0, 0}, image, SurfaceRect{0, 0, 0, 0});
    EXPECT_EQ((std::vector<int>{50, 100, 200}), Bytes(normal, 0, 0));
}

TEST(DIBSurfaceTest, RectanglesAreCutToImagesAndSurface)
{
    DIBitmap image;
    LoadFixture(image, Image24(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    DIBSurface24 surface;
    surface.Create(2, 2);

    // Source (1, 1) lands on (0, 0); the rest of the rectangle is off the surface.
    surface.CopyWhole(SurfacePoint{-1, -1}, image, SurfaceRect{0, 0, 2, 2});
    EXPECT_EQ((std::vector<int>{5, 0, 0}), Bytes(surface, 0, 0));
    EXPECT_EQ((std::vector<int>{6, 0, 0}), Bytes(surface, 1, 0));
    EXPECT_EQ((std::vector<int>{9, 0, 0}), Bytes(surface, 1, 1));

    // A rectangle reaching past the image draws only what the image has.
    surface.CopyWhole(SurfacePoint{0, 0}, image, SurfaceRect{2, -1, 100000, 0});
    // Cutting the top from -1 to 0 moves the destination down with it: source (2, 0), value 3,
    // lands on (0, 1). The right edge is cut to column 2, so (1, 1) keeps its 9.
    EXPECT_EQ((std::vector<int>{3, 0, 0}), Bytes(surface, 0, 1));
    EXPECT_EQ((std::vector<int>{9, 0, 0}), Bytes(surface, 1, 1));

    // Extreme coordinates: destination minus left is 4294967295, which does not fit an int, and
    // the columns land far off the surface. The next call has right and bottom before left and
    // top, an empty rectangle. Neither may draw.
    surface.CopyWhole(SurfacePoint{2147483647, 0}, image, SurfaceRect{-2147483647 - 1, 0, 2147483647, 2});
    surface.CopyWhole(SurfacePoint{0, 0}, image, SurfaceRect{2, 2, 1, 1});
    EXPECT_EQ((std::vector<int>{5, 0, 0}), Bytes(surface, 0, 0));
}

// A 7 × 7 map of one color with the middle pixel in the transparent color.
void MakeHoleMap(DIBitmap& map)
{
    std::vector<uint32_t> pixels(49, 0x808080);
    pixels[24] = 0xFF00FF;
    LoadFixture(map, Image24(7, 7, pixels));
}

// Values after one pass over the 7 × 7 hole mask. They equal 255 times the share of full cells
// among the nine around a pixel, cells off the mask counting as empty, rounded to nearest: a
// corner has 4 of 9, giving 113, a border pixel 6 of 9, giving 170, a neighbour of the hole 8 of
// 9, giving 227.
int ExpectedAfterOnePass(int x, int y)
{
    // Tested first because the hole also lies in the neighbour range; a cut-out pixel must stay 0
    // and not be filled from around it.
    if (x == 3 && y == 3)
        return 0;
    bool corner = (x == 0 || x == 6) && (y == 0 || y == 6);
    bool border = x == 0 || x == 6 || y == 0 || y == 6;
    bool neighbour = x >= 2 && x <= 4 && y >= 2 && y <= 4;
    return corner ? 113 : border ? 170 : neighbour ? 227 : 255;
}

TEST(AlphaMaskTest, OneSmoothingPassSoftensTheHoleAndTheBorder)
{
    DIBitmap map;
    MakeHoleMap(map);
    AlphaMask mask(7, 7);
    mask.CutOut(map, ColorValue(255, 0, 255));
    mask.SmoothEdges(1);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(ExpectedAfterOnePass(x, y), mask.GetValue(x, y)) << x << "," << y;
}

TEST(AlphaMaskTest, SurfaceClampsSmoothingPassesAndOpacity)
{
    DIBitmap map;
    MakeHoleMap(map);
    const ColorValue hole(255, 0, 255);
    AlphaMask ten(7, 7);
    ten.CutOut(map, hole);
    ten.SmoothEdges(10);

    // More than ten passes must look like ten. A null like stands for an unsmoothed mask, which 0
    // and negative counts give: 0 at the hole, 255 elsewhere.
    struct {
        int passes;
        const AlphaMask* like;
    } cases[] = {{15, &ten}, {10, &ten}, {-1, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passes);
        DIBSurface32 surface;
        surface.Create(7, 7);
        surface.SetTransparentRegion(map, hole, c.passes);
        const AlphaMask* mask = surface.GetAlphaMask();
        ASSERT_NE(nullptr, mask);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                int expected = c.like ? c.like->GetValue(x, y) : (x == 3 && y == 3 ? 0 : 255);
                EXPECT_EQ(expected, mask->GetValue(x, y)) << x << "," << y;
            }
    }
    // Further passes widen the soft band: the hole stays cut out, its neighbours
    // fade further than after one pass, and the band reaches the middle row's ends.
    EXPECT_EQ(0, ten.GetValue(3, 3));
    EXPECT_LT(ten.GetValue(3, 2), 227);
    EXPECT_LT(ten.GetValue(1, 3), 255);

    struct {
        int given;
        int stored;
    } opacities[] = {{0, 1}, {-5, 1}, {1, 1}, {128, 128}, {255, 255}, {300, 255}};
    for (const auto& o : opacities)
        EXPECT_EQ(o.stored, DIBSurface32::ClampOpacity(o.given)) << o.given;
}

TEST(AlphaMaskTest, TheMaskCutsWhatIsDrawnAfterIt)
{
    DIBitmap map;
    LoadFixture(map, Image24(2, 1, {0xFF00FF, 0x808080}));
    DIBitmap image;
    LoadFixture(image, Image24(2, 1, {0xFFFFFF, 0xFFFFFF}));
    DIBSurface32 surface;
    surface.Create(2, 1);
    // Has to precede the copy, since the mask is applied while drawing. Zero passes keep the mask
    // at 0 and 255, so the second pixel comes out full.
    surface.SetTransparentRegion(map, ColorValue(255, 0, 255), 0);
    surface.CopyWhole(SurfacePoint{0, 0}, image, SurfaceRect{0, 0, 1, 0});
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Bytes(surface, 0, 0));
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255}), Bytes(surface, 1, 0));
}

TEST(DIBSurface24Test, RegionRectsAreTheRunsOutsideTheTransparentColor)
{
    const uint32_t hole = 0xFF00FF, face = 0x808080;
    DIBitmap map;
    LoadFixture(map, Image24(4, 2, {hole, face, face, hole, face, hole, face, face}));
    // A leftover entry: the call must replace the list's contents, not append to them, or the
    // count would be 4.
    std::vector<SurfaceRect> rects = {SurfaceRect{9, 9, 9, 9}};
    DIBSurface24::CollectRegionRects(map, ColorValue(255, 0, 255), rects);
    ASSERT_EQ(3u, rects.size());
    // Left, top, right, bottom, all inclusive. Row 0 has one run, columns 1 to 2; row 1 has two,
    // column 0 alone and columns 2 to 3. Runs are not joined across rows.
    const int expected[3][4] = {{1, 0, 2, 0}, {0, 1, 0, 1}, {2, 1, 3, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i][0], rects[i].left) << i;
        EXPECT_EQ(expected[i][1], rects[i].top) << i;
        EXPECT_EQ(expected[i][2], rects[i].right) << i;
        EXPECT_EQ(expected[i][3], rects[i].bottom) << i;
    }

    // Without the color anywhere, each row is one whole-width rectangle.
    DIBSurface24::CollectRegionRects(map, ColorValue(1, 2, 3), rects);
    ASSERT_EQ(2u, rects.size());
    EXPECT_EQ(0, rects[1].left);
    EXPECT_EQ(3, rects[1].right);
    EXPECT_EQ(1, rects[1].top);
}

}  // namespace

namespace {

// The copy loops take word-wide shortcuts for opaque, unmasked runs; whatever the
// source layout, every pixel must still land by the per-pixel formula.
TEST(DIBSurfaceTest, WideRowsOfEveryLayoutLandByTheFormula)
{
    const int width = 13;
    std::vector<uint32_t> colors(width * 2);
    for (int i = 0; i < width * 2; ++i)
        colors[i] = uint32_t(i * 0x0B1D37u + 0x102030u) & 0xFFFFFF;
    std::vector<uint32_t> alphas(width * 2, 0xFF000000);
    for (int i : {3, 9, 17, 22})
        alphas[i] = uint32_t(i * 11) << 24;

    struct Layout {
        const char* name;
        BmpFixture fixture;
    };
    std::vector<Layout> layouts;
    // One fixture is changed step by step and copied into the list after each step, so a layout
    // inherits what the ones before it set.
    BmpFixture f;
    f.width = width;
    f.height = 2;
    f.bitCount = 24;
    f.pixels = colors;
    layouts.push_back({"24-bit", f});
    f.bitCount = 32;
    for (int i = 0; i < width * 2; ++i)
        f.pixels[i] = colors[i] | alphas[i];
    layouts.push_back({"plain 32-bit", f});
    f.compression = 3;
    f.headerSize = 56;
    f.headerMasks[0] = 0x00FF0000;
    f.headerMasks[1] = 0x0000FF00;
    f.headerMasks[2] = 0x000000FF;
    layouts.push_back({"32-bit bit fields without alpha", f});
    f.headerMasks[0] = 0x000000FF;
    f.headerMasks[2] = 0x00FF0000;
    f.headerMasks[3] = 0xFF000000;
    layouts.push_back({"32-bit bit fields, red low", f});
    BmpFixture indexed;
    indexed.width = width;
    indexed.height = -2;
    indexed.bitCount = 8;
    indexed.palette = colors;
    for (int i = 0; i < width * 2; ++i)
        indexed.pixels.push_back(uint32_t(i));
    layouts.push_back({"8-bit top-down", indexed});

    for (const Layout& layout : layouts) {
        DIBitmap image;
        LoadFixture(image, layout.fixture.Build());
        for (bool masked : {false, true}) {
            SCOPED_TRACE(std::string(layout.name) + (masked ? ", masked" : ""));
            DIBSurface32 surface;
            surface.Create(width + 2, 2);
            AlphaMask* mask = nullptr;
            if (masked) {
                mask = new AlphaMask(width + 2, 2);
                // Columns of the surface, one right of the image's. The values are 40, 120, 140
                // and 240, in row 1; row 0 stays at 255, so a masked surface also has a full row.
                for (int x : {2, 6, 7, 12})
                    mask->SetValue(x, 1, (unsigned char)(x * 20));
                surface.SetAlphaMask(mask);
            }
            surface.CopyWhole(SurfacePoint{1, 0}, image, SurfaceRect{0, 0, width - 1, 1});
            DIBSurface24 normal;
            normal.Create(width + 2, 2);
            normal.CopyWhole(SurfacePoint{1, 0}, image, SurfaceRect{0, 0, width - 1, 1});

            DIBColorLookup source(image);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < width; ++x) {
                    ColorValue s = source.GetColorAt(x, y);
                    // Alpha is combined with the mask and truncated before the colors are scaled
                    // by it. Mask 120 over an opaque pixel gives a = 120, and a channel of 200
                    // becomes 200 * 120 / 255 = 94.
                    unsigned a = mask ? mask->GetValue(x + 1, y) * unsigned(s.alpha) / 255 : s.alpha;
                    std::vector<int> expected = {int(s.blue * a / 255), int(s.green * a / 255), int(s.red * a / 255),
                                                 int(a)};
                    EXPECT_EQ(expected, Bytes(surface, x + 1, y)) << x << "," << y;
                    EXPECT_EQ((std::vector<int>{s.blue, s.green, s.red}), Bytes(normal, x + 1, y)) << x << "," << y;
                }
                EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Bytes(surface, 0, y));
                EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Bytes(surface, width + 1, y));
            }
        }
    }
}

}  // namespace

namespace {

TEST(DIBSurfaceTest, BlendsOfWideRowsLandByTheFormula)
{
    const int width = 17;
    std::vector<uint32_t> mapPixels, pixelsA, pixelsB;
    for (int i = 0; i < width; ++i) {
        mapPixels.push_back(i % 5 == 3 ? kOther : kPart);
        pixelsA.push_back(uint32_t(i) * 0x9E3779B1u);
        // B is opaque except in columns divisible by 3, which keep whatever alpha the product
        // gives. Unsigned products wrap, giving scattered but repeatable values.
        pixelsB.push_back(uint32_t(i + 40) * 0x85EBCA6Bu | (i % 3 ? 0xFF000000 : 0));
    }
    Images images;
    LoadFixture(images.map, Image24(width, 1, mapPixels));
    LoadFixture(images.a, Image32(width, 1, pixelsA));
    LoadFixture(images.b, Image32(width, 1, pixelsB));
    DIBColorLookup readA(images.a), readB(images.b);

    for (int level : {1, 64, 200, 255, 256}) {
        for (bool masked : {false, true}) {
            SCOPED_TRACE(std::to_string(level) + (masked ? ", masked" : ""));
            DIBSurface32 surface;
            surface.Create(width, 1);
            AlphaMask* mask = nullptr;
            if (masked) {
                mask = new AlphaMask(width, 1);
                for (int x = 0; x < width; x += 2)
                    mask->SetValue(x, 0, (unsigned char)(x * 15));
                surface.SetAlphaMask(mask);
            }
            surface.BlendPart(SurfacePoint{0, 0}, images.map, images.a, images.b, kPartColor,
                              SurfaceRect{0, 0, width - 1, 0}, level);
            unsigned w = 256 - unsigned(level);
            for (int x = 0; x < width; ++x) {
                if (mapPixels[x] == kOther) {
                    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Bytes(surface, x, 0)) << x;
                    continue;
                }
                ColorValue a = readA.GetColorAt(x, 0), b = readB.GetColorAt(x, 0);
                // Three truncations in a fixed order: mix the alphas, apply the mask, then scale
                // the mixed colors by the final alpha. Joining the steps could change a result by
                // one.
                unsigned alpha = (b.alpha * w + unsigned(level) * a.alpha) >> 8;
                if (mask)
                    alpha = alpha * mask->GetValue(x, 0) / 255;
                auto channel = [&](unsigned cb, unsigned ca) { return int(((cb * w + level * ca) >> 8) * alpha / 255); };
                std::vector<int> expected = {channel(b.blue, a.blue), channel(b.green, a.green),
                                             channel(b.red, a.red), int(alpha)};
                EXPECT_EQ(expected, Bytes(surface, x, 0)) << x;
            }
        }
    }
}

}  // namespace
