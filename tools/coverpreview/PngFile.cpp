/*
 * Hands the whole picture to libpng's simplified API in one call and, when that fails, copies its
 * message into the caller's reason.
 */
#include "PngFile.h"

#include <cstring>

#include <png.h>

namespace PngFile {

bool WriteRGB(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& reason)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Rows are packed without padding, so the stride is exactly width * 3.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
        reason = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace PngFile
