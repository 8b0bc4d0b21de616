#include "cover/CoverManager.h"

#include <algorithm>
#include <utility>

#include "core/Exception.h"
#include "cover/CoverChangeEventHandler.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"

CoverManager::CoverManager() : currentCoverNo(0) {}

CoverManager::~CoverManager() = default;

const CoverMainWindowInfo* CoverManager::GetCurrentMainWindowInfo() const
{
    if (!coverDef)
        return nullptr;
    const CoverInfo* info = coverDef->GetCoverInfo(currentCoverNo);
    return info ? info->GetMainWindowInfo() : nullptr;
}

void CoverManager::Load(const std::string& path, int coverNo)
{
    CoverDefParser parser(languageCode);
    parser.Parse(path.c_str());
    std::unique_ptr<CoverDef> otherDef(parser.DetachCoverDef());
    std::string otherPath = path;
    int otherNo = (coverNo >= 0 && coverNo < otherDef->GetCoverCount()) ? coverNo : 0;

    // Only swaps change the state from here on, so neither taking the new
    // cover nor bringing the old one back can fail halfway.
    auto swapState = [&] {
        coverDef.swap(otherDef);
        coverDefPath.swap(otherPath);
        std::swap(currentCoverNo, otherNo);
    };
    swapState();
    try {
        NotifyCoverDefChanged();
    } catch (...) {
        // Any throw, std::bad_alloc included, refuses the new cover.
        swapState();
        // Freed before the handlers rebuild from the old cover, which may be
        // what lets them succeed when memory ran out.
        otherDef.reset();
        try {
            NotifyCoverDefRestored();
        } catch (Exception* again) {
            ExceptionHolder<> ended(again);
        } catch (...) {
            // The first failure is the one reported; this one is dropped.
        }
        throw;
    }
    // otherDef now holds the previous definition and deletes it on the way out.
}

void CoverManager::NotifyCoverDefChanged()
{
    // Indexing the live list means a handler that another one unregisters while
    // being told is never called afterwards.
    for (size_t i = 0; i < handlers.size(); ++i)
        handlers[i]->CoverDefChanged();
}

void CoverManager::NotifyCoverDefRestored()
{
    for (size_t i = 0; i < handlers.size(); ++i)
        handlers[i]->CoverDefRestored();
}

void CoverManager::AddCoverChangeEventHandler(CoverChangeEventHandler* handler)
{
    handlers.push_back(handler);
}

void CoverManager::RemoveCoverChangeEventHandler(CoverChangeEventHandler* handler)
{
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}
