/*
 * A small state machine walks the words once: an option that needs a value only changes the state,
 * and the next word is stored and sets the state back to waiting. Unknown options and other stray
 * words are skipped without an error, and a repeated option overwrites the earlier value.
 */
#include "settings/CommandLineParam.h"

#include <cstring>

namespace {

// "Open with" in Explorer passes the file alone, without the option.
bool NamesCoverPackage(const char* word)
{
    const char extension[] = ".vmcover";
    size_t length = std::strlen(word);
    size_t tail = sizeof extension - 1;
    // Something must stand before the extension: ".vmcover" alone has 8 characters against a tail
    // of 8 and is refused, while "a.vmcover" has 9 and is compared from index 1.
    if (length <= tail)
        return false;
    for (size_t i = 0; i < tail; ++i) {
        char c = word[length - tail + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != extension[i])
            return false;
    }
    return true;
}

}  // namespace

int CommandLineParam::Parse(int count, const char* const* words)
{
    int state = StateOption;
    for (int i = 1; i < count; ++i) {
        // A null word counts as an empty one, so as an option's value it leaves that field empty
        // and its Has method false.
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
            } else if (NamesCoverPackage(word)) {
                installCover = word;
            }
            break;
        }
    }
    return state;
}
