#pragma once
// Folder watches that see a change only when the test says one happened, and
// an application that opens them instead of the system's. The state is shared,
// so watches the application still holds may outlive the test's handle on it.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/FolderWatch.h"
#include "core/FileException.h"

namespace apptest {

class ScriptedFolderWatches {
public:
    ScriptedFolderWatches() : state(std::make_shared<State>()) {}

    // A folder the next opening refuses as missing.
    void Refuse(const Path& folder) { state->refused = folder.GetString(); }
    // The next question of a watch over folder is answered "changed".
    void Touch(const Path& folder) { state->touched.insert(folder.GetString()); }

    const std::vector<std::string>& Opened() const { return state->opened; }
    int LiveWatches() const { return state->live; }

    std::unique_ptr<FolderWatch> Open(const Path& folder)
    {
        if (folder.GetString() == state->refused)
            throw new FileExceptions::FileNotFound(folder.GetText());
        state->opened.push_back(folder.GetString());
        return std::unique_ptr<FolderWatch>(new Watch(state, folder.GetString()));
    }

private:
    struct State {
        std::string refused;
        std::set<std::string> touched;
        std::vector<std::string> opened;
        int live = 0;
    };

    class Watch : public FolderWatch {
    public:
        Watch(const std::shared_ptr<State>& state, const std::string& folder) : state(state), folder(folder)
        {
            ++state->live;
        }
        ~Watch() override { --state->live; }
        bool HasChanged() override { return state->touched.erase(folder) > 0; }

    private:
        std::shared_ptr<State> state;
        std::string folder;
    };

    std::shared_ptr<State> state;
};

// The test application with scripted watches, and a hook run inside every
// message box shown as a text, as a platform's nested message loop would.
class WatchedApp : public TestApp {
public:
    using TestApp::TestApp;

    std::unique_ptr<FolderWatch> OpenFolderWatch(const Path& folder) override { return watches.Open(folder); }
    int DoMessageBox(const char* text, int buttons, int alert, int defaultButton) override
    {
        int result = TestApp::DoMessageBox(text, buttons, alert, defaultButton);
        if (duringMessage)
            duringMessage();
        return result;
    }

    ScriptedFolderWatches watches;
    std::function<void()> duringMessage;
};

}  // namespace apptest
