#include "ui/CoverBrowser.h"

#include <string>

#include "core/Exception.h"
#include "core/MessageBoxProvider.h"
#include "core/ResourceID.h"
#include "cover/CoverManager.h"
#include "settings/AppSettings.h"
#include "ui/CoverInstaller.h"
#include "ui/DialogHost.h"

CoverBrowser::CoverBrowser(DialogHost& host) : host(host) {}

CoverBrowser::~CoverBrowser() = default;

void CoverBrowser::GetSavedPosition(SurfacePoint& position)
{
    AppSettings& settings = host.GetAppSettings();
    position.x = settings.GetLastCoverBrowserX();
    position.y = settings.GetLastCoverBrowserY();
}

void CoverBrowser::SavePosition()
{
    try {
        SurfaceRect bounds;
        GetBrowserBounds(bounds);
        AppSettings& settings = host.GetAppSettings();
        settings.SetLastCoverBrowserX(bounds.left);
        settings.SetLastCoverBrowserY(bounds.top);
        settings.Save();
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        host.GetMessageBoxProvider().DoMessageBox(IDS_SETTINGS_SAVE_FAILED, MessageBoxProvider::kButtonsOK,
                                                  MessageBoxProvider::kAlertWarning,
                                                  MessageBoxProvider::kDefaultFirst);
    }
}

void CoverBrowser::RefreshCoverList()
{
    WaitingIndication waiting(host);
    ClearCoverList();
    std::string language;
    host.GetLanguageCode(language);
    coverListManager.SetLanguageCode(language);
    Path userCovers;
    host.GetUserCoversFolder(userCovers);
    coverListManager.Load(coversFolder.GetString(), userCovers.GetString());
    ShowCoverList();
}

void CoverBrowser::ApplySelectedCover()
{
    const CoverListItem* item = GetSelectedCoverListItem();
    if (!item)
        return;
    // The item belongs to the list, which a handler told of the change may refresh.
    std::string path = item->GetPath();
    WaitingIndication waiting(host);
    host.GetCoverManager().Load(path, 0);
}

void CoverBrowser::GetShownOrder(std::vector<int>& indexes) const
{
    indexes.clear();
    int programCount = coverListManager.GetProgramCoverCount();
    for (int i = programCount - 1; i >= 0; --i)
        indexes.push_back(i);
    for (int i = coverListManager.GetCount() - 1; i >= programCount; --i)
        indexes.push_back(i);
}

void CoverBrowser::Close()
{
    host.ShowCoverBrowser(false);
}

bool CoverBrowser::InstallCover(const std::string& source)
{
    std::string installed;
    {
        WaitingIndication waiting(host);
        CoverInstaller installer(host, GetQuestionBoxes());
        installed = installer.Install(source);
    }
    if (installed.empty())
        return false;
    host.ShowCoverBrowser(true);
    RefreshCoverList();
    for (int i = 0; i < coverListManager.GetCount(); ++i) {
        const CoverListItem* item = coverListManager.GetItem(i);
        if (ComparePaths(item->GetPath(), installed) == 0)
            SelectCoverListItem(item);
    }
    return true;
}

bool CoverBrowser::CanRemoveSelectedCover()
{
    const CoverListItem* item = GetSelectedCoverListItem();
    return item && item->IsUserCover();
}

void CoverBrowser::RemoveSelectedCover()
{
    const CoverListItem* item = GetSelectedCoverListItem();
    if (!item)
        return;
    CoverInstaller installer(host, GetQuestionBoxes());
    // The same default the application falls back to, in the folder listed here.
    std::string defaultCover = coversFolder.Append("default").Append("CoverDef.xml").GetString();
    if (installer.Remove(*item, defaultCover))
        RefreshCoverList();
}
