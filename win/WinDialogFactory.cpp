/*
 * Turns a dialog ID, or the covers folder, into a new object that the caller owns and sees only
 * through the common base class.
 */
#include "win/WinDialogFactory.h"

#include "core/ComponentExceptions.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "win/WinAboutCurrentCoverDlg.h"
#include "win/WinAboutDlg.h"
#include "win/WinCoverBrowser.h"
#include "win/WinPreferencesDlg.h"
#include "win/WinVemoraApp.h"

namespace WinDialogFactory {

std::unique_ptr<CTovDlg> CreateMainWindowDialog(WinVemoraApp& app, int dialogID)
{
    switch (dialogID) {
    case IDD_ABOUT:
        return std::unique_ptr<CTovDlg>(new WinAboutDlg(app));
    case IDD_ABOUT_COVER:
        return std::unique_ptr<CTovDlg>(new WinAboutCurrentCoverDlg(app, app.GetCoverManager()));
    case IDD_PREFERENCES:
        return std::unique_ptr<CTovDlg>(new WinPreferencesDlg(app));
    }
    // Reached only for an ID without a case above. The exception is thrown as a pointer, so a
    // typed handler must name a pointer type.
    throw new UIControllerExceptions::FailedToShowDialog(dialogID);
}

std::unique_ptr<CTovDlg> CreateCoverBrowser(WinVemoraApp& app, const Path& coversFolder)
{
    return std::unique_ptr<CTovDlg>(new WinCoverBrowser(app, coversFolder));
}

}  // namespace WinDialogFactory
