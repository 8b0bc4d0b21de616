// vemora-inspector: looks at the windows of the running program from the outside,
// for the end-to-end suite, which sees only X windows otherwise. One command per
// call, plain-text output in UTF-8 (run it under a locale the system has, such as
// C.UTF-8, or Wine strips the high bits), exit status 0 on success, 1 when the
// window asked for is not there, 2 for bad arguments.
//
//   windows [CLASS]         one line per top-level window (of that class)
//   text HWND ID            a control's text and state
//   message                 the visible message box: owner, caption, text, buttons
//   press ID                presses a button of the visible message box
//   close HWND|CLASS        posts WM_CLOSE to the window
//   post HWND|CLASS MSG [WPARAM [LPARAM]]   posts any message (numbers in decimal)
//   locale                  the user's LANGID, the ANSI code page and the work area, as a
//                           program started now sees them
//   clipboard               prints the clipboard text
//   clipboard-set TEXT      replaces the clipboard text
//
// It never waits for a window to appear; the suite polls.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int MessageTextID = 0xFFFF;

std::string ToUtf8(const wchar_t* text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    result.resize(static_cast<size_t>(size - 1));
    return result;
}

// The narrow arguments went through the ANSI code page, which loses what it
// cannot hold; the wide command line keeps every character.
std::wstring WideArgument(int index)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring result = arguments && index < count ? arguments[index] : L"";
    LocalFree(arguments);
    return result;
}

// Line ends and quotes are escaped so that every answer stays one line a shell can cut.
std::string Quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : text) {
        if (c == '\r')
            result += "\\r";
        else if (c == '\n')
            result += "\\n";
        else if (c == '"' || c == '\\')
            result += std::string("\\") + c;
        else
            result += c;
    }
    return result + "\"";
}

std::string WindowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 2, L'\0');
    GetWindowTextW(window, buffer.data(), length + 1);
    return ToUtf8(buffer.data());
}

std::string ClassName(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

const char* RegionName(HWND window)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    int type = GetWindowRgn(window, region);
    DeleteObject(region);
    switch (type) {
    case NULLREGION: return "empty";
    case SIMPLEREGION: return "simple";
    case COMPLEXREGION: return "complex";
    default: return "none";
    }
}

struct WindowList {
    const char* className;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data)
{
    WindowList* list = reinterpret_cast<WindowList*>(data);
    if (!list->className || ClassName(window) == list->className)
        list->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows(const char* className)
{
    WindowList list{className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
    return list.windows;
}

void PrintWindow(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::printf("hwnd=%#lx class=%s title=%s rect=%ld,%ld,%ld,%ld style=%#lx exstyle=%#lx enabled=%d visible=%d "
                "minimized=%d topmost=%d foreground=%d region=%s owner=%#lx pid=%lu\n",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)), Quoted(ClassName(window)).c_str(),
                Quoted(WindowText(window)).c_str(), rect.left, rect.top, rect.right, rect.bottom,
                static_cast<unsigned long>(style), static_cast<unsigned long>(exStyle),
                IsWindowEnabled(window) ? 1 : 0, IsWindowVisible(window) ? 1 : 0, IsIconic(window) ? 1 : 0,
                (exStyle & WS_EX_TOPMOST) ? 1 : 0, GetForegroundWindow() == window ? 1 : 0, RegionName(window),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(GetWindow(window, GW_OWNER))),
                static_cast<unsigned long>(process));
}

HWND ParseWindow(const char* text)
{
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 16);
    if (end != text && *end == '\0' && IsWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(value))))
        return reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
    std::vector<HWND> windows = TopLevelWindows(text);
    return windows.empty() ? nullptr : windows.front();
}

HWND VisibleMessageBox()
{
    for (HWND window : TopLevelWindows("#32770")) {
        if (IsWindowVisible(window) && GetDlgItem(window, MessageTextID))
            return window;
    }
    return nullptr;
}

BOOL CALLBACK CollectButton(HWND child, LPARAM data)
{
    std::string* buttons = reinterpret_cast<std::string*>(data);
    if (ClassName(child) == "Button" && IsWindowVisible(child)) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%s%d:", buttons->empty() ? "" : ",", GetDlgCtrlID(child));
        *buttons += entry + WindowText(child);
    }
    return TRUE;
}

