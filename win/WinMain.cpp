// The program's entry point: the application object does everything else.
#include <windows.h>

#include <memory>

#include "win/WinVemoraApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    std::unique_ptr<WinVemoraApp> app(new WinVemoraApp());
    return app->Main(instance, previousInstance, commandLine, showCommand);
}
