// The covers shipped with the program parse with the real parser, build a skin
// with the real skin builder, and are complete: every button has a part that is
// hit at its centre, a tooltip in both languages and a visible change in every
// state image; the display holds 32 digits; the map uses flat colours only;
// the cover check finds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "bitmap/BMPFileStore.h"
#include "bitmap/DIBColorLookup.h"
#include "bitmap/DIBitmap.h"
#include "content/ContentFiles.h"
#include "core/ButtonNumber.h"
#include "core/Exception.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverMainWindowInfo.h"
#include "cover/CoverMapItem.h"
#include "cover/CoverPartInfo.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/SkinDisplayText.h"
#include "cover/CoverCheck.h"

namespace {

// Loads one cover folder for a test. Fatal assertions cannot be used in a constructor, so a
// problem is kept as text in failure, and each test must compare that with "" before it touches
// def, window or skin.
struct LoadedCover {
    std::unique_ptr<CoverDef> def;
    std::unique_ptr<ColorCodedSkin> skin;
    std::string failure;
    // Points at data reached through def, so it is used only while this object lives. It stays
    // null if parsing fails or the file does not hold exactly one cover.
    const CoverMainWindowInfo* window = nullptr;

    // An empty language gives the English texts and "jaJP" the Japanese ones. Without withSkin the
    // skin stays null and no skin is built.
    LoadedCover(const char* folder, const char* language, bool withSkin) {
        std::string path = ContentFiles::CoverFolder(folder).GetText();
        try {
            CoverDefParser parser(language);
            parser.Parse(ContentFiles::CoverFolder(folder).Append("CoverDef.xml").GetText());
            def = parser.DetachCoverDef();
            if (def->GetCoverCount() != 1) {
                failure = "expected one cover";
                return;
            }
            window = def->GetCoverInfo(0)->GetMainWindowInfo();
            if (withSkin) skin = CoverSkinBuilder::Build(path, *window);
        } catch (Exception* e) {
            // The exception arrives as a pointer, and Describe deletes it after copying its
            // message.
            failure = ContentFiles::Describe(e);
        }
    }
};

// The pixels of one map item in one state image, in scan order.
std::vector<ColorValue> PartPixels(const ColorCodedSkin& skin, int mapIndex, const ColorValue& color, int state) {
    std::vector<ColorValue> pixels;
    SurfaceRect r;
    // An unknown map item, or one whose colour is nowhere in the map (left below zero), gives an
    // empty list.
    if (!skin.GetPartRect(mapIndex, r) || r.left < 0) return pixels;
    DIBColorLookup map(*skin.GetMapBitmap());
    DIBColorLookup image(*skin.GetStateBitmap(state));
    // Right and bottom are inclusive. Pixels of the rectangle that have another colour in the map
    // are skipped. The choice depends on the map alone, so lists for two states have equal length
    // and the same index means the same pixel.
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (map.GetColorAt(x, y) == color) pixels.push_back(image.GetColorAt(x, y));
    return pixels;
}

// Averages the spread between the strongest and weakest channel over all pixels: a grey pixel adds
// 0, and one of 200, 120, 40 adds 160.
double MeanChroma(const DIBitmap& bitmap) {
    DIBColorLookup lookup(bitmap);
    double sum = 0;
    for (int y = 0; y < lookup.GetHeight(); ++y) {
        lookup.MoveTo(0, y);
        for (int x = 0; x < lookup.GetWidth(); ++x) {
            ColorValue c = lookup.ReadNext();
            sum += std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue});
        }
    }
    return sum / (double(lookup.GetWidth()) * lookup.GetHeight());
}

// The parameter is the name of a folder under Covers.
class ShippedCover : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedCover, DefinesEveryButtonStateImageAndTooltip) {
    LoadedCover cover(GetParam(), "", false);
    ASSERT_EQ("", cover.failure);
    const CoverMainWindowInfo& w = *cover.window;
    EXPECT_FALSE(cover.def->GetTitle().empty());
    EXPECT_FALSE(cover.def->GetDescription().empty());
    EXPECT_NE(std::string::npos, cover.def->GetAbout().find('\n'));

