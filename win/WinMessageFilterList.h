#pragma once
// The ordered filters every message loop of the program runs, the outer one and
// the nested loops of pseudo-modal dialogs alike. A filter may uninstall itself or
// another while the list is being run, also from a loop nested inside a filter:
// the entry is only blanked then and the list compacted once the outermost run is
// over. It owns none of the filters.
#include <windows.h>

#include <vector>

class WinMessageFilter;

class WinMessageFilterList {
public:
    // Appends a borrowed filter, which must stay alive until uninstalled. A filter
    // already in the list is not added twice. Out of memory: MemoryException.
    void Install(WinMessageFilter* filter);
    void Uninstall(WinMessageFilter* filter);
    bool IsInstalled(const WinMessageFilter* filter) const;

    // Offers the message to the filters in order until one consumes it; true when
    // it passed them all. A filter that throws is reported through the running
    // application and counts as having consumed the message.
    bool Filter(const MSG& message);

private:
    void Compact();

    std::vector<WinMessageFilter*> filters;
    int depth = 0;
};

// One turn of a message loop: the filters, then the dialog navigation of dialog
// (may be null), then translation and dispatch.
void DispatchLoopMessage(WinMessageFilterList& filters, HWND dialog, MSG& message);
