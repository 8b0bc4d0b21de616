#pragma once
// The twelve states a cover draws its window and buttons in, one picture each:
// the whole face active or inactive, and a button pressed, grayed, checked or
// hot (under the mouse) in an active or inactive window. What each state is
// called in a cover file is left to its reader; a state without a picture of
// its own borrows another's (CoverMainWindowInfo).

namespace WindowState {

enum Value {
    BackgroundActive = 0,
    BackgroundInactive,
    Pressed,
    GrayedActive,
    GrayedInactive,
    CheckedActive,
    CheckedInactive,
    CheckedPressed,
    HotActive,
    HotInactive,
    CheckedHotActive,
    CheckedHotInactive,
    // States run from 0 to Count - 1 without gaps.
    Count,
};

}  // namespace WindowState
