#pragma once
// The process-wide binding of window handles to their framework objects, a hash
// map so that the lookup every message makes stays constant-time. It never owns
// the objects.
#include <windows.h>

#include <unordered_map>

class CTovWnd;

class CTovWndMap {
public:
    CTovWndMap() = default;

    // The one map of the program.
    static CTovWndMap& GetInstance();

    // False when the binding cannot be stored. A handle bound again is found with
    // its newest object.
    bool Add(HWND window, CTovWnd* object);
    // Null when the handle is not bound.
    CTovWnd* Find(HWND window) const;
    // Unbinds the handle and returns its object, or null.
    CTovWnd* Remove(HWND window);

    CTovWndMap(const CTovWndMap&) = delete;
    CTovWndMap& operator=(const CTovWndMap&) = delete;

private:
    std::unordered_map<HWND, CTovWnd*> bindings;
};
