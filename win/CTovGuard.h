#pragma once
// Runs a window or dialog handler so that nothing it throws unwinds into the
// system's message dispatch, which cannot carry a C++ exception through its own
// frames: a program exception is reported through the running application and
// ended, anything else is reported as a plain failure. The handler's result is
// then 0.
#include <windows.h>

#include "core/Exception.h"

namespace CTovGuard {

// Hands e to the running application's ReportException (if any), then ends it;
// never throws.
void Report(ExceptionHolder<> e);
// For a throw that is not a program exception.
void ReportForeign();

template <class Handler>
LRESULT Call(Handler handler)
{
    try {
        return CatchException(handler, Report);
    } catch (...) {
        ReportForeign();
    }
    return 0;
}

}  // namespace CTovGuard
