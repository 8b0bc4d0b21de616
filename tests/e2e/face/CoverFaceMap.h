#pragma once
// What the end-to-end suite needs to know about a cover's face to act on it and
// to read it back from a screenshot: where each map item lies (from the map
// image and the colours of the definition, as the program hit-tests) and what
// the display shows (glyphs of the font image found at the display's cells).
// It draws nothing; the expected pictures come from the preview tool.
#include <memory>
#include <string>
#include <vector>

#include "bitmap/ColorValue.h"
#include "bitmap/DIBitmap.h"

class CoverDef;
class CoverMainWindowInfo;
class PixelImage;

struct FacePoint {
    int x;
    int y;
};

class CoverFaceMap {
public:
    // Reads cover 0 of the definition, its map and its font image. Throws the
    // program's own exceptions for a cover it refuses.
    explicit CoverFaceMap(const std::string& coverDefPath);
    ~CoverFaceMap();

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // The item's pixel nearest the middle of its bounding box, so that a ring or
    // an L-shaped button is still hit; false when the item has no pixels.
    bool FindItemPoint(const std::string& mapID, FacePoint& point) const;
    // Whether the map pixel belongs to the item of that ID.
    bool IsItemAt(const std::string& mapID, int x, int y) const;
    // The map ID of a button number, empty when the cover has no such button.
    std::string GetButtonMapID(int number) const;
    // A pixel of the transparent region in a corner of the face, nearest to the
    // top-left corner; false when the cover has none there.
    bool FindTransparentCorner(FacePoint& point) const;
    // The display as a shot shows it with the window's left top at origin, at the
    // given opacity: each cell holds the fullest glyph whose every inked pixel
    // matches; leading blanks are dropped, inner blanks kept as spaces.
    std::string ReadDisplay(const PixelImage& shot, FacePoint origin, int opacity) const;

    CoverFaceMap(const CoverFaceMap&) = delete;
    CoverFaceMap& operator=(const CoverFaceMap&) = delete;

private:
    int ItemAt(int x, int y) const;
    bool GetItemBounds(int mapIndex, int& left, int& top, int& right, int& bottom) const;
    int MatchGlyph(const PixelImage& shot, int left, int top, int opacity) const;

    std::unique_ptr<CoverDef> coverDef;
    const CoverMainWindowInfo* window;
    int width;
    int height;
    // Map index per pixel, row by row; -1 for colours of no item.
    std::vector<int> items;
    DIBitmap font;
};
