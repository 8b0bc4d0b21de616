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

CoverDef::~CoverDef()
{
    for (CoverInfo* info : covers)
        delete info;
}

const CoverInfo* CoverDef::GetCoverInfo(int index) const
{
    if (index < 0 || index >= GetCoverCount())
        return nullptr;
    return covers[index];
}

void CoverDef::AddCoverInfo(CoverInfo* info)
{
    try {
        covers.push_back(info);
    } catch (...) {
        delete info;
        throw;
    }
}

void CoverDef::Validate() const
{
    if (covers.empty())
        throw new CoverDefValidateException("The cover definition has no information about cover(s).");
}
