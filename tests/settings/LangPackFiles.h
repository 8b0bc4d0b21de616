#pragma once
// Where the Windows test build put the language packs: the English pack in the
// program's NLS folder and the fixture packs built from fixtures/.
#include <cstdlib>
#include <string>

#include "core/Path.h"

namespace LangPackFiles {

inline Path FromVariable(const char* variable, const char* name)
{
    const char* folder = std::getenv(variable);
    Path path;
    path.AssignPortable(folder ? folder : "");
    return path.Append(name);
}

inline Path English()
{
    return FromVariable("VEMORA_NLS_FOLDER", "enAM.vmlw");
}

// deDE.vmlw answers "deDE", "Deutsch", 1031 and can be switched; old.vmlw
// reports version 5; faulty.vmlw raises in every export; mute.vmlw only in the
// two text exports; jaJP.vmlw answers "jaJP", its name in Shift_JIS, 1041.
inline Path Fixture(const char* name)
{
    return FromVariable("VEMORA_FIXTURE_PACKS", name);
}

}  // namespace LangPackFiles
