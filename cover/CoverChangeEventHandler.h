#pragma once
// Told when the current cover changes. The cover manager sends only
// CoverDefChanged; a handler may throw to refuse the new cover.

class CoverChangeEventHandler {
public:
    virtual ~CoverChangeEventHandler() {}
    virtual void CoverDefChanged() = 0;
    virtual void CurrentCoverChanged() = 0;
};
