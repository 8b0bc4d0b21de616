#pragma once
// Receives the click that a button task reports when the mouse was released over
// the button it was pressed on.

class ButtonUITaskEventHandler {
public:
    virtual ~ButtonUITaskEventHandler() {}
    virtual void ButtonClicked(int buttonNumber) = 0;
};
