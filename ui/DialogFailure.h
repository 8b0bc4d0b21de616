#pragma once
// How a dialog's logic tells the user of a failure it caught: the failure's own
// message, OK button, the given alert. Catching is CatchException's.
#include "core/Exception.h"

class MessageBoxProvider;
class UIMessageSource;

// Ends the exception; shows nothing without a provider. Never throws: a failure
// while reporting a failure has nobody left to tell.
void ShowDialogFailure(UIMessageSource& messages, MessageBoxProvider* provider, ExceptionHolder<> exception,
                       int alert);
