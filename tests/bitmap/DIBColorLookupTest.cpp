/*
 * Checks the colors DIBColorLookup reads from a bitmap, across depths, bit masks, row orders and
 * positions off the picture. The lookup offers three ways to read: MoveTo followed by ReadNext,
 * ReadRow for a run of pixels, and GetColorAt for one. The tests compare them with fixed colors
 * and with each other, since they must agree. Bitmaps normally come through the loader; layouts it
 * would refuse are attached by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "BmpFixture.h"
#include "bitmap/DIBColorLookup.h"

namespace {

// Opaque black is the answer wherever there is no pixel to read: off the picture, past the color
// table, at an unknown depth or in an unreadable bitmap.
const ColorValue kBlack(0, 0, 0, 255);

struct ReadCase {
    const char* name;
    BmpFixture fixture;
    // Expected colors of row 0, read with successive ReadNext calls.
    std::vector<ColorValue> expected;
};

// The height stays at the fixture's default of 1, so row 0 is the whole picture. Pixels left out
// are written as 0.
BmpFixture Make(int width, int bitCount, std::vector<uint32_t> pixels, std::vector<uint32_t> palette = {})
{
    BmpFixture f;
    f.width = width;
    f.bitCount = bitCount;
    f.pixels = pixels;
    f.palette = palette;
    return f;
}

// Builds a one-row image with compression 3, as wide as the pixel list. Masks are given in the
// order red, green, blue, alpha.
BmpFixture BitFields(int bitCount, uint32_t headerSize, std::vector<uint32_t> masks, std::vector<uint32_t> pixels)
{
    BmpFixture f = Make(int(pixels.size()), bitCount, pixels);
    f.compression = 3;
    f.headerSize = headerSize;
    // A header below 52 bytes has no room for the three color masks, so they follow it. Longer
    // headers hold them from offset 40, and a fourth mask is stored only from 56 bytes on. Masks
    // not given stay 0.
    if (headerSize < 52) {
        f.trailingMasks = masks;
    } else {
        for (size_t i = 0; i < masks.size() && i < 4; ++i)
            f.headerMasks[i] = masks[i];
    }
    return f;
}

std::vector<ReadCase> ReadCases()
{
    const ColorValue red(255, 0, 0), white(255, 255, 255), blue(0, 0, 255);
    // Channels are scaled to 0..255 and rounded down. In 5-5-5 the word 0x4210 holds 16 in each
    // channel, and 16 × 255 / 31 gives 131. In 5-6-5 the word 0x0400 holds green 32, and 32 × 255
    // / 63 gives 129. With the full 32-bit mask, 0x80000000 × 255 no longer fits 32 bits; computed
    // wider and divided by 0xFFFFFFFF it gives 127.
    return {
        {"1-bit reads eight pixels per byte, most significant bit first, then the next byte",
         Make(10, 1, {1, 0, 1, 1, 0, 0, 0, 1, 0, 1}, {0x000000, 0xFFFFFF}),
         {white, kBlack, white, white, kBlack, kBlack, kBlack, white, kBlack, white}},
        {"4-bit reads the high nibble first and crosses byte boundaries",
         Make(5, 4, {1, 2, 0, 2, 1}, {0x000000, 0xFF0000, 0x0000FF}), {red, blue, kBlack, blue, red}},
        {"8-bit indices beyond the color table read black", Make(3, 8, {1, 7, 0}, {0xFFFFFF, 0x123456}),
         {ColorValue(0x12, 0x34, 0x56), kBlack, white}},
        {"color-table reserved bytes are ignored", Make(1, 8, {0}, {0xAA102030}), {ColorValue(0x10, 0x20, 0x30)}},
        {"24-bit stores blue, green, red", Make(2, 24, {0x102030, 0xFF0000}), {ColorValue(0x10, 0x20, 0x30), red}},
        {"16-bit without bit fields is 5-5-5, truncating each channel", Make(3, 16, {0x7FFF, 0x4210, 0x7C00}),
         {white, ColorValue(131, 131, 131), red}},
        {"32-bit plain reads its fourth byte as alpha", Make(3, 32, {0x00FF0000, 0xFF0000FF, 0x80102030}),
         {ColorValue(255, 0, 0, 0), ColorValue(0, 0, 255, 255), ColorValue(0x10, 0x20, 0x30, 0x80)}},
        {"16-bit 5-6-5 bit fields after a short header",
         BitFields(16, 40, {0xF800, 0x07E0, 0x001F}, {0xF800, 0x07E0, 0x0400}),
         {red, ColorValue(0, 255, 0), ColorValue(0, 129, 0)}},
        {"32-bit bit fields in a 52-byte header carry no alpha",
         BitFields(32, 52, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x00000011, 0x00330000}),
         {ColorValue(0x11, 0, 0), ColorValue(0, 0, 0x33)}},
        {"32-bit bit fields in a 56-byte header take the alpha mask",
         BitFields(32, 56, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {0x40FF0000, 0x00000000}),
         {ColorValue(255, 0, 0, 0x40), ColorValue(0, 0, 0, 0)}},
        {"a version-4 header with a zero alpha mask reads opaque",
         BitFields(32, 108, {0x00FF0000, 0x0000FF00, 0x000000FF, 0}, {0x0000FF00}), {ColorValue(0, 255, 0, 255)}},
        {"a zero color mask reads that channel as 0", BitFields(16, 40, {0x7C00, 0, 0x001F}, {0x7FFF}),
         {ColorValue(255, 0, 255)}},
        {"a full 32-bit mask scales without overflow", BitFields(32, 40, {0xFFFFFFFF, 0, 0}, {0x80000000}),
         {ColorValue(127, 0, 0)}},
        // The loader refuses such files; bitmaps made in memory may still hold one.
        {"an unknown depth reads black", Make(2, 2, {}), {kBlack, kBlack}},
    };
}

// The file's two blocks taken as they are, past the loader's checks.
void AttachBlocks(DIBitmap& bitmap, const std::vector<unsigned char>& file)
{
    // Only the low two bytes of bfOffBits are read, enough for offsets below 65536; the fixture
    // used here has 54.
    size_t offBits = file[10] | (file[11] << 8);
    size_t infoSize = offBits - 14;
    size_t bitsSize = file.size() - offBits;
    // Both blocks are handed to the bitmap by Attach and must not be freed here.
    void* info = malloc(infoSize);
    void* bits = malloc(bitsSize);
    memcpy(info, file.data() + 14, infoSize);
    memcpy(bits, file.data() + offBits, bitsSize);
    bitmap.Attach(info, infoSize, bits, bitsSize);
}

TEST(DIBColorLookupTest, ReadsEveryDepthAndMaskRule)
{
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        DIBitmap bitmap;
        // The loader refuses 2 bits per pixel, so this case has to go around it.
        if (c.fixture.bitCount == 2)
            AttachBlocks(bitmap, c.fixture.Build());
        else
            LoadFixture(bitmap, c.fixture.Build());
        DIBColorLookup lookup(bitmap);
        // ReadNext returns the pixel at the current position and steps right, so one MoveTo serves
        // the whole row.
        lookup.MoveTo(0, 0);
        for (size_t x = 0; x < c.expected.size(); ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(c.expected[x], lookup.ReadNext());
        }
        // Row reads and single reads agree with the sequential reads.
        std::vector<ColorValue> row(c.expected.size());
        // This call names its own start and does not depend on where the sequential reads stopped.
        lookup.ReadRow(0, 0, int(row.size()), row.data());
        EXPECT_EQ(c.expected, row);
        EXPECT_EQ(c.expected.back(), lookup.GetColorAt(int(c.expected.size()) - 1, 0));
    }
}

TEST(DIBColorLookupTest, BothRowOrdersReadTheSamePicture)
{
    const std::vector<uint32_t> pixels = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
    for (int bitCount : {24, 32, 8}) {
        SCOPED_TRACE(bitCount);
        BmpFixture up;
        up.width = 2;
        up.height = 3;
        up.bitCount = bitCount;
        if (bitCount == 8) {
            up.palette = pixels;
            // Entry i of the color table is pixel i of the picture, so the 8-bit image shows the
            // same colors as the direct ones.
            up.pixels = {0, 1, 2, 3, 4, 5};
        } else {
            up.pixels = pixels;
            // Plain 32-bit images take alpha from the top byte; left at 0, it would not match the
            // opaque color expected below.
            if (bitCount == 32)
                for (uint32_t& p : up.pixels)
                    p |= 0xFF000000;
        }
        // Only the sign of the height differs. Build then stores the same rows in the opposite
        // order.
        BmpFixture down = up;
        down.height = -3;
        std::vector<unsigned char> upFile = up.Build(), downFile = down.Build();
        DIBitmap upBitmap, downBitmap;
        LoadFixture(upBitmap, upFile);
        LoadFixture(downBitmap, downFile);
        if (bitCount == 24) {
            // The first stored pixel of a bottom-up file is the bottom-left one.
            EXPECT_EQ(0x0F, static_cast<unsigned char*>(upBitmap.GetBits())[0]);
            // Blue is stored first, so the first byte is the low byte of a pixel: 0x0F from
            // 0x0D0E0F at the bottom left, 0x03 from 0x010203 at the top left.
            EXPECT_EQ(0x03, static_cast<unsigned char*>(downBitmap.GetBits())[0]);
        }
        DIBColorLookup upLookup(upBitmap), downLookup(downBitmap);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 2; ++x) {
                // The list runs top row first for both files: x = 1, y = 2 is entry 5, 0x101112.
                uint32_t p = pixels[y * 2 + x];
                ColorValue expected((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, 255);
                EXPECT_EQ(expected, upLookup.GetColorAt(x, y)) << x << "," << y;
                EXPECT_EQ(expected, downLookup.GetColorAt(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(DIBColorLookupTest, ReadsNeverLeaveTheRowOrThePicture)
{
    DIBitmap bitmap;
    LoadFixture(bitmap, Image24(2, 2, {0x111111, 0x222222, 0x333333, 0x444444}));
    DIBColorLookup lookup(bitmap);

    // Starts on the last pixel of the row, so the second ReadNext is already outside.
    lookup.MoveTo(1, 0);
    EXPECT_EQ(ColorValue(0x22, 0x22, 0x22), lookup.ReadNext());
    EXPECT_EQ(kBlack, lookup.ReadNext()) << "a read past the row end does not wrap into the next row";

    // One step beyond each of the four edges.
    for (auto point : {std::make_pair(-1, 0), std::make_pair(2, 0), std::make_pair(0, -1), std::make_pair(0, 2)})
        EXPECT_EQ(kBlack, lookup.GetColorAt(point.first, point.second)) << point.first << "," << point.second;

    // The filler color matches no expected value, so a slot that ReadRow skipped would show.
    std::vector<ColorValue> row(5, ColorValue(9, 9, 9));
    // Covers x from -2 to 2. Only 0 and 1 lie on the picture, and they must land in slots 2 and 3
    // rather than at the front.
    lookup.ReadRow(-2, 1, 5, row.data());
    std::vector<ColorValue> expected = {kBlack, kBlack, ColorValue(0x33, 0x33, 0x33), ColorValue(0x44, 0x44, 0x44),
                                        kBlack};
    EXPECT_EQ(expected, row);
}

TEST(DIBColorLookupTest, ABitmapWithoutAReadableLayoutReadsBlack)
{
    DIBitmap empty;
    DIBColorLookup lookup(empty);
    // A bitmap that holds nothing can still be given to a lookup, which then reports itself
    // unreadable.
    EXPECT_FALSE(lookup.IsReadable());
    EXPECT_EQ(kBlack, lookup.GetColorAt(0, 0));

    // Pixel memory one byte short of height × stride, attached by hand.
    DIBitmap shortBits;
    std::vector<unsigned char> file = Image24(2, 2, {});
    void* info = malloc(40);
    memcpy(info, file.data() + 14, 40);
    // Two rows with a stride of 8 need 16 bytes. The shortage makes the whole bitmap unreadable,
    // not just the pixel whose bytes are missing.
    shortBits.Attach(info, 40, calloc(15, 1), 15);
    DIBColorLookup shortLookup(shortBits);
    EXPECT_FALSE(shortLookup.IsReadable());
    EXPECT_EQ(kBlack, shortLookup.GetColorAt(1, 1));
}

// Row reads decode several pixels per step; they must agree with pixel reads at
// any start, including starts and ends off the picture.
TEST(DIBColorLookupTest, RowReadsAgreeWithPixelReadsOnWideRows)
{
    // An odd width leaves a partly used last byte at the small depths: at 1 bit a row is two full
    // bytes and 3 bits, at 4 bits nine bytes and one nibble.
    const int width = 19;
    std::vector<BmpFixture> fixtures;
    for (int bitCount : {1, 4, 8, 16, 24, 32}) {
        BmpFixture f;
        f.width = width;
        f.height = 2;
        f.bitCount = bitCount;
        for (int i = 0; i < 16; ++i)
            f.palette.push_back(uint32_t(i * 0x111111 + 0x030201));
        // Indices stay within the color table: below 2 at 1 bit, below 16 at 4 and 8 bits, since
        // the table has 16 entries. Deeper images get values spread over the whole word, so
        // neighboring pixels differ.
        for (int i = 0; i < width * 2; ++i)
            f.pixels.push_back(bitCount <= 8 ? uint32_t(i * 7) % (1u << (bitCount < 4 ? bitCount : 4))
                                             : uint32_t(i) * 0x9E3779B1u);
        fixtures.push_back(f);
    }
    // Copies the 32-bit image, which was added last. Its fourth mask stays 0, so the same pixels
    // must now read opaque instead of taking alpha from the top byte.
    BmpFixture noAlpha = fixtures.back();
    noAlpha.compression = 3;
    noAlpha.headerSize = 56;
    noAlpha.headerMasks[0] = 0x00FF0000;
    noAlpha.headerMasks[1] = 0x0000FF00;
    noAlpha.headerMasks[2] = 0x000000FF;
    fixtures.push_back(noAlpha);

    for (const BmpFixture& f : fixtures) {
        SCOPED_TRACE(f.bitCount);
        DIBitmap bitmap;
        LoadFixture(bitmap, f.Build());
        DIBColorLookup lookup(bitmap);
        // Starts 1, 2 and 5 fall inside a byte at 1 bit per pixel. With 21 pixels per read, start
        // -3 begins off the left edge and ends at x = 17, while the others run past the last pixel
        // at x = 18.
        for (int start : {-3, 0, 1, 2, 5}) {
            for (int y = 0; y < 2; ++y) {
                std::vector<ColorValue> row(width + 2);
                lookup.ReadRow(start, y, int(row.size()), row.data());
                for (int i = 0; i < int(row.size()); ++i)
                    EXPECT_EQ(lookup.GetColorAt(start + i, y), row[i]) << "start " << start << ", x " << start + i;
            }
        }
    }
}

}  // namespace
