#include "win/CTovGuard.h"

#include "win/CTovApp.h"

namespace CTovGuard {

void Report(ExceptionHolder<> e)
{
    CTovApp* app = CTovApp::GetCurrentApp();
    if (!app)
        return;
    try {
        CatchException([&] { app->ReportException(e.get()); }, [](ExceptionHolder<>) {});
    } catch (...) {
        // A failing report must not end the loop either; the original is still ended.
    }
}

void ReportForeign()
{
    // The user still learns that something failed: as the program's plainest error.
    Exception* e = new (std::nothrow) Exception();
    Report(ExceptionHolder<>(e ? e : MemoryException::GetInstance()));
}

}  // namespace CTovGuard
