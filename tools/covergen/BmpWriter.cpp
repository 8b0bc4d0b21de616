/*
 * Builds BMP and icon files as byte vectors in memory, appending little-endian fields one after
 * the other. Both formats share the same 40-byte info header, and both take pixels top row first
 * and store them bottom row first. The bitmap has its size worked out in advance, while the icon
 * encodes its images first, because its directory must state their sizes and offsets.
 */
#include "tools/covergen/BmpWriter.h"

#include "tools/covergen/Raster.h"

namespace CoverGen {

namespace {

// Low byte first, whatever the machine's own order: 0x1234 becomes 34 12. Higher bits of v are
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bitCount, uint32_t imageSize) {
    // The header states its own size; the eleven fields written here add up to 40 bytes.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: rows bottom-up
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitCount));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
}

}  // namespace

std::vector<uint8_t> EncodeBMP24(int width, int height, const std::vector<uint8_t>& bgr) {
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a stride
    // of 16.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    // The file header written below (2 + 4 + 4 + 4 bytes) plus the info header; the pixels start
    // right behind them.
    const uint32_t offBits = 14 + 40;
    std::vector<uint8_t> out;
    out.reserve(offBits + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offBits + imageSize);
    Put32(out, 0);
    Put32(out, offBits);
    PutInfoHeader(out, width, height, 24, imageSize);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = bgr.data() + static_cast<size_t>(y) * width * 3;
        out.insert(out.end(), row, row + static_cast<size_t>(width) * 3);
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> EncodeBMP24(const Canvas& canvas) {
    return EncodeBMP24(canvas.Width(), canvas.Height(), canvas.ToBGR());
}

std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const IconImage& image : images) {
        const int size = image.size;
        // The mask has one bit per pixel, with rows rounded up to 32 bits: a size of 48 takes two
        // words, so 8 bytes.
        const uint32_t maskStride = ((static_cast<uint32_t>(size) + 31) / 32) * 4;
        std::vector<uint8_t> body;
        // An icon's DIB is as high as its colour rows and its mask together.
        PutInfoHeader(body, size, size * 2, 32, static_cast<uint32_t>(size) * size * 4 + maskStride * size);
        for (int y = size - 1; y >= 0; --y) {
            const uint8_t* row = image.bgra.data() + static_cast<size_t>(y) * size * 4;
            body.insert(body.end(), row, row + static_cast<size_t>(size) * 4);
        }
        for (int y = size - 1; y >= 0; --y) {
            std::vector<uint8_t> mask(maskStride, 0);
            for (int x = 0; x < size; ++x) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Padding bits
                // stay 0.
                if (image.bgra[(static_cast<size_t>(y) * size + x) * 4 + 3] == 0) mask[x / 8] |= 0x80 >> (x % 8);
            }
            body.insert(body.end(), mask.begin(), mask.end());
        }
        bodies.push_back(body);
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<uint32_t>(images.size()));
    // The first image follows the 6-byte header and the 16-byte directory entries, so with two
    // images it starts at 38. The offset then grows by each body's size, which requires the bodies
    // to be appended in directory order.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(images[i].size));  // 256 would be 0
        out.push_back(static_cast<uint8_t>(images[i].size));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(bodies[i].size());
    }
    for (const std::vector<uint8_t>& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace CoverGen
