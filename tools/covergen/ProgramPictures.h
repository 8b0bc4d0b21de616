#pragma once
// The program's own pictures, drawn from code like the covers: the application
// icon (16, 32 and 48 pixels with an alpha channel), the about box's 48 x 48
// picture on the box's white, and the installer's header and welcome pictures
// in the sizes its pages show. Nothing else; the covers are CoverBuilder's.
#include <vector>

#include "tools/covergen/CoverBuilder.h"

namespace CoverGen {

// Paths are relative to the program's picture folder, win/pictures.
std::vector<GeneratedFile> BuildProgramPictures();
// Paths are relative to the installer's picture folder, packaging/pictures.
std::vector<GeneratedFile> BuildInstallerPictures();

}  // namespace CoverGen
