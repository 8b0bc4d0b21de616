#pragma once
// Something that sees each message of the program's message loops before it is
// translated and dispatched, and may keep it from going further: the main window's
// key bindings, the key-capture field.
#include <windows.h>

class WinMessageFilter {
public:
    virtual ~WinMessageFilter() {}
    // False consumes the message: it is neither translated nor dispatched.
    virtual bool FilterMessage(const MSG& message) = 0;
};
