#include "ui/CoverBrowser.h"

#include <string>

#include "core/Exception.h"
#include "core/MessageBoxProvider.h"
#include "core/ResourceID.h"
#include "cover/CoverManager.h"
#include "settings/AppSettings.h"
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
    coverListManager.Load(coversFolder.GetString());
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

void CoverBrowser::Close()
{
    host.ShowCoverBrowser(false);
}
