#pragma once
// Writes small BMP files byte by byte for the tests, so every fixture is visible
// in the test that uses it. Pixels are given top row first as raw values: palette
// indices for 1, 4 and 8 bits, the stored word for 16 and 32 bits, 0xRRGGBB for 24.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bitmap/BMPFileLoader.h"
#include "bitmap/ColorValue.h"
#include "bitmap/DIBitmap.h"

// Lets failing expectations print colors as {red, green, blue, alpha}.
inline std::ostream& operator<<(std::ostream& out, const ColorValue& c)
{
    return out << "{" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << "}";
}

struct BmpFixture {
    int width = 1;
    // Positive: rows are written bottom-up; negative: top-down.
    int height = 1;
    int bitCount = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    // Color-table entries as 0xRRGGBB.
    std::vector<uint32_t> palette;
    // Written right after a 40-byte header (bit fields of the original format).
    std::vector<uint32_t> trailingMasks;
    // Written at header offsets 40, 44, 48, 52 when the header is long enough.
    uint32_t headerMasks[4] = {0, 0, 0, 0};
    std::vector<uint32_t> pixels;

    std::vector<unsigned char> Build() const
    {
        std::vector<unsigned char> info(headerSize, 0);
        Put32(info, 0, headerSize);
        Put32(info, 4, uint32_t(width));
        Put32(info, 8, uint32_t(height));
        info[12] = 1;
        info[14] = (unsigned char)bitCount;
        info[15] = (unsigned char)(bitCount >> 8);
        Put32(info, 16, compression);
        for (size_t i = 0; i < 4; ++i) {
            if (40 + i * 4 + 4 <= headerSize)
                Put32(info, 40 + i * 4, headerMasks[i]);
        }
        for (uint32_t mask : trailingMasks)
            Append32(info, mask);
        for (uint32_t entry : palette)
            Append32(info, entry & 0x00FFFFFF);

        int rows = height < 0 ? -height : height;
        size_t stride = ((size_t(width) * bitCount + 7) / 8 + 3) & ~size_t(3);
        std::vector<unsigned char> bits(stride * rows, 0);
        for (int y = 0; y < rows; ++y) {
            int storedRow = height > 0 ? rows - 1 - y : y;
            unsigned char* row = bits.data() + storedRow * stride;
            for (int x = 0; x < width; ++x) {
                size_t index = size_t(y) * width + x;
                uint32_t value = index < pixels.size() ? pixels[index] : 0;
                PutPixel(row, x, value);
            }
        }

        std::vector<unsigned char> file(14, 0);
        file[0] = 'B';
        file[1] = 'M';
        uint32_t offBits = uint32_t(14 + info.size());
        Put32(file, 2, uint32_t(offBits + bits.size()));
        Put32(file, 10, offBits);
        file.insert(file.end(), info.begin(), info.end());
        file.insert(file.end(), bits.begin(), bits.end());
        return file;
    }

    static void Put32(std::vector<unsigned char>& bytes, size_t offset, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = (unsigned char)(value >> (8 * i));
    }

private:
    static void Append32(std::vector<unsigned char>& bytes, uint32_t value)
    {
        bytes.resize(bytes.size() + 4);
        Put32(bytes, bytes.size() - 4, value);
    }

    void PutPixel(unsigned char* row, int x, uint32_t value) const
    {
        switch (bitCount) {
        case 1: row[x / 8] |= (unsigned char)((value & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= (unsigned char)((value & 0x0F) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = (unsigned char)value; break;
        case 16:
            row[x * 2] = (unsigned char)value;
            row[x * 2 + 1] = (unsigned char)(value >> 8);
            break;
        case 24:
            row[x * 3] = (unsigned char)value;
            row[x * 3 + 1] = (unsigned char)(value >> 8);
            row[x * 3 + 2] = (unsigned char)(value >> 16);
            break;
        case 32:
            for (int i = 0; i < 4; ++i)
                row[x * 4 + i] = (unsigned char)(value >> (8 * i));
            break;
        default: break;
        }
    }
};

// Loads fixture bytes into bitmap; exceptions pass on.
inline void LoadFixture(DIBitmap& bitmap, const std::vector<unsigned char>& file)
{
    BMPFileLoader::LoadFromMemory(bitmap, file.data(), file.size(), "fixture.bmp");
}

// A 24-bit image of width × height from 0xRRGGBB values, top row first.
inline std::vector<unsigned char> Image24(int width, int height, const std::vector<uint32_t>& pixels)
{
    BmpFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.bitCount = 24;
    fixture.pixels = pixels;
    return fixture.Build();
}

// A plain 32-bit image (fourth byte read as alpha) from 0xAARRGGBB values.
inline std::vector<unsigned char> Image32(int width, int height, const std::vector<uint32_t>& pixels)
{
    BmpFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.bitCount = 32;
    fixture.pixels = pixels;
    return fixture.Build();
}
