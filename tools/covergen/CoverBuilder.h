#pragma once
// Turns a CoverDesign into the files of a cover folder, in memory, so that the
// generator program writes them and a test can compare them with the shipped
// ones byte for byte.
#include <cstdint>
#include <string>
#include <vector>

namespace CoverGen {

class CoverDesign;

struct GeneratedFile {
    std::string path;            // relative to the covers folder, "/" separated
    std::vector<uint8_t> bytes;
};

std::vector<GeneratedFile> BuildCover(const CoverDesign& design);
std::vector<GeneratedFile> BuildShippedCovers();

}  // namespace CoverGen
