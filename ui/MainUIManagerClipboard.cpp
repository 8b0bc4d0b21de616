// The main UI manager's copy and paste: the number on the display goes to the
// clipboard as text, and a pasted number is typed into the engine.
#include <string>

#include "ui/Clipboard.h"
#include "ui/ClipboardText.h"
#include "ui/MainUIHost.h"
#include "ui/MainUIManager.h"

bool MainUIManager::HandleClipboardKey(const KeyEventParameter& key)
{
    ClipboardText::Action action = ClipboardText::FindAction(key);
    Clipboard* clipboard = host.GetClipboard();
    if (action == ClipboardText::NoAction || !clipboard)
        return false;
    if (action == ClipboardText::Copy)
        CopyDisplay(*clipboard);
    else
        PasteNumber(*clipboard);
    return true;
}

void MainUIManager::CopyDisplay(Clipboard& clipboard)
{
    std::string text;
    if (ClipboardText::MakeCopyText(displayText, text))
        clipboard.SetText(text);
}

void MainUIManager::PasteNumber(Clipboard& clipboard)
{
    std::string text;
    ClipboardText::PastedNumber number;
    if (!clipboard.GetText(text) || !ClipboardText::ParsePastedText(text, displayRadix, number) ||
        !ClipboardText::EngineTakesWhole(number, displayRadix, calcCore.GetDigits()))
        return;
    // The pasted number replaces the one being typed, and the pending operation
    // then applies to it (5 + 9, paste 3, = gives 8). An entry never holds more
    // characters than the display has cells and an empty one backspaces to
    // itself, so this empties it.
    for (unsigned i = 0; i <= calcCore.GetDigits(); ++i)
        calcCore.Input(CalcCore::InputBackSpace);
    for (CalcCore::InputCode input : number.inputs)
        calcCore.Input(input);
}
