/*
 * Keeps a box filled with the current cover's texts by listening to the cover manager from Init to
 * Terminate and passing the new definition to the derived window at each change.
 */
#include "ui/AboutCurrentCoverDlg.h"

#include "core/TextEncoding.h"
#include "cover/CoverDef.h"
#include "cover/CoverManager.h"

CoverInfoTexts CoverInfoTexts::From(const CoverDef* def)
{
    CoverInfoTexts texts;
    if (def) {
        UTF8ToMultiByteString(texts.name, def->GetTitle().c_str());
        UTF8ToMultiByteString(texts.description, def->GetDescription().c_str());
        UTF8ToMultiByteStringCRLF(texts.author, def->GetAbout().c_str());
    }
    return texts;
}

AboutCurrentCoverDlg::AboutCurrentCoverDlg(CoverManager& coverManager) : coverManager(coverManager) {}

AboutCurrentCoverDlg::~AboutCurrentCoverDlg()
{
    // Does nothing after an earlier Terminate, thanks to the flag; otherwise it keeps the manager
    // from holding a destroyed handler.
    Terminate();
}

void AboutCurrentCoverDlg::Init()
{
    if (!registered) {
        coverManager.AddCoverChangeEventHandler(this);
        registered = true;
    }
    ShowCoverInfo(coverManager.GetCoverDef());
}

void AboutCurrentCoverDlg::Terminate()
{
    if (registered) {
        coverManager.RemoveCoverChangeEventHandler(this);
        registered = false;
    }
}

void AboutCurrentCoverDlg::CoverDefChanged()
{
    ShowCoverInfo(coverManager.GetCoverDef());
}

void AboutCurrentCoverDlg::CurrentCoverChanged() {}
