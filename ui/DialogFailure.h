#pragma once
// How a dialog's logic tells the user of a failure it caught: the failure's own
// message, OK button, the given alert.
#include <new>

#include "core/Exception.h"

class MessageBoxProvider;
class UIMessageSource;

// Delete()s the exception; shows nothing without a provider. Never throws: a
// failure while reporting a failure has nobody left to tell.
void ShowDialogFailure(UIMessageSource& messages, MessageBoxProvider* provider, Exception* exception, int alert);

// The action's result; false after an Exception or lack of memory, which goes
// to report (a callable taking the Exception*, which it must Delete()).
template <class Action, class Report>
bool CatchDialogFailure(Action action, Report report)
{
    try {
        return action();
    } catch (Exception* e) {
        report(e);
    } catch (const std::bad_alloc&) {
        report(MemoryException::GetInstance());
    }
    return false;
}
