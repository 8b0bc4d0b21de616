/*
 * Holds a picture as rows of three-byte pixels, read from and written to binary PPM with 255 as
 * the channel maximum. The constructor reads the header's numbers in file order and then the
 * pixels in one block, and throws when either does not fit, so an existing object has a full
 * buffer. Pixel access and saving work on that buffer.
 */
#include "PixelImage.h"

#include <fstream>
#include <stdexcept>

namespace {

// The header's numbers, skipping white space and "#" comments between them.
int ReadHeaderNumber(std::istream& in)
{
    int c = in.get();
    while (c == '#' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = in.get();
        c = in.get();
    }
    int value = 0;
    bool any = false;
    // The bound stops the number at six digits, so it cannot overflow. The loop also consumes the
    // character after the last digit; after the maximum this is the single white space before the
    // pixels.
    while (c >= '0' && c <= '9' && value < 100000) {
        value = value * 10 + (c - '0');
        any = true;
        c = in.get();
    }
    // Tells a missing number from a written 0.
    return any ? value : -1;
}

}  // namespace

PixelImage::PixelImage(const std::string& path) : width(0), height(0)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6')
        throw std::runtime_error(path + ": not a binary PPM picture");
    width = ReadHeaderNumber(in);
    height = ReadHeaderNumber(in);
    int maximum = ReadHeaderNumber(in);
    if (width <= 0 || height <= 0 || maximum != 255)
        throw std::runtime_error(path + ": unsupported PPM header");
    pixels.resize(static_cast<size_t>(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())))
        throw std::runtime_error(path + ": PPM picture is cut short");
}

ColorValue PixelImage::GetColorAt(int x, int y) const
{
    // Reading outside the picture gives black with alpha 0 instead of failing.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return ColorValue(0, 0, 0, 0);
    // At width 100, pixel (5,2) starts at byte (2 * 100 + 5) * 3 = 615.
    const unsigned char* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    return ColorValue(pixel[0], pixel[1], pixel[2]);
}

void PixelImage::SetColorAt(int x, int y, const ColorValue& color)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    unsigned char* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    pixel[0] = color.red;
    pixel[1] = color.green;
    pixel[2] = color.blue;
}

void PixelImage::Save(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "P6\n" << width << " " << height << "\n255\n";
    file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // A failed open or write leaves the stream in an error state, so this one test after flushing
    // catches them all.
    if (!file.flush())
        throw std::runtime_error(path + ": cannot be written");
}
