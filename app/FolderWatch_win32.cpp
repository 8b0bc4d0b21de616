/*
 * Answers change polls from a system notification handle that covers a folder and its subfolders,
 * without ever waiting. OpenFolderWatch turns a failed first open into an exception; after that
 * HasChanged requests the next notification itself, and once the handle is lost each poll tries to
 * open it again.
 */
#include "app/FolderWatch.h"

#include <windows.h>

#include <string>

#include "core/Path.h"
#include "core/WinFile.h"

namespace {

const DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

class NotifiedFolderWatch : public FolderWatch {
public:
    explicit NotifiedFolderWatch(const std::string& folder) : folder(folder), notification(INVALID_HANDLE_VALUE) {}
    ~NotifiedFolderWatch() override { Close(); }

    // False with the system's error code in GetLastError.
    bool Open()
    {
        notification = FindFirstChangeNotificationA(folder.c_str(), TRUE, kChanges);
        return notification != INVALID_HANDLE_VALUE;
    }

    bool HasChanged() override
    {
        if (notification == INVALID_HANDLE_VALUE) {
            // The watch was lost with its folder; a folder there again is a change.
            return Open();
        }
        // A zero timeout only tests the handle, so the polling timer is not held up.
        if (WaitForSingleObject(notification, 0) != WAIT_OBJECT_0)
            return false;
        // The handle stays signalled until the next notification is requested, so without this
        // call one change would be reported on every poll.
        if (!FindNextChangeNotification(notification))
            Close();
        return true;
    }

private:
    void Close()
    {
        if (notification != INVALID_HANDLE_VALUE)
            FindCloseChangeNotification(notification);
        notification = INVALID_HANDLE_VALUE;
    }

    std::string folder;
    HANDLE notification;
};

}  // namespace

std::unique_ptr<FolderWatch> OpenFolderWatch(const Path& folder)
{
    std::unique_ptr<NotifiedFolderWatch> watch(new NotifiedFolderWatch(folder.GetString()));
    if (!watch->Open())
        WinFile::ThrowFileException(GetLastError(), folder.GetText());
    return watch;
}
