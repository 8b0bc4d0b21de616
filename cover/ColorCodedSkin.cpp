/*
 * Init takes over one cover's bitmaps and scans the map into a rectangle for each map index;
 * SetAppearance then sizes the drawing surface to that map. The part drawing calls look up the
 * rectangle and the state image and hand both to the appearance, which does the pixel work.
 * HitTest goes by the color of the map pixel itself and needs no rectangle.
 */
#include "cover/ColorCodedSkin.h"

#include <utility>
#include <vector>

#include "bitmap/DIBColorLookup.h"
#include "bitmap/DIBitmap.h"
#include "bitmap/DIBitmapStore.h"
#include "core/ComponentExceptions.h"
#include "cover/ColorCodedSkinAppearance.h"

ColorCodedSkin::ColorCodedSkin() : appearance(nullptr), mapBitmap(nullptr) {}

ColorCodedSkin::~ColorCodedSkin()
{
    Release();
}

// Leaves the skin empty and ready for another Init. The borrowed appearance stays bound.
void ColorCodedSkin::Release()
{
    // The store owns every bitmap; the vectors and the reader only point into it.
    mapLookup.reset();
    mapBitmap = nullptr;
    stateBitmaps.reset();
    fontBitmaps.reset();
    colorToMapIndex.reset();
    bitmapStore.reset();
    parts.clear();
}

void ColorCodedSkin::Init(std::unique_ptr<DIBitmapStore> store, DIBitmap* newMapBitmap,
                          std::unique_ptr<BitmapVector> newStateBitmaps, std::unique_ptr<BitmapVector> newFontBitmaps,
                          std::unique_ptr<ColorMap> newColorToMapIndex)
{
    if (!store || !newMapBitmap || !newStateBitmaps || !newFontBitmaps || !newColorToMapIndex)
        throw new ColorCodedSkinExceptions::BadInitParams();
    // Parts are cut out of the state images at map coordinates, so the sizes must agree. Font
    // images are not compared, since their callers give the source rectangle.
    for (DIBitmap* bitmap : *newStateBitmaps) {
        if (!bitmap || bitmap->GetWidth() != newMapBitmap->GetWidth() ||
            bitmap->GetHeight() != newMapBitmap->GetHeight())
            throw new ColorCodedSkinExceptions::BadInitParams();
    }
    // The old bitmaps go only after all checks have passed, so a refused set leaves the current
    // cover in use.
    Release();
    bitmapStore = std::move(store);
    mapBitmap = newMapBitmap;
    stateBitmaps = std::move(newStateBitmaps);
    fontBitmaps = std::move(newFontBitmaps);
    colorToMapIndex = std::move(newColorToMapIndex);
    mapLookup.reset(new DIBColorLookup(*mapBitmap));
    BuildParts();
}

void ColorCodedSkin::BuildParts()
{
    // Every index gets an entry, even if its color never occurs in the map; GetPartRect then
    // returns true with -1 on all sides, while drawing skips it. If two colors share an index, the
    // later one in color order becomes the part's color, but pixels of both widen its rectangle.
    for (const auto& entry : *colorToMapIndex)
        parts[entry.second] = Part{entry.first, -1, -1, -1, -1};
    int width = mapBitmap->GetWidth();
    int height = mapBitmap->GetHeight();
    if (width <= 0 || height <= 0 || colorToMapIndex->empty())
        return;
    DIBColorLookup lookup(*mapBitmap);
    std::vector<ColorValue> row(width);
    // Map items are flat areas, so a row is a few runs of one color each: the
    // table is looked up and the part's bounds widened once a run. Every cover
    // change walks the whole map here.
    ColorValue lastColor = ColorValue(0, 0, 0, 0);
    Part* lastPart = nullptr;
    // Sends the first run to the table even if its color equals the placeholder in lastColor.
    bool haveLast = false;
    for (int y = 0; y < height; ++y) {
        lookup.ReadRow(0, y, width, row.data());
        for (int x = 0; x < width;) {
            const ColorValue color = row[x];
            int first = x;
            // Leaves x one past the run: a run over columns 5 to 9 ends with x at 10, hence the x
            // - 1 for the right edge below.
            while (++x < width && row[x] == color) {
            }
            // The last color is remembered across row ends, and a color without an item is
            // remembered as a null part. The pointer stays valid because a std::map does not move
            // its elements.
            if (!haveLast || color != lastColor) {
                auto found = colorToMapIndex->find(color);
                lastPart = found == colorToMapIndex->end() ? nullptr : &parts[found->second];
                lastColor = color;
                haveLast = true;
            }
            if (!lastPart)
                continue;
            Part& part = *lastPart;
            // Left and top need the -1 test because no coordinate is smaller than -1; for right
            // and bottom -1 already loses to any coordinate. Runs over columns 5 to 9 in row 2 and
            // 3 to 7 in row 3 give left 3, top 2, right 9, bottom 3.
            if (part.left == -1 || first < part.left)
                part.left = first;
            if (part.top == -1 || y < part.top)
                part.top = y;
            if (x - 1 > part.right)
                part.right = x - 1;
            if (y > part.bottom)
                part.bottom = y;
        }
    }
}

