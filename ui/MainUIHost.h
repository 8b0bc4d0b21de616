#pragma once
// What the main window's logic needs from the application around it: the
// settings, the current cover, message boxes, a way to show a failure, and the
// cover browser. The application implements it; the logic never reaches further.

class AppSettings;
class CoverManager;
class Exception;
class MessageBoxProvider;

class MainUIHost {
public:
    virtual ~MainUIHost() {}

    virtual AppSettings& GetAppSettings() = 0;
    virtual CoverManager& GetCoverManager() = 0;
    virtual MessageBoxProvider& GetMessageBoxProvider() = 0;
    // Shows the failure's message to the user and Delete()s it.
    virtual void ReportException(Exception* exception) = 0;
    virtual void ShowCoverBrowser(bool show) = 0;
    virtual bool IsCoverBrowserVisible() = 0;
};
