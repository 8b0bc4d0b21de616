#pragma once
// The one place that knows which window object belongs to a dialog of the main
// window and which one is the cover browser, so that adding a dialog touches
// nothing else. The caller owns what it gets and runs or creates it.
#include <memory>

class CTovDlg;
class Path;

namespace WinDialogFactory {

// A dialog object for a dialog ID of the main window (about, about this cover,
// preferences). Throws UIControllerExceptions::FailedToShowDialog for an ID it
// does not know.
std::unique_ptr<CTovDlg> CreateMainWindowDialog(int dialogID);

// The cover browser over the covers folder, not yet created as a window.
std::unique_ptr<CTovDlg> CreateCoverBrowser(const Path& coversFolder);

}  // namespace WinDialogFactory
