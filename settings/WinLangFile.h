#pragma once
// A language pack loaded as a Windows DLL. Packs are loaded only by absolute
// path, so no other file of the same name is found through the search path,
// and with the system's error boxes kept away. The pack's functions are looked
// up by name on every call and run guarded: a pack whose function raises, or
// answers a text length out of bounds, gives no answer instead of ending the
// program.
#include <string>

#include "settings/LangPack.h"

struct HINSTANCE__;

class WinLangFile : public LangPack {
public:
    // Longest text a pack may report; longer ones read as missing.
    static const int kMaxTextLength = 255;

    WinLangFile() = default;
    // Frees the module when one is loaded.
    ~WinLangFile() override;

    // A relative path is made absolute against the current folder first.
    void Load(const Path& path) override;
    void Free() override;
    bool IsLoaded() const override { return module != nullptr; }

    bool CheckVersion() override;
    void GetLanguageCode(std::string& code) override;
    void GetLanguageName(std::string& name) override;
    unsigned short GetLangID() override;

    // The module the pack's resources are loaded from, or null.
    HINSTANCE__* GetInstanceHandle() const { return module; }

    WinLangFile(const WinLangFile&) = delete;
    WinLangFile& operator=(const WinLangFile&) = delete;

private:
    void GetText(const char* exportName, std::string& text);
    // False when the export is missing or raised.
    bool CallNumber(const char* exportName, int& result);

    HINSTANCE__* module = nullptr;
};
