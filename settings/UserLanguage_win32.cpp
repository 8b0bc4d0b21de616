#include "settings/UserLanguage.h"

#include <windows.h>

unsigned short GetUserLangID()
{
    return GetUserDefaultLangID();
}
