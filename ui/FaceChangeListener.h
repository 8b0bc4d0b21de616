#pragma once
// Told by the main UI manager when what the face shows changes in a way a
// screen reader announces: a new number or error on the display, another
// radix, another cover. It only hears; it must not call back into the manager
// to change anything while it is told.

class FaceChangeListener {
public:
    virtual ~FaceChangeListener() {}
    virtual void DisplayChanged() = 0;
    virtual void RadixChanged() = 0;
    // The buttons and the display may be other ones now.
    virtual void CoverChanged() = 0;
};
