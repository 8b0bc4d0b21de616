#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/PathException.h"
#include "settings/PortablePaths.h"
#include "support/ExpectRaises.h"

namespace {

using namespace apptest;

// The folders are never touched: every rule here works on the text alone.
class AppPathsTest : public testing::Test {
protected:
    AppPathsTest() : app(Portable("/vemora/app"), Portable("/vemora/user")) {}

    // Paths below /vemora/ are shown from there on, so rows stay short.
    static std::string Shown(const Path& path)
    {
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
        Path virtualPath(std::string("not cleared"));
        app.MakeVirtualPath(virtualPath, Portable(c.path), c.name);
        EXPECT_EQ(c.virtualPath, PortableText(virtualPath));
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
    EXPECT_RAISES(PathExceptions::VirtualPathNameNotInterpreted, app.ResolveVirtualPathName(folder, "appKeymaps"));
}

TEST_F(AppPathsTest, LanguageSettingsNameOnlyPacksInsideTheLanguageFolder)
{
    struct Case {
        const char* setting;
        const char* pack;
    };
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
    app.ToAbsolutePath(out, Portable("/vemora/base"), Portable("Covers/x/CoverDef.xml"));
    EXPECT_EQ("base/Covers/x/CoverDef.xml", Shown(out));
    app.ToRelativePath(out, Path(), Portable("/vemora/app/Covers/graphite/CoverDef.xml"));
    EXPECT_EQ("Covers/graphite/CoverDef.xml", PortableText(out));
}

}  // namespace
