#pragma once
// The cover browser's logic: the installed covers of the covers folder, the
// one to apply, and the window's saved position. The window shows the list and
// says which row is selected; applying, refreshing, hiding and remembering are
// decided here. It draws nothing and knows no window.
#include "bitmap/SurfaceGeometry.h"
#include "core/Path.h"
#include "cover/CoverListManager.h"

class DialogHost;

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

    CoverBrowser(const CoverBrowser&) = delete;
    CoverBrowser& operator=(const CoverBrowser&) = delete;

protected:
    const CoverListManager& GetCoverListManager() const { return coverListManager; }

private:
    DialogHost& host;
    CoverListManager coverListManager;
    Path coversFolder;
};
