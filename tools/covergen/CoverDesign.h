#pragma once
// What a cover design supplies to the generator: its size and outline, its
// buttons and display, its texts, and how it paints the face and a button in a
// given look. The generator (CoverBuilder) turns that into the twelve state
// images, the map, the font image and CoverDef.xml; a design never writes files.
#include <string>
#include <vector>

#include "tools/covergen/Raster.h"

namespace CoverGen {

// How one button is drawn in one state image.
struct ButtonLook {
    bool pressed;
    bool hot;
    bool grayed;
    bool checked;
};

struct CoverButton {
    std::string buttonClass;   // "0".."F", "Point", "Clear", ...
    std::string mapID;
    Rect key;                  // the visible key
    int kind;                  // a design's own style number
    std::string label;         // stroke-font text
    std::string tipEnglish;
    std::string tipJapanese;
};

// Whole-pixel rectangle, right and bottom inclusive as in the map scan.
struct PixelRect {
    int left, top, right, bottom;
};

struct LocalizedText {
    std::string english;
    std::string japanese;   // lines are separated by "\n" in both
};

class CoverDesign {
public:
    virtual ~CoverDesign() {}

    virtual std::string Folder() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Negative inside the face; a pixel whose centre is outside is cut out.
    virtual float OutlineDistance(float x, float y) const = 0;

    virtual LocalizedText Title() const = 0;
    virtual LocalizedText Description() const = 0;
    virtual LocalizedText About() const = 0;

    virtual int BasePointX() const = 0;
    virtual int BasePointY() const = 0;
    virtual int HottingSteps() const = 0;
    // "auto", "no" or a number of passes.
    virtual std::string EdgeSmoothing() const = 0;

    virtual const std::vector<CoverButton>& Buttons() const = 0;
    // The pixels a button owns in the map: its key plus room for its glow and shadow.
    virtual PixelRect ButtonArea(const CoverButton& button) const = 0;
    virtual PixelRect DisplayArea() const = 0;

    virtual int GlyphWidth() const = 0;
    virtual int GlyphHeight() const = 0;
    virtual int CharSpace() const = 0;
    virtual Canvas FontImage() const = 0;
    virtual int FontKeyColor() const = 0;

    // Paints everything that is the same in every state, buttons excluded.
    virtual void DrawFace(Canvas& canvas) const = 0;
    virtual void DrawButton(Canvas& canvas, const CoverButton& button, const ButtonLook& look) const = 0;
    // How a pixel of the active face looks when the window is inactive.
    virtual Color Calm(Color c) const = 0;
};

// Both designs shipped with the program, the default one first.
std::vector<CoverDesign*> MakeShippedDesigns();

}  // namespace CoverGen
