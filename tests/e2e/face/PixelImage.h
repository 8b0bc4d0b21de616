#pragma once
// An RGB picture read from a binary PPM file (ImageMagick writes them from X
// screenshots and PNG files), for comparing what the screen shows with what a
// cover should look like, and for composing an expected picture from the
// preview tool's ones. It reads and writes nothing else.
#include <string>
#include <vector>

#include "bitmap/ColorValue.h"

class PixelImage {
public:
    // Throws std::runtime_error naming the file when it is no 8-bit P6 picture.
    explicit PixelImage(const std::string& path);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // Off the picture reads as transparent black, which no opaque pixel equals.
    ColorValue GetColorAt(int x, int y) const;
    // Off the picture nothing changes.
    void SetColorAt(int x, int y, const ColorValue& color);
    // Throws std::runtime_error naming the file when it cannot be written whole.
    void Save(const std::string& path) const;

private:
    int width;
    int height;
    std::vector<unsigned char> pixels;
};
