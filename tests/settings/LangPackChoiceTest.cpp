/*
 * Plays through the choice of a language pack at program start, with a scripted site in place of
 * the real loader, user language and catalogue. The command line is tried first, then the stored
 * setting, and then a pack that suits the user's language. Both steps write into one
 * LangPackChoice, which carries the decision, the new setting and the messages from the first step
 * to the second.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PortablePaths.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "settings/CommandLineParam.h"
#include "settings/LangFileInfoCollection.h"
#include "settings/LangPackChoice.h"

namespace {

// The size of this array includes the ending zero, hence the "- 1" where it is used: five
// characters are cut, and "/app/NLS/enAM.vmlw" becomes "NLS/enAM.vmlw".
const char kApp[] = "/app/";

// Paths under the program folder are shown from "NLS/" on, so rows stay short.
std::string Shown(const Path& path)
{
    std::string text = PortableText(path);
    if (text.compare(0, sizeof kApp - 1, kApp) == 0)
        text.erase(0, sizeof kApp - 1);
    return text;
}

// Loads succeed for every pack but those named as failing; the catalogue is
// built from the row and counted when asked.
class ScriptedSite : public LangPackChoiceSite {
public:
    ScriptedSite(unsigned short userLangID, const std::set<std::string>& failing)
        : userLangID(userLangID), failing(failing) {}

    bool LoadLangFile(const Path& path) override
    {
        // Recorded before the result is known, so failed attempts appear in the list too, in the
        // order they were made.
        loads.push_back(Shown(path));
        return failing.count(Shown(path)) == 0;
    }
    unsigned short GetUserDefaultLangID() override { return userLangID; }
    const LangFileInfoCollection& GetLangFileInfos() override
    {
        // Remembers that the packs were asked for, since a choice settled by the command line or
        // the setting must not need them.
        catalogueAsked = true;
        return infos;
    }

    LangFileInfoCollection infos;
    std::vector<std::string> loads;
    bool catalogueAsked = false;

private:
    unsigned short userLangID;
    std::set<std::string> failing;
};

struct Pack {
    const char* file;
    unsigned int langID;
};

// One start of the program: what the user and the folder supply, then what the choice must be.
struct ChoiceCase {
    const char* what;
    const char* commandLinePack;  // "" for none
    const char* setting;
    unsigned short userLangID;
    std::vector<Pack> installed;
    std::set<std::string> failing;
    // Expected.
    const char* pack;     // "" for the built-in texts
    // The dash keeps "not changed" apart from a setting that was changed to some text.
    const char* setting2;  // the new setting, or "-" when unchanged
    std::vector<int> messages;
    std::vector<std::string> loads;
    bool catalogueAsked;
};

std::string Join(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ",") + item;
    return text;
}

// In the automatic choice the first pack of the user's language wins, so deDE comes before deAT,
// but among English packs the last one wins, so enUS replaces enAM. A failed command-line pack
// gives a message and the setting is still followed. A failed setting gives its own message and is
// replaced by the automatic choice, which itself fails silently.
TEST(LangPackChoiceTest, CommandLineThenSettingThenTheUserLanguageDecide)
{
    const int cmd = IDS_LANGPACK_COMMAND_LINE_FAILED;
    const int set = IDS_LANGPACK_SETTING_FAILED;
    const std::vector<Pack> english = {{"enAM.vmlw", 1033}};
    const ChoiceCase cases[] = {
        {"a Japanese user's first start keeps the built-in texts for good", "", "", 1041, english, {},
         "", "#Built-In#", {}, {}, true},
        {"an English user's first start takes the English pack", "", "", 1033, english, {},
         "NLS/enAM.vmlw", "enAM.vmlw", {}, {"NLS/enAM.vmlw"}, true},
        {"a pack of the user's language comes before English", "", "", 1031,
         {{"enAM.vmlw", 1033}, {"deDE.vmlw", 1031}, {"deAT.vmlw", 1031}}, {},
         "NLS/deDE.vmlw", "deDE.vmlw", {}, {"NLS/deDE.vmlw"}, true},
        {"without one the last English pack listed is taken", "", "", 1031,
         {{"enAM.vmlw", 1033}, {"frFR.vmlw", 1036}, {"enUS.vmlw", 1033}}, {},
         "NLS/enUS.vmlw", "enUS.vmlw", {}, {"NLS/enUS.vmlw"}, true},
        {"without English either the built-in texts are fixed", "", "", 1031, {{"frFR.vmlw", 1036}}, {},
         "", "#Built-In#", {}, {}, true},
        {"an automatic pack that fails is silent and fixes the built-in texts", "", "", 1033, english,
         {"NLS/enAM.vmlw"}, "", "#Built-In#", {}, {"NLS/enAM.vmlw"}, true},
        {"the built-in setting is kept without a look at the packs", "", "#Built-In#", 1033, english, {},
         "", "-", {}, {}, false},
        {"a set pack that loads is used", "", "enAM.vmlw", 1041, english, {},
         "NLS/enAM.vmlw", "-", {}, {"NLS/enAM.vmlw"}, false},
        {"a set pack that fails is reported, then the choice is automatic", "", "gone.vmlw", 1033, english,
         {"NLS/gone.vmlw"}, "NLS/enAM.vmlw", "enAM.vmlw", {set}, {"NLS/gone.vmlw", "NLS/enAM.vmlw"}, true},
        {"a set pack outside the folder is never loaded and counts as failed", "", "../../evil.vmlw", 1041,
         english, {}, "", "#Built-In#", {set}, {}, true},
        {"a command-line pack that loads wins and leaves the setting", "/cmd/it.vmlw", "enAM.vmlw", 1033,
         english, {}, "/cmd/it.vmlw", "-", {}, {"/cmd/it.vmlw"}, false},
        {"a command-line pack that fails is reported and ignored", "/cmd/it.vmlw", "enAM.vmlw", 1033, english,
         {"/cmd/it.vmlw"}, "NLS/enAM.vmlw", "-", {cmd}, {"/cmd/it.vmlw", "NLS/enAM.vmlw"}, false},
        {"both failing give both messages in order", "/cmd/it.vmlw", "gone.vmlw", 1041, english,
         {"/cmd/it.vmlw", "NLS/gone.vmlw"}, "", "#Built-In#", {cmd, set}, {"/cmd/it.vmlw", "NLS/gone.vmlw"},
         true},
    };
    const Path nls = Portable("/app/NLS");
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSite site(c.userLangID, c.failing);
        // The built-in language is an entry with an empty path, so a user with 1041 matches it and
        // the built-in texts are stored as the setting.
        site.infos.Append(Path(), "Japanese", 1041);
        for (const Pack& pack : c.installed)
            site.infos.Append(nls.Append(pack.file), pack.file, pack.langID);
        CommandLineParam commandLine;
        const char* words[] = {"Vemora.exe", "--language-file", c.commandLinePack};
        // Without a pack only the program name is counted, so the option and its empty value are
        // not read.
        commandLine.Parse(*c.commandLinePack ? 3 : 1, words);

        LangPackChoice choice;
        // The order matters: a pack loaded here settles the choice, and the next call must then
        // neither load another nor change the setting.
        ChooseLangPackFromCommandLine(site, commandLine, choice);
        ChooseLangPackFromSetting(site, nls, Portable(c.setting), choice);

        // After both steps a choice is always made, even if it is only the built-in texts.
        EXPECT_TRUE(choice.decided);
        EXPECT_EQ(c.pack, Shown(choice.pack));
        EXPECT_EQ(c.setting2, choice.settingChanged ? Shown(choice.setting) : "-");
        EXPECT_EQ(c.messages, choice.messages);
        // Joined to one text, so a failure shows the complete order of the attempts.
        EXPECT_EQ(Join(c.loads), Join(site.loads));
        EXPECT_EQ(c.catalogueAsked, site.catalogueAsked);
    }
}

}  // namespace
