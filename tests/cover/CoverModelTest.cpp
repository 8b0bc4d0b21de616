/*
 * Checks the cover model in memory: which image a window state ends up with, which missing part
 * validation reports, how identifiers become map indexes, and which image paths count as lying
 * inside the cover folder. Each test builds its own objects, so no state passes from one test to
 * the next. The model reports failures as exceptions thrown by pointer, so a test reads what it
 * needs from the exception first and then calls Delete on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoverDefException.h"
#include "cover/CoverDef.h"
#include "cover/CoverImagePath.h"
#include "cover/CoverMainWindowInfo.h"

namespace {

// Fills the given slots with the path "s<slot>".
void GiveSlots(CoverMainWindowInfo& info, const std::vector<int>& slots)
{
    for (int slot : slots)
        info.SetImagePath(slot, "s" + std::to_string(slot));
}

// Turns the null pointer for a state without an image into text, so that a table row can expect
// "(null)" and compare it like any path.
std::string StatePath(const CoverMainWindowInfo& info, int state)
{
    const std::string* path = info.GetStateImagePath(state);
    return path ? *path : "(null)";
}

// A state's own image sits in the slot one above its number: state 8 has slot 9, hence "s9" in the
// row with all slots filled. State 11 has slot 12; with only slots 1, 7 and 10 filled it gives
// "s7", because slot 7 is tried before slot 10.
TEST(CoverModelTest, StatesWithoutTheirOwnImageBorrowTheNearestLook)
{
    struct Case {
        const char* what;
        std::vector<int> slots;
        int state;
        const char* expected;
    };
    // Rows that fill two slots besides slot 1 pin down the order of the fallbacks. Rows that fill
    // one show only that this fallback is reached before slot 1.
    const Case cases[] = {
        {"only BackgroundActive: every state uses it", {1}, 11, "s1"},
        {"only BackgroundActive, grayed inactive", {1}, 4, "s1"},
        {"CheckedHotActive prefers CheckedActive to HotActive", {1, 6, 9}, 10, "s6"},
        {"CheckedHotInactive reaches HotInactive", {1, 10}, 11, "s10"},
        {"CheckedHotInactive prefers CheckedInactive", {1, 7, 10}, 11, "s7"},
        {"GrayedInactive falls back to GrayedActive", {1, 2, 4}, 4, "s4"},
        {"GrayedInactive without grayed images takes the inactive background", {1, 2}, 4, "s2"},
        {"CheckedPressed falls back to CheckedActive before Pressed", {1, 3, 6}, 7, "s6"},
        {"CheckedPressed takes Pressed without checked images", {1, 3}, 7, "s3"},
        {"HotInactive falls back to HotActive", {1, 2, 9}, 9, "s9"},
        {"a state with its own image uses it", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 8, "s9"},
        {"a state below 0 has none", {1}, -1, "(null)"},
        {"a state above 11 has none", {1}, 12, "(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each row, since slots filled for an earlier row would otherwise serve as
        // fallbacks in this one.
        CoverMainWindowInfo info;
        GiveSlots(info, c.slots);
        EXPECT_EQ(c.expected, StatePath(info, c.state));
    }
}

// Each pass validates and then supplies the part just reported, so pass n starts with n parts
// present. This makes the order of the checks part of the contract: a missing display is reported
// before a missing font.
TEST(CoverModelTest, ValidationReportsTheFirstMissingPart)
{
    CoverMainWindowInfo info;
    const char* expected[] = {"Map image is required.", "\"BackgroundActive\" image is required.",
                              "Definition of display is required.", "Definition of font is required.", nullptr};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        try {
            info.Validate();
            // Reached only if Validate did not throw, which is right only in the last pass, where
            // null stands for a complete model.
            EXPECT_EQ(nullptr, expected[step]);
        } catch (CoverDefValidateException* e) {
            ASSERT_NE(nullptr, expected[step]);
            EXPECT_STREQ(expected[step], e->GetErrorMessage());
            e->Delete();
        }
        // Supply the part that was just reported missing.
        if (step == 0)
            info.SetImagePath(CoverMainWindowInfo::MapSlot, "m");
        else if (step == 1)
            info.SetImagePath(CoverMainWindowInfo::BackgroundActiveSlot, "b");
        else if (step == 2)
            info.SetDisplayInfo(std::make_unique<CoverDisplayInfo>("d"));
        else if (step == 3)
            info.SetFontInfo(std::make_unique<CoverFontInfo>());
    }
}

// The name "a" belongs to map items 1 and 2, and whatever refers to it must get 1. The name "x" is
// item 0, which also shows that index 0 is a valid result and not a sign of failure.
TEST(CoverModelTest, IdentifiersResolveToTheFirstItemOfThatName)
{
    CoverMainWindowInfo info;
    info.AddMapItem(ColorValue(1, 0, 0), "x");
    info.AddMapItem(ColorValue(2, 0, 0), "a");
    info.AddMapItem(ColorValue(3, 0, 0), "a");
    info.SetButtonInfo(1, std::make_unique<CoverButtonInfo>("a"));
    info.SetButtonInfo(20, std::make_unique<CoverButtonInfo>("a"));
    info.SetButtonInfo(31, std::make_unique<CoverButtonInfo>("a"));  // no such button; dropped
    info.SetDisplayInfo(std::make_unique<CoverDisplayInfo>("x"));
    info.AddToolTipInfo(std::make_unique<CoverToolTipInfo>("a", "tip"));
    info.SetTransparentRegionInfo("x", false, 4);
    info.ResolveIDs();
    EXPECT_EQ(1, info.GetButtonInfo(1)->GetMapIndex());
    EXPECT_EQ(1, info.GetButtonInfo(20)->GetMapIndex());
    EXPECT_EQ(nullptr, info.GetButtonInfo(31));
    EXPECT_EQ(0, info.GetDisplayInfo()->GetMapIndex());
    EXPECT_EQ(1, info.GetToolTipInfo(0)->GetMapIndex());
    EXPECT_EQ(0, info.GetTransparentRegionIndex());
    // Buttons 1 and 20 both resolved to map index 1, and the lower button number is returned.
    // Index 2 is the second "a", to which no button resolved, so the answer is -1.
    EXPECT_EQ(1, info.FindButtonNumber(1));
    EXPECT_EQ(-1, info.FindButtonNumber(2));
    // Names are compared by letter case, and a failed lookup gives -1 here, while ResolveIDs
    // throws for a name it can't find.
    EXPECT_EQ(-1, info.FindMapItemIndex("A"));
}

TEST(CoverModelTest, ATooltipAloneCanFailResolution)
{
    // No button, display or region is set, so the exception can only come from the tooltip's "y".
    CoverMainWindowInfo info;
    info.AddMapItem(ColorValue(1, 0, 0), "x");
    info.AddToolTipInfo(std::make_unique<CoverToolTipInfo>("y", "tip"));
    try {
        info.ResolveIDs();
        ADD_FAILURE() << "resolved an unknown identifier";
    } catch (CoverDefParseExceptions::UnknownID* e) {
        EXPECT_STREQ("y", e->GetID());
        e->Delete();
    }
}

TEST(CoverModelTest, CoversAndDefinitionsRequireTheirParts)
{
    CoverDef coverDef;
    EXPECT_EQ(nullptr, coverDef.GetCoverInfo(0));
    try {
        coverDef.Validate();
        ADD_FAILURE();
    } catch (CoverDefValidateException* e) {
        EXPECT_STREQ("The cover definition has no information about cover(s).", e->GetErrorMessage());
        e->Delete();
    }
    // The plain pointer stays usable after ownership moves to coverDef, as long as coverDef lives.
    CoverInfo* cover = new CoverInfo;
    coverDef.AddCoverInfo(std::unique_ptr<CoverInfo>(cover));
    // Passes although the cover has no main window yet: the definition does not validate its
    // covers in turn.
    coverDef.Validate();
    try {
        cover->Validate();
        ADD_FAILURE();
    } catch (CoverDefValidateException* e) {
        EXPECT_STREQ("The cover has no information about main window.", e->GetErrorMessage());
        e->Delete();
    }
    cover->SetMainWindowInfo(std::make_unique<CoverMainWindowInfo>());
    cover->SetMainWindowInfo(std::make_unique<CoverMainWindowInfo>());  // replaces, deleting the first
    cover->Validate();
}

// What counts is the depth at each step, not just at the end: "a/b/../../bg.bmp" goes 1, 2, 1, 0
// and stays inside, while "a/../../bg.bmp" drops below 0. Device names must match as a whole, so
// "console.bmp" and "com10.bmp" pass where "CON" and "Com1.bmp" do not. The superscript digits are
// tried as a single Latin-1 byte and as UTF-8.
TEST(CoverImagePathTest, OnlyPathsInsideTheCoverFolderAreSafe)
{
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"bg.bmp", true},
        {"images/bg.bmp", true},
        {"images\\bg.bmp", true},
        {"./bg.bmp", true},
        {"a/../bg.bmp", true},
        {"a/b/../../bg.bmp", true},
        {"a//bg.bmp", true},
        {"console.bmp", true},
        {"com10.bmp", true},
        {"", false},
        {"../bg.bmp", false},
        {"..\\bg.bmp", false},
        {"a/../../bg.bmp", false},
        {"a/.../bg.bmp", true},
        {".../bg.bmp", false},
        {"... /bg.bmp", false},
        {"/etc/passwd", false},
        {"\\Windows\\win.ini", false},
        {"\\\\server\\share\\bg.bmp", false},
        {"//server/share/bg.bmp", false},
        {"\\\\.\\COM1", false},
        {"\\\\?\\C:\\bg.bmp", false},
        {"C:\\bg.bmp", false},
        {"C:bg.bmp", false},
        {"bg.bmp:stream", false},
        {"CON", false},
        {"sub/nul.bmp", false},
        {"Com1.bmp", false},
        {"lpt9", false},
        {"aux .bmp", false},
        {"CONOUT$", false},
        {"COM\xB9.bmp", false},
        {"lpt\xC2\xB3.bmp", false},
        {"COM0.bmp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.safe, CoverImagePath::IsSafe(c.path));
    }
}

}  // namespace