    std::set<std::string> images;
    for (int slot = 0; slot < CoverMainWindowInfo::ImageSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(w.GetImagePath(slot).empty());
        images.insert(w.GetImagePath(slot));
    }
    // The set drops repeated paths, so the sizes match only if no two slots share an image.
    EXPECT_EQ(size_t(CoverMainWindowInfo::ImageSlotCount), images.size()) << "every state has its own image";

    std::set<int> tipped;
    // A tooltip with empty text does not count, so its button fails below as having none.
    for (int i = 0; i < w.GetToolTipCount(); ++i)
        if (!w.GetToolTipInfo(i)->GetText().empty()) tipped.insert(w.GetToolTipInfo(i)->GetMapIndex());
    std::set<int> partsUsed;
    for (int number = 0; number < ButtonNumber::Count; ++number) {
        SCOPED_TRACE("button " + std::to_string(number));
        const CoverButtonInfo* button = w.GetButtonInfo(number);
        ASSERT_NE(nullptr, button);
        EXPECT_TRUE(tipped.count(button->GetMapIndex())) << "no tooltip";
        // Insertion reports false when an earlier button already took this map item; a click there
        // could not tell the two apart.
        EXPECT_TRUE(partsUsed.insert(button->GetMapIndex()).second) << "shares its map item";
    }
    ASSERT_NE(nullptr, w.GetDisplayInfo());
    EXPECT_GE(w.GetTransparentRegionIndex(), 0);
    EXPECT_GT(w.GetHottingSteps(), 1) << "the hover highlight fades in steps";
    EXPECT_EQ(0, w.GetFontInfo()->GetType());
}

TEST_P(ShippedCover, JapaneseTextsReplaceEveryEnglishText) {
    LoadedCover english(GetParam(), "", false), japanese(GetParam(), "jaJP", false);
    ASSERT_EQ("", english.failure);
    ASSERT_EQ("", japanese.failure);
    auto nonAscii = [](const std::string& s) {
        // Plain char may be signed and would then never reach 0x80, hence the cast.
        return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    const std::pair<std::string, std::string> texts[] = {
        {english.def->GetTitle(), japanese.def->GetTitle()},
        {english.def->GetDescription(), japanese.def->GetDescription()},
        {english.def->GetAbout(), japanese.def->GetAbout()},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.first);
        EXPECT_FALSE(nonAscii(t.first)) << "the English text reads on any code page";
        EXPECT_TRUE(nonAscii(t.second)) << t.second;
    }
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(english.window->GetToolTipCount(), japanese.window->GetToolTipCount());
    for (int i = 0; i < english.window->GetToolTipCount(); ++i) {
        const std::string& en = english.window->GetToolTipInfo(i)->GetText();
        const std::string& ja = japanese.window->GetToolTipInfo(i)->GetText();
        SCOPED_TRACE(en);
        EXPECT_FALSE(nonAscii(en));
        // A tooltip only has to differ and be non-empty, whereas the three texts above must
        // contain a non-ASCII character.
        EXPECT_NE(en, ja);
        EXPECT_FALSE(ja.empty());
    }
}

