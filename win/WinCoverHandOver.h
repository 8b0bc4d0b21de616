#pragma once
// A second start with "--install-cover FILE" gives the file to the program
// that is already running instead of starting another one: the path goes in
// one WM_COPYDATA message to the running main window, found by its class.
// The receiving side takes only a message of this kind, of bounded size and
// ending in its terminator.
#include <windows.h>

#include <string>

namespace WinCoverHandOver {

// The tag of the message's data.
const ULONG_PTR kTag = 0x564D4331;  // "VMC1"
const DWORD kMaxBytes = 32768;

// True when a running program took the file; false when there is none (or it
// did not answer), and this start goes on as usual.
bool HandToRunningProgram(const std::string& file, const char* mainWindowClass);

// The path of a hand-over message, or false for any other data.
bool ReadHandOver(const COPYDATASTRUCT* data, std::string& path);

}  // namespace WinCoverHandOver
