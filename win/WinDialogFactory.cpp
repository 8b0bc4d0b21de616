#include "win/WinDialogFactory.h"

#include "core/ComponentExceptions.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "win/CTovDlg.h"

namespace WinDialogFactory {

std::unique_ptr<CTovDlg> CreateMainWindowDialog(int dialogID)
{
    throw new UIControllerExceptions::FailedToShowDialog(dialogID);
}

std::unique_ptr<CTovDlg> CreateCoverBrowser(const Path&)
{
    // Until the browser's own window exists, its template stands in, so the
    // second top-level window and its place in the message loop are real.
    return std::unique_ptr<CTovDlg>(new CTovDlg(IDD_COVER_BROWSER));
}

}  // namespace WinDialogFactory
