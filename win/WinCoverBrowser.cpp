/*
 * Shows the covers in a two-column list view and connects it to the CoverBrowser logic in both
 * directions: WindowProc turns buttons, double clicks and closing into the logic's actions, and
 * the list methods fill, select and read rows for it. Each row carries a pointer to its
 * CoverListItem instead of a copy, so the rows are usable only as long as the cover list manager
 * keeps those items.
 */
#include "win/WinCoverBrowser.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ResourceID.h"
#include "core/TextEncoding.h"
#include "ui/DialogFailure.h"
#include "win/WinDroppedFiles.h"
#include "win/WinVemoraApp.h"

namespace {

// In dialog units, so the column grows with the dialog's font and the DPI.
const int kTitleColumnWidth = 100;

// Loaded without LR_SHARED, so the caller owns the icon and must destroy it.
HICON LoadProgramIcon(int width, int height)
{
    return static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_VEMORA), IMAGE_ICON, width, height, 0));
}

void InsertColumn(HWND list, int index, const std::string& text, int width)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_INSERTCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column));
}

}  // namespace

WinCoverBrowser::WinCoverBrowser(WinVemoraApp& app, const Path& coversFolder)
    : WinDialog(IDD_COVER_BROWSER, app), CoverBrowser(app), app(app)
{
    SetCoversFolder(coversFolder);
}

WinCoverBrowser::~WinCoverBrowser()
{
    if (smallIcon)
        DestroyIcon(smallIcon);
    if (largeIcon)
        DestroyIcon(largeIcon);
}

// Runs an action from a window message and hands what CatchException catches to the app's report.
// The caller carries on after a reported failure, so the statements behind a Guarded call still
// run.
template <class Action>
void WinCoverBrowser::Guarded(Action action)
{
    CatchException(action,
                   [this](ExceptionHolder<> e) { static_cast<MainUIHost&>(app).ReportException(std::move(e)); });
}

LRESULT WinCoverBrowser::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tracking comes before the switch, so that none of the early returns below hides a message
    // from it.
    normalBounds.Track(window, message);
    switch (message) {
    case WM_INITDIALOG: {
        WinDialog::WindowProc(window, message, wParam, lParam);
        OnInitDialog(window);
        return TRUE;
    }
    case WM_DESTROY: {
        LRESULT result = WinDialog::WindowProc(window, message, wParam, lParam);
        Guarded([this] { SavePosition(); });
        return result;
    }
    case WM_ACTIVATE: {
        LRESULT result = WinDialog::WindowProc(window, message, wParam, lParam);
        // A window that is activated while disabled is blocked by another one, so the app is asked
        // to bring its enabled popup forward instead.
        if (LOWORD(wParam) != WA_INACTIVE && !IsWindowEnabled(window))
            app.ActivateEnabledPopup();
        return result;
    }
    case WM_ENABLE: {
        LRESULT result = WinDialog::WindowProc(window, message, wParam, lParam);
        // The main windows follow this one: when a modal dialog disables the browser they are
        // disabled with it, and they come back when it is enabled again.
        app.EnableMainWindows(wParam != 0);
        return result;
    }
    case WM_CLOSE:
        Guarded([this] { Close(); });
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDCANCEL:  // Esc, which the dialog manager sends though no button has the ID
        case IDC_DIALOG_CLOSE:
            Guarded([this] { Close(); });
            return TRUE;
        case IDC_COVER_APPLY:
            Guarded([this] { ApplySelectedCover(); });
            return TRUE;
        case IDC_COVER_REFRESH:
            Guarded([this] { RefreshCoverList(); });
            // Outside the guarded action, so the button is brought up to date with the list even
            // when the refresh failed halfway.
            UpdateRemoveButton();
            return TRUE;
        case IDC_COVER_REMOVE:
            Guarded([this] { RemoveSelectedCover(); });
            UpdateRemoveButton();
            return TRUE;
        }
        break;
    case WM_DROPFILES:
        for (const std::string& path : TakeDroppedFiles(reinterpret_cast<HDROP>(wParam)))
            app.InstallCover(path);
        UpdateRemoveButton();
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // A double click on the empty part of the list arrives here too; what is applied depends
        // on the selection, not on the place clicked.
        if (header && header->idFrom == IDC_COVER_LIST && header->code == NM_DBLCLK) {
            Guarded([this] { ApplySelectedCover(); });
            return TRUE;
        }
        // Sent for the row that loses the selection as well as for the one that gains it, so the
        // button also follows when nothing stays selected.
        if (header && header->idFrom == IDC_COVER_LIST && header->code == LVN_ITEMCHANGED) {
            UpdateRemoveButton();
            return TRUE;
        }
        break;
    }
    }
    return WinDialog::WindowProc(window, message, wParam, lParam);
}

