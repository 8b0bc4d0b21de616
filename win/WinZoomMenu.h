#pragma once
// Adds the Zoom submenu to a context menu loaded from a language pack. Packs
// made before the submenu existed carry neither it nor its texts, so the items
// come from ZoomMenu and a text the pack lacks is the English one.
#include <windows.h>

class UIMessageProvider;

namespace WinZoomMenu {

// Inserts the submenu into popup after the item of ZoomMenu::InsertAfterCommandID
// (at the end when there is none), texts from messages. The popup owns it from
// then on, so destroying the menu destroys it. False when it cannot be made.
bool Insert(HMENU popup, UIMessageProvider& messages);

}  // namespace WinZoomMenu
