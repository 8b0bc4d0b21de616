#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "AppTestSupport.h"
#include "ScriptedFolderWatch.h"
#include "app/CoverWatch.h"

namespace {

using namespace apptest;

const char kNoImage[] = "text Failed to load the bitmap file.";
const std::uint32_t kQuiet = CoverWatch::kQuietMilliseconds;

// Counts the cover definitions the handlers were told of.
class LoadCounter : public CoverChangeEventHandler {
public:
    void CoverDefChanged() override { ++loads; }
    void CurrentCoverChanged() override {}
    int loads = 0;
};

// The application watching graphite, the cover its settings name; the shipped
// covers are copies the test may edit.
class AppCoverWatchTest : public testing::Test {
protected:
    AppCoverWatchTest() : folders("coverwatch"), before(WriteSettings(folders, "graphite")), app(folders.App(), folders.User())
    {
    }
    ~AppCoverWatchTest() override { app.GetCoverManager().RemoveCoverChangeEventHandler(&counter); }

    void Start(const std::vector<std::string>& words = {"--watch-cover"})
    {
        ASSERT_TRUE(app.Start(words));
        app.log.clear();
        oldFace = Face(app.Manager());
        ASSERT_FALSE(oldFace.empty());
        app.GetCoverManager().AddCoverChangeEventHandler(&counter);
    }

    Path Graphite() const { return folders.Cover("graphite"); }
    std::string CoverDefOf(const char* cover) const { return folders.Cover(cover).Append("CoverDef.xml").GetString(); }

    void PollAt(std::uint32_t now) { app.GetCoverWatch()->Poll(now); }
    // An editor saved into the folder just before the timer's call at now.
    void SaveAt(std::uint32_t now, const Path& folder)
    {
        app.watches.Touch(folder);
        PollAt(now);
    }
    // The save, then a poll once the folder has been quiet long enough.
    void SaveAndSettle(std::uint32_t now)
    {
        SaveAt(now, Graphite());
        PollAt(now + kQuiet);
    }

    // Edits of the graphite cover on disk.
    void RemoveImage() { folders.RemoveFile(Graphite().Append("hot.bmp")); }
    void BreakDefinition() { ScratchFiles::WriteBytes(CoverDefOf("graphite"), "<coverDef version=\"1.0\">"); }
    // A good edit that changes the look: the default cover's files in graphite's folder.
    void PaintAsDefault()
    {
        for (const auto& entry : std::filesystem::directory_iterator(folders.Cover("default").GetString())) {
            std::string name = entry.path().filename().string();
            ScratchFiles::WriteBytes(Graphite().Append(name).GetString(),
                                     ScratchFiles::ReadBytes(entry.path().string()));
        }
    }

    std::string CurrentFace() { return Face(app.Manager()); }
    std::string SettingsBytes() const { return ScratchFiles::ReadBytes(folders.SettingsFile().GetString()); }

    AppFolders folders;
    SettingsText before;
    WatchedApp app;
    LoadCounter counter;
    std::string oldFace;
};

TEST_F(AppCoverWatchTest, WithoutTheSwitchNothingIsWatched)
{
    Start({});
    EXPECT_EQ(nullptr, app.GetCoverWatch());
    EXPECT_TRUE(app.watches.Opened().empty());
}

TEST_F(AppCoverWatchTest, TheSwitchWatchesTheFolderOfTheCoverInUse)
{
    Start();
    ASSERT_NE(nullptr, app.GetCoverWatch());
    EXPECT_EQ(std::vector<std::string>{Graphite().GetString()}, app.watches.Opened());
    // Time passing without a change loads nothing.
    for (std::uint32_t now = 0; now < 10 * kQuiet; now += CoverWatch::kPollMilliseconds)
        PollAt(now);
    EXPECT_EQ(0, counter.loads);
}

// The clock of the window timer wraps around after 49 days.
class AppCoverWatchQuietTest : public AppCoverWatchTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(AppCoverWatchQuietTest, ABurstOfSavesLoadsOnceWhenTheFolderHasBeenQuiet)
{
    const std::uint32_t start = GetParam();
    Start();
    PaintAsDefault();
    SaveAt(start, Graphite());
    PollAt(start + kQuiet - 1);
    EXPECT_EQ(oldFace, CurrentFace()) << "loaded before the folder was quiet";
    // The editor writes its second file: the wait starts again.
    SaveAt(start + 300, Graphite());
    PollAt(start + 300 + kQuiet - 1);
    EXPECT_EQ(0, counter.loads);
    PollAt(start + 300 + kQuiet);
    EXPECT_EQ(1, counter.loads);
    EXPECT_NE(oldFace, CurrentFace());
    PollAt(start + 300 + 10 * kQuiet);
    EXPECT_EQ(1, counter.loads);

