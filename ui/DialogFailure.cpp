/*
 * Turns a caught exception into text and ends it before the message box opens, so that only the
 * text is still needed while the user reads.
 */
#include "ui/DialogFailure.h"

#include <string>

#include "core/Exception.h"
#include "core/MessageBoxProvider.h"
#include "ui/UIMessageSource.h"

void ShowDialogFailure(UIMessageSource& messages, MessageBoxProvider* provider, ExceptionHolder<> exception,
                       int alert)
{
    std::string text;
    messages.GenerateMessage(exception.get(), text);
    exception.reset();
    if (!provider)
        return;
    CatchException(
        [&] {
            provider->DoMessageBox(text.c_str(), MessageBoxProvider::kButtonsOK, alert,
                                   MessageBoxProvider::kDefaultFirst);
        },
        [](ExceptionHolder<>) {});
}
