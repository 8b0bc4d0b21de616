#pragma once
// Reloads the cover in use when the files of its folder change, for cover
// authors who edit a cover while the program shows it. The main window's timer
// calls Poll; a reload waits until the folder has been quiet for a moment, so
// an editor's burst of writes gives one load. The reload goes through the cover
// manager, whose rollback keeps the old face when an edit is broken; what is
// wrong is shown once, and the same fault again stays silent until a good edit
// has loaded. It follows the cover when another one is applied. It keeps no
// clock and no timer of its own.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Exception.h"

class FolderWatch;
class VemoraAppBase;

class CoverWatch {
public:
    // The period of the window timer that calls Poll.
    static constexpr int kPollMilliseconds = 200;
    // How long the folder must stay unchanged before the cover is loaded again.
    static constexpr int kQuietMilliseconds = 500;

    // Watches the folder of app's current cover from now on; a folder that
    // cannot be watched is reported here. The app is borrowed.
    explicit CoverWatch(VemoraAppBase& app);
    ~CoverWatch();

    // now: milliseconds of a clock that only goes forward and may wrap around
    // (GetTickCount). A call made while an earlier one shows a message does
    // nothing.
    void Poll(std::uint32_t now);

    CoverWatch(const CoverWatch&) = delete;
    CoverWatch& operator=(const CoverWatch&) = delete;

private:
    // Moves the watch to the folder of the cover in use when that changed.
    void FollowCover();
    void Reload();
    // Shows the failure unless it is the one shown last; ends it.
    void ReportOnce(ExceptionHolder<> failure);

    VemoraAppBase& app;
    std::string folder;
    std::unique_ptr<FolderWatch> watch;
    bool changePending;
    std::uint32_t lastChange;
    // The text of the fault shown last; empty once a cover has loaded.
    std::string shownFault;
    bool polling;
};
