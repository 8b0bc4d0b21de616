/*
 * Keeps borrowed filters in installation order and offers them each message until one consumes it.
 * iterationDepth counts the running offers, nested ones included, and decides whether a removal
 * may shift entries.
 */
#include "win/WinMessageFilterChain.h"

#include <algorithm>

void WinMessageFilterChain::Install(WinMessageFilter* filter)
{
    filters.push_back(filter);
}

void WinMessageFilterChain::Uninstall(WinMessageFilter* filter)
{
    auto found = std::find(filters.begin(), filters.end(), filter);
    // A null argument could match an entry already emptied, hence the second test.
    if (found == filters.end() || !filter)
        return;
    if (iterationDepth > 0)
        *found = nullptr;
    else
        filters.erase(found);
}

bool WinMessageFilterChain::IsInstalled(const WinMessageFilter* filter) const
{
    return filter && std::find(filters.begin(), filters.end(), filter) != filters.end();
}

bool WinMessageFilterChain::Filter(const MSG& message)
{
    ++iterationDepth;
    bool pass = true;
    // By index: a filter installed during the offer may grow the vector.
    for (size_t i = 0; pass && i < filters.size(); ++i) {
        WinMessageFilter* filter = filters[i];
        if (filter)
            pass = filter->FilterMessage(message);
    }
    // A nested offer ends at depth 1 and leaves the entries in place, keeping the outer loop's
    // index valid.
    if (--iterationDepth == 0)
        filters.erase(std::remove(filters.begin(), filters.end(), nullptr), filters.end());
    return pass;
}
