#pragma once
// Makes a pack file the active language: loaded, checked and asked for its code,
// or not loaded at all. An invalid pack is never left in use.
#include <string>

#include "core/Path.h"

class LangPack;

// Loads path into pack and fills languageCode with the pack's code. Throws
// LangFileExceptions::LoadFailed when the file does not load, a plain Exception
// when the pack reports another interface version, and passes on what reading
// the code throws; in each case the pack is freed and languageCode is unchanged.
void ActivateLangPack(LangPack& pack, const Path& path, std::string& languageCode);
