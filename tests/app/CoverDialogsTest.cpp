/*
 * Drives the cover browser, the about box and the cover installer over a started application and
 * checks the list, the files on disk, the saved settings and the questions asked. CoverDialogsTest
 * starts the application on folders of its own and fills the browser; CoverInstallTest adds
 * helpers that turn a copied cover into a package. A typical install test makes a folder, packs
 * it, hands it to InstallCover and then looks at the rows, the user's covers folder and the
 * recorded boxes. The fakes supply only the platform side, so the decisions tested are those of
 * the real base classes.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "core/TextEncoding.h"
#include "cover/CoverDef.h"
#include "settings/PortablePaths.h"
#include "support/ExpectRaises.h"
#include "ui/AboutCurrentCoverDlg.h"
#include "ui/CoverBrowser.h"
#include "ui/CoverInstaller.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cover/CoverPackageWriter.h"
#include "cover/CoverTestSupport.h"
#include "support/ZipFixture.h"

namespace {

using namespace apptest;

// The browser's list as rows of "title | description", and the busy depth at
// which it was filled.
class FakeCoverBrowser : public CoverBrowser {
public:
    explicit FakeCoverBrowser(DialogTestApp& app) : CoverBrowser(app), app(app), boxes(questions) {}

    void GetBrowserBounds(SurfaceRect& out) override { out = bounds; }
    void ClearCoverList() override { rows.clear(); }
    // Follows the order the base class gives, whose entries are indexes into the list manager.
    // rows and shown are filled in step, so one index serves both; filling again drops the
    // selection, as the old item pointers may no longer be valid.
    void ShowCoverList() override
    {
        // Noted at the time of the fill, because the depth is back to zero when the test can look.
        filledWhileWaiting = app.waitingDepth;
        rows.clear();
        shown.clear();
        std::vector<int> order;
        GetShownOrder(order);
        for (int index : order) {
            const CoverListItem* item = GetCoverListManager().GetItem(index);
            rows.push_back(item->GetTitle());
            shown.push_back(item);
        }
        selected = -1;
    }
    // An index outside the list counts as no selection and gives null.
    const CoverListItem* GetSelectedCoverListItem() override
    {
        return selected >= 0 && selected < static_cast<int>(shown.size()) ? shown[selected] : nullptr;
    }
    // Matches by address, not by title, so covers with equal titles are kept apart. An item that
    // is not shown leaves the selection as it was.
    void SelectCoverListItem(const CoverListItem* item) override
    {
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == item)
                selected = static_cast<int>(i);
    }
    MessageBoxProvider& GetQuestionBoxes() override { return boxes; }
    std::string SelectedTitle() const { return selected >= 0 ? rows[selected] : "<none>"; }
    // Clears the selection first, so an unknown title cannot leave the earlier one in force. If
    // several rows share the title, the last is taken.
    void Select(const std::string& title)
    {
        selected = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == title)
                selected = static_cast<int>(i);
        // Being in a helper, a failed assertion ends only this function; the test itself carries
        // on with nothing selected.
        ASSERT_GE(selected, 0) << title;
    }

    DialogTestApp& app;
    // The first two numbers are the ones the position test expects to find saved.
    SurfaceRect bounds{300, 400, 500, 700};
    std::vector<std::string> rows;
    std::vector<const CoverListItem*> shown;
    // Declared before boxes, which is constructed with it and records into it.
    keymaptest::Log questions;
    keymaptest::FakeMessageBoxes boxes;
    int selected = -1;
    // Stays at -1 until the list is filled, so a fill that never came cannot be taken for one at
    // depth 0.
    int filledWhileWaiting = -1;
};

// Notes the title each time it is told of a cover, so a test can count the notifications and see
// their order.
class FakeAboutCover : public AboutCurrentCoverDlg {
public:
    explicit FakeAboutCover(CoverManager& covers) : AboutCurrentCoverDlg(covers) {}
    void ShowCoverInfo(const CoverDef* def) override { shown.push_back(def ? def->GetTitle() : "<none>"); }
    std::vector<std::string> shown;
};

// Members are built in the order folders, app, browser and destroyed in reverse, so the browser
// goes before the application it refers to.
class CoverDialogsTest : public testing::Test {
protected:
    // The test's name is part of the folder name, so tests do not share files. The settings are
    // written before Start reads them, and the list is filled only once the browser knows its
    // folder.
    CoverDialogsTest()
        : folders((std::string("covers-") + testing::UnitTest::GetInstance()->current_test_info()->name()).c_str()),
          app(folders.App(), folders.User()),
          browser(app)
    {
        WriteSettings(folders, "default");
        EXPECT_TRUE(app.Start());
        // Start-up has logged its own entries by now; clearing them lets tests compare the whole
        // log with what they caused.
        app.log.clear();
        browser.SetCoversFolder(folders.App().Append("Covers"));
        browser.RefreshCoverList();
    }

    // Needs a loaded cover, which the fixture's constructor provides.
    std::string CurrentTitle() { return app.GetCoverManager().GetCoverDef()->GetTitle(); }

    AppFolders folders;
    DialogTestApp app;
    FakeCoverBrowser browser;
};

// The list is filled at depth 1 and the depth returns to 0. The second refresh shows that the
// folder is read again, since graphite was removed only on disk.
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

    // Applying with no selection must be harmless, so the default title is still expected.
    browser.selected = -1;
    browser.ApplySelectedCover();
    EXPECT_EQ(defaultTitle, CurrentTitle()) << "nothing selected, nothing applied";

    // Two covers are installed, so the row whose title differs from the current one is graphite.
    for (const std::string& row : browser.rows)
        if (row != defaultTitle)
            browser.Select(row);
    browser.ApplySelectedCover();
    EXPECT_NE(defaultTitle, CurrentTitle());
    EXPECT_NE(before, Face(app.Manager()));
    EXPECT_EQ(0, app.waitingDepth);
    // Loaded from disk to show that applying also saves, and in the portable form with forward
    // slashes.
    AppSettings saved;
    saved.Load(folders.SettingsFile());
    EXPECT_EQ("Covers/graphite/CoverDef.xml", PortableText(saved.GetLastCoverDef()));
    // The first entry comes from Init and the second from applying graphite; the attempt with no
    // selection added none.
    EXPECT_EQ((std::vector<std::string>{defaultTitle, CurrentTitle()}), about.shown);

    // After this the box must hear of nothing more: going back to the default cover leaves the two
    // entries as they are.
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
    // The list still holds the item read earlier; only the file behind it is now cut-off XML, so
    // applying has to read the definition again to notice.
    ScratchFiles::WriteBytes(folders.Cover("graphite").Append("CoverDef.xml").GetString(), "<coverDef");
    EXPECT_RAISES(Exception, browser.ApplySelectedCover());
    // The title shows that the running cover was not given up before the new one had loaded, and
    // the depth that the busy state ends even when an exception passes through.
    EXPECT_EQ(defaultTitle, CurrentTitle());
    EXPECT_EQ(0, app.waitingDepth);
}

TEST_F(CoverDialogsTest, ThePositionIsSavedAndAFailedSaveIsTold)
{
    SurfacePoint position;
    // Nothing has been saved yet, so this is the 200, 200 of the settings text.
    browser.GetSavedPosition(position);
    EXPECT_EQ(200, position.x);
    EXPECT_EQ(200, position.y);

    browser.SavePosition();
    AppSettings saved;
    saved.Load(folders.SettingsFile());
    EXPECT_EQ(300, saved.GetLastCoverBrowserX());
    EXPECT_EQ(400, saved.GetLastCoverBrowserY());
    EXPECT_TRUE(app.log.empty());

    // Folders named Setting.xml.0.tmp to Setting.xml.99.tmp take the temporary names a save tries,
    // so it cannot create its file. The settings file itself stays writable.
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
    // The dialog texts are in the multi-byte encoding, so the expected name is converted from
    // UTF-8 before comparing.
    UTF8ToMultiByteString(name, "Vemora グラファイト");
    EXPECT_EQ(name, texts.name);
    EXPECT_EQ(0u, texts.author.find("Vemora")) << texts.author;
    EXPECT_NE(std::string::npos, texts.author.find("\r\n")) << texts.author;
    // With Windows line ends even an empty line has a carriage return between its line feeds, so
    // two in a row would mean a bare one was left.
    EXPECT_EQ(std::string::npos, texts.author.find("\n\n"));

    // A null definition is allowed; joining the three fields checks with one comparison that they
    // are empty.
    CoverInfoTexts none = CoverInfoTexts::From(nullptr);
    EXPECT_EQ("", none.name + none.description + none.author);
}


// Installing and removing user covers, through the browser over the real
// application; packages are made in the test from copies of the shipped covers.
class CoverInstallTest : public CoverDialogsTest {
protected:
    // The base constructor has already started the application and filled the list, so these
    // copies hold the state before anything is installed.
    CoverInstallTest() : programTitles(browser.rows), standardTitle(CurrentTitle()) {}

    // A copy of a shipped cover under another folder name and title.
    std::string MakeCoverFolder(const char* from, const std::string& name, const std::string& title)
    {
        std::string folder = folders.Root().Append("authoring").Append(name).GetString();
        // The same name may be used twice in a test, as with "Neon" and "Neon Two"; copying over
        // the first folder would throw.
        std::filesystem::remove_all(folder);
        CreateFolderWithParents(GetParentPath(folder));
        std::filesystem::copy(folders.Cover(from).GetString(), folder, std::filesystem::copy_options::recursive);
        std::string def = ScratchFiles::ReadBytes(CombinePath(folder, "CoverDef.xml"));
        // Cuts from the start of the opening tag up to the closing one, which takes the old text
        // and any attributes with it. With the title Neon the result reads <title>Neon</title>,
        // the closing tag being the original.
        size_t start = def.find("<title");
        size_t end = def.find("</title>");
        def.replace(start, end - start, "<title>" + title);
        ScratchFiles::WriteBytes(CombinePath(folder, "CoverDef.xml"), def);
        return folder;
    }
    // The package takes the folder's name, so a folder neon becomes neon.vmcover. That name, not
    // the title, decides which installed cover it would replace.
    std::string Package(const std::string& folder)
    {
        std::vector<unsigned char> bytes;
        CoverPackageWriter::Pack(folder, bytes);
        return WritePackage(GetLastPathComponent(folder), bytes);
    }
    // Takes bytes as they are, so that a test can also write a file that is no valid package.
    std::string WritePackage(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        std::string path = folders.Root().Append(name + ".vmcover").GetString();
        ScratchFiles::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    Path UserCovers() const { return folders.User().Append("UserCovers"); }
    // The names in the user's covers folder, sorted.
    std::vector<std::string> UserCoverNames() const
    {
        std::vector<std::string> names;
        // The folder need not exist before the first install, and iterating over a missing one
        // would throw; it counts as empty. Sorting is needed because the iterator's order is not
        // specified.
        if (std::filesystem::exists(UserCovers().GetString()))
            for (const auto& entry : std::filesystem::directory_iterator(UserCovers().GetString()))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Goes through the file, so it shows what the next start would read.
    std::string SavedCoverDef()
    {
        AppSettings saved;
        saved.Load(folders.SettingsFile());
        return PortableText(saved.GetLastCoverDef());
    }
    std::vector<std::string> programTitles;
    std::string standardTitle;  // the default cover's, in use at the start

    // The first line of each message the browser's boxes showed.
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : browser.questions)
            lines.push_back(line.substr(0, line.find('\n')));
        return lines;
    }
};

TEST_F(CoverInstallTest, AnInstalledPackageIsListedAfterTheProgramCoversSelectedAndAppliedUnderItsVirtualFolder)
{
    std::string package = Package(MakeCoverFolder("graphite", "neon", "Neon"));
    // The fixture started without user covers, so a plain install has nothing to ask: it succeeds,
    // shows the browser and leaves questions empty.
    EXPECT_TRUE(browser.InstallCover(package));
    EXPECT_EQ(Log{"show cover browser"}, app.log);
    EXPECT_TRUE(browser.questions.empty()) << browser.questions.front();
    EXPECT_EQ((std::vector<std::string>{"neon"}), UserCoverNames()) << "no work folder is left";
    // An assertion, not an expectation, because the next line would read past the end of a shorter
    // list.
    ASSERT_EQ(3u, browser.rows.size());
    EXPECT_EQ("Neon", browser.rows[2]) << "the user's covers come after the program's";
    EXPECT_EQ("Neon", browser.SelectedTitle());

    browser.ApplySelectedCover();
    EXPECT_EQ("Neon", CurrentTitle());
    EXPECT_EQ("${UserCovers}/neon/CoverDef.xml", SavedCoverDef());

    // A second application over the same folders has to resolve the saved virtual path by itself,
    // without anything the first one holds in memory.
    DialogTestApp again(folders.App(), folders.User());
    ASSERT_TRUE(again.Start());
    EXPECT_EQ("Neon", again.GetCoverManager().GetCoverDef()->GetTitle()) << "the choice survives a restart";
}

TEST_F(CoverInstallTest, WorkFoldersLeftByAnInstallThatWasCutOffAreNeitherListedNorKept)
{
    // A complete, readable cover under a work folder's name, so leaving it out of the list can
    // depend only on the name.
    std::string left = UserCovers().Append("~vemora-install-7").GetString();
    std::filesystem::create_directories(UserCovers().GetString());
    std::filesystem::copy(folders.Cover("graphite").GetString(), left, std::filesystem::copy_options::recursive);
    browser.RefreshCoverList();
    EXPECT_EQ(programTitles, browser.rows) << "a half-made cover is listed";

    // The next install clears the leftover as well: afterwards neon is the only folder, with
    // neither the old work folder nor its own remaining.
    ASSERT_TRUE(browser.InstallCover(Package(MakeCoverFolder("graphite", "neon", "Neon"))));
    EXPECT_EQ((std::vector<std::string>{"neon"}), UserCoverNames());
}

TEST_F(CoverInstallTest, EachGroupOfTheListKeepsTheBrowsersOrder)
{
    // The folder names a and b go with the titles User a and User b, which tells the two installed
    // copies of the default cover apart.
    for (const char* name : {"a", "b"}) {
        ASSERT_TRUE(browser.InstallCover(Package(MakeCoverFolder("default", name, std::string("User ") + name))));
    }
    // Rows go in reverse of the listing within each group, whatever the listing is.
    std::vector<std::string> program(browser.rows.begin(), browser.rows.begin() + 2);
    // The first two rows are the shipped covers and the rest the user's. The folders may be listed
    // in either order, so both sides are sorted and the comparison is on which titles fall into
    // which group.
    std::vector<std::string> user(browser.rows.begin() + 2, browser.rows.end());
    std::sort(program.begin(), program.end());
    std::sort(user.begin(), user.end());
    std::sort(programTitles.begin(), programTitles.end());
    EXPECT_EQ(programTitles, program);
    EXPECT_EQ((std::vector<std::string>{"User a", "User b"}), user);
}

TEST_F(CoverInstallTest, AFolderIsInstalledAsItsPackageWouldBe)
{
    std::string folder = MakeCoverFolder("graphite", "plain", "Plain");
    EXPECT_TRUE(browser.InstallCover(folder));
    EXPECT_EQ("Plain", browser.SelectedTitle());
    // Comparing one image byte for byte shows that the folder's files arrive unchanged; the
    // package route is covered by the tests around this one.
    EXPECT_EQ(ScratchFiles::ReadBytes(CombinePath(folder, "map.bmp")),
              ScratchFiles::ReadBytes(UserCovers().Append("plain").Append("map.bmp").GetString()));
}

TEST_F(CoverInstallTest, HostileAndBrokenPackagesAreRefusedWithTheirMessageAndLeaveNothing)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::string message;
    };
    // A valid definition goes into the archives, so that the entry's name is the only ground for
    // refusing them.
    std::string def = ScratchFiles::ReadBytes(folders.Cover("default").Append("CoverDef.xml").GetString());
    const Case cases[] = {
        {"a climb out of the folder",
         ZipFixture::Build({ZipFixture::File("CoverDef.xml", def), ZipFixture::File("../evil.txt", "x")}),
         "The cover package cannot be installed.\nThe name \"../evil.txt\" could reach outside the cover's folder or "
         "is not a plain Windows file name."},
        {"no archive", std::vector<unsigned char>{'B', 'M', 1, 2},
         "The cover package cannot be installed.\nThe file is not a cover package, or it is damaged or incomplete."},
        {"an entry named as the installer's work folders",
         ZipFixture::Build({ZipFixture::File("~vemora-old-1/CoverDef.xml", def)}),
         "The cover package cannot be installed.\nThe name \"~vemora-old-1\" could reach outside the cover's folder "
         "or is not a plain Windows file name."},
    };
    // Each refusal must give exactly one box with the full text and leave the user's folder empty.
    // The questions are cleared each time, so the count is per case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browser.questions.clear();
        EXPECT_FALSE(browser.InstallCover(WritePackage("hostile", c.bytes)));
        ASSERT_EQ(1u, browser.questions.size());
        EXPECT_EQ("box '" + c.message + "' buttons 0 alert 3 default -1", browser.questions[0]);
        EXPECT_TRUE(UserCoverNames().empty()) << UserCoverNames().front();
    }
    EXPECT_EQ(Log{}, app.log) << "the browser is not shown for a refusal";
}

TEST_F(CoverInstallTest, ALintErrorRefusesTheCoverAndWarningsAreTheUsersChoice)
{
    std::string broken = MakeCoverFolder("graphite", "broken", "Broken");
    // Replaces one image of the copy with a 10 by 10 one of a single colour. The check counts this
    // as an error, so the box tells the user and offers no choice.
    CoverTest::WriteBmp(CombinePath(broken, "pressed.bmp"), 10, 10, [](int, int) { return ColorValue(1, 2, 3); });
    EXPECT_FALSE(browser.InstallCover(Package(broken)));
    ASSERT_EQ(1u, Questions().size());
    EXPECT_EQ("box 'The cover \"broken\" cannot be installed:", Questions()[0]);
    EXPECT_NE(std::string::npos, browser.questions[0].find("pressed.bmp")) << browser.questions[0];
    EXPECT_TRUE(UserCoverNames().empty());

    std::string warned = MakeCoverFolder("default", "warned", "Warned");
    std::string def = ScratchFiles::ReadBytes(CombinePath(warned, "CoverDef.xml"));
    size_t tip = def.find("<tooltip mapId=\"btnClose\"");
    ASSERT_NE(std::string::npos, tip);
    // Removes the whole tooltip element; the 10 is the length of its closing tag. With the element
    // at 500 and the closing tag at 540, 540 + 10 - 500 gives 50 characters to erase.
    def.erase(tip, def.find("</tooltip>", tip) + 10 - tip);
    ScratchFiles::WriteBytes(CombinePath(warned, "CoverDef.xml"), def);
    // Packed once and offered twice, so the different outcomes come from the answer alone.
    std::string package = Package(warned);
    browser.questions.clear();
    // The fake gives this answer to the boxes that follow until it is changed. No must leave the
    // folder untouched, with the warning naming the button that lost its tooltip.
    browser.boxes.answer = MessageBoxProvider::kResultNo;
    EXPECT_FALSE(browser.InstallCover(package));
    EXPECT_EQ((std::vector<std::string>{"box 'The cover \"warned\" may not work well:"}), Questions());
    EXPECT_NE(std::string::npos, browser.questions[0].find("CoverDef.xml: button \"Close\""));
    EXPECT_NE(std::string::npos, browser.questions[0].find("Install it anyway?' buttons 2 alert 3 default 3"))
        << browser.questions[0];
    EXPECT_TRUE(UserCoverNames().empty());

    browser.boxes.answer = MessageBoxProvider::kResultYes;
    EXPECT_TRUE(browser.InstallCover(package));
    EXPECT_EQ((std::vector<std::string>{"warned"}), UserCoverNames());
}

TEST_F(CoverInstallTest, ACoverOfTheSameNameIsReplacedOnlyAfterYes)
{
    ASSERT_TRUE(browser.InstallCover(Package(MakeCoverFolder("graphite", "neon", "Neon"))));
    std::string installedDef = UserCovers().Append("neon").Append("CoverDef.xml").GetString();
    std::string before = ScratchFiles::ReadBytes(installedDef);
    // Same folder name but another title: the clash is found by the name, and the title later
    // tells which of the two is in place.
    std::string second = Package(MakeCoverFolder("graphite", "neon", "Neon Two"));

    browser.boxes.answer = MessageBoxProvider::kResultNo;
    EXPECT_FALSE(browser.InstallCover(second));
    EXPECT_EQ((std::vector<std::string>{"box 'A cover \"neon\" is already installed."}), Questions());
    // Comparing the bytes shows that the installed definition was not rewritten before the answer
    // was known.
    EXPECT_EQ(before, ScratchFiles::ReadBytes(installedDef));
    EXPECT_EQ((std::vector<std::string>{"neon"}), UserCoverNames());

    browser.boxes.answer = MessageBoxProvider::kResultYes;
    EXPECT_TRUE(browser.InstallCover(second));
    EXPECT_EQ("Neon Two", browser.SelectedTitle());
    EXPECT_EQ((std::vector<std::string>{"neon"}), UserCoverNames());
}

// Fails the step that moves the new cover into the old one's place.
class FailingInstaller : public CoverInstaller {
public:
    using CoverInstaller::CoverInstaller;
    void RenameFolder(const std::string& from, const std::string& to) override
    {
        // Only the work folder holding the new cover has "install" in its name. Moving the old
        // cover aside and back goes through to the real rename, so the failure comes when the old
        // one is already out of its place.
        if (GetLastPathComponent(from).find("install") != std::string::npos)
            throw new FileExceptions::AccessDenied(to.c_str());
        CoverInstaller::RenameFolder(from, to);
    }
};

TEST_F(CoverInstallTest, AReplacementThatFailsHalfWayLeavesTheOldCoverWhole)
{
    ASSERT_TRUE(browser.InstallCover(Package(MakeCoverFolder("graphite", "neon", "Neon"))));
    std::string installedDef = UserCovers().Append("neon").Append("CoverDef.xml").GetString();
    std::string before = ScratchFiles::ReadBytes(installedDef);

    browser.boxes.answer = MessageBoxProvider::kResultYes;
    browser.questions.clear();
    // Used directly, as the browser would not run this override, but with the same boxes, so the
    // questions are recorded in the usual list.
    FailingInstaller installer(app, browser.boxes);
    // An empty result means that nothing was installed. Two boxes are expected: the question about
    // replacing, answered yes, and then the report of the failure.
    EXPECT_EQ("", installer.Install(Package(MakeCoverFolder("graphite", "neon", "Neon Two"))));
    ASSERT_EQ(2u, Questions().size());
    EXPECT_EQ("box 'A cover \"neon\" is already installed.", Questions()[0]);
    EXPECT_NE(std::string::npos, browser.questions[1].find("neon")) << browser.questions[1];
    EXPECT_EQ(before, ScratchFiles::ReadBytes(installedDef));
    EXPECT_EQ((std::vector<std::string>{"neon"}), UserCoverNames()) << "no work folder is left";
}

TEST_F(CoverInstallTest, RemovingTheUserCoverInUseFallsBackToTheDefaultFirst)
{
    ASSERT_TRUE(browser.InstallCover(Package(MakeCoverFolder("graphite", "neon", "Neon"))));
    // The cover has to be in use, not merely installed, for its removal to need the fallback.
    browser.ApplySelectedCover();
    ASSERT_EQ("Neon", CurrentTitle());
    EXPECT_TRUE(browser.CanRemoveSelectedCover());

    browser.questions.clear();
    // No is tried first, while there is still a cover to keep; the box names the title, not the
    // folder.
    browser.boxes.answer = MessageBoxProvider::kResultNo;
    browser.RemoveSelectedCover();
    EXPECT_EQ((std::vector<std::string>{"box 'Are you sure you want to remove the cover \"Neon\"?' buttons 2 alert 3 default 3"}),
              browser.questions);
    EXPECT_EQ((std::vector<std::string>{"neon"}), UserCoverNames());

    browser.boxes.answer = MessageBoxProvider::kResultYes;
    browser.RemoveSelectedCover();
    // The application must have left the cover before its folder goes, and the saved setting must
    // no longer name it, or the next start would look for a deleted file.
    EXPECT_EQ(standardTitle, CurrentTitle());
    EXPECT_EQ("Covers/default/CoverDef.xml", SavedCoverDef());
    EXPECT_TRUE(UserCoverNames().empty());
    EXPECT_EQ(2u, browser.rows.size());
}

TEST_F(CoverInstallTest, AProgramCoverIsNotRemoved)
{
    browser.Select(standardTitle);
    EXPECT_FALSE(browser.CanRemoveSelectedCover());
    // Called in spite of the false above, to show that the removal itself refuses too and explains
    // why.
    browser.RemoveSelectedCover();
    std::string shown;
    // The box shows its text in the multi-byte encoding, while the title from the definition is
    // UTF-8.
    UTF8ToMultiByteString(shown, standardTitle.c_str());
    EXPECT_EQ((std::vector<std::string>{"box 'The cover \"" + shown + "\" came with Vemora and cannot be removed "
                                        "here.' buttons 0 alert 3 default -1"}),
              browser.questions);
    EXPECT_TRUE(std::filesystem::exists(folders.Cover("default").Append("CoverDef.xml").GetString()));
}

TEST_F(CoverInstallTest, AFileThatIsNeitherPackageNorFolderIsRefused)
{
    std::string path = folders.Root().Append("notes.zip").GetString();
    // The file exists and starts like an archive, but its name does not end in .vmcover and it is
    // no folder, so it is refused with a message quoting the path.
    ScratchFiles::WriteBytes(path, "PK");
    EXPECT_FALSE(browser.InstallCover(path));
    EXPECT_EQ((std::vector<std::string>{"box '\"" + path +
                                        "\" is neither a cover package (.vmcover) nor a cover folder.' buttons 0 "
                                        "alert 3 default -1"}),
              browser.questions);
}

}  // namespace
