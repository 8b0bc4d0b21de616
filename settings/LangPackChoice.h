#pragma once
// Which language pack the program starts with: the one named on the command
// line, else the one named in the settings, else one chosen by the user's
// language from the catalogue, else the built-in texts. The choice only decides;
// loading, the user's language and the catalogue come through LangPackChoiceSite,
// and the caller shows the messages and stores the setting.
#include <vector>

#include "core/Path.h"

class CommandLineParam;
class LangFileInfoCollection;

class LangPackChoiceSite {
public:
    virtual ~LangPackChoiceSite() {}
    // Makes the pack at path the active one; false when it cannot be used (the
    // failure is dealt with and nothing is left loaded).
    virtual bool LoadLangFile(const Path& path) = 0;
    virtual unsigned short GetUserDefaultLangID() = 0;
    // Asked only for the automatic choice, since building it loads every pack.
    virtual const LangFileInfoCollection& GetLangFileInfos() = 0;
};

struct LangPackChoice {
    // True once a pack or the built-in texts are settled.
    bool decided = false;
    // The pack in use; empty for the built-in texts.
    Path pack;
    // The new "languageFile" setting, when it is to change.
    bool settingChanged = false;
    Path setting;
    // IDs of the texts to show the user, in order; they come from the program's
    // own texts, since the pack that failed may be the only other language.
    std::vector<int> messages;
};

// The first step, before the settings are read: the command line's pack, if
// it names one. A pack that does not load adds the command-line message.
void ChooseLangPackFromCommandLine(LangPackChoiceSite& site, const CommandLineParam& commandLine,
                                   LangPackChoice& choice);

// The rest, once the settings are read; nothing happens when the command line
// decided. A set pack that does not load (or that the setting may not name)
// adds the settings message and the choice becomes automatic.
void ChooseLangPackFromSetting(LangPackChoiceSite& site, const Path& nlsFolder, const Path& setting,
                               LangPackChoice& choice);