TEST_P(ShippedCover, SkinHitsEveryButtonAtItsCentreAndHoldsThirtyTwoDigits) {
    LoadedCover cover(GetParam(), "", true);
    ASSERT_EQ("", cover.failure);
    const CoverMainWindowInfo& w = *cover.window;
    const ColorCodedSkin& skin = *cover.skin;

    std::vector<SurfaceRect> rects;
    for (int number = 0; number < ButtonNumber::Count; ++number) {
        SCOPED_TRACE("button " + std::to_string(number));
        int mapIndex = w.GetButtonInfo(number)->GetMapIndex();
        SurfaceRect r;
        ASSERT_TRUE(skin.GetPartRect(mapIndex, r));
        ASSERT_GE(r.left, 0) << "its colour is nowhere in the map";
        // Both edges are inclusive, so a difference of 12 means at least 13 pixels.
        EXPECT_GE(r.right - r.left, 12);
        EXPECT_GE(r.bottom - r.top, 12);
        SurfacePoint centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        EXPECT_EQ(mapIndex, skin.HitTest(centre));
        // Together with the hit test this closes the circle from button to map item, to a pixel,
        // and back to the same button.
        EXPECT_EQ(number, w.FindButtonNumber(mapIndex));
        for (const SurfaceRect& other : rects) {
            // The comparisons are strict because edges are inclusive: a right edge at 20 and a
            // left edge at 21 only touch, while 20 and 20 share a column.
            bool apart = r.right < other.left || other.right < r.left || r.bottom < other.top || other.bottom < r.top;
            EXPECT_TRUE(apart) << "overlaps another button";
        }
        // Added only after the comparison, so a button is never held against itself and each pair
        // is compared once.
        rects.push_back(r);
    }
    EXPECT_EQ(32, SkinDisplayText::CountDigits(skin, w.GetDisplayInfo()->GetMapIndex(), *w.GetFontInfo()));

    // The rounded corners are cut out, the middle of the face is not.
    int transparent = w.GetTransparentRegionIndex();
    EXPECT_EQ(transparent, skin.HitTest({0, 0}));
    EXPECT_EQ(transparent, skin.HitTest({skin.GetWidth() - 1, skin.GetHeight() - 1}));
    // Three rows below the top edge at half width, this point would be lost if the cut-out ran
    // along the whole edge.
    EXPECT_NE(transparent, skin.HitTest({skin.GetWidth() / 2, 3}));
}

TEST_P(ShippedCover, MapUsesOneFlatColourPerItemAndNothingBlended) {
    LoadedCover cover(GetParam(), "", true);
    ASSERT_EQ("", cover.failure);
    std::set<ColorValue> itemColors;
    for (int i = 0; i < cover.window->GetMapItemCount(); ++i)
        EXPECT_TRUE(itemColors.insert(cover.window->GetMapItem(i)->color).second) << "colour used twice";
    std::set<ColorValue> others;
    DIBColorLookup map(*cover.skin->GetMapBitmap());
    for (int y = 0; y < map.GetHeight(); ++y) {
        map.MoveTo(0, y);
        for (int x = 0; x < map.GetWidth(); ++x) {
            ColorValue c = map.ReadNext();
            // Gathers colours that belong to no map item. A softened edge between a button and the
            // face would add mixed colours here and break the limit of one.
            if (!itemColors.count(c)) others.insert(c);
        }
    }
    EXPECT_LE(others.size(), 1u) << "besides the items only the plain face colour may occur";
}

