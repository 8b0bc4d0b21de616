/*
 * Starts the application on scratch folders whose settings name the graphite cover, changes the
 * cover, and compares the cover in use and the bytes of the settings file with what they were
 * before. Covers loaded through the cover manager are expected to be written to the settings,
 * while those loaded through the application's own LoadCoverDef are not. Failed loads must leave
 * both the cover and the file as they were.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/FileException.h"
#include "core/PathException.h"
#include "cover/LiveAllocations.h"
#include "settings/PortablePaths.h"
#include "support/ExpectRaises.h"

namespace {

using namespace apptest;

class AppCoverChangeTest : public testing::Test {
protected:
    // Members are built in the order they are declared, so the folders exist when WriteSettings
    // uses them, and the settings are on disk before Start runs.
    AppCoverChangeTest() : folders("coverchange"), before(WriteSettings(folders, "graphite"))
    {
        app.reset(new TestApp(folders.App(), folders.User()));
        EXPECT_TRUE(app->Start());
        // Drops what starting up logged, so a test can expect an empty log after its own steps.
        app->log.clear();
    }

    std::string CoverDef(const char* cover) const { return folders.Cover(cover).Append("CoverDef.xml").GetString(); }
    std::string SettingsBytes() const { return ScratchFiles::ReadBytes(folders.SettingsFile().GetString()); }

    AppFolders folders;
    SettingsText before;
    std::unique_ptr<TestApp> app;
};

TEST_F(AppCoverChangeTest, AFailedChangeLeavesFacePositionAndSettingsOnTheOldCover)
{
    // The definition file stays and only an image goes, so the cover is still found and its load
    // fails later.
    folders.RemoveFile(folders.Cover("default").Append("hot.bmp"));
    MainUIManager& manager = app->Manager();
    SoftwareUIController& window = app->Window()->GetController();
    std::string face = Face(manager);
    SurfaceRect bounds;
    window.GetWindowBounds(bounds);
    ASSERT_FALSE(face.empty());

    // Counted after the face and bounds are read and compared only once the exception is deleted,
    // so neither passes for something the failed load left behind.
    size_t live = LiveAllocations();
    try {
        app->GetCoverManager().Load(CoverDef("default"), 0);
        ADD_FAILURE() << "the cover without its image was taken";
    } catch (Exception* e) {
        e->Delete();
    }
    EXPECT_EQ(live, LiveAllocations());

    EXPECT_EQ(CoverDef("graphite"), app->GetCoverManager().GetCoverDefPath());
    EXPECT_EQ(face, Face(manager));
    SurfaceRect after;
    window.GetWindowBounds(after);
    EXPECT_EQ(bounds.left, after.left);
    EXPECT_EQ(bounds.top, after.top);
    EXPECT_EQ(bounds.right, after.right);
    EXPECT_EQ(bounds.bottom, after.bottom);
    EXPECT_EQ(before.Bytes(), SettingsBytes());
    EXPECT_EQ("Covers/graphite/CoverDef.xml", PortableText(app->GetAppSettings().GetLastCoverDef()));
    EXPECT_EQ(Log{}, app->log);
    EXPECT_EQ(1, window.CountLiveAppearances());
}

TEST_F(AppCoverChangeTest, AnAppliedCoverIsRecordedInTheSettingsFileAtOnce)
{
    app->GetCoverManager().Load(CoverDef("default"), 0);
    // The expected file is the starting one with a single field changed, so a save that disturbs
    // any other setting fails the comparison too.
    SettingsText expected = before;
    expected.coverDef = "Covers/default/CoverDef.xml";
    EXPECT_EQ(expected.Bytes(), SettingsBytes());
    EXPECT_NE(std::string(), Face(app->Manager()));
}

TEST_F(AppCoverChangeTest, ACoverThatCannotBeNamedFromTheBaseFolderIsRolledBack)
{
#ifndef _WIN32
    GTEST_SKIP() << "every POSIX path can be named relative to any other";
#endif
    // A path on one drive has no form relative to another, so the new cover cannot be written
    // relative to Q: and the load has to be undone.
    app->GetAppSettings().SetBaseFolder(Portable("Q:/covers"));
    EXPECT_RAISES(PathExceptions::RelativePathNotExist, app->GetCoverManager().Load(CoverDef("default"), 0));
    EXPECT_EQ(CoverDef("graphite"), app->GetCoverManager().GetCoverDefPath());
    EXPECT_EQ(before.Bytes(), SettingsBytes());
}

TEST_F(AppCoverChangeTest, TheDefaultCoverIsRestoredOnlyWhenTheSettingsNameAnother)
{
    EXPECT_TRUE(app->RestoreDefaultCover());
    EXPECT_EQ(CoverDef("default"), app->GetCoverManager().GetCoverDefPath());
    SettingsText expected = before;
    expected.coverDef = "Covers/default/CoverDef.xml";
    EXPECT_EQ(expected.Bytes(), SettingsBytes());

    // The settings already name the default cover: nothing is loaded.
    app->LoadCoverDef(Path(), Portable("Covers/graphite/CoverDef.xml"), 0);
    // Graphite is in use at this point while the settings say default, so the false answer shows
    // that the setting decides and not the cover on display.
    EXPECT_FALSE(app->RestoreDefaultCover());
    EXPECT_EQ(CoverDef("graphite"), app->GetCoverManager().GetCoverDefPath());
    EXPECT_EQ(expected.Bytes(), SettingsBytes());
}

TEST_F(AppCoverChangeTest, TheApplicationsOwnLoadsAreNotRecorded)
{
    app->LoadCoverDef(Path(), Portable("Covers/default/CoverDef.xml"), 0);
    EXPECT_EQ(CoverDef("default"), app->GetCoverManager().GetCoverDefPath());
    EXPECT_EQ(before.Bytes(), SettingsBytes());
    EXPECT_RAISES(FileException, app->LoadCoverDef(Path(), Portable("Covers/none/CoverDef.xml"), 0));
    // Suppression ended with the failure: the next applied cover is recorded.
    app->GetCoverManager().Load(CoverDef("graphite"), 0);
    EXPECT_EQ(before.Bytes(), SettingsBytes());
    // Recording graphite gives the same bytes as before, so the check above cannot tell a save
    // from none; loading default can, because it changes the file.
    app->GetCoverManager().Load(CoverDef("default"), 0);
    EXPECT_NE(before.Bytes(), SettingsBytes());
}

}  // namespace
