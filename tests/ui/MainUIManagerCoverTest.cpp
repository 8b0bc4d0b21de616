#include "MainUIFixture.h"

#include <algorithm>
#include <climits>

#include "core/ButtonNumber.h"
#include "core/ComponentExceptions.h"
#include "core/Path.h"
#include "cover/CoverChangeEventHandler.h"
#include "cover/CoverTestSupport.h"
#include "support/ScratchFiles.h"
#include "ui/UITask.h"

namespace mainuitest {
namespace {

// The cover change as the cover browser makes it; the handler's exception, if
// any, is swallowed and told as true.
bool LoadFails(CoverManager& covers, const std::string& path)
{
    try {
        covers.Load(path, 0);
    } catch (Exception* e) {
        e->Delete();
        return true;
    }
    return false;
}

bool Contains(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

std::string SizeOf(const ColorCodedSkin& skin)
{
    return "init " + std::to_string(skin.GetWidth()) + "x" + std::to_string(skin.GetHeight());
}

TEST_F(MainUITest, CreatingBuildsTheFaceHiddenAndPutsTheBasePointWhereTheWindowWas)
{
    delete manager;
    log.clear();
    controller.windowBounds = SurfaceRect{300, 200, 300, 200};
    manager = new MainUIManager(host);
    manager->Attach(&controller, &keys);
    manager->Create();
    Log steps = Take({"hide", "show", "create", "dispose", "init", "region", "no region", "move", "paint"});
    EXPECT_EQ(Log({"hide", "create appearance", SizeOf(*Skin()), "region transparent", "move to 277,136", "show",
                   "paint 0"}),
              steps);
    EXPECT_EQ("0.", Appearance().glyphs);
    EXPECT_EQ(Skin()->GetAppearance(), manager->GetSkinAppearance());
}

TEST_F(MainUITest, AMinimizedWindowIsRestoredBeforeItsCoverIsBuilt)
{
    controller.minimized = true;
    manager->LoadCover();
    EXPECT_EQ(Log({"restore", "hide", "show"}), Take({"restore", "hide", "show"}));
}

TEST_F(MainUITest, ChangingTheCoverKeepsTheBasePointOnScreenAndStartsAfresh)
{
    ClickAll("btnHex btn7");
    ASSERT_EQ("7", Shown());
    controller.windowBounds = SurfaceRect{277, 136, 277, 136};
    LoadCover("graphite");
    // Default's base point is (23, 64), graphite's (22, 40).
    EXPECT_EQ(Log({"move to 278,160"}), Take({"move"}));
    EXPECT_EQ("0.", Shown());
    EXPECT_EQ(CalcCore::Decimal, manager->GetDisplayRadix());
    EXPECT_EQ(1u, RecordingAppearance::live.size());
    EXPECT_EQ(22, manager->GetBasePoint().x);
    Click(3);
    EXPECT_EQ("3.", Shown());
}

// A hover or button task of the old cover kept running on the new one and drew a
// map index of the old cover there.
TEST_F(MainUITest, ACoverChangeEndsTheRunningTasks)
{
    MoveTo(PointOnButton(4));
    for (int tick = 0; tick < 3; ++tick)
        manager->OnTimer();
    MoveTo(PointOnButton(5));
    manager->OnButton1Down();
    MoveTo(PointOnButton(6));
    ASSERT_NE(nullptr, manager->FindTask(UITask::TypeButton));
    ASSERT_NE(nullptr, manager->FindTask(UITask::TypeMouseHover)) << "button 4 still fading out";
    LoadCover("graphite");
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeButton));
    EXPECT_EQ(nullptr, manager->FindTask(UITask::TypeMouseHover));
    EXPECT_EQ(0, controller.captureDepth);
    EXPECT_EQ(0, controller.timerDepth[0]);
    EXPECT_EQ(-1, manager->GetHoverItem());
    EXPECT_EQ("tooltip ", Take({"tooltip"}).back()) << "the old cover's tooltip is gone";
    manager->OnTimer();
    manager->OnButton1Up();
    EXPECT_EQ(Log(), Take({"draw", "blend", "paint"}));
    EXPECT_EQ("0.", Shown()) << "the old press clicked nothing";
}

// Making the new appearance threw after the old one had been given back, so the
// old skin stayed current on an appearance already deleted.
TEST_F(MainUITest, AnAppearanceThatCannotBeMadeLeavesTheOldFaceWhole)
{
    ClickAll("btn4");
    ColorCodedSkin* oldSkin = Skin();
    ColorCodedSkinAppearance* oldAppearance = manager->GetSkinAppearance();
    controller.failAppearance = true;
    EXPECT_TRUE(LoadFails(host.covers, CoverDefPath("graphite")));
    EXPECT_EQ(CoverDefPath("default"), host.covers.GetCoverDefPath());
    EXPECT_EQ(oldSkin, Skin());
    EXPECT_EQ(oldAppearance, manager->GetSkinAppearance());
    EXPECT_EQ(oldAppearance, Skin()->GetAppearance());
    EXPECT_EQ(1u, RecordingAppearance::live.size());
    EXPECT_EQ(1u, RecordingAppearance::live.count(static_cast<RecordingAppearance*>(oldAppearance)));
    EXPECT_FALSE(Contains(log, "dispose appearance"));
    EXPECT_EQ("show", Take({"hide", "show"}).back());

    controller.failAppearance = false;
    ClickAll("btn2");
    EXPECT_EQ("42.", Appearance().glyphs);
}

// A failure after the new surface had sized and shaped the window left the old
// surface behind a window of the new cover's size.
TEST_F(MainUITest, AFailureAfterTheNewSurfaceExistedPutsTheOldFaceBack)
{
    ColorCodedSkin* oldSkin = Skin();
    ColorCodedSkinAppearance* oldAppearance = manager->GetSkinAppearance();
    std::string oldSize = SizeOf(*oldSkin);
    controller.failRegions = true;
    EXPECT_TRUE(LoadFails(host.covers, CoverDefPath("graphite")));
    EXPECT_EQ(oldSkin, Skin());
    EXPECT_EQ(oldAppearance, Skin()->GetAppearance());
    EXPECT_EQ(1u, RecordingAppearance::live.size());

    // Each try made a surface of its own and gave it back; the old one was sized,
    // shaped and painted again after it.
    Log steps = Take({"create", "dispose", "init", "region", "paint", "show"});
    ASSERT_GE(steps.size(), 6u);
    EXPECT_EQ(Log({"dispose appearance", oldSize, "region transparent", "paint 0", "show"}),
              Log(steps.end() - 5, steps.end()));
    controller.failRegions = false;
}

TEST_F(MainUITest, ACoverWhoseImagesDoNotFitIsRefusedBeforeAnythingChanges)
{
    std::string folder = CoverTest::MakeScratchFolder("mainui-misfit");
    auto flat = [](int, int) { return ColorValue(0, 0, 255); };
    CoverTest::WriteBmp(CombinePath(folder, "map.bmp"), 4, 3, flat);
    CoverTest::WriteBmp(CombinePath(folder, "bg.bmp"), 5, 3, flat);
    CoverTest::WriteBmp(CombinePath(folder, "font.bmp"), 8, 3, flat);
    std::string path = CombinePath(folder, "CoverDef.xml");
    CoverTest::WriteTextFile(path, CoverTest::MinimalCoverDef());

    try {
        host.covers.Load(path, 0);
        ADD_FAILURE() << "a misfit cover was taken";
    } catch (ColorCodedSkinExceptions::BadInitParams* e) {
        e->Delete();
    }
    // Refused before a surface was asked for; the rollback then built the old cover again.
    EXPECT_EQ(Log({"hide", "show", "hide", "create appearance", "dispose appearance", "show"}),
              Take({"create", "dispose", "hide", "show"}));
    EXPECT_EQ(1u, RecordingAppearance::live.size());
    EXPECT_EQ(CoverDefPath("default"), host.covers.GetCoverDefPath());
    ClickAll("btn8");
    EXPECT_EQ("8.", Appearance().glyphs);
}

// Refuses the first cover change it is told of, as a later listener may.
class RefusingHandler : public CoverChangeEventHandler {
public:
    void CoverDefChanged() override
    {
        if (!refused) {
            refused = true;
            throw new ColorCodedSkinException();
        }
    }
    void CurrentCoverChanged() override {}
    bool refused = false;
};

// A change refused after the manager had read the new cover (its skin could not
// be built, or a later listener said no) came back with the old face but a
// calculation started afresh: decimal "0." and the pending addition gone. Near
// the integer limits the clamped moves to the new base point and back also
// left the window elsewhere.
TEST_F(MainUITest, ARefusedCoverChangeKeepsTheCalculationTheRadixAndTheButtonStates)
{
    std::string misfit = CoverTest::MakeScratchFolder("mainui-keeps-misfit");
    auto flat = [](int, int) { return ColorValue(0, 0, 255); };
    CoverTest::WriteBmp(CombinePath(misfit, "map.bmp"), 4, 3, flat);
    CoverTest::WriteBmp(CombinePath(misfit, "bg.bmp"), 5, 3, flat);
    CoverTest::WriteBmp(CombinePath(misfit, "font.bmp"), 8, 3, flat);
    CoverTest::WriteTextFile(CombinePath(misfit, "CoverDef.xml"), CoverTest::MinimalCoverDef());

    for (bool laterListener : {false, true}) {
        SCOPED_TRACE(laterListener ? "refused by a later listener" : "a skin that cannot be built");
        RefusingHandler refusing;
        if (laterListener)
            host.covers.AddCoverChangeEventHandler(&refusing);
        ClickAll("btnClear btnHex btnA btnPlus");
        ASSERT_EQ("A", Shown());
        controller.windowBounds = SurfaceRect{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
        EXPECT_TRUE(LoadFails(host.covers, laterListener ? CoverDefPath("graphite")
                                                         : CombinePath(misfit, "CoverDef.xml")));
        host.covers.RemoveCoverChangeEventHandler(&refusing);
        EXPECT_EQ(INT_MAX, controller.windowBounds.left);
        EXPECT_EQ(INT_MIN, controller.windowBounds.top);
        EXPECT_EQ(23, manager->GetBasePoint().x);
        controller.windowBounds = SurfaceRect{0, 0, 0, 0};
        EXPECT_EQ(CoverDefPath("default"), host.covers.GetCoverDefPath());
        EXPECT_EQ(CalcCore::Hexadecimal, manager->GetDisplayRadix());
        EXPECT_EQ("A", Shown());
        EXPECT_EQ(UIManager::ButtonChecked, manager->GetButtonState(ButtonNumber::Hex));
        EXPECT_EQ(0, manager->GetButtonState(0xF));
        EXPECT_EQ(Shown(), Appearance().glyphs) << "the face shows the number kept";
        ClickAll("btn1 btnEqual");
        EXPECT_EQ("B", Shown()) << "the pending addition was kept";
        ClickAll("btnDec");
    }
}

// An opacity of letters reads as 0 from the settings file and made the window
// invisible.
TEST_F(MainUITest, TheAppearanceIsAskedForOptionsInTheRangeThePreferencesOffer)
{
    const struct {
        int opacity;
        int userEdge;
        const char* cover;
        int wantedOpacity;
        int wantedEdge;
    } cases[] = {
        {0, 0, "default", 25, 0},        {-7, 0, "default", 25, 0},      {24, 0, "default", 25, 0},
        {25, 0, "default", 25, 0},       {128, 3, "default", 128, 3},    {255, 0, "default", 255, 0},
        {300, 0, "default", 255, 0},     {INT_MIN, -4, "default", 25, 0}, {200, 15, "default", 200, 10},
        {200, 7, "graphite", 200, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.opacity) + " " + std::to_string(c.userEdge) + " " + c.cover);
        host.settings.SetMainWindowOpacity(c.opacity);
        host.settings.SetMainWindowEdgeSmoothing(c.userEdge);
        LoadCover(c.cover);
        manager->LoadCover();
        const SkinAppearanceOptions& options = controller.appearanceOptions.back();
        EXPECT_EQ(c.wantedOpacity, options.opacity);
        EXPECT_EQ(c.wantedEdge, options.edgeSmoothing);
        EXPECT_FALSE(options.ignoreTransparentRegion);
        EXPECT_EQ(c.wantedOpacity, Appearance().options.opacity);
    }
}

// Old position plus base point differences overflowed int for positions from
// the settings file and base points from covers.
TEST_F(MainUITest, WindowPositionsAreComputedWideAndClamped)
{
    const struct {
        int left;
        int top;
        SurfacePoint newBase;
        const char* move;
    } cases[] = {
        {10, 20, {3, 4}, "move to 30,80"},
        {INT_MAX - 5, 0, {-100, 0}, "move to 2147483647,64"},
        {INT_MIN + 5, INT_MIN, {100, 65}, "move to -2147483648,-2147483648"},
        {0, INT_MAX, {INT_MIN, INT_MIN}, "move to 2147483647,2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        manager->SetBasePoint(SurfacePoint{23, 64});
        controller.windowBounds = SurfaceRect{c.left, c.top, c.left, c.top};
        log.clear();
        manager->SetBasePoint(c.newBase);
        EXPECT_EQ(Log({c.move}), Take({"move"}));
    }

    manager->SetBasePoint(SurfacePoint{INT_MAX, INT_MIN});
    controller.windowBounds = SurfaceRect{INT_MAX - 1, -10, INT_MAX - 1, -10};
    manager->Destroy();
    EXPECT_EQ(INT_MAX, host.settings.GetLastMainWindowX());
    EXPECT_EQ(INT_MIN, host.settings.GetLastMainWindowY());
}

TEST_F(MainUITest, DestroySavesThePositionOfTheBasePointAndTheSettings)
{
    Path file = ScratchFiles::ScratchPath("mainui-settings.xml");
    host.settings.Save(file);
    host.settings.Load(file);
    host.settings.SetMainWindowLocked(true);
    controller.windowBounds = SurfaceRect{100, 50, 300, 400};
    manager->Destroy();
    EXPECT_EQ(nullptr, Skin());
    EXPECT_TRUE(RecordingAppearance::live.empty());
    EXPECT_EQ(Log(), Take({"message"}));

    AppSettings saved;
    saved.Load(file);
    EXPECT_EQ(123, saved.GetLastMainWindowX());
    EXPECT_EQ(114, saved.GetLastMainWindowY());
    EXPECT_TRUE(saved.IsMainWindowLocked());

    // No longer listening: a cover change passes it by.
    LoadCover("graphite");
    EXPECT_EQ(Log(), Take({"hide", "create"}));
}

TEST_F(MainUITest, ASettingsFileThatCannotBeWrittenIsReportedOnceAndDestroyGoesOn)
{
    Path missingFolder = ScratchFiles::ScratchPath("mainui-no-such-folder");
    try {
        host.settings.Load(missingFolder.Append("Setting.xml"));
    } catch (Exception* e) {
        e->Delete();
    }
    manager->Destroy();
    EXPECT_EQ(Log({"message 10998 0 3 -1"}), Take({"message", "report"}));
    EXPECT_EQ(nullptr, Skin());
    EXPECT_TRUE(RecordingAppearance::live.empty());
}

}  // namespace
}  // namespace mainuitest
