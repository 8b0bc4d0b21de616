/*
 * Carries out the dialog controls' operations by passing them on to the adapters. Null texts
 * become empty ones before an adapter sees them. Texts are read in two calls, first the length and
 * then the bytes, and ReadWhole fits the string to what really arrived. The marks for programmatic
 * changes go straight to the adapter, so each true needs its matching false from the caller.
 */
#include "ui/DefaultUIControls.h"

namespace {

// A text of the given length, however long, read through read(buffer, size),
// which answers the bytes it copied (-1 for none).
template <class Read>
void ReadWhole(int length, std::string& text, Read read)
{
    // A length of zero or less gives an empty text without a second call to the adapter.
    text.clear();
    if (length <= 0)
        return;
    // One byte more than the text, for the closing null: a length of 5 gives a buffer of 6. If 3
    // bytes are then copied, the text is cut to 3; an answer of -1 or of more than 5 makes it
    // empty.
    text.resize(static_cast<size_t>(length) + 1);
    int copied = read(&text[0], length + 1);
    // The text may have shrunk between the two calls.
    text.resize(copied > 0 && copied <= length ? static_cast<size_t>(copied) : 0);
}

void ReadText(TextControlAdapter& adapter, std::string& text)
{
    ReadWhole(adapter.GetTextLength(), text,
              [&](char* buffer, int size) { return adapter.GetText(buffer, size); });
}

}  // namespace

bool DefaultUICTextEdit::IsEditable()
{
    return !adapter->IsReadOnly();
}

void DefaultUICTextEdit::SetEditable(bool editable)
{
    adapter->SetReadOnly(!editable);
}

void DefaultUICTextEdit::SetText(const char* text)
{
    adapter->SetText(text ? text : "");
}

void DefaultUICTextEdit::GetText(std::string& text)
{
    ReadText(*adapter, text);
}

void DefaultUICTextEdit::SetProgrammaticChange(bool programmatic)
{
    adapter->CountProgrammaticChange(programmatic);
}

void DefaultUICButton::SetText(const char* text)
{
    adapter->SetText(text ? text : "");
}

void DefaultUICButton::GetText(std::string& text)
{
    ReadText(*adapter, text);
}

int DefaultUICListBox::GetCount()
{
    return adapter->GetCount();
}

int DefaultUICListBox::AddItem(const char* text, ItemData data)
{
    int index = adapter->AddString(text ? text : "");
    // An index of -1 means that no row was added, so there is none to hold the data. The returned
    // index is used because it names the new row wherever the adapter put it.
    if (index != -1)
        adapter->SetItemData(index, data);
    return index;
}

void DefaultUICListBox::DeleteItem(int index)
{
    adapter->DeleteString(index);
}

void DefaultUICListBox::Clear()
{
    adapter->ResetContent();
}

void DefaultUICListBox::GetItemText(int index, std::string& text)
{
    ReadWhole(adapter->GetTextLength(index), text,
              [&](char* buffer, int) { return adapter->GetText(index, buffer); });
}

UICListBox::ItemData DefaultUICListBox::GetItemData(int index)
{
    return adapter->GetItemData(index);
}

void DefaultUICListBox::SetItemData(int index, ItemData data)
{
    adapter->SetItemData(index, data);
}

int DefaultUICListBox::GetCurSel()
{
    return adapter->GetCurSel();
}

void DefaultUICListBox::SetCurSel(int index)
{
    adapter->SetCurSel(index);
}

void DefaultUICListBox::SetProgrammaticChange(bool programmatic)
{
    adapter->CountProgrammaticChange(programmatic);
}

void DefaultUICKeyInput::SetKey(const KeyEventParameter& key)
{
    adapter->SetKey(key);
}

KeyEventParameter DefaultUICKeyInput::GetKey()
{
    return adapter->GetKey();
}

void DefaultUICKeyInput::SetProgrammaticChange(bool programmatic)
{
    adapter->CountProgrammaticChange(programmatic);
}
