#include "settings/UserLanguage.h"

#include <windows.h>

unsigned short GetUserLangID()
{
    return GetUserDefaultLangID();
}

unsigned int GetAnsiCodePageOfLanguage(unsigned short langID)
{
    // A pack without a language (0) gets no code page, not the user's.
    if (PRIMARYLANGID(langID) == LANG_NEUTRAL)
        return 0;
    char number[8] = "";
    if (!GetLocaleInfoA(MAKELCID(langID, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE, number, sizeof number))
        return 0;
    unsigned int codePage = 0;
    for (const char* p = number; *p >= '0' && *p <= '9'; ++p)
        codePage = codePage * 10 + static_cast<unsigned int>(*p - '0');
    return codePage;
}
