/*
 * Tries out a pack and frees it again when the checks throw; languageCode is assigned last, so a
 * failure leaves it alone.
 */
#include "settings/LangPackActivation.h"

#include "core/Exception.h"
#include "settings/LangPack.h"

void ActivateLangPack(LangPack& pack, const Path& path, std::string& languageCode)
{
    pack.Load(path);
    std::string code;
    try {
        // Thrown inside the try so that a wrong version goes through the same Free as other
        // failures.
        if (!pack.CheckVersion())
            throw new Exception();
        pack.GetLanguageCode(code);
    } catch (Exception*) {
        pack.Free();
        throw;
    }
    languageCode = code;
}
