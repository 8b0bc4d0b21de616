#pragma once
// Something that can show that the program is busy: the wait cursor on Windows.
// Calls nest; only the first begin shows the busy state and only the matching
// last end takes it away. An end without a pending begin does nothing.

class WaitingUI {
public:
    virtual ~WaitingUI() {}
    virtual void BeginWaitingUI() = 0;
    virtual void EndWaitingUI() = 0;
};