TEST_P(ShippedCover, EveryStateImageVisiblyChangesEveryButton) {
    LoadedCover cover(GetParam(), "", true);
    ASSERT_EQ("", cover.failure);
    // Each state against the one it must be told apart from.
    const struct {
        int state, reference;
        const char* meaning;
    } pairs[] = {
        {1, 0, "inactive"}, {2, 0, "pressed"}, {3, 0, "grayed"}, {4, 1, "grayed, inactive"},
        {5, 0, "checked"}, {6, 1, "checked, inactive"}, {6, 5, "checked, inactive vs active"},
        {7, 5, "checked and pressed"}, {8, 0, "hot"}, {9, 1, "hot, inactive"}, {9, 8, "hot, inactive vs active"},
        {10, 5, "checked and hot"}, {11, 6, "checked and hot, inactive"}, {11, 10, "checked and hot, inactive vs active"},
    };
    for (int number = 0; number < ButtonNumber::Count; ++number) {
        int mapIndex = cover.window->GetButtonInfo(number)->GetMapIndex();
        const ColorValue& color = cover.window->GetMapItem(mapIndex)->color;
        for (const auto& p : pairs) {
            SCOPED_TRACE("button " + std::to_string(number) + ", " + p.meaning);
            std::vector<ColorValue> a = PartPixels(*cover.skin, mapIndex, color, p.state);
            std::vector<ColorValue> b = PartPixels(*cover.skin, mapIndex, color, p.reference);
            // An empty list means that the button's colour is missing from the map, not that the
            // two states look alike.
            ASSERT_FALSE(a.empty());
            size_t changed = 0;
            for (size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
            // More than a tenth of the button's own pixels must differ: of 400 pixels, at least
            // 41. A few stray pixels are not enough.
            EXPECT_GT(changed, a.size() / 10);
        }
    }
    // The inactive face is calmer: clearly less colourful than the active one.
    EXPECT_LT(MeanChroma(*cover.skin->GetStateBitmap(1)), 0.8 * MeanChroma(*cover.skin->GetStateBitmap(0)));
}

TEST_P(ShippedCover, FontHasEighteenCrispGlyphsOnItsTransparentColour) {
    LoadedCover cover(GetParam(), "", false);
    ASSERT_EQ("", cover.failure);
    const CoverFontInfo& font = *cover.window->GetFontInfo();
    // Declared outside the try block so that it outlives the use of the bitmap it hands out.
    BMPFileStore store;
    const DIBitmap* image = nullptr;
    try {
        image = store.GetBitmap(ContentFiles::CoverFolder(GetParam())
                                    .Append(cover.window->GetImagePath(CoverMainWindowInfo::FontSlot))
                                    .GetText());
    } catch (Exception* e) {
        FAIL() << ContentFiles::Describe(e);
    }
    DIBColorLookup lookup(*image);
    // The glyphs lie side by side in one row, so the image must be at least 18 glyph widths wide;
    // extra space is allowed.
    ASSERT_GE(lookup.GetWidth(), 18 * font.GetWidth());
    ASSERT_GE(lookup.GetHeight(), font.GetHeight());
    std::set<ColorValue> inks;
    for (int glyph = 0; glyph < 18; ++glyph) {
        int inked = 0;
        for (int y = 0; y < font.GetHeight(); ++y) {
            // Covers the columns of one glyph: with a width of 10, glyph 2 spans columns 20 to 29.
            for (int x = glyph * font.GetWidth(); x < (glyph + 1) * font.GetWidth(); ++x) {
                ColorValue c = lookup.GetColorAt(x, y);
                // Any colour other than the exact transparent one counts as ink, so a slightly
                // different background shade would be caught as a second ink.
                if (c != font.GetTransparentColor()) {
                    inks.insert(c);
                    ++inked;
                }
            }
        }
        EXPECT_GT(inked, 3) << "glyph " << glyph << " is empty";
    }
    EXPECT_EQ(1u, inks.size()) << "blended edge pixels would show as a fringe on the display";
}

TEST_P(ShippedCover, CoverCheckFindsNothingInEitherLanguage) {
    for (const char* language : {"", "jaJP"}) {
        SCOPED_TRACE(language);
        CoverFindings findings =
            CoverCheck::Run(ContentFiles::CoverFolder(GetParam()).Append("CoverDef.xml").GetText(), language);
        // Each finding becomes its own non-fatal failure, so one run lists them all for both
        // languages.
        for (const CoverFinding& finding : findings) ADD_FAILURE() << finding.Format();
    }
}

// These are folder names under Covers. A further cover gets all the parameterized tests above once
// its folder is added here.
INSTANTIATE_TEST_SUITE_P(Content, ShippedCover, ::testing::Values("default", "graphite"));

TEST(ShippedCovers, SecondCoverDiffersInSizeAndBasePoint) {
    LoadedCover first("default", "", true), second("graphite", "", true);
    ASSERT_EQ("", first.failure);
    ASSERT_EQ("", second.failure);
    EXPECT_NE(first.skin->GetWidth(), second.skin->GetWidth());
    EXPECT_NE(first.skin->GetHeight(), second.skin->GetHeight());
    // One differing coordinate is enough for the base point, while width and height must both
    // differ.
    EXPECT_TRUE(first.window->GetBasePointX() != second.window->GetBasePointX() ||
                first.window->GetBasePointY() != second.window->GetBasePointY());
    EXPECT_NE(first.def->GetTitle(), second.def->GetTitle());
}

}  // namespace
