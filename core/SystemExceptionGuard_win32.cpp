#include "core/SystemExceptionGuard.h"

#include <windows.h>

#include <excpt.h>

namespace {

// A frame of the thread's chain of exception handlers on 32-bit Windows (the
// next frame, then the handler, as the system expects) with the place to resume.
struct GuardFrame {
    EXCEPTION_REGISTRATION_RECORD* next;
    void* handler;
    void* resume[5];
};

EXCEPTION_DISPOSITION __cdecl OnSystemException(EXCEPTION_RECORD* record, void* frame, CONTEXT*, void*)
{
    // While the system unwinds past us there is nothing of ours to undo.
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    __builtin_longjmp(static_cast<GuardFrame*>(frame)->resume, 1);
}

// The head of the chain sits at offset 0 of the thread's information block.
EXCEPTION_REGISTRATION_RECORD* ReadHandlerChain()
{
    EXCEPTION_REGISTRATION_RECORD* head;
    __asm__ __volatile__("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void WriteHandlerChain(void* head)
{
    __asm__ __volatile__("movl %0, %%fs:0" : : "r"(head) : "memory");
}

}  // namespace

// Kept out of line so that the frame lives in this function's own stack frame,
// which the jump back returns to.
__attribute__((noinline)) bool RunGuarded(void (*call)(void* context), void* context)
{
    GuardFrame frame;
    frame.next = ReadHandlerChain();
    frame.handler = reinterpret_cast<void*>(&OnSystemException);
    if (__builtin_setjmp(frame.resume) != 0) {
        // The frames the raising call and the system's dispatcher left above
        // ours are dropped with it.
        WriteHandlerChain(frame.next);
        return false;
    }
    WriteHandlerChain(&frame);
    call(context);
    WriteHandlerChain(frame.next);
    return true;
}
