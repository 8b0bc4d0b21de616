#pragma once
// Told when the current cover changes. The cover manager sends CoverDefChanged,
// and CoverDefRestored when a handler refused the change and the previous cover
// is current again; a handler may throw to refuse the new cover.

class CoverChangeEventHandler {
public:
    virtual ~CoverChangeEventHandler() {}
    virtual void CoverDefChanged() = 0;
    virtual void CurrentCoverChanged() = 0;
    // The cover of before the refused change is back; by default it is taken
    // as any change is.
    virtual void CoverDefRestored() { CoverDefChanged(); }
};
