// vemora-inspector: looks at the windows of the running program from the outside,
// for the end-to-end suite, which sees only X windows otherwise. One command per
// call, plain-text output in UTF-8 (run it under a locale the system has, such as
// C.UTF-8, or Wine strips the high bits), exit status 0 on success, 1 when the
// window asked for is not there, 2 for bad arguments.
//
//   windows [CLASS]         one line per top-level window (of that class)
//   text HWND ID            a control's text, state and screen rectangle
//   items HWND ID           one line per item of a list box or combo box, with its selection
//   select HWND ID INDEX    selects an item of a list box or combo box as a click would
//   slider HWND ID [POS]    a trackbar's position and range; with POS, moves it as a drag would
//   settext HWND ID TEXT    replaces a control's text
//   click HWND ID           presses a button of any dialog
//   message                 the visible message box: owner, caption, text, buttons
//   press ID                presses a button of the visible message box
//   close HWND|CLASS        posts WM_CLOSE to the window
//   post HWND|CLASS MSG [WPARAM [LPARAM]]   posts any message (numbers in decimal)
//   locale                  the user's LANGID, the ANSI code page and the work area, as a
//                           program started now sees them
//   clipboard               prints the clipboard text
//   clipboard-set TEXT [MS] replaces the clipboard text; with MS, stays that many
//                           milliseconds, since under Wine the text goes with its owner
//
// It never waits for a window to appear; the suite polls.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/ToolText_win32.h"

using ToolText::Quoted;
using ToolText::ToUtf8;

namespace {

const int MessageTextID = 0xFFFF;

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

std::string WindowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 2, L'\0');
    GetWindowTextW(window, buffer.data(), length + 1);
    return ToUtf8(buffer.data());
}

