#pragma once
// The about-this-cover box's logic: the title, description and author notes of
// the cover in use, shown again whenever another cover is applied while the box
// is open. The window only puts the texts into its fields.
#include <string>

#include "cover/CoverChangeEventHandler.h"

class CoverDef;
class CoverManager;

// The three fields in the user-interface code page; all empty without a cover.
struct CoverInfoTexts {
    std::string name;
    std::string description;
    // Line ends as carriage return and line feed, for a multi-line field.
    std::string author;

    static CoverInfoTexts From(const CoverDef* def);
};

class AboutCurrentCoverDlg : public CoverChangeEventHandler {
public:
    // The cover manager is borrowed and must outlive the dialog.
    explicit AboutCurrentCoverDlg(CoverManager& coverManager);
    // Unregisters, should Terminate not have run.
    ~AboutCurrentCoverDlg() override;

    void CoverDefChanged() override;
    void CurrentCoverChanged() override;
    // Null clears the fields.
    virtual void ShowCoverInfo(const CoverDef* def) = 0;

    // When the window opens: listen to cover changes and show the current cover.
    void Init();
    // When the window goes.
    void Terminate();

    AboutCurrentCoverDlg(const AboutCurrentCoverDlg&) = delete;
    AboutCurrentCoverDlg& operator=(const AboutCurrentCoverDlg&) = delete;

private:
    CoverManager& coverManager;
    bool registered = false;
};
