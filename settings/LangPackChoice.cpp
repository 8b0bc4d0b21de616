/*
 * Settles the starting language in two steps that share one LangPackChoice: the command line
 * first, then the setting, which falls back to an automatic choice. The decided flag links them,
 * so the second step does nothing once the first has succeeded. Failed packs only add a message
 * and let the next source try.
 */
#include "settings/LangPackChoice.h"

#include "core/ResourceID.h"
#include "settings/CommandLineParam.h"
#include "settings/LangFileInfoCollection.h"
#include "settings/LangFileSetting.h"

namespace {

const unsigned int kEnglishUS = 1033;

// The first pack of the user's language, else the last US English one, else null.
const LangFileInfo* FindAutomaticEntry(const LangFileInfoCollection& infos, unsigned int userLangID)
{
    const LangFileInfo* english = nullptr;
    for (int i = 0; i < infos.GetCount(); ++i) {
        const LangFileInfo* entry = infos.GetAt(i);
        if (entry->GetLangID() == userLangID)
            return entry;
        // Later US English packs replace earlier ones. For a user with 1036 and entries 1041,
        // 1033, 1031, the loop runs to the end and returns the 1033 entry.
        if (entry->GetLangID() == kEnglishUS)
            english = entry;
    }
    return english;
}

void Decide(LangPackChoice& choice, const Path& pack)
{
    choice.decided = true;
    choice.pack = pack;
}

// Whatever happens the setting is written, so the choice is not made again:
// a failure or the built-in language is kept as the built-in texts.
void ChooseAutomatically(LangPackChoiceSite& site, const Path& nlsFolder, LangPackChoice& choice)
{
    const LangFileInfo* entry = FindAutomaticEntry(site.GetLangFileInfos(), site.GetUserDefaultLangID());
    Path pack;
    // The built-in entry has no file to load: a user with 1041 matches it at once, pack stays
    // empty and the setting becomes "#Built-In#". A pack that fails to load ends the same way,
    // without a message.
    if (entry && !entry->GetPath().IsEmpty() && site.LoadLangFile(entry->GetPath()))
        pack = entry->GetPath();
    Decide(choice, pack);
    choice.settingChanged = true;
    PathToLangFileSetting(choice.setting, nlsFolder, pack);
}

}  // namespace

void ChooseLangPackFromCommandLine(LangPackChoiceSite& site, const CommandLineParam& commandLine,
                                   LangPackChoice& choice)
{
    if (!commandLine.HasLanguageFile())
        return;
    Path pack(commandLine.GetLanguageFile());
    // On failure decided stays false, which lets the setting be tried next.
    if (site.LoadLangFile(pack))
        Decide(choice, pack);
    else
        choice.messages.push_back(IDS_LANGPACK_COMMAND_LINE_FAILED);
}

void ChooseLangPackFromSetting(LangPackChoiceSite& site, const Path& nlsFolder, const Path& setting,
                               LangPackChoice& choice)
{
    if (choice.decided)
        return;
    Path pack;
    switch (LangFileSettingToPath(pack, nlsFolder, setting)) {
    case LangFileSettingBuiltIn:
        Decide(choice, Path());
        return;
    case LangFileSettingPack:
        if (site.LoadLangFile(pack)) {
            Decide(choice, pack);
            return;
        }
        choice.messages.push_back(IDS_LANGPACK_SETTING_FAILED);
        break;
    case LangFileSettingRefused:
        choice.messages.push_back(IDS_LANGPACK_SETTING_FAILED);
        break;
    case LangFileSettingUnset:
        break;
    }
    ChooseAutomatically(site, nlsFolder, choice);
}
