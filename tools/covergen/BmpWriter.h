#pragma once
// Encodes pixels as an uncompressed 24-bit bottom-up BMP file, the variant
// every reader handles. It writes nothing else (no palettes, no alpha).
#include <cstdint>
#include <vector>

namespace CoverGen {

class Canvas;

// bgr holds width x height pixels, top row first, three bytes each.
std::vector<uint8_t> EncodeBMP24(int width, int height, const std::vector<uint8_t>& bgr);
std::vector<uint8_t> EncodeBMP24(const Canvas& canvas);

}  // namespace CoverGen
