/*
 * Takes the program from start-up through the message loop to exit, with one pointer naming the
 * running application. Main sets that pointer and only the destructor clears it, so another Main
 * returns 0 even after the first has finished, as long as the first object lives.
 */
#include "win/CTovApp.h"

#include "core/Exception.h"

namespace {

CTovApp* currentApp = nullptr;

}  // namespace

CTovApp::CTovApp() : instance(nullptr), previousInstance(nullptr), commandLine(nullptr), showCommand(SW_SHOWDEFAULT)
{
}

CTovApp::~CTovApp()
{
    if (currentApp == this)
        currentApp = nullptr;
}

bool CTovApp::InitInstance()
{
    return true;
}

void CTovApp::ExitInstance() {}

int CTovApp::Run()
{
    MSG message = {};
    // GetMessageA answers -1 for a broken call; looping on would never end.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return int(message.wParam);
}

void CTovApp::ReportException(Exception* e)
{
    MessageBoxA(nullptr, e->GetErrorMessage(), "", MB_ICONERROR | MB_OK);
}

int CTovApp::Main(HINSTANCE newInstance, HINSTANCE newPreviousInstance, char* newCommandLine, int newShowCommand)
{
    if (currentApp)
        return 0;
    // Set before InitInstance, so start-up code can already use GetCurrentApp.
    currentApp = this;
    instance = newInstance;
    previousInstance = newPreviousInstance;
    commandLine = newCommandLine;
    showCommand = newShowCommand;
    int result = InitInstance() ? Run() : InitFailureExitCode();
    // Also reached after a failed InitInstance, so an override must cope with a half-done start.
    ExitInstance();
    return result;
}

CTovApp* CTovApp::GetCurrentApp()
{
    return currentApp;
}
