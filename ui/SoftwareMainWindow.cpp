/*
 * Ties a manager's Attach, Create and Destroy to one object's lifetime.
 */
#include "ui/SoftwareMainWindow.h"

SoftwareMainWindow::SoftwareMainWindow(MainUIHost& host, KeyMappingManager* keys, const SurfacePoint& position)
    : controller(new SoftwareUIController(position)), manager(new MainUIManager(host)), open(false)
{
    manager->Attach(controller.get(), keys);
    manager->Create();
    open = true;
}

SoftwareMainWindow::~SoftwareMainWindow()
{
    Close();
}

void SoftwareMainWindow::Close()
{
    if (!open)
        return;
    // Cleared first, so that a Destroy that throws is not repeated by the destructor.
    open = false;
    manager->Destroy();
}
