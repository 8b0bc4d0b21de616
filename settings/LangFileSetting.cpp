/*
 * Translates between a pack's path and the text stored for it, with the empty path standing for
 * the built-in language.
 */
#include "settings/LangFileSetting.h"

#include <string>

#include "core/PathContainment.h"

const char kBuiltInLangFileSetting[] = "#Built-In#";

void PathToLangFileSetting(Path& setting, const Path& nlsFolder, const Path& packPath)
{
    if (packPath.IsEmpty()) {
        setting.Assign(kBuiltInLangFileSetting);
        return;
    }
    nlsFolder.MakeRelative(packPath, setting);
}

LangFileSettingKind LangFileSettingToPath(Path& packPath, const Path& nlsFolder, const Path& setting)
{
    // Cleared first so that every early return leaves it empty; packPath and setting must
    // therefore be different objects.
    packPath.Assign("");
    if (setting.IsEmpty())
        return LangFileSettingUnset;
    if (setting.GetString() == kBuiltInLangFileSetting)
        return LangFileSettingBuiltIn;
    if (!StaysInsideFolder(setting.GetString()))
        return LangFileSettingRefused;
    packPath = nlsFolder.Append(setting);
    return LangFileSettingPack;
}
