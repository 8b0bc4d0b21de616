/*
 * Passes each control operation on to the bound window and gives a neutral answer while there is
 * none. List boxes and combo boxes share one set of methods, which take their message numbers from
 * the table chosen at construction and go through Send. The key adapter keeps the field object as
 * well as its window, as keys are set and read through the object.
 */
#include "win/WinControlAdapters.h"

#include "win/WinKeyInputEdit.h"

void WinTextControlAdapter::SetText(const char* text)
{
    if (control)
        SetWindowTextA(control, text);
}

int WinTextControlAdapter::GetTextLength()
{
    return control ? GetWindowTextLengthA(control) : 0;
}

int WinTextControlAdapter::GetText(char* buffer, int size)
{
    // An unbound control thus still leaves a valid empty string, unless size leaves no room for
    // the NUL.
    if (size > 0)
        buffer[0] = '\0';
    return control ? GetWindowTextA(control, buffer, size) : 0;
}

bool WinTextControlAdapter::IsReadOnly()
{
    return control && (GetWindowLongA(control, GWL_STYLE) & ES_READONLY) != 0;
}

void WinTextControlAdapter::SetReadOnly(bool readOnly)
{
    if (control)
        SendMessageA(control, EM_SETREADONLY, readOnly, 0);
}

// Both tables are filled by position, so their entries must keep the order of the fields in
// Messages; the compiler would not notice two swapped UINTs.
const WinListBoxAdapter::Messages WinListBoxAdapter::ListBox = {
    LB_GETCOUNT,   LB_ADDSTRING,    LB_DELETESTRING, LB_RESETCONTENT, LB_GETTEXTLEN,
    LB_GETTEXT,    LB_GETITEMDATA,  LB_SETITEMDATA,  LB_GETCURSEL,    LB_SETCURSEL,
};

const WinListBoxAdapter::Messages WinListBoxAdapter::ComboBox = {
    CB_GETCOUNT,    CB_ADDSTRING,   CB_DELETESTRING, CB_RESETCONTENT, CB_GETLBTEXTLEN,
    CB_GETLBTEXT,   CB_GETITEMDATA, CB_SETITEMDATA,  CB_GETCURSEL,    CB_SETCURSEL,
};

LRESULT WinListBoxAdapter::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return control ? SendMessageA(control, message, wParam, lParam) : -1;
}

int WinListBoxAdapter::GetCount()
{
    LRESULT count = Send(messages.getCount, 0, 0);
    // The failure answer -1, also given while unbound, becomes an empty list.
    return count > 0 ? int(count) : 0;
}

int WinListBoxAdapter::AddString(const char* text)
{
    LRESULT index = Send(messages.addString, 0, reinterpret_cast<LPARAM>(text));
    // LB_ERRSPACE and CB_ERRSPACE are -2: refused as well.
    return index >= 0 ? int(index) : -1;
}

void WinListBoxAdapter::DeleteString(int index)
{
    Send(messages.deleteString, WPARAM(index), 0);
}

void WinListBoxAdapter::ResetContent()
{
    Send(messages.resetContent, 0, 0);
}

int WinListBoxAdapter::GetTextLength(int index)
{
    return int(Send(messages.getTextLength, WPARAM(index), 0));
}

int WinListBoxAdapter::GetText(int index, char* buffer)
{
    // The message carries no buffer size, so buffer must have room for GetTextLength(index)
    // characters and the NUL.
    return int(Send(messages.getText, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}

UICListBox::ItemData WinListBoxAdapter::GetItemData(int index)
{
    // Failure also comes back as -1, so an entry whose stored data is -1 cannot be told from it.
    return UICListBox::ItemData(Send(messages.getItemData, WPARAM(index), 0));
}

void WinListBoxAdapter::SetItemData(int index, UICListBox::ItemData data)
{
    Send(messages.setItemData, WPARAM(index), LPARAM(data));
}

int WinListBoxAdapter::GetCurSel()
{
    return int(Send(messages.getCurSel, 0, 0));
}

void WinListBoxAdapter::SetCurSel(int index)
{
    // An index of -1 clears the selection in both kinds of list.
    Send(messages.setCurSel, WPARAM(index), 0);
}

void WinKeyInputAdapter::Bind(WinKeyInputEdit& edit)
{
    // The window handle is copied here, so a field attached to another window later has to be
    // bound again.
    keyEdit = &edit;
    control = edit.GetHWnd();
}

void WinKeyInputAdapter::SetKey(const KeyEventParameter& key)
{
    if (keyEdit)
        keyEdit->SetKey(key);
}

KeyEventParameter WinKeyInputAdapter::GetKey()
{
    return keyEdit ? keyEdit->GetKey() : KeyEventParameter();
}
