#include "ui/DialogFailure.h"

#include <new>
#include <string>

#include "core/Exception.h"
#include "core/MessageBoxProvider.h"
#include "ui/UIMessageSource.h"

void ShowDialogFailure(UIMessageSource& messages, MessageBoxProvider* provider, Exception* exception, int alert)
{
    std::string text;
    messages.GenerateMessage(exception, text);
    exception->Delete();
    if (!provider)
        return;
    try {
        provider->DoMessageBox(text.c_str(), MessageBoxProvider::kButtonsOK, alert, MessageBoxProvider::kDefaultFirst);
    } catch (Exception* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
}
