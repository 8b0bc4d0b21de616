#pragma once
// The cover browser window: a list view of the installed covers with Apply,
// Refresh, Remove and Close, modeless and without owner, shown and hidden for
// the whole run; a dropped cover package or folder is installed. Its position
// is restored at creation and recorded when it goes.
#include <windows.h>

#include "ui/CoverBrowser.h"
#include "win/WinDialog.h"
#include "win/WinWindowBounds.h"

class WinVemoraApp;

class WinCoverBrowser : public WinDialog, public CoverBrowser {
public:
    // The application is borrowed and must outlive the browser.
    WinCoverBrowser(WinVemoraApp& app, const Path& coversFolder);
    ~WinCoverBrowser() override;

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    void GetBrowserBounds(SurfaceRect& bounds) override;
    void ClearCoverList() override;
    void ShowCoverList() override;
    const CoverListItem* GetSelectedCoverListItem() override;
    void SelectCoverListItem(const CoverListItem* item) override;
    MessageBoxProvider& GetQuestionBoxes() override { return *this; }

private:
    void OnInitDialog(HWND window);
    void SetIcons(HWND window);
    void PrepareList(HWND list);
    // Runs a logic call; a failure is shown through the application.
    template <class Action>
    void Guarded(Action action);
    HWND GetList() const;
    // Remove is offered only for a selected user cover.
    void UpdateRemoveButton();

    WinVemoraApp& app;
    HICON smallIcon = nullptr;
    HICON largeIcon = nullptr;
    WinNormalBounds normalBounds;
};