// GetWindowText of another process's window reads only the caption the system
// keeps, which an edit's EM_REPLACESEL never updates: a control is asked.
std::string ControlWindowText(HWND control)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return WindowText(control);
    std::vector<wchar_t> buffer(size_t(length) + 2, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, WPARAM(length + 1), reinterpret_cast<LPARAM>(buffer.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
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

HWND Control(int argc, char** argv, int wanted)
{
    if (argc != wanted)
        return nullptr;
    HWND parent = ParseWindow(argv[2]);
    return parent ? GetDlgItem(parent, std::atoi(argv[3])) : nullptr;
}

int ControlText(int argc, char** argv)
{
    HWND control = Control(argc, argv, 4);
    if (!control)
        return 1;
    LRESULT check = SendMessageA(control, BM_GETCHECK, 0, 0);
    LONG style = GetWindowLongA(control, GWL_STYLE);
    RECT rect{};
    GetWindowRect(control, &rect);
    std::printf("text=%s class=%s enabled=%d visible=%d checked=%d readonly=%d rect=%ld,%ld,%ld,%ld\n",
                Quoted(ControlWindowText(control)).c_str(), Quoted(ClassName(control)).c_str(),
                IsWindowEnabled(control) ? 1 : 0, IsWindowVisible(control) ? 1 : 0, check == BST_CHECKED ? 1 : 0,
                (style & ES_READONLY) ? 1 : 0, rect.left, rect.top, rect.right, rect.bottom);
    return 0;
}

// The messages of the two kinds of list; they and their texts cross processes.
struct ListMessages {
    UINT count;
    UINT textLength;
    UINT text;
    UINT selection;
    UINT select;
    WORD changed;
};
const ListMessages kListBox = {LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL, LBN_SELCHANGE};
const ListMessages kComboBox = {CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL, CB_SETCURSEL,
                                CBN_SELCHANGE};

const ListMessages* ListKind(HWND control)
{
    std::string name = ClassName(control);
    if (lstrcmpiA(name.c_str(), "ListBox") == 0)
        return &kListBox;
    if (lstrcmpiA(name.c_str(), "ComboBox") == 0)
        return &kComboBox;
    return nullptr;
}

int ListItems(int argc, char** argv)
{
    HWND control = Control(argc, argv, 4);
    const ListMessages* list = control ? ListKind(control) : nullptr;
    if (!list)
        return 1;
    int count = int(SendMessageW(control, list->count, 0, 0));
    int selected = int(SendMessageW(control, list->selection, 0, 0));
    for (int index = 0; index < count; ++index) {
        LRESULT length = SendMessageW(control, list->textLength, WPARAM(index), 0);
        std::vector<wchar_t> text(length > 0 ? size_t(length) + 1 : 1, L'\0');
        if (length > 0)
            SendMessageW(control, list->text, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
        std::printf("index=%d selected=%d text=%s\n", index, index == selected ? 1 : 0,
                    Quoted(ToUtf8(text.data())).c_str());
    }
    return 0;
}

// The notice is posted: a handler that opens a message box must not hold the inspector.
void Notify(HWND control, WORD code)
{
    PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

int SelectItem(int argc, char** argv)
{
    HWND control = Control(argc, argv, 5);
    const ListMessages* list = control ? ListKind(control) : nullptr;
    if (!list)
        return 1;
    int index = std::atoi(argv[4]);
    if (int(SendMessageW(control, list->select, WPARAM(index), 0)) != index)
        return 1;
    Notify(control, list->changed);
    return 0;
}

int Slider(int argc, char** argv)
{
    HWND control = Control(argc, argv, argc == 5 ? 5 : 4);
    if (!control)
        return argc == 4 || argc == 5 ? 1 : 2;
    if (argc == 5) {
        int position = std::atoi(argv[4]);
        SendMessageA(control, TBM_SETPOS, TRUE, position);
        LONG style = GetWindowLongA(control, GWL_STYLE);
        UINT scroll = (style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        HWND parent = GetParent(control);
        PostMessageA(parent, scroll, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(control));
        PostMessageA(parent, scroll, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(control));
    }
    std::printf("position=%ld min=%ld max=%ld\n", static_cast<long>(SendMessageA(control, TBM_GETPOS, 0, 0)),
                static_cast<long>(SendMessageA(control, TBM_GETRANGEMIN, 0, 0)),
                static_cast<long>(SendMessageA(control, TBM_GETRANGEMAX, 0, 0)));
    return 0;
}

int SetText(int argc, char** argv)
{
    HWND control = Control(argc, argv, 5);
    if (!control)
        return 1;
    std::wstring text = WideArgument(4);
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                               5000, &result) && result
               ? 0
               : 1;
}

int ClickButton(int argc, char** argv)
{
    HWND control = Control(argc, argv, 4);
    if (!control)
        return 1;
    Notify(control, BN_CLICKED);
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

// Answers the requests of the programs that read the text until the time is up.
void HoldClipboard(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    for (DWORD passed = 0; passed < milliseconds; passed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
}

int WriteClipboard(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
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
    if (!placed) {
        GlobalFree(data);
        return 1;
    }
    if (argc == 4)
        HoldClipboard(DWORD(std::strtoul(argv[3], nullptr, 10)));
    return 0;
}

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

const Command commands[] = {
    {"windows", ListWindows},     {"text", ControlText},       {"message", MessageBoxText},
    {"press", PressButton},       {"close", CloseWindow},      {"post", PostToWindow},
    {"locale", PrintLocale},      {"clipboard", ReadClipboard}, {"clipboard-set", WriteClipboard},
    {"items", ListItems},         {"select", SelectItem},      {"slider", Slider},
    {"settext", SetText},         {"click", ClickButton},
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
                         "close HWND|CLASS | post HWND|CLASS MSG [WPARAM [LPARAM]] | locale | clipboard | "
                         "clipboard-set TEXT [MS] | items HWND ID | select HWND ID INDEX | slider HWND ID [POS] | "
                         "settext HWND ID TEXT | click HWND ID\n");
    return 2;
}
