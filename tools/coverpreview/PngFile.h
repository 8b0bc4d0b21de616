#pragma once
// Writes an 8-bit RGB picture as a PNG file. Returns false with a reason when
// the file cannot be written.
#include <string>
#include <vector>

namespace PngFile {

// rgb holds width × height pixels, three bytes each, top row first.
bool WriteRGB(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& reason);

}  // namespace PngFile
