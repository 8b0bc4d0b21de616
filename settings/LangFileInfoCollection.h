#pragma once
// The languages the user can choose: the built-in one first, then every valid
// pack of the language-pack folder in the order the system lists the files.
// Each pack is loaded just long enough to ask its name and LANGID; files that
// do not load or report another interface version are left out silently.
#include <memory>
#include <string>
#include <vector>

#include "core/Path.h"

class LangPack;

class LangFileInfo {
public:
    LangFileInfo(const Path& path, const std::string& name, unsigned int langID)
        : path(path), name(name), langID(langID) {}
    virtual ~LangFileInfo() = default;

    // Empty for the built-in language.
    const Path& GetPath() const { return path; }
    const std::string& GetName() const { return name; }
    unsigned int GetLangID() const { return langID; }

private:
    Path path;
    std::string name;
    unsigned int langID;
};

class LangFileInfoCollection {
public:
    LangFileInfoCollection() = default;
    // Deletes the entries.
    virtual ~LangFileInfoCollection() = default;

    // Rebuilds the list from folder, asking each pack file through reader,
    // which is borrowed and left with nothing loaded.
    void Load(const Path& folder, LangPack& reader);
    void Clear() { entries.clear(); }
    // Adds an entry after the others.
    void Append(const Path& path, const std::string& name, unsigned int langID);

    int GetCount() const { return static_cast<int>(entries.size()); }
    // index must be below GetCount().
    const LangFileInfo* GetAt(int index) const { return entries[static_cast<size_t>(index)].get(); }

    LangFileInfoCollection(const LangFileInfoCollection&) = delete;
    LangFileInfoCollection& operator=(const LangFileInfoCollection&) = delete;

private:
    // The entry of a valid pack file, or null.
    static std::unique_ptr<LangFileInfo> ReadPack(const Path& path, LangPack& reader);

    std::vector<std::unique_ptr<LangFileInfo>> entries;
};
