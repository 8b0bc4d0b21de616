#pragma once
// A language pack whose answers are set per file name, recording every load and
// free, so the catalogue and the activation are tested without real modules.
#include <map>
#include <string>
#include <vector>

#include "core/ComponentExceptions.h"
#include "core/Exception.h"
#include "settings/LangPack.h"

struct ScriptedPackFile {
    bool loads = true;
    int version = 6;
    std::string code;
    std::string name;
    unsigned short langID = 0;
    // The text reads throw the static MemoryException, as a failed allocation would.
    bool textsThrow = false;
};

class ScriptedLangPack : public LangPack {
public:
    std::map<std::string, ScriptedPackFile> files;
    std::vector<std::string> loads;  // file names, in order
    int frees = 0;

    void Load(const Path& path) override
    {
        Free();
        std::string name;
        path.GetFileName(name);
        loads.push_back(name);
        auto found = files.find(name);
        if (found == files.end() || !found->second.loads)
            throw new LangFileExceptions::LoadFailed(path.GetText());
        current = &found->second;
    }
    void Free() override
    {
        if (current)
            ++frees;
        current = nullptr;
    }
    bool IsLoaded() const override { return current != nullptr; }
    bool CheckVersion() override { return current && current->version == 6; }
    void GetLanguageCode(std::string& code) override { code = Text(&ScriptedPackFile::code); }
    void GetLanguageName(std::string& name) override { name = Text(&ScriptedPackFile::name); }
    unsigned short GetLangID() override { return current ? current->langID : 0; }

private:
    std::string Text(std::string ScriptedPackFile::*field) const
    {
        if (!current)
            return std::string();
        if (current->textsThrow)
            throw MemoryException::GetInstance();
        return current->*field;
    }

    const ScriptedPackFile* current = nullptr;
};