int ListWindows(int argc, char** argv)
{
    for (HWND window : TopLevelWindows(argc > 2 ? argv[2] : nullptr))
        PrintWindow(window);
    return 0;
}

int ControlText(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    HWND parent = ParseWindow(argv[2]);
    HWND control = parent ? GetDlgItem(parent, std::atoi(argv[3])) : nullptr;
    if (!control)
        return 1;
    LRESULT check = SendMessageA(control, BM_GETCHECK, 0, 0);
    std::printf("text=%s class=%s enabled=%d visible=%d checked=%d\n", Quoted(WindowText(control)).c_str(),
                Quoted(ClassName(control)).c_str(), IsWindowEnabled(control) ? 1 : 0,
                IsWindowVisible(control) ? 1 : 0, check == BST_CHECKED ? 1 : 0);
    return 0;
}

int MessageBoxText(int, char**)
{
    HWND box = VisibleMessageBox();
    if (!box)
        return 1;
    std::string buttons;
    EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&buttons));
    std::printf("hwnd=%#lx owner=%#lx caption=%s text=%s buttons=%s\n",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(box)),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(GetWindow(box, GW_OWNER))),
                Quoted(WindowText(box)).c_str(), Quoted(WindowText(GetDlgItem(box, MessageTextID))).c_str(),
                Quoted(buttons).c_str());
    return 0;
}

// A posted command, not a click: the box runs in another process whose input the
// inspector cannot reach.
int PressButton(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    HWND box = VisibleMessageBox();
    int id = std::atoi(argv[2]);
    HWND button = box ? GetDlgItem(box, id) : nullptr;
    if (!button)
        return 1;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return 0;
}

int CloseWindow(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    HWND window = ParseWindow(argv[2]);
    if (!window)
        return 1;
    PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}

int PostToWindow(int argc, char** argv)
{
    if (argc < 4 || argc > 6)
        return 2;
    HWND window = ParseWindow(argv[2]);
    if (!window)
        return 1;
    WPARAM wParam = argc > 4 ? static_cast<WPARAM>(std::strtoul(argv[4], nullptr, 10)) : 0;
    LPARAM lParam = argc > 5 ? static_cast<LPARAM>(std::strtol(argv[5], nullptr, 10)) : 0;
    return PostMessageA(window, static_cast<UINT>(std::strtoul(argv[3], nullptr, 10)), wParam, lParam) ? 0 : 1;
}

int PrintLocale(int, char**)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    std::printf("langid=%u acp=%u workarea=%ld,%ld,%ld,%ld\n", static_cast<unsigned>(GetUserDefaultLangID()),
                static_cast<unsigned>(GetACP()), work.left, work.top, work.right, work.bottom);
    return 0;
}

int ReadClipboard(int, char**)
{
    if (!OpenClipboard(nullptr))
        return 1;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (text) {
        std::printf("%s\n", ToUtf8(text).c_str());
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text ? 0 : 1;
}

int WriteClipboard(int argc, char**)
{
    if (argc != 3)
        return 2;
    std::wstring text = WideArgument(2);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data)
        return 1;
    std::memcpy(GlobalLock(data), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(data);
        return 1;
    }
    EmptyClipboard();
    bool placed = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    CloseClipboard();
    if (!placed)
        GlobalFree(data);
    return placed ? 0 : 1;
}

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

const Command commands[] = {
    {"windows", ListWindows},     {"text", ControlText},       {"message", MessageBoxText},
    {"press", PressButton},       {"close", CloseWindow},      {"post", PostToWindow},
    {"locale", PrintLocale},      {"clipboard", ReadClipboard},
    {"clipboard-set", WriteClipboard},
};

}  // namespace

int main(int argc, char** argv)
{
    // Line ends stay "\n", so that the shell reading the answer sees no "\r".
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc >= 2) {
        for (const Command& command : commands) {
            if (std::strcmp(argv[1], command.name) == 0) {
                int status = command.run(argc, argv);
                std::fflush(stdout);
                return status;
            }
        }
    }
    std::fprintf(stderr, "usage: vemora-inspector windows [CLASS] | text HWND ID | message | press ID | "
                         "close HWND|CLASS | post HWND|CLASS MSG [WPARAM [LPARAM]] | locale | clipboard | clipboard-set TEXT\n");
    return 2;
}
