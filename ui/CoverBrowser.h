#pragma once
// The cover browser's logic: the installed covers of the covers folder and of
// the user's covers folder, the one to apply, installing and removing user
// covers, and the window's saved position. The window shows the list and says
// which row is selected; applying, refreshing, installing, removing, hiding and
// remembering are decided here. It draws nothing and knows no window.
#include <string>
#include <vector>

#include "bitmap/SurfaceGeometry.h"
#include "core/Path.h"
#include "cover/CoverListManager.h"

class DialogHost;
class MessageBoxProvider;

class CoverBrowser {
public:
    // The host is borrowed and must outlive the browser.
    explicit CoverBrowser(DialogHost& host);
    virtual ~CoverBrowser();

    // Screen rectangle of the window (its normal position while minimized or
    // maximized).
    virtual void GetBrowserBounds(SurfaceRect& bounds) = 0;
    virtual void ClearCoverList() = 0;
    // One row per item of GetCoverListManager(), in its order.
    virtual void ShowCoverList() = 0;
    // The item of the selected row, or null.
    virtual const CoverListItem* GetSelectedCoverListItem() = 0;
    // Selects the row of the item (one of GetCoverListManager()'s) and shows it.
    virtual void SelectCoverListItem(const CoverListItem* item) = 0;
    // The message boxes of the questions and refusals of installing and removing.
    virtual MessageBoxProvider& GetQuestionBoxes() = 0;

    void SetCoversFolder(const Path& folder) { coversFolder = folder; }
    const Path& GetCoversFolder() const { return coversFolder; }

    void GetSavedPosition(SurfacePoint& position);
    // Records the window's left and top and saves the settings; a failure is
    // shown (the settings-save message) and otherwise ignored.
    void SavePosition();
    // Lists the covers folder again. Failures pass on, the list then empty.
    void RefreshCoverList();
    // Makes the selected cover current; nothing without a selection. Failures
    // pass on, the cover manager having brought the previous cover back.
    void ApplySelectedCover();
    // Hides the browser, which the settings remember.
    void Close();
    // Installs a ".vmcover" file or a cover folder into the user's covers folder,
    // then shows the browser with the new cover selected, ready for Apply. False
    // when it was refused (the reason shown) or declined.
    bool InstallCover(const std::string& source);
    // Removes the selected user cover after asking; the cover in use falls back
    // to the default cover first. Nothing without a selection.
    void RemoveSelectedCover();
    // Whether the selected row is a cover the user may remove.
    bool CanRemoveSelectedCover();

    CoverBrowser(const CoverBrowser&) = delete;
    CoverBrowser& operator=(const CoverBrowser&) = delete;

protected:
    const CoverListManager& GetCoverListManager() const { return coverListManager; }
    // The order the rows show the manager's items in, top to bottom: the
    // program's covers, then the user's, each group last listed first (every
    // new row of a group goes to the group's top).
    void GetShownOrder(std::vector<int>& indexes) const;

private:
    DialogHost& host;
    CoverListManager coverListManager;
    Path coversFolder;
};