bool ColorCodedSkin::SetAppearance(ColorCodedSkinAppearance* newAppearance)
{
    // The appearance stays bound even if InitBuffer answers false. Init does not resize the
    // surface, so a map of another size needs this call again; before the first Init the size is 0
    // by 0.
    appearance = newAppearance;
    if (!appearance)
        return false;
    return appearance->InitBuffer(GetWidth(), GetHeight());
}

int ColorCodedSkin::GetWidth() const
{
    return mapBitmap ? mapBitmap->GetWidth() : 0;
}

int ColorCodedSkin::GetHeight() const
{
    return mapBitmap ? mapBitmap->GetHeight() : 0;
}

int ColorCodedSkin::HitTest(const SurfacePoint& point) const
{
    if (!mapBitmap || point.x < 0 || point.y < 0 || point.x >= mapBitmap->GetWidth() ||
        point.y >= mapBitmap->GetHeight())
        return -1;
    // A point inside an item's rectangle but on another color belongs to that other color's item,
    // or to none.
    auto found = colorToMapIndex->find(mapLookup->GetColorAt(point.x, point.y));
    return found == colorToMapIndex->end() ? -1 : found->second;
}

bool ColorCodedSkin::GetPartRect(int mapIndex, SurfaceRect& rect) const
{
    auto found = parts.find(mapIndex);
    if (found == parts.end())
        return false;
    rect = SurfaceRect{found->second.left, found->second.top, found->second.right, found->second.bottom};
    return true;
}

const ColorCodedSkin::Part* ColorCodedSkin::FindDrawablePart(int mapIndex) const
{
    if (!appearance)
        return nullptr;
    auto found = parts.find(mapIndex);
    // A negative left marks a part whose color the scan never met, so there is nothing to draw.
    if (found == parts.end() || found->second.left < 0)
        return nullptr;
    return &found->second;
}

const DIBitmap* ColorCodedSkin::GetStateBitmap(int state) const
{
    if (!stateBitmaps || state < 0 || state >= static_cast<int>(stateBitmaps->size()))
        return nullptr;
    return (*stateBitmaps)[state];
}

const DIBitmap* ColorCodedSkin::GetFontBitmap(int index) const
{
    if (!fontBitmaps || index < 0 || index >= static_cast<int>(fontBitmaps->size()))
        return nullptr;
    return (*fontBitmaps)[index];
}

void ColorCodedSkin::PaintWhole(int state)
{
    const DIBitmap* image = GetStateBitmap(state);
    if (!appearance || !image)
        return;
    // Rectangles are inclusive: an image 100 pixels wide ends at column 99.
    appearance->CopyWhole(SurfacePoint{0, 0}, *image,
                          SurfaceRect{0, 0, image->GetWidth() - 1, image->GetHeight() - 1});
}

void ColorCodedSkin::DrawPart(int mapIndex, int state)
{
    const Part* part = FindDrawablePart(mapIndex);
    const DIBitmap* image = GetStateBitmap(state);
    if (!part || !image)
        return;
    // Window and map share coordinates, so the part lands where it was cut. Passing the map and
    // the color keeps neighbours that reach into the rectangle untouched.
    appearance->CopyPart(SurfacePoint{part->left, part->top}, *mapBitmap, *image, part->color,
                         SurfaceRect{part->left, part->top, part->right, part->bottom});
}

void ColorCodedSkin::DrawBlendedPart(int mapIndex, int stateA, int stateB, unsigned level)
{
    // BlendPart takes levels 1 to 255 only, so both ends become plain draws, which also need just
    // the one image they show. Level 64 weighs stateA with 64 and stateB with 192.
    if (level == 0) {
        DrawPart(mapIndex, stateB);
        return;
    }
    if (level >= 256) {
        DrawPart(mapIndex, stateA);
        return;
    }
    const Part* part = FindDrawablePart(mapIndex);
    const DIBitmap* imageA = GetStateBitmap(stateA);
    const DIBitmap* imageB = GetStateBitmap(stateB);
    if (!part || !imageA || !imageB)
        return;
    appearance->BlendPart(SurfacePoint{part->left, part->top}, *mapBitmap, *imageA, *imageB, part->color,
                          SurfaceRect{part->left, part->top, part->right, part->bottom}, static_cast<int>(level));
}

void ColorCodedSkin::DrawFontPart(const SurfacePoint& destination, int fontIndex, const SurfaceRect& sourceRect,
                                  const ColorValue& keyColor)
{
    // Font images are not laid out like the map, so the caller gives both the source rectangle and
    // the destination, and a key color takes the place of the map's.
    const DIBitmap* image = GetFontBitmap(fontIndex);
    if (!appearance || !image)
        return;
    appearance->CopyColorKeyed(destination, *image, sourceRect, keyColor);
}

void ColorCodedSkin::SetTransparentRegion(const ColorValue& color)
{
    // The shape is worked out from the map's pixels, so nothing happens until Init has supplied
    // one; clearing the shape needs only the appearance.
    if (appearance && mapBitmap)
        appearance->SetTransparentRegion(*mapBitmap, color);
}

void ColorCodedSkin::ClearTransparentRegion()
{
    if (appearance)
        appearance->ClearTransparentRegion();
}