void WinCoverBrowser::OnInitDialog(HWND window)
{
    SetIcons(window);
    SurfacePoint saved;
    GetSavedPosition(saved);
    RECT bounds;
    GetWindowRect(window, &bounds);
    // Only the position is restored; the size stays the dialog's own. Corners at (100, 50) and
    // (500, 350) give 400 by 300.
    MoveWindow(window, saved.x, saved.y, bounds.right - bounds.left, bounds.bottom - bounds.top, FALSE);
    // After the move: a position on a monitor that is gone must not stick.
    KeepOnMonitor();
    // The columns must exist before the refresh adds rows, since the second text of a row belongs
    // to column 1.
    PrepareList(GetList());
    Guarded([this] { RefreshCoverList(); });
    UpdateRemoveButton();
    DragAcceptFiles(window, TRUE);
}

void WinCoverBrowser::UpdateRemoveButton()
{
    HWND window = GetHWnd();
    if (HWND remove = window ? GetDlgItem(window, IDC_COVER_REMOVE) : nullptr)
        EnableWindow(remove, CanRemoveSelectedCover());
}

void WinCoverBrowser::SetIcons(HWND window)
{
    // WM_SETICON does not take the icons over, so both handles are kept in members until the
    // destructor destroys them.
    smallIcon = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    largeIcon = LoadProgramIcon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
}

void WinCoverBrowser::PrepareList(HWND list)
{
    if (!list)
        return;
    // The first value is the mask of styles to change, so other extended styles of the list stay
    // as they are.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    std::string name;
    std::string description;
    // If a text cannot be loaded, the failure is reported and the columns are still made, with an
    // empty heading where a text is missing.
    Guarded([&] {
        app.LoadMessageText(IDS_COLUMN_NAME, name);
        app.LoadMessageText(IDS_COLUMN_DESCRIPTION, description);
    });
    // MapDialogRect turns dialog units into pixels, a horizontal unit being a quarter of the
    // font's average character width: with 8 pixels per character, 100 units become 200.
    RECT title = {0, 0, kTitleColumnWidth, 0};
    MapDialogRect(GetParent(list), &title);
    InsertColumn(list, 0, name, int(title.right));
    // For the last column this width fills what the list has left beside the title.
    InsertColumn(list, 1, description, LVSCW_AUTOSIZE_USEHEADER);
}

// Null while the dialog has no window; the methods that use the list then do nothing or answer
// null.
HWND WinCoverBrowser::GetList() const
{
    HWND window = GetHWnd();
    return window ? GetDlgItem(window, IDC_COVER_LIST) : nullptr;
}

void WinCoverBrowser::GetBrowserBounds(SurfaceRect& bounds)
{
    normalBounds.Get(GetHWnd(), bounds);
}

void WinCoverBrowser::ClearCoverList()
{
    if (HWND list = GetList())
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
}

void WinCoverBrowser::ShowCoverList()
{
    // Clearing first keeps a repeated call from showing the covers twice.
    ClearCoverList();
    HWND list = GetList();
    if (!list)
        return;
    const CoverListManager& covers = GetCoverListManager();
    std::vector<int> order;
    GetShownOrder(order);
    for (int index : order) {
        const CoverListItem* item = covers.GetItem(index);
        std::string title;
        std::string description;
        // Titles and descriptions are UTF-8, while the ANSI list messages below expect the
        // system's multi-byte text.
        UTF8ToMultiByteString(title, item->GetTitle().c_str());
        UTF8ToMultiByteString(description, item->GetDescription().c_str());
        LVITEMA row = {};
        row.mask = LVIF_TEXT | LVIF_PARAM;
        // The present count is the index behind the last row, so rows appear in the order of
        // GetShownOrder. A row that failed to insert leaves no gap: with 3 rows in the list the
        // next one goes to index 3.
        row.iItem = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        row.pszText = const_cast<char*>(title.c_str());
        // This pointer is the row's identity: selecting searches for it and reading the selection
        // returns it.
        row.lParam = reinterpret_cast<LPARAM>(item);
        int inserted = int(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
        if (inserted < 0)
            continue;
        // An insertion can set only the first column, so the description follows in a second
        // message, addressed by the index the list returned.
        LVITEMA second = {};
        second.iSubItem = 1;
        second.pszText = const_cast<char*>(description.c_str());
        SendMessageA(list, LVM_SETITEMTEXTA, WPARAM(inserted), reinterpret_cast<LPARAM>(&second));
    }
}

void WinCoverBrowser::SelectCoverListItem(const CoverListItem* item)
{
    HWND list = GetList();
    if (!list)
        return;
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(item);
    // Starting at -1 searches from the first row. An item that is not shown gives -1, and the
    // present selection then stays.
    int row = int(SendMessageA(list, LVM_FINDITEMA, WPARAM(-1), reinterpret_cast<LPARAM>(&find)));
    if (row < 0)
        return;
    LVITEMA state = {};
    // Focus goes with the selection, so that the arrow keys continue from this row.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    SetFocus(list);
}

const CoverListItem* WinCoverBrowser::GetSelectedCoverListItem()
{
    HWND list = GetList();
    if (!list)
        return nullptr;
    // Starting at -1 includes row 0 in the search; the answer is the first selected row, or -1
    // when there is none.
    int selected = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    if (selected < 0)
        return nullptr;
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    row.iItem = selected;
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)))
        return nullptr;
    return reinterpret_cast<const CoverListItem*>(row.lParam);
}
