/*
 * Loads a cover's bitmaps through one store and hands them, with a table from color to map index,
 * to a new skin. The map comes first, then the state images, then the font. All pieces stay in
 * local owners until Init takes them over, so an exception on the way frees what was loaded.
 */
#include "cover/CoverSkinBuilder.h"

#include <memory>
#include <utility>

#include "bitmap/BMPFileStore.h"
#include "core/Path.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverMainWindowInfo.h"

namespace CoverSkinBuilder {

std::unique_ptr<ColorCodedSkin> Build(const std::string& coverFolder, const CoverMainWindowInfo& info)
{
    std::unique_ptr<BMPFileStore> store(new BMPFileStore);
    DIBitmap* map = store->GetBitmap(CombinePath(coverFolder, info.GetImagePath(CoverMainWindowInfo::MapSlot)));

    std::unique_ptr<ColorCodedSkin::BitmapVector> states(new ColorCodedSkin::BitmapVector);
    // Pushed in state order, so a picture's position in the vector is its state number.
    for (int state = 0; state < CoverMainWindowInfo::StateCount; ++state)
        states->push_back(store->GetBitmap(CombinePath(coverFolder, *info.GetStateImagePath(state))));

    std::unique_ptr<ColorCodedSkin::BitmapVector> fonts(new ColorCodedSkin::BitmapVector);
    fonts->push_back(store->GetBitmap(CombinePath(coverFolder, info.GetImagePath(CoverMainWindowInfo::FontSlot))));

    // A later item of the same color replaces an earlier one, which can then
    // never be hit or drawn.
    std::unique_ptr<ColorCodedSkin::ColorMap> colors(new ColorCodedSkin::ColorMap);
    for (int index = 0; index < info.GetMapItemCount(); ++index)
        (*colors)[info.GetMapItem(index)->color] = index;

    std::unique_ptr<ColorCodedSkin> skin(new ColorCodedSkin);
    // The store moves in together with the bitmap pointers it handed out.
    skin->Init(std::move(store), map, std::move(states), std::move(fonts), std::move(colors));
    return skin;
}

}  // namespace CoverSkinBuilder
