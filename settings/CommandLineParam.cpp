#include "settings/CommandLineParam.h"

#include <cstring>

int CommandLineParam::Parse(int count, const char* const* words)
{
    int state = StateOption;
    for (int i = 1; i < count; ++i) {
        const char* word = words[i] ? words[i] : "";
        switch (state) {
        case StateSettingFile:
            // The value is taken as typed, even when it looks like an option.
            settingFile = word;
            state = StateOption;
            break;
        case StateLanguageFile:
            languageFile = word;
            state = StateOption;
            break;
        case StateInstallCover:
            installCover = word;
            state = StateOption;
            break;
        default:
            if (word[0] == '-') {
                const char* rest = word + 1;
                if (std::strcmp(rest, "f") == 0 || std::strcmp(rest, "-setting-file") == 0)
                    state = StateSettingFile;
                else if (std::strcmp(rest, "-language-file") == 0)
                    state = StateLanguageFile;
                else if (std::strcmp(rest, "-install-cover") == 0)
                    state = StateInstallCover;
                else if (std::strcmp(rest, "-watch-cover") == 0)
                    watchCover = true;
            }
            break;
        }
    }
    return state;
}
