#pragma once
// The "languageFile" setting and the pack path it stands for. A pack is stored
// by its path relative to the language-pack folder, the built-in language by a
// fixed text, and an empty setting means that no choice was made yet.
//
// The setting comes from a file the user can edit, and the pack it names is
// code that will run: only a plain relative path that stays inside the folder
// is taken. "sub/xx.vmlw" and "a/../xx.vmlw" are; "../x.vmlw", "/x.vmlw",
// "C:x.vmlw" and "\\server\share\x.vmlw" are refused.
#include "core/Path.h"

extern const char kBuiltInLangFileSetting[];  // "#Built-In#"

enum LangFileSettingKind {
    LangFileSettingUnset,    // empty: choose automatically
    LangFileSettingBuiltIn,  // the built-in language
    LangFileSettingPack,     // a pack inside the folder
    LangFileSettingRefused,  // names something outside the folder; counts as a pack that failed
};

// The built-in language (an empty packPath) gives "#Built-In#", any other path
// the path relative to nlsFolder. Throws PathExceptions::RelativePathNotExist
// when no relative path leads there (another drive).
void PathToLangFileSetting(Path& setting, const Path& nlsFolder, const Path& packPath);

// Fills packPath with the pack inside nlsFolder that setting names; for every
// other kind packPath is left empty.
LangFileSettingKind LangFileSettingToPath(Path& packPath, const Path& nlsFolder, const Path& setting);
