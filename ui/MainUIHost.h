#pragma once
// What the main window's logic needs from the application around it: the
// settings, the current cover, message boxes, a way to show a failure, the
// cover browser and the clipboard. The application implements it; the logic
// never reaches further.
#include "core/Exception.h"

class AppSettings;
class Clipboard;
class CoverManager;
class MessageBoxProvider;

class MainUIHost {
public:
    virtual ~MainUIHost() {}

    virtual AppSettings& GetAppSettings() = 0;
    virtual CoverManager& GetCoverManager() = 0;
    virtual MessageBoxProvider& GetMessageBoxProvider() = 0;
    // Shows the failure's message to the user and ends it.
    virtual void ReportException(ExceptionHolder<> exception) = 0;
    virtual void ShowCoverBrowser(bool show) = 0;
    virtual bool IsCoverBrowserVisible() = 0;
    // Borrowed; null when the platform offers none.
    virtual Clipboard* GetClipboard() = 0;
};
