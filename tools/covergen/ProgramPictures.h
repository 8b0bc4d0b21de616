#pragma once
// The program's own pictures, drawn from code like the covers: the application
// icon (16, 32 and 48 pixels with an alpha channel) and the about box's 48 x 48
// picture on the box's white. Nothing else; the covers are CoverBuilder's.
#include <vector>

#include "tools/covergen/CoverBuilder.h"

namespace CoverGen {

// Paths are relative to the program's picture folder, win/pictures.
std::vector<GeneratedFile> BuildProgramPictures();

}  // namespace CoverGen
