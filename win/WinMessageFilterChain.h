#pragma once
// The ordered list of installed message filters. A filter may uninstall itself or
// another one while the list is offering a message, also from a nested message
// loop: its entry is only emptied then and the list is compacted once the
// outermost offer is over. The filters are borrowed.
#include <vector>

#include "win/WinMessageFilter.h"

class WinMessageFilterChain {
public:
    void Install(WinMessageFilter* filter);
    // Does nothing for a filter that is not installed.
    void Uninstall(WinMessageFilter* filter);
    bool IsInstalled(const WinMessageFilter* filter) const;
    // Offers the message to each filter in order; false as soon as one consumes it.
    bool Filter(const MSG& message);

private:
    std::vector<WinMessageFilter*> filters;
    int iterationDepth = 0;
};
