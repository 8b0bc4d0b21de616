/*
 * Builds the input that cover tests need: bitmaps in memory or as BMP files, scratch folders and a
 * small cover definition. MakeBitmap and MakeBmpFile share the same header and pixel builders, so
 * both describe the same picture for the same pixel function. They differ in packaging: one hands
 * allocated blocks to a DIBitmap, the other puts a file header in front.
 */
#include "CoverTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "bitmap/DIBitmap.h"
#include "core/Path.h"

namespace {

// Writes the low byte first, as BMP headers require, whatever the byte order of the machine. The
// string must already reach past the offset, since nothing here makes it longer.
void Put16(std::string& out, size_t offset, unsigned value)
{
    out[offset] = static_cast<char>(value & 0xFF);
    out[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, size_t offset, unsigned value)
{
    Put16(out, offset, value & 0xFFFF);
    Put16(out, offset + 2, value >> 16);
}

// Fields that are not set stay zero, which for this header means uncompressed pixels. A positive
// height means that the bottom row is stored first, and Pixels relies on that.
std::string InfoHeader(int width, int height, int bitCount)
{
    std::string info(40, '\0');
    Put32(info, 0, 40);
    Put32(info, 4, static_cast<unsigned>(width));
    Put32(info, 8, static_cast<unsigned>(height));
    Put16(info, 12, 1);
    Put16(info, 14, static_cast<unsigned>(bitCount));
    return info;
}

// Callers count y from the top. For a height of 3, y = 0 lands in stored row 2, the last one.
// Works for 24 and 32 bits per pixel; bytes of a row beyond its pixels stay zero.
std::string Pixels(int width, int height, const CoverTest::PixelFunction& pixel, int bitCount)
{
    size_t stride = DIBitmap::Stride(width, bitCount);
    std::string bits(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        size_t row = stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            ColorValue c = pixel(x, y);
            size_t at = row + x * (bitCount / 8);
            // The stored order is blue, green, red, the reverse of the usual way to name a color.
            bits[at] = static_cast<char>(c.blue);
            bits[at + 1] = static_cast<char>(c.green);
            bits[at + 2] = static_cast<char>(c.red);
            if (bitCount == 32)
                bits[at + 3] = static_cast<char>(c.alpha);
        }
    }
    return bits;
}

void* CopyBlock(const std::string& bytes)
{
    // Asks for at least one byte, because malloc(0) may return null, which would look like a
    // failed allocation.
    void* block = std::malloc(bytes.size() ? bytes.size() : 1);
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

}  // namespace

namespace CoverTest {

std::unique_ptr<DIBitmap> MakeBitmap(int width, int height, const PixelFunction& pixel, int bitCount)
{
    std::string info = InfoHeader(width, height, bitCount);
    std::string bits = Pixels(width, height, pixel, bitCount);
    std::unique_ptr<DIBitmap> bitmap(new DIBitmap);
    // Both blocks come from malloc and are not freed here; the bitmap receives them through
    // Attach.
    bitmap->Attach(CopyBlock(info), info.size(), CopyBlock(bits), bits.size());
    return bitmap;
}

std::string MakeBmpFile(int width, int height, const PixelFunction& pixel, int bitCount)
{
    std::string info = InfoHeader(width, height, bitCount);
    std::string bits = Pixels(width, height, pixel, bitCount);
    std::string header(14, '\0');
    header[0] = 'B';
    header[1] = 'M';
    Put32(header, 2, static_cast<unsigned>(14 + info.size() + bits.size()));
    // The pixels start at 14 + 40 = 54. With 16 bytes of pixels the file size written at offset 2
    // is 70.
    Put32(header, 10, static_cast<unsigned>(14 + info.size()));
    return header + info + bits;
}

// Two tests must not use the same name at the same time, because the second call would delete the
// files of the first. Only the subfolder is emptied, not the base folder, which may come from the
// environment. An empty variable counts as unset.
std::string MakeScratchFolder(const std::string& name)
{
    const char* root = std::getenv("VEMORA_TEST_TMP");
    std::error_code ignored;
    std::string base = root && *root ? std::string(root)
                                     : (std::filesystem::temp_directory_path(ignored) / "vemora-cover-tests").string();
    CreateFolderWithParents(base);
    std::string folder = CombinePath(base, name);
    // Each run starts from an empty folder, so leftovers never decide a test.
    std::filesystem::remove_all(folder, ignored);
    CreateFolderWithParents(folder);
    return folder;
}

void MakeFolder(const std::string& path)
{
    CreateFolderWithParents(path);
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps Windows from turning each line feed into two bytes, which would ruin the
    // bitmaps that WriteBmp sends through here.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void WriteBmp(const std::string& path, int width, int height, const PixelFunction& pixel, int bitCount)
{
    WriteTextFile(path, MakeBmpFile(width, height, pixel, bitCount));
}

// Contains just the four parts that main window validation asks for: map, BackgroundActive image,
// font and display. The extra texts are inserted as they are, extraRoot ahead of the cover and
// extraWindow at the end of the window, so they must be well-formed XML. The three images it names
// are not created here.
std::string MinimalCoverDef(const std::string& extraWindow, const std::string& extraRoot, const std::string& version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<coverDef version=\"" + version + "\">\n" + extraRoot +
           "  <cover>\n"
           "    <window class=\"Main\">\n"
           "      <map src=\"map.bmp\"><mapItem id=\"disp\" color=\"#0000FF\"/></map>\n"
           "      <coverImage class=\"BackgroundActive\" src=\"bg.bmp\"/>\n"
           "      <font src=\"font.bmp\" type=\"number\" width=\"8\" height=\"10\" charSpace=\"1\""
           " transparentColor=\"#FF00FF\"/>\n"
           "      <display mapId=\"disp\"/>\n" + extraWindow +
           "    </window>\n"
           "  </cover>\n"
           "</coverDef>\n";
}

}  // namespace CoverTest
