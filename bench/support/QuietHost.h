#pragma once
// The application as the window logic's benchmarks need it: defaults for the
// settings, one cover loaded, no messages, no clipboard. What it is asked to
// report is dropped, since a benchmark shows no box.
#include <string>

#include "core/Exception.h"
#include "core/MessageBoxProvider.h"
#include "cover/CoverManager.h"
#include "settings/AppSettings.h"
#include "ui/MainUIHost.h"

class QuietHost : public MainUIHost, public MessageBoxProvider {
public:
    explicit QuietHost(const std::string& coverDef)
    {
        settings.ResetToDefaults();
        covers.Load(coverDef, 0);
    }
    AppSettings& GetAppSettings() override { return settings; }
    CoverManager& GetCoverManager() override { return covers; }
    MessageBoxProvider& GetMessageBoxProvider() override { return *this; }
    void ReportException(ExceptionHolder<>) override {}
    void ShowCoverBrowser(bool) override {}
    bool IsCoverBrowserVisible() override { return false; }
    Clipboard* GetClipboard() override { return nullptr; }
    int DoMessageBox(int, int, int, int) override { return 1; }
    int DoMessageBox(const char*, int, int, int) override { return 1; }

    AppSettings settings;
    CoverManager covers;
};
