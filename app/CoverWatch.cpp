#include "app/CoverWatch.h"

#include <utility>

#include "app/FolderWatch.h"
#include "app/VemoraAppBase.h"
#include "core/Exception.h"
#include "core/Path.h"

CoverWatch::CoverWatch(VemoraAppBase& app) : app(app), changePending(false), lastChange(0), polling(false)
{
    FollowCover();
}

CoverWatch::~CoverWatch() = default;

void CoverWatch::Poll(std::uint32_t now)
{
    // A message box runs a message loop of its own, in which the window's
    // timer calls again.
    if (polling)
        return;
    struct PollingFlag {
        explicit PollingFlag(bool& flag) : flag(flag) { flag = true; }
        ~PollingFlag() { flag = false; }
        bool& flag;
    } guard(polling);

    FollowCover();
    if (watch && watch->HasChanged()) {
        changePending = true;
        lastChange = now;
    }
    // Unsigned difference, so a clock that wrapped around still counts right.
    if (changePending && now - lastChange >= static_cast<std::uint32_t>(kQuietMilliseconds)) {
        changePending = false;
        Reload();
    }
}

void CoverWatch::FollowCover()
{
    std::string current = GetDirectoryPart(app.GetCoverManager().GetCoverDefPath());
    if (current == folder)
        return;
    folder = current;
    watch.reset();
    changePending = false;
    shownFault.clear();
    if (folder.empty())
        return;
    try {
        watch = app.OpenFolderWatch(Path(folder));
    } catch (Exception* e) {
        // Told once: the folder is not tried again until another cover is in use.
        app.ReportException(ExceptionHolder<>(e));
    }
}

void CoverWatch::Reload()
{
    try {
        app.ReloadCover();
        shownFault.clear();
    } catch (Exception* e) {
        ReportOnce(ExceptionHolder<>(e));
    }
}

void CoverWatch::ReportOnce(ExceptionHolder<> failure)
{
    std::string text;
    app.GetExceptionMessageGenerator().GenerateMessage(failure.get(), text);
    if (text == shownFault)
        return;
    shownFault = text;
    app.ReportException(std::move(failure));
}
