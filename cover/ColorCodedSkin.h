#pragma once
// Turns the bitmaps of one cover into a clickable, drawable face. The map image
// paints every named area in a flat color of its own: looking a pixel's color up
// tells which map item it belongs to, and one scan of the map gives each item's
// bounding rectangle. Drawing an item in a state copies, inside its rectangle,
// the pixels of that item's color from the state's image. The skin draws only
// through a borrowed appearance, never on its own.
#include <map>
#include <memory>
#include <vector>

#include "bitmap/ColorValue.h"
#include "bitmap/SurfaceGeometry.h"

class ColorCodedSkinAppearance;
class DIBColorLookup;
class DIBitmap;
class DIBitmapStore;

class ColorCodedSkin {
public:
    typedef std::vector<DIBitmap*> BitmapVector;
    typedef std::map<ColorValue, int> ColorMap;

    struct Part {
        ColorValue color;
        // Inclusive; all -1 when the color occurs nowhere in the map.
        int left;
        int top;
        int right;
        int bottom;
    };

    ColorCodedSkin();
    // Releases the store with every bitmap, the vectors and the color table, never
    // the appearance.
    virtual ~ColorCodedSkin();

    // Takes ownership of store, both vectors and the color table (the bitmaps are
    // owned through the store, mapBitmap too) once every state bitmap has the
    // map's size; otherwise throws ColorCodedSkinExceptions::BadInitParams, ending
    // what it was given and keeping what it held. stateBitmaps holds one image
    // per window state.
    void Init(std::unique_ptr<DIBitmapStore> store, DIBitmap* mapBitmap, std::unique_ptr<BitmapVector> stateBitmaps,
              std::unique_ptr<BitmapVector> fontBitmaps, std::unique_ptr<ColorMap> colorToMapIndex);

    // Borrows the appearance (null unbinds) and sizes its surface to the map.
    bool SetAppearance(ColorCodedSkinAppearance* newAppearance);
    ColorCodedSkinAppearance* GetAppearance() const { return appearance; }

    // The map index under the point, or -1.
    int HitTest(const SurfacePoint& point) const;
    // False when the map index has no part.
    bool GetPartRect(int mapIndex, SurfaceRect& rect) const;

    // Drawing does nothing without an appearance, for a map index without a part,
    // or for a state without an image.
    void PaintWhole(int state);
    void DrawPart(int mapIndex, int state);
    // level / 256 is the weight of stateA; 0 draws stateB, 256 or more stateA.
    void DrawBlendedPart(int mapIndex, int stateA, int stateB, unsigned level);
    void DrawFontPart(const SurfacePoint& destination, int fontIndex, const SurfaceRect& sourceRect,
                      const ColorValue& keyColor);
    void SetTransparentRegion(const ColorValue& color);
    void ClearTransparentRegion();

    const DIBitmap* GetMapBitmap() const { return mapBitmap; }
    // Null for a state without an image.
    const DIBitmap* GetStateBitmap(int state) const;
    // Null for an index without a font image.
    const DIBitmap* GetFontBitmap(int index) const;
    int GetWidth() const;
    int GetHeight() const;

    ColorCodedSkin(const ColorCodedSkin&) = delete;
    ColorCodedSkin& operator=(const ColorCodedSkin&) = delete;

private:
    void Release();
    void BuildParts();
    const Part* FindDrawablePart(int mapIndex) const;

    ColorCodedSkinAppearance* appearance;
    std::unique_ptr<DIBitmapStore> bitmapStore;
    // Owned through the store.
    DIBitmap* mapBitmap;
    std::unique_ptr<BitmapVector> stateBitmaps;
    std::unique_ptr<BitmapVector> fontBitmaps;
    std::unique_ptr<ColorMap> colorToMapIndex;
    std::map<int, Part> parts;
    // Kept for hit testing, which runs on every mouse move.
    mutable std::unique_ptr<DIBColorLookup> mapLookup;
};
