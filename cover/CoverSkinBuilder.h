#pragma once
// Builds the colour-coded skin of a cover's main window from its images: loads
// the map, one image per window state (shared where states borrow) and the font
// through one bitmap store, and gives each map item's color its map index. It
// binds no appearance; the window does that.
#include <memory>
#include <string>

class ColorCodedSkin;
class CoverMainWindowInfo;

namespace CoverSkinBuilder {

// coverFolder is the folder that holds "CoverDef.xml". Bitmap load failures and
// BadInitParams pass on with nothing left over.
std::unique_ptr<ColorCodedSkin> Build(const std::string& coverFolder, const CoverMainWindowInfo& info);

}  // namespace CoverSkinBuilder
