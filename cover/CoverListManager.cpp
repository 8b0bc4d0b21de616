/*
 * Builds the cover list in two passes per folder: it first collects the subfolders that hold a
 * definition file, then parses each one for its texts and drops those that fail. The program's
 * folder is appended before the user's, so the program count also marks where the user's items
 * begin. The language must be set before Load.
 */
#include "cover/CoverListManager.h"

#include <cstring>

#include "core/Diagnostics.h"
#include "core/Exception.h"
#include "core/FileSystem.h"
#include "core/FolderListing.h"
#include "core/Path.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"

CoverListManager::~CoverListManager() = default;

void CoverListManager::Clear()
{
    items.clear();
    programCount = 0;
}

const CoverListItem* CoverListManager::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return items[index].get();
}

// Case matters, and a name shorter than the prefix does not match.
bool CoverListManager::IsWorkFolderName(const std::string& name)
{
    return name.compare(0, std::strlen(GetWorkFolderPrefix()), GetWorkFolderPrefix()) == 0;
}

void CoverListManager::Load(const std::string& folder)
{
    Clear();
    Append(folder, false);
    programCount = GetCount();
}

void CoverListManager::Load(const std::string& folder, const std::string& userFolder)
{
    Load(folder);
    if (!userFolder.empty())
        Append(userFolder, true);
}

void CoverListManager::Append(const std::string& folder, bool userCovers)
{
    // Parsing starts here, so a second Append leaves the earlier group alone.
    size_t first = items.size();
    std::vector<std::string> names;
    FolderListing::ListSubfolders(folder, names);
    for (const std::string& name : names) {
        if (userCovers && IsWorkFolderName(name))
            continue;
        std::string path = CombinePath(CombinePath(folder, name), "CoverDef.xml");
        bool isFolder;
        if (FileSystem::QueryPathKind(path.c_str(), isFolder) == 0 && !isFolder)
            items.push_back(std::unique_ptr<CoverListItem>(new CoverListItem(path, userCovers)));
    }
    CoverDefParser parser(languageCode);
    // The index advances only on success: erasing a refused item moves the next one into its
    // place.
    for (size_t i = first; i < items.size();) {
        try {
            parser.Parse(items[i]->GetPath().c_str());
            const CoverDef* coverDef = parser.GetCoverDef();
            items[i]->SetTexts(coverDef->GetTitle(), coverDef->GetDescription());
            parser.DetachCoverDef();
            ++i;
        } catch (Exception* e) {
            ExceptionHolder<> refused(e);
            WriteFailureDiagnostic("Vemora: a cover is not listed:", *refused, items[i]->GetPath().c_str());
            items.erase(items.begin() + i);
        }
    }
}
