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

unsigned int GetAnsiCodePageOfLanguage(unsigned short langID)
{
    // By primary language, the low ten bits of a LANGID.
    static const struct {
        unsigned short primary;
        unsigned int codePage;
    } table[] = {
        {0x01, 1256}, {0x04, 936},  {0x05, 1250}, {0x07, 1252}, {0x08, 1253}, {0x09, 1252}, {0x0A, 1252},
        {0x0C, 1252}, {0x0D, 1255}, {0x0E, 1250}, {0x10, 1252}, {0x11, 932},  {0x12, 949},  {0x13, 1252},
        {0x15, 1250}, {0x16, 1252}, {0x19, 1251}, {0x1E, 874},  {0x1F, 1254}, {0x22, 1251}, {0x2A, 1258},
    };
    unsigned short primary = langID & 0x3FF;
    // Chinese of Taiwan and Hong Kong write traditional characters.
    if (primary == 0x04 && (langID == 0x0404 || langID == 0x0C04 || langID == 0x1404))
        return 950;
    for (const auto& entry : table) {
        if (entry.primary == primary)
            return entry.codePage;
    }
    return 0;
}
