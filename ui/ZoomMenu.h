#pragma once
// The Zoom submenu of the main window's context menu: which commands it holds,
// in order, the string of each and the zoom setting each one stands for. The
// language packs made before the submenu existed do not carry it, so the
// window adds it at run time after the pack's menu is loaded, and a text the
// pack lacks is taken from the English set.
#include <string>

namespace ZoomMenu {

struct Item {
    int commandID;
    int textID;
    // A CoverZoom step, or CoverZoom::Auto.
    int setting;
};

// The caption's string ID.
int CaptionTextID();
// Auto first, then the steps, smallest first.
const Item* Items();
int ItemCount();
// The item's text from its string: Auto's as it stands, a step's template
// filled with its percent. A template that does not fit throws
// MessageFormatException.
void FormatText(const Item& item, const char* templateText, std::string& text);
// Null for a command that is no zoom item.
const Item* FindByCommand(int commandID);
// The submenu goes right after this command of the pack's menu, or at the end
// of the menu when the pack has no such command.
int InsertAfterCommandID();

}  // namespace ZoomMenu
