#include "win/WinCoverHandOver.h"

#include <cstring>

namespace WinCoverHandOver {

namespace {

const UINT kAnswerMilliseconds = 10000;

}  // namespace

bool HandToRunningProgram(const std::string& file, const char* mainWindowClass)
{
    HWND running = FindWindowA(mainWindowClass, nullptr);
    if (!running)
        return false;
    // FindWindow matches a class by name only; ask the window itself as well.
    char className[64] = "";
    if (!GetClassNameA(running, className, sizeof className) || std::strcmp(className, mainWindowClass) != 0)
        return false;
    // The running program's current folder is not ours.
    char full[MAX_PATH * 4] = "";
    DWORD length = GetFullPathNameA(file.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full)
        return false;
    COPYDATASTRUCT data = {};
    data.dwData = kTag;
    data.cbData = length + 1;
    data.lpData = full;
    DWORD process = 0;
    GetWindowThreadProcessId(running, &process);
    // The running program may bring its cover browser to the front.
    AllowSetForegroundWindow(process);
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                               kAnswerMilliseconds, &answer) != 0 &&
           answer == TRUE;
}

bool ReadHandOver(const COPYDATASTRUCT* data, std::string& path)
{
    if (!data || data->dwData != kTag || !data->lpData || data->cbData < 2 || data->cbData > kMaxBytes)
        return false;
    const char* text = static_cast<const char*>(data->lpData);
    if (text[data->cbData - 1] != '\0' || std::memchr(text, '\0', data->cbData - 1))
        return false;
    path.assign(text, data->cbData - 1);
    return true;
}

}  // namespace WinCoverHandOver
