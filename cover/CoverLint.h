#pragma once
// Looks for what makes one cover's main window work badly although the program
// accepts it: map pixels nothing can hit, map items nothing can reach, buttons
// without a tooltip, a display or font the digits do not fit, images that show
// nothing; and, before a skin exists, the image sizes that make the program
// refuse the skin. It reads the parsed model and the built skin and changes
// neither; parsing and building are the caller's (CoverCheck).
#include <string>

#include "cover/CoverFinding.h"

class ColorCodedSkin;
class CoverMainWindowInfo;

class CoverLint {
public:
    // coverDefPath names the definition in findings; the images are opened and
    // named from coverFolder, as the program opens them. label (such as
    // "cover 1: ") starts every text, for definitions with several covers.
    // Borrows window and findings, which receive what the checks find.
    CoverLint(const std::string& coverDefPath, const std::string& coverFolder, const CoverMainWindowInfo& window,
              CoverFindings& findings, const std::string& label = std::string());

    // The model alone: every button has a tooltip with text.
    void CheckToolTips();
    // Loads the map, state and font images; errors for each map or state image
    // whose size differs from the background, warnings for images without
    // readable pixels. False when the skin would be refused. Load failures pass on.
    bool CheckImages();
    // Everything that needs the map scanned: dead spots, items without pixels,
    // a window cut out entirely, images whose every pixel has alpha 0, the
    // display and the font.
    void CheckSkin(const ColorCodedSkin& skin);

private:
    struct MapScan;

    void CheckDeadSpots(const MapScan& scan);
    void CheckMapItems(const ColorCodedSkin& skin);
    void CheckVisibility(const ColorCodedSkin& skin, const MapScan& scan);
    void CheckDisplay(const ColorCodedSkin& skin);
    void CheckFont(const ColorCodedSkin& skin);

    // The path the program opens for an image path of the definition.
    std::string ImageFile(const std::string& path) const;
    void Add(CoverFinding::Severity severity, const std::string& file, const std::string& text);

    std::string coverDefPath;
    std::string folder;
    const CoverMainWindowInfo& window;
    CoverFindings& findings;
    std::string label;
};
