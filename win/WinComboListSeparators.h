#pragma once
// Separator lines in a combo box's drop-down list: a one-pixel black line along
// the bottom edge of each row after which a new group of entries starts (the
// program's keymaps, then the user's). It draws over what the list paints and
// changes nothing else about the combo box or its entries.
#include <windows.h>

#include <vector>

#include "win/CTovWnd.h"

class WinComboListSeparators : public CTovWnd {
public:
    WinComboListSeparators();
    // Detaches the list part and then the combo box.
    ~WinComboListSeparators() override;

    // The combo box is subclassed with the framework's Attach; the drop-down list
    // is taken the first time the combo box colours it.
    void DetachAll();

    // A row listed twice still draws one line.
    void AddSeparator(int row);
    void ClearSeparators();
    const std::vector<int>& GetSeparators() const { return separators; }
    // Null until the drop-down list has been seen.
    HWND GetListWindow() const { return list.GetHWnd(); }

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The combo box's drop-down list.
    class ListBox : public CTovWnd {
    public:
        explicit ListBox(WinComboListSeparators& owner) : owner(owner) {}
        ~ListBox() override;
        LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        WinComboListSeparators& owner;
        // Drawing asks the list for its row rectangles, which come back through here.
        bool drawing = false;
    };

    void DrawSeparators(HDC dc);

    ListBox list;
    std::vector<int> separators;
};
