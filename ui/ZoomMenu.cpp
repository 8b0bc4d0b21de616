/*
 * Describes the zoom entries as one fixed table; order, count and command lookup all follow from
 * its rows.
 */
#include "ui/ZoomMenu.h"

#include "core/CoverZoom.h"
#include "core/MessageTemplate.h"
#include "core/ResourceID.h"

namespace ZoomMenu {
namespace {

// The percentage steps share one string, a template, and differ only in the setting that fills it.
const Item kItems[] = {
    {IDM_ZOOM_AUTO, IDS_ZOOM_AUTO, CoverZoom::Auto},
    {IDM_ZOOM_100, IDS_ZOOM_STEP, 100},
    {IDM_ZOOM_125, IDS_ZOOM_STEP, 125},
    {IDM_ZOOM_150, IDS_ZOOM_STEP, 150},
    {IDM_ZOOM_175, IDS_ZOOM_STEP, 175},
    {IDM_ZOOM_200, IDS_ZOOM_STEP, 200},
    {IDM_ZOOM_250, IDS_ZOOM_STEP, 250},
    {IDM_ZOOM_300, IDS_ZOOM_STEP, 300},
};

}  // namespace

int CaptionTextID()
{
    return IDS_ZOOM_MENU;
}

const Item* Items()
{
    return kItems;
}

int ItemCount()
{
    return int(sizeof(kItems) / sizeof(kItems[0]));
}

const Item* FindByCommand(int commandID)
{
    // The pointer handed out leads into the static table, so it stays valid and must not be freed.
    for (const Item& item : kItems)
        if (item.commandID == commandID)
            return &item;
    return nullptr;
}

void FormatText(const Item& item, const char* templateText, std::string& text)
{
    // Auto's setting is not a percentage to show, so its text is copied without passing through
    // the template formatter.
    if (item.setting == CoverZoom::Auto)
        text = templateText;
    else
        FormatMessageTemplate(text, templateText, MessageArgs(item.setting));
}

int InsertAfterCommandID()
{
    return IDM_LOCK_POSITION;
}

}  // namespace ZoomMenu