    EXPECT_EQ(CoverDefOf("graphite"), app.GetCoverManager().GetCoverDefPath());
    // The same cover came back: nothing for the settings file to record.
    EXPECT_EQ(before.Bytes(), SettingsBytes());
    EXPECT_EQ(Log{}, app.log);
}

INSTANTIATE_TEST_SUITE_P(Clock, AppCoverWatchQuietTest, testing::Values(1000u, 0xFFFFFF00u));

TEST_F(AppCoverWatchTest, ABrokenEditKeepsTheOldFaceAndTheSameFaultIsShownOnce)
{
    Start();
    RemoveImage();
    SaveAndSettle(1000);
    EXPECT_EQ(oldFace, CurrentFace());
    EXPECT_EQ(CoverDefOf("graphite"), app.GetCoverManager().GetCoverDefPath());
    EXPECT_EQ(Log{kNoImage}, app.log);

    // Saved again, still broken the same way; then the timer runs on.
    SaveAndSettle(3000);
    PollAt(20000);
    EXPECT_EQ(Log{kNoImage}, app.log);

    // Another fault is news.
    BreakDefinition();
    SaveAndSettle(30000);
    ASSERT_EQ(2u, app.log.size());
    EXPECT_NE(kNoImage, app.log[1]);
    EXPECT_EQ(oldFace, CurrentFace());
    EXPECT_EQ(before.Bytes(), SettingsBytes());
}

TEST_F(AppCoverWatchTest, AGoodEditAfterABrokenOneLoadsAndTheFaultIsShownAgainLater)
{
    Start();
    RemoveImage();
    SaveAndSettle(1000);
    PaintAsDefault();
    SaveAndSettle(5000);
    std::string newFace = CurrentFace();
    EXPECT_NE(oldFace, newFace);

    RemoveImage();
    SaveAndSettle(9000);
    EXPECT_EQ((Log{kNoImage, kNoImage}), app.log);
    EXPECT_EQ(newFace, CurrentFace());
}

TEST_F(AppCoverWatchTest, TheWatchFollowsACoverAppliedFromTheBrowser)
{
    Start();
    // A save in graphite is still waiting for quiet when default is applied.
    SaveAt(1000, Graphite());
    app.GetCoverManager().Load(CoverDefOf("default"), 0);
    PollAt(1000 + kQuiet);
    EXPECT_EQ(1, counter.loads) << "the old folder's change was loaded";
    EXPECT_EQ((std::vector<std::string>{Graphite().GetString(), folders.Cover("default").GetString()}),
              app.watches.Opened());
    EXPECT_EQ(1, app.watches.LiveWatches());

    SaveAt(3000, Graphite());
    PollAt(3000 + kQuiet);
    EXPECT_EQ(1, counter.loads);
    SaveAt(5000, folders.Cover("default"));
    PollAt(5000 + kQuiet);
    EXPECT_EQ(2, counter.loads);
    EXPECT_EQ(CoverDefOf("default"), app.GetCoverManager().GetCoverDefPath());
    EXPECT_EQ(Log{}, app.log);
}

TEST_F(AppCoverWatchTest, AFolderThatCannotBeWatchedIsToldOnceAndTheProgramGoesOn)
{
    app.watches.Refuse(Graphite());
    ASSERT_TRUE(app.Start({"--watch-cover"}));
    EXPECT_EQ((Log{"show main window", "text Could not find file."}), app.log);
    for (std::uint32_t now = 0; now < 10 * kQuiet; now += CoverWatch::kPollMilliseconds)
        PollAt(now);
    EXPECT_EQ(2u, app.log.size());
    EXPECT_FALSE(Face(app.Manager()).empty());
}

TEST_F(AppCoverWatchTest, TheTimerRunningUnderTheFaultsMessageNeitherLoadsNorLosesAChange)
{
    Start();
    RemoveImage();
    int loadsDuring = -1;
    app.duringMessage = [&] {
        EXPECT_EQ(oldFace, CurrentFace()) << "the broken cover shows under its message";
        // The author fixes the cover while the message is up.
        int loadsBefore = counter.loads;
        PaintAsDefault();
        SaveAt(2000, Graphite());
        PollAt(2000 + kQuiet);
        PollAt(9000);
        loadsDuring = counter.loads - loadsBefore;
    };
    SaveAndSettle(1000);
    app.duringMessage = nullptr;
    EXPECT_EQ(0, loadsDuring);
    EXPECT_EQ(Log{kNoImage}, app.log);

    PollAt(10000);
    PollAt(10000 + kQuiet);
    EXPECT_NE(oldFace, CurrentFace());
    EXPECT_EQ(Log{kNoImage}, app.log);
}

}  // namespace
