#include "core/Diagnostics.h"

#include <windows.h>

void WritePlatformDiagnostic(const char* line) noexcept
{
    // A window program has no console; a debugger or DebugView shows these.
    OutputDebugStringA(line);
    OutputDebugStringA("\n");
}
