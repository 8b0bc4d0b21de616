/*
 * Keeps the handle-to-object table that CTovWnd dispatches through in one map, created on first
 * use.
 */
#include "win/CTovWndMap.h"

#include <new>

CTovWndMap& CTovWndMap::GetInstance()
{
    static CTovWndMap instance;
    return instance;
}

bool CTovWndMap::Add(HWND window, CTovWnd* object)
{
    // Called from window procedures, which must not let an exception through.
    try {
        bindings[window] = object;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

CTovWnd* CTovWndMap::Find(HWND window) const
{
    // find is used instead of the index operator, which would insert a null entry for an unbound
    // handle.
    auto found = bindings.find(window);
    return found == bindings.end() ? nullptr : found->second;
}

CTovWnd* CTovWndMap::Remove(HWND window)
{
    auto found = bindings.find(window);
    if (found == bindings.end())
        return nullptr;
    CTovWnd* object = found->second;
    bindings.erase(found);
    return object;
}
