#include "settings/UserLanguage.h"

#include <cstdlib>
#include <cstring>

unsigned short GetUserLangID()
{
    // The variables in the order the C library consults them for messages.
    static const char* const variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        if (std::strncmp(value, "ja", 2) == 0)
            return 1041;
        if (std::strncmp(value, "en", 2) == 0)
            return 1033;
        return 0;
    }
    return 0;
}
