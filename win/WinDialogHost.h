#pragma once
// What the program's dialogs need of the application: the module their templates
// come from, the texts of their message boxes, the monitors they keep to, and the
// message filters their nested loops run. The application implements it; tests
// hand in their own.
#include <windows.h>

class WinMessageFilterList;
class UIMessageProvider;
class WinMonitorInfo;

class WinDialogHost {
public:
    virtual ~WinDialogHost() {}
    // The current language module: the loaded language pack, else the program.
    virtual HINSTANCE GetDialogModule() = 0;
    virtual UIMessageProvider& GetMessageTexts() = 0;
    // Null when no monitors are known: dialogs stay where they were centred.
    virtual const WinMonitorInfo* GetMonitorInfo() = 0;
    virtual WinMessageFilterList& GetMessageFilters() = 0;
};
