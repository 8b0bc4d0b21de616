#pragma once
// The about-this-cover box: the cover's name, description and author notes,
// following a cover applied while it is open.
#include <windows.h>

#include "ui/AboutCurrentCoverDlg.h"
#include "win/WinDialog.h"

class WinAboutCurrentCoverDlg : public WinDialog, public AboutCurrentCoverDlg {
public:
    // The cover manager is borrowed.
    WinAboutCurrentCoverDlg(WinDialogHost& host, CoverManager& coverManager);

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowCoverInfo(const CoverDef* def) override;
};
