#include "cover/CoverManager.h"

#include <algorithm>

#include "core/Exception.h"
#include "cover/CoverChangeEventHandler.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"

CoverManager::CoverManager() : coverDef(nullptr), currentCoverNo(0) {}

CoverManager::~CoverManager()
{
    delete coverDef;
}

const CoverMainWindowInfo* CoverManager::GetCurrentMainWindowInfo() const
{
    if (!coverDef)
        return nullptr;
    const CoverInfo* info = coverDef->GetCoverInfo(currentCoverNo);
    return info ? info->GetMainWindowInfo() : nullptr;
}

void CoverManager::Load(const std::string& path, int coverNo)
{
    CoverDef* previousDef = coverDef;
    std::string previousPath = coverDefPath;
    int previousNo = currentCoverNo;

    CoverDefParser parser(languageCode);
    parser.Parse(path.c_str());
    CoverDef* newDef = parser.DetachCoverDef();

    coverDef = newDef;
    coverDefPath = path;
    currentCoverNo = (coverNo >= 0 && coverNo < newDef->GetCoverCount()) ? coverNo : 0;

    // Indexing the live list means a handler that another one unregisters while
    // being told is never called afterwards.
    try {
        for (size_t i = 0; i < handlers.size(); ++i)
            handlers[i]->CoverDefChanged();
    } catch (Exception*) {
        delete newDef;
        coverDef = previousDef;
        coverDefPath = previousPath;
        currentCoverNo = previousNo;
        try {
            for (size_t i = 0; i < handlers.size(); ++i)
                handlers[i]->CoverDefChanged();
        } catch (Exception* again) {
            again->Delete();
        }
        throw;
    }
    delete previousDef;
}

void CoverManager::AddCoverChangeEventHandler(CoverChangeEventHandler* handler)
{
    handlers.push_back(handler);
}

void CoverManager::RemoveCoverChangeEventHandler(CoverChangeEventHandler* handler)
{
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}
