// Wine shows top-level windows only on a desktop whose first process had a
// display. Test programs running beside this one without a display share the
// default desktop, so this program moves to a desktop of its own, named by its
// process, before any window exists.
#include <windows.h>

#include <cstdio>

namespace {

struct PrivateDesktop {
    PrivateDesktop()
    {
        char name[64];
        std::snprintf(name, sizeof name, "VemoraWinTests%lu", static_cast<unsigned long>(GetCurrentProcessId()));
        HDESK desktop = CreateDesktopA(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (desktop)
            SetThreadDesktop(desktop);
    }
} privateDesktop;

}  // namespace
