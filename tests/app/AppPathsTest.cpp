/*
 * Checks how the application turns stored paths into real ones and back: virtual folder names such
 * as "${UserKeymaps}", language pack settings, and paths relative to a base folder. Most tests are
 * tables of portable paths run against one application object that is never started, with made-up
 * program and user folders. Where a conversion has an inverse, the result is often sent back and
 * compared with the input. The last tests repeat this with folder names in other scripts, as far
 * as the code page in use can write them.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/PathException.h"
#include "settings/PortablePaths.h"
#include "support/ExpectRaises.h"
#include "support/NarrowText.h"

namespace {

using namespace apptest;

// The folders are never touched: every rule here works on the text alone.
class AppPathsTest : public testing::Test {
protected:
    // The first folder is the program's and the second the user's; the expected "app/..." and
    // "user/..." texts below rest on this order.
    AppPathsTest() : app(Portable("/vemora/app"), Portable("/vemora/user")) {}

    // Paths below /vemora/ are shown from there on, so rows stay short.
    static std::string Shown(const Path& path)
    {
        // "/vemora/app/Keymaps" is shown as "app/Keymaps", and "/elsewhere/a.vmkxw" stays whole.
        // The root goes through the same conversion as the path, so the two prefixes compare alike
        // on each platform.
        std::string text = PortableText(path);
        const std::string root = PortableText(Portable("/vemora/"));
        return text.compare(0, root.size(), root) == 0 ? text.substr(root.size()) : text;
    }

    TestApp app;
};

TEST_F(AppPathsTest, OnlyALeadingVirtualComponentIsExpanded)
{
    struct Case {
        const char* path;
        const char* expanded;
    };
    // Names match by exact letter case, and an unknown name leaves the path as it was instead of
    // raising. The row with "sub/.." keeps those components: expansion puts the folder in place of
    // the name and does not tidy the rest.
    const Case cases[] = {
        {"${UserKeymaps}/User1a2b.vmkxw", "user/UserKeymaps/User1a2b.vmkxw"},
        {"${AppKeymaps}/keyname.vmknw", "app/Keymaps/keyname.vmknw"},
        {"${UserCovers}/neon/CoverDef.xml", "user/UserCovers/neon/CoverDef.xml"},
        {"${usercovers}/neon/CoverDef.xml", "${usercovers}/neon/CoverDef.xml"},
        {"${AppKeymaps}", "app/Keymaps"},
        {"${AppKeymaps}/sub/../JapaneseJIS.vmkxw", "app/Keymaps/sub/../JapaneseJIS.vmkxw"},
        {"${Keymaps}/a.vmkxw", "${Keymaps}/a.vmkxw"},
        {"${appkeymaps}/a.vmkxw", "${appkeymaps}/a.vmkxw"},
        {"/elsewhere/a.vmkxw", "/elsewhere/a.vmkxw"},
        {"Keymaps/a.vmkxw", "Keymaps/a.vmkxw"},
        {"", ""},
        // A virtual component further on was expanded, dropping what came before it.
        {"somewhere/${AppKeymaps}/a.vmkxw", "somewhere/${AppKeymaps}/a.vmkxw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Path expanded;
        app.ExpandVirtualPath(expanded, Portable(c.path));
        EXPECT_EQ(c.expanded, Shown(expanded));
    }
}

// A remainder climbing out of the folder reached any file, as a keymap or key names.
TEST_F(AppPathsTest, ARemainderThatLeavesTheVirtualFolderIsRefused)
{
    // What counts is where the remainder ends up: "sub/../../x" goes down one level and up two, so
    // it leaves the folder, whereas the "sub/../" row in the table above stays inside. A colon and
    // a component of three dots are refused as well, though neither climbs by "..".
    for (const char* path : {"${UserKeymaps}/../../x.vmkxw", "${UserKeymaps}/..", "${AppKeymaps}/sub/../../x",
                             "${AppKeymaps}/C:x.vmkxw", "${AppKeymaps}/.../x.vmkxw",
                             "${UserCovers}/../Setting.xml", "${UserCovers}/neon/../../../x/CoverDef.xml",
                             "${UserCovers}/neon:stream/CoverDef.xml"}) {
        SCOPED_TRACE(path);
        Path expanded;
        EXPECT_RAISES(PathExceptions::VirtualPathOutsideFolder, app.ExpandVirtualPath(expanded, Portable(path)));
    }
}

TEST_F(AppPathsTest, AVirtualFormExistsOnlyForAFileInsideTheNamedFolder)
{
    struct Case {
        const char* path;
        const char* name;
        const char* virtualPath;
    };
    // The folder itself has a virtual form without a trailing slash. A file outside the named
    // folder, or a name that is no virtual folder such as "Keymaps", gives an empty path and no
    // exception.
    const Case cases[] = {
        {"/vemora/app/Keymaps/UsQWERTY.vmkxw", "AppKeymaps", "${AppKeymaps}/UsQWERTY.vmkxw"},
        {"/vemora/user/UserKeymaps/sub/Mine.vmkxw", "UserKeymaps", "${UserKeymaps}/sub/Mine.vmkxw"},
        {"/vemora/app/Keymaps", "AppKeymaps", "${AppKeymaps}"},
        {"/vemora/user/UserCovers/neon/CoverDef.xml", "UserCovers", "${UserCovers}/neon/CoverDef.xml"},
        {"/vemora/app/Covers/default/CoverDef.xml", "UserCovers", ""},
        {"/vemora/app/Other/UsQWERTY.vmkxw", "AppKeymaps", ""},
        {"/elsewhere/UsQWERTY.vmkxw", "AppKeymaps", ""},
        {"/vemora/app/Keymaps/UsQWERTY.vmkxw", "Keymaps", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " as " + c.name);
        // Starts out filled, so an empty result proves that the call cleared its output.
        Path virtualPath(std::string("not cleared"));
        app.MakeVirtualPath(virtualPath, Portable(c.path), c.name);
        EXPECT_EQ(c.virtualPath, PortableText(virtualPath));
        // Each virtual form must expand to the path it was made from; the empty ones have nothing
        // to expand.
        if (!virtualPath.IsEmpty()) {
            Path expanded;
            app.ExpandVirtualPath(expanded, virtualPath);
            EXPECT_EQ(0, expanded.Compare(Portable(c.path)));
        }
    }
}

TEST_F(AppPathsTest, OtherVirtualNamesAreNotInterpreted)
{
    Path folder;
    // Differs from "AppKeymaps" only in its first letter. Asked for directly, an unknown name
    // raises, while ExpandVirtualPath leaves such a path alone.
    EXPECT_RAISES(PathExceptions::VirtualPathNameNotInterpreted, app.ResolveVirtualPathName(folder, "appKeymaps"));
}

TEST_F(AppPathsTest, LanguageSettingsNameOnlyPacksInsideTheLanguageFolder)
{
    struct Case {
        const char* setting;
        const char* pack;
    };
    // An empty pack path means the built-in language. Settings that are absolute or climb out of
    // NLS give the same, so a bad setting falls back quietly: "sub/../../evil.vmlw" goes down one
    // level and up two.
    const Case cases[] = {
        {"#Built-In#", ""},
        {"", ""},
        {"enAM.vmlw", "app/NLS/enAM.vmlw"},
        {"sub/deDE.vmlw", "app/NLS/sub/deDE.vmlw"},
        {"../evil.vmlw", ""},
        {"/elsewhere/evil.vmlw", ""},
        {"sub/../../evil.vmlw", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Path pack(std::string("not cleared"));
        app.LangFileSettingToPath(pack, Portable(c.setting));
        EXPECT_EQ(c.pack, Shown(pack));
    }
    Path setting;
    // The way back: no pack is written as the built-in marker, and a pack below NLS as its path
    // from there, subfolder included.
    app.PathToLangFileSetting(setting, Path());
    EXPECT_EQ("#Built-In#", PortableText(setting));
    app.PathToLangFileSetting(setting, Portable("/vemora/app/NLS/sub/deDE.vmlw"));
    EXPECT_EQ("sub/deDE.vmlw", PortableText(setting));
}

TEST_F(AppPathsTest, AnEmptyBaseFolderStandsForTheProgramFolder)
{
    Path out;
    app.ToAbsolutePath(out, Path(), Portable("Covers/default/CoverDef.xml"));
    EXPECT_EQ("app/Covers/default/CoverDef.xml", Shown(out));
    // A base folder that is given takes the place of the program folder.
    app.ToAbsolutePath(out, Portable("/vemora/base"), Portable("Covers/x/CoverDef.xml"));
    EXPECT_EQ("base/Covers/x/CoverDef.xml", Shown(out));
    app.ToRelativePath(out, Path(), Portable("/vemora/app/Covers/graphite/CoverDef.xml"));
    EXPECT_EQ("Covers/graphite/CoverDef.xml", PortableText(out));
}

// The program's and the user's folders named in other scripts: "Programmy" and
// "sofuto hyou", whose so and hyou end in the byte 5C in code page 932.
TEST(EveryCodePageAppPathsTest, FoldersOfEveryScriptGiveTheSameVirtualAndRelativePaths)
{
    int tried = 0;
    for (const char* utf8 : {"\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc\xd1\x8b",
                             "\xe3\x82\xbd\xe3\x83\x95\xe3\x83\x88\xe8\xa1\xa8", "Programme f\xc3\xbcr alle"}) {
        std::string name;
        // A name the narrow encoding cannot write is passed over, so how many of the three run
        // depends on the code page.
        if (!InNarrowEncoding(utf8, name))
            continue;
        ++tried;
        SCOPED_TRACE(utf8);
        // The user folder repeats the name, and so does the file below, so the name is met as a
        // parent, as a folder and as part of a file name.
        TestApp app(Portable("/" + name + "/app"), Portable("/" + name + "/" + name));
        Path keymap = Portable("/" + name + "/" + name + "/UserKeymaps/" + name + ".vmkxw");
        Path virtualPath;
        app.MakeVirtualPath(virtualPath, keymap, "UserKeymaps");
        // The name must come back whole. 5C is also the backslash, so a search for separators byte
        // by byte would cut the Japanese name in the middle of a character.
        EXPECT_EQ("${UserKeymaps}/" + name + ".vmkxw", PortableText(virtualPath));
        Path expanded;
        app.ExpandVirtualPath(expanded, virtualPath);
        EXPECT_EQ(PortableText(keymap), PortableText(expanded));

        Path cover = Portable("/" + name + "/app/Covers/" + name + "/CoverDef.xml");
        Path relative;
        app.ToRelativePath(relative, Path(), cover);
        EXPECT_EQ("Covers/" + name + "/CoverDef.xml", PortableText(relative));
        Path absolute;
        app.ToAbsolutePath(absolute, Path(), relative);
        // Compared as paths, after going from absolute to relative and back.
        EXPECT_EQ(0, absolute.Compare(cover));
    }
    // Without this the test would pass with nothing checked when every name was skipped.
    EXPECT_GE(tried, 1);
}

#ifdef _WIN32
// The Windows file systems take "ПРОГРАММЫ" for "Программы"; a cover in the
// program's folder written in other letter case was stored as an absolute path.
TEST(EveryCodePageAppPathsTest, TheProgramsFolderIsFoundInAnyLetterCase)
{
    std::string lower, upper;
    if (!InNarrowEncoding("\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc\xd1\x8b", lower) ||
        !InNarrowEncoding("\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93\xd0\xa0\xd0\x90\xd0\x9c\xd0\x9c\xd0\xab", upper))
        GTEST_SKIP() << "no Cyrillic in this code page";
    TestApp app(Portable("C:/" + lower), Portable("C:/user"));
    Path relative;
    // The drive letter differs in case along with the folder, and the part below the program
    // folder must come out as it was written.
    app.ToRelativePath(relative, Path(), Portable("c:/" + upper + "/Covers/x/CoverDef.xml"));
    EXPECT_EQ("Covers/x/CoverDef.xml", PortableText(relative));
}
#endif

}  // namespace
