/*
 * Runs the filters ahead of dialog navigation and dispatch in each turn of a message loop. While
 * depth is above zero, removal only blanks an entry, and the outermost Filter compacts the list.
 */
#include "win/WinMessageFilterList.h"

#include <algorithm>
#include <new>

#include "core/Exception.h"
#include "win/CTovGuard.h"
#include "win/WinMessageFilter.h"

void WinMessageFilterList::Install(WinMessageFilter* filter)
{
    if (!filter || IsInstalled(filter))
        return;
    try {
        filters.push_back(filter);
    } catch (const std::bad_alloc&) {
        // A failed push_back leaves the list as it was.
        throw MemoryException::GetInstance();
    }
}

void WinMessageFilterList::Uninstall(WinMessageFilter* filter)
{
    auto found = std::find(filters.begin(), filters.end(), filter);
    if (!filter || found == filters.end())
        return;
    if (depth > 0)
        *found = nullptr;
    else
        filters.erase(found);
}

bool WinMessageFilterList::IsInstalled(const WinMessageFilter* filter) const
{
    return filter && std::find(filters.begin(), filters.end(), filter) != filters.end();
}

bool WinMessageFilterList::Filter(const MSG& message)
{
    ++depth;
    bool passes = true;
    // By index: a filter may install another while the list runs.
    for (size_t i = 0; passes && i < filters.size(); ++i) {
        WinMessageFilter* filter = filters[i];
        // The guard also keeps an exception from skipping the decrement below, which would stop
        // compaction for good.
        if (filter)
            passes = CTovGuard::Call([&] { return LRESULT(filter->FilterMessage(message)); }) != 0;
    }
    if (--depth == 0)
        Compact();
    return passes;
}

void WinMessageFilterList::Compact()
{
    filters.erase(std::remove(filters.begin(), filters.end(), nullptr), filters.end());
}

void DispatchLoopMessage(WinMessageFilterList& filters, HWND dialog, MSG& message)
{
    if (!filters.Filter(message))
        return;
    // IsDialogMessageA has already translated and dispatched a message it accepts, so going on
    // would deliver it twice.
    if (dialog && IsDialogMessageA(dialog, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}
