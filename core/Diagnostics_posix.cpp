/*
 * Sends one line to standard error, supplying its line end.
 */
#include "core/Diagnostics.h"

#include <cstdio>

void WritePlatformDiagnostic(const char* line) noexcept
{
    std::fprintf(stderr, "%s\n", line);
}
