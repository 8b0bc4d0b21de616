/*
 * Checks which BMP bytes the loader takes and which it refuses. Files are built in memory with
 * BmpFixture, loaded into a DIBitmap and judged by the blocks it holds or by the color
 * DIBColorLookup reads back. The refusal test damages a good file once per table row and demands
 * both the right exception class and a target bitmap left as it was. Exceptions arrive as
 * pointers, so the catch block has to release them with Delete.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "bitmap/DIBColorLookup.h"
#include "core/FileException.h"

namespace {

// Unknown expects UnknownFileFormat, for headers that describe no format the loader reads. Broken
// expects BrokenFile, for a supported format whose dimensions or sizes are out of range or do not
// fit together.
enum Expected { Unknown, Broken };

struct RefusedCase {
    const char* name;
    // Damages a fresh good file in place, so cases do not affect one another. Offsets count from
    // the start of the file: the info header begins at 14, which puts width at 18, height at 22,
    // depth at 28 and compression at 30.
    std::function<void(std::vector<unsigned char>&)> spoil;
    Expected expected;
};

// A valid 3 × 2 24-bit file: 14 + 40 header bytes, rows of 12 bytes (9 padded).
std::vector<unsigned char> GoodFile()
{
    // The result is 78 bytes long, with 78 in bfSize and 54 in bfOffBits; the damaged sizes below
    // are measured against these.
    return Image24(3, 2, {0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606});
}

// Overwrites four bytes, low byte first, without growing the file, so offset + 4 must not exceed
// its size.
void Set32(std::vector<unsigned char>& f, size_t offset, uint32_t value)
{
    BmpFixture::Put32(f, offset, value);
}

std::vector<RefusedCase> RefusedCases()
{
    // Some values sit right at a boundary. Setting f[29] to 1 makes the depth 24 + 256 = 280,
    // which a reader of the low byte alone would take for 24. A height of 3 needs 36 pixel bytes
    // where 24 are stored. The most negative height has no positive counterpart in 32 bits, so
    // negating it to count rows would overflow.
    return {
        {"an empty file", [](std::vector<unsigned char>& f) { f.clear(); }, Unknown},
        {"a file shorter than the file header", [](std::vector<unsigned char>& f) { f.resize(13); }, Unknown},
        {"a file beginning with B and A", [](std::vector<unsigned char>& f) { f[1] = 'A'; }, Unknown},
        {"a file cut inside the info header", [](std::vector<unsigned char>& f) { f.resize(30); }, Unknown},
        {"a huge bfOffBits", [](std::vector<unsigned char>& f) { Set32(f, 10, 0xFFFFFFF0); }, Unknown},
        {"a bfOffBits inside the file header", [](std::vector<unsigned char>& f) { Set32(f, 10, 10); }, Unknown},
        {"the short OS/2 header", [](std::vector<unsigned char>& f) { Set32(f, 14, 12); }, Unknown},
        {"a header size beyond the info block", [](std::vector<unsigned char>& f) { Set32(f, 14, 56); }, Unknown},
        {"8-bit run-length compression", [](std::vector<unsigned char>& f) { Set32(f, 30, 1); }, Unknown},
        {"4-bit run-length compression", [](std::vector<unsigned char>& f) { Set32(f, 30, 2); }, Unknown},
        // Pixels the reader cannot draw right were read as black: a map of them put
        // no button on the face.
        {"0 bits per pixel", [](std::vector<unsigned char>& f) { f[28] = 0; }, Unknown},
        {"2 bits per pixel", [](std::vector<unsigned char>& f) { f[28] = 2; }, Unknown},
        {"13 bits per pixel", [](std::vector<unsigned char>& f) { f[28] = 13; }, Unknown},
        {"15 bits per pixel", [](std::vector<unsigned char>& f) { f[28] = 15; }, Unknown},
        {"280 bits per pixel", [](std::vector<unsigned char>& f) { f[29] = 1; }, Unknown},
        {"1 bit per pixel without a color table", [](std::vector<unsigned char>& f) { f[28] = 1; }, Unknown},
        {"8 bits per pixel without a color table", [](std::vector<unsigned char>& f) { f[28] = 8; }, Unknown},
        {"JPEG compression", [](std::vector<unsigned char>& f) { Set32(f, 30, 4); }, Unknown},
        {"PNG compression", [](std::vector<unsigned char>& f) { Set32(f, 30, 5); }, Unknown},
        {"compression 7", [](std::vector<unsigned char>& f) { Set32(f, 30, 7); }, Unknown},
        {"compression 99", [](std::vector<unsigned char>& f) { Set32(f, 30, 99); }, Unknown},
        {"a huge bfSize", [](std::vector<unsigned char>& f) { Set32(f, 2, 0xFFFFFFFF); }, Broken},
        {"a bfSize below bfOffBits", [](std::vector<unsigned char>& f) { Set32(f, 2, 20); }, Broken},
        {"a file cut inside the pixel data", [](std::vector<unsigned char>& f) { f.resize(f.size() - 1); }, Broken},
        {"pixel data shorter than height × stride",
         [](std::vector<unsigned char>& f) {
             // Lowering bfSize from 78 to 74 along with the file keeps the two in agreement. Only
             // comparing the 20 remaining pixel bytes with the 2 × 12 needed can find the damage.
             f.resize(f.size() - 4);
             Set32(f, 2, uint32_t(f.size()));
         },
         Broken},
        {"a height claiming more rows than stored", [](std::vector<unsigned char>& f) { Set32(f, 22, 3); }, Broken},
        {"zero width", [](std::vector<unsigned char>& f) { Set32(f, 18, 0); }, Broken},
        {"zero height", [](std::vector<unsigned char>& f) { Set32(f, 22, 0); }, Broken},
        {"a negative width", [](std::vector<unsigned char>& f) { Set32(f, 18, uint32_t(-3)); }, Broken},
        {"a width past the limit", [](std::vector<unsigned char>& f) { Set32(f, 18, 16385); }, Broken},
        {"a top-down height past the limit", [](std::vector<unsigned char>& f) { Set32(f, 22, uint32_t(-16385)); }, Broken},
        {"the most negative height", [](std::vector<unsigned char>& f) { Set32(f, 22, 0x80000000); }, Broken},
        {"a huge width and height",
         [](std::vector<unsigned char>& f) {
             // In 32-bit arithmetic these sizes would wrap to something harmless: the width times
             // 24 bits becomes 24, giving a stride of 4, and 4 times the height becomes 4 bytes,
             // which the file has.
             Set32(f, 18, 0x40000001);
             Set32(f, 22, 0x40000001);
         },
         Broken},
    };
}

TEST(BMPFileLoaderTest, RefusesBrokenAndUnsupportedFilesWithTheirOwnException)
{
    for (const RefusedCase& c : RefusedCases()) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> file = GoodFile();
        c.spoil(file);

        // The target keeps what it held.
        DIBitmap target;
        // The target starts with a picture of its own, so a refused load that had already replaced
        // or cleared it would show.
        LoadFixture(target, Image24(1, 1, {0xABCDEF}));
        void* heldBits = target.GetBits();
        try {
            BMPFileLoader::LoadFromMemory(target, file.data(), file.size(), "covers/x/face.bmp");
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (DIBFileLoaderException* e) {
            if (c.expected == Unknown)
                EXPECT_NE(nullptr, dynamic_cast<DIBFileLoaderExceptions::UnknownFileFormat*>(e));
            else
                EXPECT_NE(nullptr, dynamic_cast<DIBFileLoaderExceptions::BrokenFile*>(e));
            // The name given to LoadFromMemory serves the error report; the bytes come from
            // memory.
            EXPECT_STREQ("covers/x/face.bmp", e->GetFileName());
            e->Delete();
        }
        // The same address shows the block was not swapped, and the color below shows its content
        // was not overwritten.
        EXPECT_EQ(heldBits, target.GetBits());
        EXPECT_EQ(ColorValue(0xAB, 0xCD, 0xEF), DIBColorLookup(target).GetColorAt(0, 0));
    }
}

TEST(BMPFileLoaderTest, KeepsBothBlocksAsStored)
{
    std::vector<unsigned char> file = GoodFile();
    DIBitmap bitmap;
    LoadFixture(bitmap, file);
    // The sizes are asserted before the comparisons because memcmp would otherwise read past a
    // shorter block.
    ASSERT_EQ(40u, bitmap.GetInfoSize());
    EXPECT_EQ(0, memcmp(bitmap.GetInfo(), file.data() + 14, 40));
    ASSERT_EQ(24u, bitmap.GetBitsSize());
    EXPECT_EQ(0, memcmp(bitmap.GetBits(), file.data() + 54, 24));
    EXPECT_EQ(3, bitmap.GetWidth());
    EXPECT_EQ(2, bitmap.GetHeight());
    // Three pixels take 9 bytes, rounded up to the next multiple of four.
    EXPECT_EQ(12u, bitmap.GetStride());
}

TEST(BMPFileLoaderTest, AcceptsTheLargestSizesAndTrailingBytes)
{
    BmpFixture wide;
    // The largest width accepted, one below the refused 16385. At 1 bit per pixel the single
    // top-down row takes 16384 / 8 = 2048 bytes.
    wide.width = 16384;
    wide.height = -1;
    wide.bitCount = 1;
    wide.palette = {0x000000, 0xFFFFFF};
    wide.pixels.assign(16384, 0);
    // The last pixel is the lowest bit of the last byte, so reading it white proves the row is
    // complete to its end.
    wide.pixels.back() = 1;
    std::vector<unsigned char> file = wide.Build();
    // Bytes after bfSize (some writers pad files) are not pixel data.
    file.resize(file.size() + 7, 0xEE);
    DIBitmap bitmap;
    LoadFixture(bitmap, file);
    // Counting the seven extra bytes as pixels would give 2055.
    EXPECT_EQ(2048u, bitmap.GetBitsSize());
    EXPECT_EQ(ColorValue(255, 255, 255), DIBColorLookup(bitmap).GetColorAt(16383, 0));
}

TEST(BMPFileLoaderTest, AcceptsEveryDepthAndCompressionItDraws)
{
    const struct {
        int bitCount;
        uint32_t compression;
        std::vector<uint32_t> palette;
        std::vector<uint32_t> trailingMasks;
        // A palette index up to 8 bits, otherwise the stored value. In 5-5-5 the word 0x7C00 has
        // all red bits set and reads as full red; with the 5-6-5 masks 0x07E0 is full green.
        uint32_t pixel;
        ColorValue color;
    } cases[] = {
        {1, 0, {0x000000, 0xFFFFFF}, {}, 1, ColorValue(255, 255, 255)},
        {4, 0, {0x000000, 0x102030}, {}, 1, ColorValue(0x10, 0x20, 0x30)},
        {8, 0, {0x000000, 0x102030}, {}, 1, ColorValue(0x10, 0x20, 0x30)},
        {8, 3, {0x000000, 0x102030}, {}, 1, ColorValue(0x10, 0x20, 0x30)},
        {16, 0, {}, {}, 0x7C00, ColorValue(255, 0, 0)},
        {16, 3, {}, {0xF800, 0x07E0, 0x001F}, 0x07E0, ColorValue(0, 255, 0)},
        {24, 0, {}, {}, 0x102030, ColorValue(0x10, 0x20, 0x30)},
        {32, 0, {}, {}, 0xFF102030, ColorValue(0x10, 0x20, 0x30)},
        {32, 3, {}, {0xFF0000, 0xFF00, 0xFF}, 0x102030, ColorValue(0x10, 0x20, 0x30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bitCount) + " bits, compression " + std::to_string(c.compression));
        BmpFixture image;
        image.bitCount = c.bitCount;
        image.compression = c.compression;
        image.palette = c.palette;
        image.trailingMasks = c.trailingMasks;
        // Width and height keep the fixture's default of 1, so this value is the whole picture.
        image.pixels = {c.pixel};
        DIBitmap bitmap;
        LoadFixture(bitmap, image.Build());
        EXPECT_EQ(c.color, DIBColorLookup(bitmap).GetColorAt(0, 0));
    }
}

}  // namespace
