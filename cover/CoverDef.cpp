/*
 * Ownership of windows and covers moves into the model here, and checking is left to separate
 * Validate calls, which a builder makes once it has filled the object.
 */
#include "cover/CoverDef.h"

#include <utility>

#include "core/CoverDefException.h"

void CoverInfo::SetMainWindowInfo(std::unique_ptr<CoverMainWindowInfo> info)
{
    mainWindow = std::move(info);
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

void CoverDef::AddCoverInfo(std::unique_ptr<CoverInfo> info)
{
    covers.push_back(std::move(info));
}

// Looks only at the number of covers; each CoverInfo needs its own Validate call.
void CoverDef::Validate() const
{
    if (covers.empty())
        throw new CoverDefValidateException("The cover definition has no information about cover(s).");
}
