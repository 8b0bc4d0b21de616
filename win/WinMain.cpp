// The program's entry point: the application object does everything else.
#include <windows.h>

#include <memory>

#include "settings/CommandLineParam.h"
#include "win/WinCoverHandOver.h"
#include "win/WinVemoraApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    CommandLineParam parameters;
    parameters.Parse(__argc, __argv);
    if (parameters.HasInstallCover() &&
        WinCoverHandOver::HandToRunningProgram(parameters.GetInstallCover(), WinVemoraApp::MainWindowClassName))
        return 0;
    std::unique_ptr<WinVemoraApp> app(new WinVemoraApp());
    return app->Main(instance, previousInstance, commandLine, showCommand);
}
