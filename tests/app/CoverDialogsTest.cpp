#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "core/TextEncoding.h"
#include "cover/CoverDef.h"
#include "settings/PortablePaths.h"
#include "support/ExpectRaises.h"
#include "ui/AboutCurrentCoverDlg.h"
#include "ui/CoverBrowser.h"

namespace {

using namespace apptest;

// The browser's list as rows of "title | description", and the busy depth at
// which it was filled.
class FakeCoverBrowser : public CoverBrowser {
public:
    explicit FakeCoverBrowser(DialogTestApp& app) : CoverBrowser(app), app(app) {}

    void GetBrowserBounds(SurfaceRect& out) override { out = bounds; }
    void ClearCoverList() override { rows.clear(); }
    void ShowCoverList() override
    {
        filledWhileWaiting = app.waitingDepth;
        rows.clear();
        for (int i = 0; i < GetCoverListManager().GetCount(); ++i) {
            const CoverListItem* item = GetCoverListManager().GetItem(i);
            rows.push_back(item->GetTitle());
        }
    }
    const CoverListItem* GetSelectedCoverListItem() override
    {
        return selected >= 0 ? GetCoverListManager().GetItem(selected) : nullptr;
    }
    void Select(const std::string& title)
    {
        selected = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == title)
                selected = static_cast<int>(i);
        ASSERT_GE(selected, 0) << title;
    }

    DialogTestApp& app;
    SurfaceRect bounds{300, 400, 500, 700};
    std::vector<std::string> rows;
    int selected = -1;
    int filledWhileWaiting = -1;
};

class FakeAboutCover : public AboutCurrentCoverDlg {
public:
    explicit FakeAboutCover(CoverManager& covers) : AboutCurrentCoverDlg(covers) {}
    void ShowCoverInfo(const CoverDef* def) override { shown.push_back(def ? def->GetTitle() : "<none>"); }
    std::vector<std::string> shown;
};

class CoverDialogsTest : public testing::Test {
protected:
    CoverDialogsTest()
        : folders((std::string("covers-") + testing::UnitTest::GetInstance()->current_test_info()->name()).c_str()),
          app(folders.App(), folders.User()),
          browser(app)
    {
        WriteSettings(folders, "default");
        EXPECT_TRUE(app.Start());
        app.log.clear();
        browser.SetCoversFolder(folders.App().Append("Covers"));
        browser.RefreshCoverList();
    }

    std::string CurrentTitle() { return app.GetCoverManager().GetCoverDef()->GetTitle(); }

    AppFolders folders;
    DialogTestApp app;
    FakeCoverBrowser browser;
};

TEST_F(CoverDialogsTest, RefreshingListsTheInstalledCoversWhileBusy)
{
    EXPECT_EQ(2u, browser.rows.size());
    EXPECT_EQ(1, browser.filledWhileWaiting);
    EXPECT_EQ(0, app.waitingDepth);

    folders.RemoveCover("graphite");
    browser.RefreshCoverList();
    EXPECT_EQ(1u, browser.rows.size());
}

TEST_F(CoverDialogsTest, ApplyingACoverChangesTheFaceTheSettingsAndAnOpenAboutBox)
{
    FakeAboutCover about(app.GetCoverManager());
    about.Init();
    std::string before = Face(app.Manager());
    std::string defaultTitle = CurrentTitle();

    browser.selected = -1;
    browser.ApplySelectedCover();
    EXPECT_EQ(defaultTitle, CurrentTitle()) << "nothing selected, nothing applied";

    for (const std::string& row : browser.rows)
        if (row != defaultTitle)
            browser.Select(row);
    browser.ApplySelectedCover();
    EXPECT_NE(defaultTitle, CurrentTitle());
    EXPECT_NE(before, Face(app.Manager()));
    EXPECT_EQ(0, app.waitingDepth);
    AppSettings saved;
    saved.Load(folders.SettingsFile());
    EXPECT_EQ("Covers/graphite/CoverDef.xml", PortableText(saved.GetLastCoverDef()));
    EXPECT_EQ((std::vector<std::string>{defaultTitle, CurrentTitle()}), about.shown);

    about.Terminate();
    browser.Select(defaultTitle);
    browser.ApplySelectedCover();
    EXPECT_EQ(2u, about.shown.size()) << "a closed box is no longer told";
}

TEST_F(CoverDialogsTest, ACoverThatBrokeSinceTheListWasReadIsRefusedAndTheOldOneStays)
{
    std::string defaultTitle = CurrentTitle();
    for (const std::string& row : browser.rows)
        if (row != defaultTitle)
            browser.Select(row);
    ScratchFiles::WriteBytes(folders.Cover("graphite").Append("CoverDef.xml").GetString(), "<coverDef");
    EXPECT_RAISES(Exception, browser.ApplySelectedCover());
    EXPECT_EQ(defaultTitle, CurrentTitle());
    EXPECT_EQ(0, app.waitingDepth);
}

TEST_F(CoverDialogsTest, ThePositionIsSavedAndAFailedSaveIsTold)
{
    SurfacePoint position;
    browser.GetSavedPosition(position);
    EXPECT_EQ(200, position.x);
    EXPECT_EQ(200, position.y);

    browser.SavePosition();
    AppSettings saved;
    saved.Load(folders.SettingsFile());
    EXPECT_EQ(300, saved.GetLastCoverBrowserX());
    EXPECT_EQ(400, saved.GetLastCoverBrowserY());
    EXPECT_TRUE(app.log.empty());

    for (int attempt = 0; attempt < 100; ++attempt)
        CreateFolderWithParents(folders.SettingsFile().GetString() + "." + std::to_string(attempt) + ".tmp");
    browser.SavePosition();
    EXPECT_EQ(Log{"message 10998 warning"}, app.log);
}

TEST_F(CoverDialogsTest, ClosingHidesTheBrowserThroughTheApplication)
{
    browser.Close();
    EXPECT_EQ(Log{"hide cover browser"}, app.log);
}

TEST_F(CoverDialogsTest, TheAuthorNotesGetWindowsLineEndsAndNoCoverClearsTheFields)
{
    app.GetCoverManager().Load(folders.Cover("graphite").Append("CoverDef.xml").GetString(), 0);
    CoverInfoTexts texts = CoverInfoTexts::From(app.GetCoverManager().GetCoverDef());
    std::string name;
    UTF8ToMultiByteString(name, "Vemora グラファイト");
    EXPECT_EQ(name, texts.name);
    EXPECT_EQ(0u, texts.author.find("Vemora")) << texts.author;
    EXPECT_NE(std::string::npos, texts.author.find("\r\n")) << texts.author;
    EXPECT_EQ(std::string::npos, texts.author.find("\n\n"));

    CoverInfoTexts none = CoverInfoTexts::From(nullptr);
    EXPECT_EQ("", none.name + none.description + none.author);
}

}  // namespace
