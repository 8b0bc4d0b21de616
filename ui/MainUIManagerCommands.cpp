// The main UI manager's context menu: its commands, how each item shows, and
// the dialogs and toggles the commands open.
#include "calc/RadixTable.h"
#include "core/ResourceID.h"
#include "keymap/MainWindowKeyFunc.h"
#include "settings/AppSettings.h"
#include "ui/MainUIHost.h"
#include "ui/MainUIManager.h"
#include "ui/MainUIManagerInfo.h"
#include "ui/UIController.h"
#include "ui/ZoomMenu.h"

namespace {

// The context menu's radio item of each radix; the rest of what a radix is
// comes from the radix table.
struct RadixCommand {
    int command;
    int radix;
};
// A radix missing here cannot be chosen by a menu command, even if the radix table knows it.
const RadixCommand kRadixCommands[] = {
    {IDM_RADIX_HEX, CalcCore::Hexadecimal},
    {IDM_RADIX_DECIMAL, CalcCore::Decimal},
    {IDM_RADIX_OCTAL, CalcCore::Octal},
    {IDM_RADIX_BINARY, CalcCore::Binary},
};

// Null means the ID is no radix command. The row belongs to a static table, so the pointer stays
// valid.
const RadixCommand* FindRadixCommand(int commandID)
{
    for (const RadixCommand& row : kRadixCommands) {
        if (row.command == commandID)
            return &row;
    }
    return nullptr;
}

}  // namespace

struct MainUIManager::CommandEntry {
    int commandID;
    // A plain function pointer is enough because the lambdas capture nothing; the manager comes in
    // as the argument.
    void (*run)(MainUIManager& manager);
};

// The header declares this array without a size, so loops over it must come after this definition.
// The initialiser counts as class scope, which lets the lambdas use the manager's non-public
// members. Zoom and radix commands have tables of their own.
const MainUIManager::CommandEntry MainUIManager::commands[] = {
    {IDM_ABOUT_VEMORA, [](MainUIManager& m) { m.ShowAboutDialog(); }},
    {IDM_COVER_BROWSER, [](MainUIManager& m) { m.ToggleCoverBrowser(); }},
    {IDM_MINIMIZE, [](MainUIManager& m) { m.uiController->MinimizeUI(); }},
    {IDM_CLOSE, [](MainUIManager& m) { m.uiController->CloseUI(); }},
    {IDM_ABOUT_COVER, [](MainUIManager& m) { m.ShowAboutCurrentCoverDialog(); }},
    {IDM_ALWAYS_ON_TOP, [](MainUIManager& m) { m.ToggleAlwaysOnTop(); }},
    {IDM_LOCK_POSITION, [](MainUIManager& m) { m.ToggleLockPosition(); }},
    {IDM_PREFERENCES, [](MainUIManager& m) { m.ShowPreferencesDialog(); }},
};

int MainUIManager::RadixOfButton(int buttonNumber)
{
    const RadixTable::Row* row = RadixTable::FindByButton(buttonNumber);
    return row ? row->radix : -1;
}

bool MainUIManager::DoCommand(int commandID)
{
    // The three tables are tried in turn and the first match runs. IDM_RADIX_OCTAL, for example,
    // has no row in commands and ends in SetRadix with CalcCore::Octal. Exceptions from a command
    // pass to the caller.
    if (const ZoomMenu::Item* zoomItem = ZoomMenu::FindByCommand(commandID)) {
        SetZoomSetting(zoomItem->setting);
        return true;
    }
    for (const CommandEntry& entry : commands) {
        if (entry.commandID == commandID) {
            entry.run(*this);
            return true;
        }
    }
    if (const RadixCommand* row = FindRadixCommand(commandID)) {
        SetRadix(row->radix);
        return true;
    }
    return false;
}

int MainUIManager::GetMenuItemState(int commandID)
{
    AppSettings& settings = host.GetAppSettings();
    switch (commandID) {
    case IDM_COVER_BROWSER:
        return host.IsCoverBrowserVisible() ? MenuInfo::ItemChecked : 0;
    case IDM_ALWAYS_ON_TOP:
        return settings.IsMainWindowAlwaysOnTop() ? MenuInfo::ItemChecked : 0;
    case IDM_LOCK_POSITION:
        return settings.IsMainWindowLocked() ? MenuInfo::ItemChecked : 0;
    default:
        break;
    }
    // The stored setting is compared, not the zoom it resolves to, so under the automatic zoom the
    // step that happens to fit the screen is not checked.
    if (const ZoomMenu::Item* zoomItem = ZoomMenu::FindByCommand(commandID))
        return MenuInfo::ItemRadio | (zoomItem->setting == settings.GetMainWindowZoom() ? MenuInfo::ItemChecked : 0);
    const RadixCommand* row = FindRadixCommand(commandID);
    if (!row)
        return 0;
    // Checks the radix the engine last reported, not the one last asked for.
    return MenuInfo::ItemRadio | (row->radix == displayRadix ? MenuInfo::ItemChecked : 0);
}

void MainUIManager::ShowAboutDialog()
{
    MainUIManagerAboutDlgInfo dialog;
    // The dialog object lives only until this method returns, so the controller must be done with
    // it by then.
    uiController->ShowDialog(dialog);
}

void MainUIManager::ShowAboutCurrentCoverDialog()
{
    MainUIManagerAboutCurrentCoverDlgInfo dialog;
    uiController->ShowDialog(dialog);
}

void MainUIManager::ShowPreferencesDialog()
{
    MainUIManagerPrefDlgInfo dialog;
    uiController->ShowDialog(dialog);
}

void MainUIManager::ToggleCoverBrowser()
{
    host.ShowCoverBrowser(!host.IsCoverBrowserVisible());
}

void MainUIManager::ToggleAlwaysOnTop()
{
    AppSettings& settings = host.GetAppSettings();
    bool onTop = !settings.IsMainWindowAlwaysOnTop();
    // The window changes first; if that throws, the setting keeps its old value. The setting is
    // written to storage by a later SaveSettings, at the latest in Destroy.
    uiController->SetAlwaysOnTop(onTop);
    settings.SetMainWindowAlwaysOnTop(onTop);
}

void MainUIManager::ToggleLockPosition()
{
    AppSettings& settings = host.GetAppSettings();
    settings.SetMainWindowLocked(!settings.IsMainWindowLocked());
}

void MainUIManager::SetRadix(int radix)
{
    const RadixTable::Row* row = RadixTable::Find(radix);
    // The radix goes in as an engine input, and displayRadix follows only when the engine calls
    // SetRadixState. An unknown radix does nothing.
    if (row)
        calcCore.Input(row->input);
}

int MainUIManagerContextMenuInfo::GetMenuItemState(int commandID)
{
    return manager->GetMenuItemState(commandID);
}
