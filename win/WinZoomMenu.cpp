/*
 * Builds the zoom submenu from the ZoomMenu item table and hooks it into an existing popup. Each
 * item's text comes from the message provider with an English fallback, is formatted and appended,
 * and only the finished submenu is inserted under its caption.
 */
#include "win/WinZoomMenu.h"

#include <string>

#include "core/Exception.h"
#include "core/TextTable.h"
#include "core/UIMessageProvider.h"
#include "ui/ZoomMenu.h"

namespace {

// The pack's text, or the English one when the pack has none of its own.
std::string TextOf(UIMessageProvider& messages, int textID)
{
    std::string text;
    messages.LoadMessageText(textID, text);
    if (text.empty()) {
        const char* english = EnglishTexts().Find(textID);
        text = english ? english : "";
    }
    return text;
}

int PositionAfter(HMENU popup, int commandID)
{
    int count = GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position)
        if (GetMenuItemID(popup, position) == UINT(commandID))
            return position + 1;
    // GetMenuItemCount gives -1 on failure, which must not go out as a position. Without a match
    // the count itself is one past the last item, so the insertion lands at the end.
    return count < 0 ? 0 : count;
}

}  // namespace

namespace WinZoomMenu {

bool Insert(HMENU popup, UIMessageProvider& messages)
{
    HMENU zoom = CreatePopupMenu();
    if (!zoom)
        return false;
    for (int i = 0; i < ZoomMenu::ItemCount(); ++i) {
        const ZoomMenu::Item& item = ZoomMenu::Items()[i];
        std::string text;
        try {
            // The temporary string from TextOf lives until the call ends, so its characters stay
            // valid while FormatText reads them.
            ZoomMenu::FormatText(item, TextOf(messages, item.textID).c_str(), text);
        } catch (Exception* e) {
            // A pack's template that does not fit: the English one does.
            e->Delete();
            ZoomMenu::FormatText(item, EnglishTexts().Find(item.textID), text);
        }
        AppendMenuA(zoom, MF_STRING, UINT_PTR(item.commandID), text.c_str());
    }
    std::string caption = TextOf(messages, ZoomMenu::CaptionTextID());
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_SUBMENU;
    info.hSubMenu = zoom;
    info.dwTypeData = const_cast<char*>(caption.c_str());
    if (!InsertMenuItemA(popup, UINT(PositionAfter(popup, ZoomMenu::InsertAfterCommandID())), TRUE, &info)) {
        // A submenu that was not attached has no owning menu to destroy it, so it is freed here.
        DestroyMenu(zoom);
        return false;
    }
    return true;
}

}  // namespace WinZoomMenu
