#pragma once
// The user-interface texts of the current language module's string table, in
// the system's ANSI code page. Windows only (the POSIX build uses a
// TextTableMessageProvider). Which module is current is asked anew for every
// text, so switching language packs needs nothing here. A text the pack lacks
// (a pack of an earlier release) is the English one compiled into the program.
#include "core/UIMessageProvider.h"

// Names the module whose string resources are current: the loaded language
// pack, else the program itself. The module is an HINSTANCE, kept as a plain
// pointer so that this header needs no system headers.
class LanguageModuleSource {
public:
    virtual ~LanguageModuleSource() {}
    // Null stands for the program's own module.
    virtual void* GetLanguageModule() = 0;
};

class WinUIMessageProvider : public UIMessageProvider {
public:
    // Borrows source (may be null: the program's own module).
    explicit WinUIMessageProvider(LanguageModuleSource* source) : source(source) {}

    void LoadMessageText(int messageID, std::string& text) override;
    void FormatMessageText(std::string& text, int messageID, MessageArgs args) override;

private:
    LanguageModuleSource* source;
};
