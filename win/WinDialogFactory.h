#pragma once
// The one place that knows which window object belongs to a dialog of the main
// window and which one is the cover browser, so that adding a dialog touches
// nothing else. The caller owns what it gets and runs or creates it.
#include <memory>

class CTovDlg;
class Path;
class WinVemoraApp;

namespace WinDialogFactory {

// A dialog object of app for a dialog ID of the main window (about, about this
// cover, preferences). Throws UIControllerExceptions::FailedToShowDialog for an
// ID it does not know.
std::unique_ptr<CTovDlg> CreateMainWindowDialog(WinVemoraApp& app, int dialogID);

// The cover browser of app over the covers folder, not yet created as a window.
std::unique_ptr<CTovDlg> CreateCoverBrowser(WinVemoraApp& app, const Path& coversFolder);

}  // namespace WinDialogFactory
