#include "app/VemoraApp.h"

#include "core/ExceptionMessageGenerator.h"

int ShowExceptionMessage(MessageBoxProvider* provider, Exception* ex, int buttons, int alert, int defaultButton)
{
    if (VemoraApp* app = GetVemoraApp())
        return app->GetExceptionMessageGenerator().ShowExceptionMessage(provider, ex, buttons, alert, defaultButton);
    // Before the application exists there are no texts: the generator's
    // fallback still tells the user what went wrong.
    ExceptionMessageGenerator unconnected;
    return unconnected.ShowExceptionMessage(provider, ex, buttons, alert, defaultButton);
}
