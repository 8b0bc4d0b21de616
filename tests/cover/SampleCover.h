#pragma once
// Writes a complete, realistic cover into a folder: a calculator face of the
// given size with rounded, cut-out corners, a display, twenty buttons, twelve
// state images, a seven-segment digit font and the map. Used by tests, the
// benchmarks and to try the preview tool.
#include <string>

namespace SampleCover {

// Returns the path of the written "CoverDef.xml". Width and height of at least
// 120 × 180 give a sensible face.
std::string Write(const std::string& folder, int width = 200, int height = 300);

// Layout facts the tests check against.
const int ButtonColumns = 4;
const int ButtonRows = 5;

}  // namespace SampleCover
