// The program's entry point: the application object does everything else.
#include <windows.h>
#include <objbase.h>

#include <memory>

#include "settings/CommandLineParam.h"
#include "win/WinCoverHandOver.h"
#include "win/WinVemoraApp.h"

namespace {

// The thread is a single-threaded COM apartment, so that screen readers in
// other processes can call the main window's accessibility object.
class ComApartment {
public:
    ComApartment() : initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment()
    {
        if (initialized)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    CommandLineParam parameters;
    parameters.Parse(__argc, __argv);
    if (parameters.HasInstallCover() &&
        WinCoverHandOver::HandToRunningProgram(parameters.GetInstallCover(), WinVemoraApp::MainWindowClassName))
        return 0;
    ComApartment apartment;
    std::unique_ptr<WinVemoraApp> app(new WinVemoraApp());
    return app->Main(instance, previousInstance, commandLine, showCommand);
}
