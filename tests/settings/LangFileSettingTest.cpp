/*
 * Checks the translation between a stored language setting and the path of a pack, in both
 * directions. The first test turns paths into settings and back again and expects the same path;
 * the second feeds settings as a user could have typed them and checks how they are classified.
 * Only a setting classified as a pack yields a path.
 */
#include <gtest/gtest.h>

#include <string>

#include "PortablePaths.h"
#include "core/Path.h"
#include "settings/LangFileSetting.h"

namespace {

// Gives each kind a word, so a failing row prints "refused" and not a number.
const char* KindName(LangFileSettingKind kind)
{
    switch (kind) {
    case LangFileSettingUnset:
        return "unset";
    case LangFileSettingBuiltIn:
        return "built-in";
    case LangFileSettingPack:
        return "pack";
    case LangFileSettingRefused:
        return "refused";
    }
    return "?";
}

TEST(LangFileSettingTest, PackPathsAreStoredRelativeToTheFolderAndTheBuiltInLanguageByName)
{
    const Path nls = Portable("/app/NLS");
    const struct {
        const char* packPath;
        const char* setting;
    } cases[] = {
        {"", "#Built-In#"},
        {"/app/NLS/enAM.vmlw", "enAM.vmlw"},
        {"/app/NLS/more/deDE.vmlw", "more/deDE.vmlw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packPath);
        Path setting;
        PathToLangFileSetting(setting, nls, Portable(c.packPath));
        EXPECT_EQ(c.setting, PortableText(setting));
        // The way back must give the path the row started from, with an empty path standing for
        // the built-in language.
        Path back;
        LangFileSettingToPath(back, nls, setting);
        EXPECT_EQ(c.packPath, PortableText(back));
    }
}

// The setting was appended to the folder unchecked, so "..\..\x.vmlw" loaded and
// ran a DLL from anywhere: only plain paths inside the folder are taken now.
TEST(LangFileSettingTest, OnlyPlainRelativePathsInsideTheFolderNameAPack)
{
    // A path may step up as long as it stays below the folder: "sub/../enAM.vmlw" is taken, and
    // kept unshortened, but "sub/../../x.vmlw" leaves the folder and "sub/.." names the folder
    // itself. The built-in name is case-sensitive, so "#built-in#" is an ordinary file name.
    const Path nls = Portable("/app/NLS");
    const struct {
        const char* setting;
        const char* kind;
        const char* packPath;
    } cases[] = {
        {"", "unset", ""},
        {"#Built-In#", "built-in", ""},
        {"enAM.vmlw", "pack", "/app/NLS/enAM.vmlw"},
        {"#built-in#", "pack", "/app/NLS/#built-in#"},
        {"sub/deDE.vmlw", "pack", "/app/NLS/sub/deDE.vmlw"},
        {"./enAM.vmlw", "pack", "/app/NLS/./enAM.vmlw"},
        {"sub/../enAM.vmlw", "pack", "/app/NLS/sub/../enAM.vmlw"},
        {"..x.vmlw", "pack", "/app/NLS/..x.vmlw"},
        {"../x.vmlw", "refused", ""},
        {"..\\..\\x.vmlw", "refused", ""},
        {"sub/../../x.vmlw", "refused", ""},
        {"sub/..", "refused", ""},
        {".", "refused", ""},
        {"/x.vmlw", "refused", ""},
        {"\\x.vmlw", "refused", ""},
        {"\\\\server\\share\\x.vmlw", "refused", ""},
        {"C:x.vmlw", "refused", ""},
        {"C:\\x.vmlw", "refused", ""},
        {"enAM.vmlw:stream", "refused", ""},
        {".../x.vmlw", "refused", ""},
        {".. /x.vmlw", "refused", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Starts with a path in it, so the rows that expect none prove that the old one is
        // cleared.
        Path packPath = Portable("/left/over");
        LangFileSettingKind kind = LangFileSettingToPath(packPath, nls, Path(c.setting));
        EXPECT_STREQ(c.kind, KindName(kind));
        EXPECT_EQ(c.packPath, PortableText(packPath));
    }
}

}  // namespace
