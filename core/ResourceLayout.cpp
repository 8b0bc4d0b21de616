/*
 * Finds a dialog by linear scan; among duplicate numbers the first wins.
 */
#include "core/ResourceLayout.h"

const DialogLayout* ResourceLayout::FindDialog(int id) const
{
    for (std::size_t i = 0; i < dialogCount; ++i) {
        if (dialogs[i].id == id)
            return &dialogs[i];
    }
    return nullptr;
}
