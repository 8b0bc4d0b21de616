/*
 * Builds the list of languages by loading the packs of a folder one after another through a single
 * borrowed reader. Each entry holds its own path, name and LANGID, so it stays usable after its
 * pack is freed.
 */
#include "settings/LangFileInfoCollection.h"

#include "core/Exception.h"
#include "core/FolderListing.h"
#include "settings/LangPack.h"

namespace {

const char kBuiltInName[] = "Japanese";
const unsigned int kBuiltInLangID = 1041;

}  // namespace

void LangFileInfoCollection::Load(const Path& folder, LangPack& reader)
{
    Clear();
    // The built-in entry has no path, and goes in before the folder is listed so that it stays at
    // index 0 even when no pack is found.
    Append(Path(), kBuiltInName, kBuiltInLangID);
    std::vector<std::string> names;
    FolderListing::ListFilesWithExtension(folder.GetString(), ".vmlw", names);
    for (const std::string& name : names) {
        std::unique_ptr<LangFileInfo> entry = ReadPack(folder.Append(name), reader);
        if (entry)
            entries.push_back(std::move(entry));
    }
}

void LangFileInfoCollection::Append(const Path& path, const std::string& name, unsigned int langID)
{
    entries.push_back(std::make_unique<LangFileInfo>(path, name, langID));
}

std::unique_ptr<LangFileInfo> LangFileInfoCollection::ReadPack(const Path& path, LangPack& reader)
{
    std::unique_ptr<LangFileInfo> entry;
    try {
        reader.Load(path);
        if (reader.CheckVersion()) {
            std::string name;
            reader.GetLanguageName(name);
            entry = std::make_unique<LangFileInfo>(path, name, reader.GetLangID());
        }
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        entry.reset();
    }
    // Reached after success, a wrong version or a caught Exception alike, so the reader holds no
    // pack between files.
    reader.Free();
    return entry;
}
