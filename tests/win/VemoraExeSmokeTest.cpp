/*
 * Starts the built program as a separate process, waits for its main window, closes it and checks
 * that it ends with code 0 and writes its settings file. The process is given a settings path in a
 * scratch folder and the desktop of the test thread, where FindWindowA can see its window.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "core/Path.h"
#include "cover/CoverTestSupport.h"

namespace {

// The desktop this test program moved to, where the started program must appear.
std::string ThreadDesktopName()
{
    // If the query fails the name stays empty, and the test then passes a null desktop, which lets
    // the new process inherit this one's.
    char name[256] = "";
    DWORD needed = 0;
    GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name, &needed);
    return name;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Polls until found() holds or the time is up.
template <class Condition>
bool WaitFor(Condition found, DWORD milliseconds)
{
    DWORD start = GetTickCount();
    while (!found()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(50);
    }
    return true;
}

TEST(VemoraExeSmokeTest, TheProgramFromTheOutputFolderStartsShowsItsWindowAndSavesOnClose)
{
    std::string program = VEMORA_DIST_EXE;
    ASSERT_TRUE(FileExists(program)) << program;
    std::string folder = CoverTest::MakeScratchFolder("smoke");
    std::string settings = CombinePath(folder, "Setting.xml");

    std::string commandLine = "\"" + program + "\" -f \"" + settings + "\"";
    std::string desktop = ThreadDesktopName();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.empty() ? nullptr : &desktop[0];
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable command line, hence the string's own buffer instead of
    // c_str().
    ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    HWND window = nullptr;
    bool appeared = WaitFor(
        [&] {
            window = FindWindowA("VemoraMainWindowClass", "Vemora");
            return window && IsWindowVisible(window);
        },
        30000);
    // Doubles as the mark for a process that has not ended by itself, either because no window
    // appeared or because closing timed out; it is then terminated.
    DWORD exitCode = STILL_ACTIVE;
    if (appeared) {
        // Start-up wrote the defaults; what is there now must come from closing.
        DeleteFileA(settings.c_str());
        PostMessageA(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &exitCode);
    }
    if (exitCode == STILL_ACTIVE)
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Asserted only after the clean-up, because a failed ASSERT leaves the test at once and would
    // leave the process and its handles behind.
    ASSERT_TRUE(appeared) << "no VemoraMainWindowClass window";
    EXPECT_EQ(0u, exitCode);
    EXPECT_TRUE(FileExists(settings));
}

}  // namespace
