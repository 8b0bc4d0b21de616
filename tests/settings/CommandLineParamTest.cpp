/*
 * Feeds word lists to CommandLineParam and checks each option together with the state Parse
 * returns. Parse goes through the words once: an option makes it wait for a value, the next word
 * is that value whatever it looks like, and the returned number tells which option was still
 * waiting at the end. A table covers the words after the program name, and a separate test covers
 * the program name itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/CommandLineParam.h"

namespace {

// One row of the table. An empty text means that the option is not set, and the last two members
// have defaults so that most rows can leave them out.
struct Case {
    const char* what;
    std::vector<const char*> words;  // without the program name
    const char* settingFile;
    const char* languageFile;
    // 0 when no option is waiting for its value, otherwise 1 for the setting file, 2 for the
    // language file and 3 for the cover to install.
    int state;
    bool watchCover = false;
    const char* installCover = "";
};

// With "--language-file", "-f" the second word is the value, so the language file is "-f" and the
// state is back at 0. The watch switch takes no value and leaves the state alone, unless it stands
// where a value is due. A word on its own counts as a package if it ends in .vmcover, in any
// capitals, with a name before it.
TEST(CommandLineParamTest, WordsGiveTheOptionsAndTheFinalState)
{
    const Case cases[] = {
        {"nothing given", {}, "", "", 0},
        {"short setting option takes the next word", {"-f", "C:\\my settings.xml"},
         "C:\\my settings.xml", "", 0},
        {"long setting option", {"--setting-file", "s.xml"}, "s.xml", "", 0},
        {"language option", {"--language-file", "NLS\\enAM.vmlw"}, "", "NLS\\enAM.vmlw", 0},
        {"a value is taken as typed even when it looks like an option",
         {"--language-file", "-f"}, "", "-f", 0},
        {"an option as the last word sets nothing and leaves its state",
         {"--setting-file"}, "", "", 1},
        {"a language option as the last word", {"-f", "a", "--language-file"}, "a", "", 2},
        {"long options with one dash are ignored", {"-setting-file", "x", "-language-file", "y"},
         "", "", 0},
        {"the option letter is case-sensitive", {"-F", "x"}, "", "", 0},
        {"a slash is not a dash", {"/f", "x"}, "", "", 0},
        {"a dash alone is ignored", {"-", "x"}, "", "", 0},
        {"a later option replaces an earlier one", {"-f", "a", "-f", "b"}, "b", "", 0},
        {"an empty value leaves the option unset", {"-f", ""}, "", "", 0},
        {"both options, stray words between", {"x", "--language-file", "l", "y", "-f", "s", "z"},
         "s", "l", 0},
        {"an option with a suffix is not the option", {"-fx", "a", "--setting-files", "b"},
         "", "", 0},
        {"the watch switch takes no value", {"--watch-cover", "-f", "s"}, "s", "", 0, true},
        {"the watch switch as the last word still counts", {"--language-file", "l", "--watch-cover"},
         "", "l", 0, true},
        {"the watch switch as an option's value is that value", {"-f", "--watch-cover"},
         "--watch-cover", "", 0, false},
        {"an option after the watch switch still waits for its value", {"--watch-cover", "--setting-file"},
         "", "", 1, true},
        {"the watch switch with one dash, in capitals or with a suffix is ignored",
         {"-watch-cover", "--WATCH-COVER", "--watch-covers", "--watch"}, "", "", 0, false},
        {"the install option takes the next word", {"--install-cover", "C:\\Downloads\\Neon.vmcover", "-f", "s"},
         "s", "", 0, false, "C:\\Downloads\\Neon.vmcover"},
        {"an install option as the last word leaves its state", {"--install-cover"}, "", "", 3},
        {"a package whose name starts with a dash is still the value", {"--install-cover", "-f"},
         "", "", 0, false, "-f"},
        {"the install option with one dash is ignored", {"-install-cover", "x"}, "", "", 0},
        {"a package named alone, as Open with passes it", {"C:\\Downloads\\Neon.VMCOVER"}, "", "", 0, false,
         "C:\\Downloads\\Neon.VMCOVER"},
        {"a word that only looks like the extension is stray", {".vmcover", "neon.vmcover.zip"}, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parse skips the first word, so each row needs a program name in front.
        std::vector<const char*> argv = {"Vemora.exe"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        CommandLineParam param;
        EXPECT_EQ(c.state, param.Parse(static_cast<int>(argv.size()), argv.data()));
        EXPECT_EQ(c.settingFile, param.GetSettingFile());
        // The Has methods must agree with the texts, also for an empty value: "-f" followed by ""
        // counts as not set.
        EXPECT_EQ(*c.settingFile != '\0', param.HasSettingFile());
        EXPECT_EQ(c.languageFile, param.GetLanguageFile());
        EXPECT_EQ(*c.languageFile != '\0', param.HasLanguageFile());
        EXPECT_EQ(c.watchCover, param.ShouldWatchCover());
        EXPECT_EQ(c.installCover, param.GetInstallCover());
        EXPECT_EQ(*c.installCover != '\0', param.HasInstallCover());
    }
}

TEST(CommandLineParamTest, TheProgramNameIsNeverReadAsAnOption)
{
    // Were the first word read, "-f" would take "x" as the setting file; as it is skipped, "x" is
    // just a stray word.
    const char* argv[] = {"-f", "x"};
    CommandLineParam param;
    EXPECT_EQ(0, param.Parse(2, argv));
    EXPECT_FALSE(param.HasSettingFile());
    // With a count of zero the array must not be touched, so a null pointer is allowed.
    EXPECT_EQ(0, param.Parse(0, nullptr));
}

}  // namespace
