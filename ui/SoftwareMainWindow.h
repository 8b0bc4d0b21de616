#pragma once
// The main window without a windowing system: a MainUIManager over a
// SoftwareUIController, created at a position and closed the way the
// platform's window is (closing saves the position and the settings).
#include <memory>

#include "ui/MainUIManager.h"
#include "ui/SoftwareUIController.h"

class KeyMappingManager;
class MainUIHost;

class SoftwareMainWindow {
public:
    // Builds the skin of the host's current cover with the window's top-left
    // corner at position; a failure passes on and leaves nothing behind. The
    // host and keys are borrowed (keys may be null).
    SoftwareMainWindow(MainUIHost& host, KeyMappingManager* keys, const SurfacePoint& position);
    // Closes the window if Close did not.
    ~SoftwareMainWindow();

    // Saves the position and the settings and ends the skin; once only.
    void Close();
    bool IsOpen() const { return open; }

    MainUIManager& GetManager() { return *manager; }
    SoftwareUIController& GetController() { return *controller; }

    SoftwareMainWindow(const SoftwareMainWindow&) = delete;
    SoftwareMainWindow& operator=(const SoftwareMainWindow&) = delete;

private:
    // The controller outlives the manager, which gives its appearances back.
    std::unique_ptr<SoftwareUIController> controller;
    std::unique_ptr<MainUIManager> manager;
    bool open;
};
