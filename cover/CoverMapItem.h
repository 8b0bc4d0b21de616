#pragma once
// One named area of the colour-coded map: the colour that marks its pixels and
// the identifier that buttons, the display, tooltips and the transparent region
// use to name it. A plain record; it knows nothing of the map image itself.
#include <string>

#include "bitmap/ColorValue.h"

struct CoverMapItem {
    ColorValue color;
    std::string id;
};

// A tooltip of a window, bound to a map item by identifier and, once the
// identifiers are resolved, by map index. The text is already localized.
class CoverToolTipInfo {
public:
    CoverToolTipInfo() : mapIndex(0) {}
    CoverToolTipInfo(const std::string& mapID, const std::string& text)
        : mapID(mapID), mapIndex(0), text(text) {}
    virtual ~CoverToolTipInfo() = default;

    const std::string& GetMapID() const { return mapID; }
    int GetMapIndex() const { return mapIndex; }
    void SetMapIndex(int index) { mapIndex = index; }
    const std::string& GetText() const { return text; }

private:
    std::string mapID;
    int mapIndex;
    std::string text;
};
