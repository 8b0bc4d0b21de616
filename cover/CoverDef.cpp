#include "cover/CoverDef.h"

#include "core/CoverDefException.h"

void CoverInfo::SetMainWindowInfo(CoverMainWindowInfo* info)
{
    if (info != mainWindow) {
        delete mainWindow;
        mainWindow = info;
    }
}

void CoverInfo::Validate() const
{
    if (!mainWindow)
        throw new CoverDefValidateException("The cover has no information about main window.");
}

CoverDef::~CoverDef() = default;

const CoverInfo* CoverDef::GetCoverInfo(int index) const
{
    if (index < 0 || index >= GetCoverCount())
        return nullptr;
    return covers[index].get();
}

void CoverDef::AddCoverInfo(CoverInfo* info)
{
    // Wrapped before the call, not emplaced: a push_back that fails deletes it.
    covers.push_back(std::unique_ptr<CoverInfo>(info));
}

void CoverDef::Validate() const
{
    if (covers.empty())
        throw new CoverDefValidateException("The cover definition has no information about cover(s).");
}
