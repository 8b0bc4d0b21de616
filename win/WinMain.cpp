// The program's entry point: the application object does everything else.
#include <windows.h>
#include <objbase.h>

#include <memory>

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
    ComApartment apartment;
    std::unique_ptr<WinVemoraApp> app(new WinVemoraApp());
    return app->Main(instance, previousInstance, commandLine, showCommand);
}
