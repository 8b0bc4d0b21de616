#pragma once
// The small records of a main window that refer to one map item (a button, the
// display) and the digit font. Plain holders; the main window owns them.
#include <string>

#include "bitmap/ColorValue.h"

class CoverButtonInfo {
public:
    explicit CoverButtonInfo(const std::string& mapID = std::string()) : mapID(mapID), mapIndex(-1) {}
    virtual ~CoverButtonInfo() = default;

    const std::string& GetMapID() const { return mapID; }
    int GetMapIndex() const { return mapIndex; }
    void SetMapIndex(int index) { mapIndex = index; }

private:
    std::string mapID;
    int mapIndex;
};

class CoverDisplayInfo {
public:
    explicit CoverDisplayInfo(const std::string& mapID = std::string()) : mapID(mapID), mapIndex(0) {}
    virtual ~CoverDisplayInfo() = default;

    const std::string& GetMapID() const { return mapID; }
    int GetMapIndex() const { return mapIndex; }
    void SetMapIndex(int index) { mapIndex = index; }

private:
    std::string mapID;
    int mapIndex;
};

// The glyph cells of the font image lie side by side from its left edge:
// "0" to "9", "A" to "F", ".", "-".
class CoverFontInfo {
public:
    enum { TypeNumber = 0 };

    CoverFontInfo() : type(TypeNumber), width(0), height(0), charSpace(0), transparentColor{0, 0, 0, 255} {}
    CoverFontInfo(int type, int width, int height, int charSpace, const ColorValue& transparentColor)
        : type(type), width(width), height(height), charSpace(charSpace), transparentColor(transparentColor) {}
    virtual ~CoverFontInfo() = default;

    int GetType() const { return type; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetCharSpace() const { return charSpace; }
    const ColorValue& GetTransparentColor() const { return transparentColor; }

private:
    int type;
    int width;
    int height;
    int charSpace;
    ColorValue transparentColor;
};
