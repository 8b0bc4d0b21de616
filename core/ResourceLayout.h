#pragma once
// The context menu and the dialog templates of one language's resource script,
// as the build read them, so that tests can compare the languages with each
// other and with what the Windows build stores. The program itself takes its
// menus and dialogs from its resources; nothing here is shown to the user.
#include <cstddef>
#include <cstdint>

enum class MenuEntryKind { Popup, Command, Separator };

// One line of the menu in the order of the script; the items of a popup follow
// it one level deeper.
struct MenuEntry {
    int depth;
    MenuEntryKind kind;
    int id;  // the command, 0 for popups and separators
    const char* text;
};

// A control's text is "#" and a number when it names a resource by number.
struct DialogControl {
    int id;
    const char* className;
    const char* text;
    std::uint32_t style;
    std::uint32_t extendedStyle;
    int x, y, width, height;
};

struct DialogLayout {
    int id;
    const char* caption;
    std::uint32_t style;
    const char* fontFace;
    int fontSize;
    int width, height;
    const DialogControl* controls;
    std::size_t controlCount;
};

struct ResourceLayout {
    int languageId;
    int menuId;
    const MenuEntry* menu;
    std::size_t menuCount;
    const DialogLayout* dialogs;
    std::size_t dialogCount;

    // The dialog with that number, or nullptr.
    const DialogLayout* FindDialog(int id) const;
};

// The program's built-in Japanese set and the English pack's set.
const ResourceLayout& JapaneseLayout();
const ResourceLayout& EnglishLayout();
