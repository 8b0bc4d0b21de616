#pragma once
// Something that sees every message of the application's message loops before it
// is translated and dispatched: the main window catches its key-down messages
// this way, so a bound key never becomes a character or a menu accelerator.
#include <windows.h>

class WinMessageFilter {
public:
    virtual ~WinMessageFilter() {}
    // False when the message was consumed and must not be dispatched.
    virtual bool FilterMessage(const MSG& message) = 0;
};
