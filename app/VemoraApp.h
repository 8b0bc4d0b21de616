#pragma once
// The application as every other part of the program sees it: its services,
// its folder rules, the keymap and the cover browser. There is one per process,
// reached through GetVemoraApp(); VemoraAppBase implements what needs no
// windowing system and the platform's application the rest. What the main
// window's logic and the dialogs ask of it is declared once, in the host
// interfaces it extends: the settings, the cover manager and the cover browser
// (MainUIHost), the language code and catalogue with their setting form, the
// expansion of virtual paths, the platform check, the keymap, the key names
// and the busy state (DialogHost).
#include <string>

#include "core/MessageBoxProvider.h"
#include "ui/DialogHost.h"

class CommandLineParam;
class Exception;
class ExceptionMessageGenerator;
class KeyMappingManager;
class Path;
class UIMessageProvider;

class VemoraApp : public DialogHost, public virtual MessageBoxProvider {
public:
    ~VemoraApp() override {}

    virtual UIMessageProvider& GetMessageProvider() = 0;
    virtual ExceptionMessageGenerator& GetExceptionMessageGenerator() = 0;
    virtual CommandLineParam& GetCommandLineParam() = 0;
    // The path under the virtual component of the name, or empty when it cannot
    // be expressed so.
    virtual void MakeVirtualPath(Path& out, const Path& path, const char* name) = 0;
    virtual KeyMappingManager& GetKeyMappingManager() = 0;
};

// The running application, or null while there is none.
VemoraApp* GetVemoraApp();

// Shows the message for ex through provider with the running application's
// generator (the English fallback text when there is no application) and returns
// the button pressed. The caller still Delete()s ex.
int ShowExceptionMessage(MessageBoxProvider* provider, Exception* ex, int buttons, int alert, int defaultButton);
