#pragma once
// Encodes pixels as an uncompressed 24-bit bottom-up BMP file, the variant
// every reader handles, and square 32-bit images as an icon file. It writes
// nothing else (no palettes, no compression).
#include <cstdint>
#include <vector>

namespace CoverGen {

class Canvas;

// bgr holds width x height pixels, top row first, three bytes each.
std::vector<uint8_t> EncodeBMP24(int width, int height, const std::vector<uint8_t>& bgr);
std::vector<uint8_t> EncodeBMP24(const Canvas& canvas);

// One square image of an icon: size x size pixels, top row first, each blue,
// green, red and a straight (not premultiplied) alpha.
struct IconImage {
    int size;
    std::vector<uint8_t> bgra;
};

// An .ico file holding the images in the order given, each a 32-bit DIB with
// the AND mask that older systems draw with (transparent where alpha is 0).
std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images);

}  // namespace CoverGen
