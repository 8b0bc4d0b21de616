// Cover definitions arrive with downloaded covers. A refused one raises the
// program's own exception and leaves the parser empty; an accepted one keeps
// the model's promises: every map index names a map item, every window state
// has an image, and no image path leaves the cover folder.
#include <cstdint>

#include "FuzzSupport.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverImagePath.h"
#include "cover/CoverMainWindowInfo.h"

namespace {

// The limit is the window's own item count: with three map items 0 to 2 pass, while 3 and the -1
// of an absent region fail.
bool ValidIndex(const CoverWindowInfo& window, int index)
{
    return index >= 0 && index < window.GetMapItemCount();
}

// An index must pass ValidIndex before the result of GetMapItem is dereferenced with it, so keep
// that order when adding a check.
void CheckMainWindow(const CoverMainWindowInfo& window)
{
    // At least one step is required because the skin drawing in CoverSkinFuzzer divides 256 by
    // this number.
    FUZZ_CHECK(window.GetHottingSteps() >= 1 && window.GetHottingSteps() <= CoverWindowInfo::MaxHottingSteps);
    FUZZ_CHECK(window.GetDisplayInfo() != nullptr);
    FUZZ_CHECK(ValidIndex(window, window.GetDisplayInfo()->GetMapIndex()));
    FUZZ_CHECK(window.GetFontInfo() != nullptr);

    for (int number = 0; number < CoverMainWindowInfo::ButtonCount; ++number) {
        const CoverButtonInfo* button = window.GetButtonInfo(number);
        if (!button)
            continue;
        int index = button->GetMapIndex();
        FUZZ_CHECK(ValidIndex(window, index));
        // The button holds its map item both as an index and as an ID, and the two must agree.
        FUZZ_CHECK(window.GetMapItem(index)->id == button->GetMapID());
        int found = window.FindButtonNumber(index);
        // Several buttons may share a map item, and the search may then report an earlier one. If
        // buttons 2 and 5 both use item 4, looking up item 4 from button 5 may give 2, but never
        // 6.
        FUZZ_CHECK(found >= 0 && found <= number);
    }
    for (int i = 0; i < window.GetToolTipCount(); ++i) {
        const CoverToolTipInfo* tip = window.GetToolTipInfo(i);
        FUZZ_CHECK(tip != nullptr);
        FUZZ_CHECK(ValidIndex(window, tip->GetMapIndex()));
        FUZZ_CHECK(window.GetMapItem(tip->GetMapIndex())->id == tip->GetMapID());
    }
    int transparent = window.GetTransparentRegionIndex();
    // An empty ID means no transparent region, and only then is the index -1; a named region must
    // have been found among the map items.
    if (window.GetTransparentRegionID().empty())
        FUZZ_CHECK(transparent == -1);
    else
        FUZZ_CHECK(ValidIndex(window, transparent));

    FUZZ_CHECK(!window.GetImagePath(CoverMainWindowInfo::MapSlot).empty());
    FUZZ_CHECK(!window.GetImagePath(CoverMainWindowInfo::FontSlot).empty());
    for (int state = 0; state < CoverMainWindowInfo::StateCount; ++state) {
        const std::string* path = window.GetStateImagePath(state);
        FUZZ_CHECK(path != nullptr && !path->empty());
    }
    // Slots other than those checked above may stay empty, but a path that is present must pass
    // IsSafe.
    for (int slot = 0; slot < CoverMainWindowInfo::ImageSlotCount; ++slot) {
        const std::string& path = window.GetImagePath(slot);
        FUZZ_CHECK(path.empty() || CoverImagePath::IsSafe(path));
    }
}

void CheckCoverDef(const CoverDef& def)
{
    FUZZ_CHECK(def.GetCoverCount() >= 1);
    for (int i = 0; i < def.GetCoverCount(); ++i) {
        const CoverInfo* cover = def.GetCoverInfo(i);
        FUZZ_CHECK(cover != nullptr && cover->GetMainWindowInfo() != nullptr);
        CheckMainWindow(*cover->GetMainWindowInfo());
    }
    // Asking for one past the last cover must give null: with two covers, index 2.
    FUZZ_CHECK(def.GetCoverInfo(def.GetCoverCount()) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The texts written in the elements, and the alternative texts of a language.
    for (const char* language : {"", "jaJP"}) {
        CoverDefParser parser(language);
        if (!FuzzRead([&] { parser.ParseBuffer(data, unsigned(size)); })) {
            FUZZ_CHECK(parser.GetCoverDef() == nullptr);
            continue;
        }
        FUZZ_CHECK(parser.GetCoverDef() != nullptr);
        CheckCoverDef(*parser.GetCoverDef());
        parser.DetachCoverDef();
        FUZZ_CHECK(parser.GetCoverDef() == nullptr);
    }
    return 0;
}
