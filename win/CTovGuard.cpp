#include "win/CTovGuard.h"

#include "win/CTovApp.h"

namespace CTovGuard {

void Report(Exception* e)
{
    CTovApp* app = CTovApp::GetCurrentApp();
    if (app) {
        try {
            app->ReportException(e);
        } catch (Exception* nested) {
            nested->Delete();
        } catch (...) {
            // A failing report must not end the loop either; the original is still ended below.
        }
    }
    e->Delete();
}

void ReportForeign()
{
    // The user still learns that something failed: as the program's plainest error.
    Exception* e = new (std::nothrow) Exception();
    Report(e ? e : MemoryException::GetInstance());
}

}  // namespace CTovGuard
