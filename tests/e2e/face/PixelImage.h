#pragma once
// An RGB picture read from a binary PPM file (ImageMagick writes them from X
// screenshots and PNG files), for comparing what the screen shows with what a
// cover should look like. It reads nothing else and writes nothing.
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

private:
    int width;
    int height;
    std::vector<unsigned char> pixels;
};
