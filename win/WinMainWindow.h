#pragma once
// The calculator's main window: a skin window running a MainUIManager. It maps
// the context menu's commands to the manager, makes the dialogs of its dialog
// IDs, and ties the window to the application: closing (from any road, also at
// the end of the session), enabling along with the cover browser, display
// changes, and covers dropped on the face or handed over by a later start.
#include <deque>
#include <memory>
#include <string>

#include "win/WinSkinWindow.h"

class MainUIManager;
class WinAccessibleFace;

class WinMainWindow : public WinSkinWindow {
public:
    explicit WinMainWindow(WinVemoraApp& app);
    ~WinMainWindow() override;

    // Polls the application's cover watch from a timer of its own.
    void StartCoverWatch();
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Null while there is none.
    MainUIManager* GetMainUIManager() const;
    // A saved position on a monitor that is gone leaves the face out of sight,
    // a default one may hide its top: the window is moved as VisibleFace::KeepOnScreen says.
    void KeepFaceOnScreen();
    // The window's screen changed its DPI (WM_DPICHANGED): the face follows an
    // automatic zoom and the window goes to the suggested rectangle's left-top.
    void ScreenDpiChanged(int dpi, const RECT* suggested);

protected:
    // The Zoom submenu.
    void ExtendContextMenu(HMENU popup) override;
    std::unique_ptr<UIManager> CreateUIManager() override;
    void DisposeUIManager(std::unique_ptr<UIManager> manager) override;
    std::unique_ptr<CTovDlg> CreateDialogObject(DialogInfo& dialog) override;

private:
    // False for a command the main window does not know.
    bool DoCommand(int commandID);

    // What screen readers are answered; lives exactly as long as the manager.
    std::unique_ptr<WinAccessibleFace> accessibleFace;
    // Files later starts handed over, not yet installed.
    std::deque<std::string> handedOver;
};
