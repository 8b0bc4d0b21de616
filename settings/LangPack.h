#pragma once
// What the program needs of a language pack: load it from a file, ask who it
// is, free it. WinLangFile is the Windows side; the catalogue and the start-up
// choice work through this interface, so they are tested with scripted packs.
// Where the pack's resources come from is the Windows side's business.
#include <string>

#include "core/Path.h"

class LangPack {
public:
    virtual ~LangPack() {}

    // Frees a pack already loaded, then loads the one at path. Throws
    // LangFileExceptions::LoadFailed carrying the path; nothing is loaded then.
    virtual void Load(const Path& path) = 0;
    // Nothing happens when no pack is loaded.
    virtual void Free() = 0;
    virtual bool IsLoaded() const = 0;

    // True only when the pack reports the one accepted interface version.
    virtual bool CheckVersion() = 0;
    // An answer the pack does not give (a missing function, one that raises, a
    // length out of bounds) leaves the text empty. Lack of memory throws the
    // static MemoryException.
    virtual void GetLanguageCode(std::string& code) = 0;
    virtual void GetLanguageName(std::string& name) = 0;
    // The Windows LANGID the pack reports, or 0 when it gives none.
    virtual unsigned short GetLangID() = 0;
};
