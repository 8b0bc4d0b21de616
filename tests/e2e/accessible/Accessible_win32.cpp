// vemora-accessible: a small screen-reader client for the end-to-end suite. It
// reaches the running main window's accessibility object from another process,
// as a reader does (AccessibleObjectFromWindow), and prints what it is told in
// UTF-8, one line per child. Exit status 0 on success, 1 when the window or its
// object is not there or a call failed, 2 for bad arguments.
//
//   tree                    the object itself, then every child: id, name, role,
//                           state, screen rectangle, value and default action
//   do ID...                the default action of each child, in order
//   value                   the display's value
//   hit X,Y...              the child at each screen point ("0" the window, "-" none)
//   events MS ID...         watches value, name and state changes of the window for
//                           MS milliseconds while doing the children's default actions,
//                           one line per event
//   stale                   holds the object while the window changes its cover
//                           (Apply in the cover browser, by the suite) and prints
//                           what the held object answers: run with "wait MS" after it
#include <windows.h>
#include <oleacc.h>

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

// A text property of a child, empty when it has none.
std::string TextOf(IAccessible* face, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long id,
                   HRESULT* status = nullptr)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    BSTR text = nullptr;
    HRESULT result = (face->*get)(child, &text);
    if (status)
        *status = result;
    std::string out = SUCCEEDED(result) && text ? ToUtf8(text, int(SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

VARIANT Child(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

const char* RoleName(long role)
{
    switch (role) {
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_PUSHBUTTON: return "pushbutton";
    case ROLE_SYSTEM_RADIOBUTTON: return "radiobutton";
    case ROLE_SYSTEM_STATICTEXT: return "statictext";
    default: return "other";
    }
}

std::string StateNames(long state)
{
    struct Name {
        long bit;
        const char* name;
    };
    static const Name names[] = {
        {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_HOTTRACKED, "hot"},
        {STATE_SYSTEM_PRESSED, "pressed"},         {STATE_SYSTEM_CHECKED, "checked"},
        {STATE_SYSTEM_READONLY, "readonly"},       {STATE_SYSTEM_FOCUSABLE, "focusable"},
        {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_INVISIBLE, "invisible"},
    };
    std::string result;
    for (const Name& name : names) {
        if (state & name.bit)
            result += (result.empty() ? "" : "|") + std::string(name.name);
    }
    return result.empty() ? "normal" : result;
}

HWND MainWindow()
{
    return FindWindowA("VemoraMainWindowClass", nullptr);
}

IAccessible* OpenFace(HWND window)
{
    IAccessible* face = nullptr;
    if (!window || FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&face))))
        return nullptr;
    return face;
}

void PrintChild(IAccessible* face, long id)
{
    VARIANT child = Child(id);
    std::string name = TextOf(face, &IAccessible::get_accName, id);
    std::string value = TextOf(face, &IAccessible::get_accValue, id);
    std::string action = TextOf(face, &IAccessible::get_accDefaultAction, id);
    VARIANT role;
    VariantInit(&role);
    face->get_accRole(child, &role);
    VARIANT state;
    VariantInit(&state);
    face->get_accState(child, &state);
    LONG left = 0, top = 0, width = 0, height = 0;
    face->accLocation(&left, &top, &width, &height, child);
    std::printf("id=%ld name=%s role=%s state=%s rect=%ld,%ld,%ld,%ld value=%s action=%s\n", id,
                Quoted(name).c_str(), RoleName(role.vt == VT_I4 ? role.lVal : -1),
                StateNames(state.vt == VT_I4 ? state.lVal : 0).c_str(), left, top, left + width, top + height,
                Quoted(value).c_str(), Quoted(action).c_str());
}

int PrintTree(IAccessible* face, int, char**)
{
    LONG count = 0;
    if (FAILED(face->get_accChildCount(&count)))
        return 1;
    std::printf("children=%ld\n", count);
    for (long id = 0; id <= count; ++id)
        PrintChild(face, id);
    return 0;
}

int DoActions(IAccessible* face, int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        HRESULT result = face->accDoDefaultAction(Child(std::atol(argv[i])));
        if (FAILED(result)) {
            std::printf("id=%s failed=0x%08lx\n", argv[i], static_cast<unsigned long>(result));
            return 1;
        }
    }
    return 0;
}

// The display is the child whose role is static text.
long DisplayChild(IAccessible* face)
{
    LONG count = 0;
    face->get_accChildCount(&count);
    for (long id = 1; id <= count; ++id) {
        VARIANT role;
        VariantInit(&role);
        if (SUCCEEDED(face->get_accRole(Child(id), &role)) && role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_STATICTEXT)
            return id;
    }
    return -1;
}

int PrintValue(IAccessible* face, int, char**)
{
    long display = DisplayChild(face);
    if (display < 0)
        return 1;
    HRESULT result = S_OK;
    std::string value = TextOf(face, &IAccessible::get_accValue, display, &result);
    std::printf("%s\n", value.c_str());
    return SUCCEEDED(result) ? 0 : 1;
}

int HitTest(IAccessible* face, int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        long x = 0, y = 0;
        if (std::sscanf(argv[i], "%ld,%ld", &x, &y) != 2)
            return 2;
        VARIANT hit;
        VariantInit(&hit);
        HRESULT result = face->accHitTest(x, y, &hit);
        if (result == S_OK && hit.vt == VT_I4)
            std::printf("%ld,%ld %ld\n", x, y, hit.lVal);
        else
            std::printf("%ld,%ld -\n", x, y);
        VariantClear(&hit);
    }
    return 0;
}

HWND watchedWindow = nullptr;
IAccessible* watchedFace = nullptr;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window != watchedWindow || object != OBJID_CLIENT)
        return;
    const char* name = event == EVENT_OBJECT_VALUECHANGE  ? "valuechange"
                       : event == EVENT_OBJECT_NAMECHANGE ? "namechange"
                       : event == EVENT_OBJECT_STATECHANGE ? "statechange"
                       : event == EVENT_OBJECT_REORDER     ? "reorder"
                                                           : "other";
    std::string value;
    if (event == EVENT_OBJECT_VALUECHANGE && watchedFace)
        value = TextOf(watchedFace, &IAccessible::get_accValue, child);
    std::printf("%s id=%ld value=%s\n", name, long(child), Quoted(value).c_str());
    std::fflush(stdout);
}

// Events arrive as messages of this thread's queue.
void Pump(DWORD milliseconds)
{
    DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        long left = long(end - GetTickCount());
        if (left <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left), QS_ALLINPUT);
    }
}

int WatchEvents(IAccessible* face, int argc, char** argv)
{
    if (argc < 3)
        return 2;
    DWORD process = 0;
    watchedWindow = MainWindow();
    watchedFace = face;
    GetWindowThreadProcessId(watchedWindow, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent, process, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 1;
    for (int i = 3; i < argc; ++i) {
        face->accDoDefaultAction(Child(std::atol(argv[i])));
        Pump(50);
    }
    Pump(DWORD(std::atol(argv[2])));
    UnhookWinEvent(hook);
    watchedFace = nullptr;
    return 0;
}

// Holds the object for MS milliseconds, in which the suite changes the cover,
// then says what the object answers.
int HoldStale(IAccessible* face, int argc, char** argv)
{
    if (argc < 3)
        return 2;
    LONG before = 0;
    HRESULT first = face->get_accChildCount(&before);
    std::printf("before=0x%08lx children=%ld\n", static_cast<unsigned long>(first), before);
    std::fflush(stdout);
    Pump(DWORD(std::atol(argv[2])));
    LONG after = 0;
    HRESULT second = face->get_accChildCount(&after);
    HRESULT name = S_OK;
    TextOf(face, &IAccessible::get_accName, 1, &name);
    std::printf("after=0x%08lx name=0x%08lx\n", static_cast<unsigned long>(second), static_cast<unsigned long>(name));
    return 0;
}

struct Command {
    const char* name;
    int (*run)(IAccessible* face, int argc, char** argv);
};

const Command commands[] = {
    {"tree", PrintTree}, {"do", DoActions}, {"value", PrintValue},
    {"hit", HitTest},    {"events", WatchEvents}, {"stale", HoldStale},
};

}  // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    const Command* chosen = nullptr;
    for (const Command& command : commands) {
        if (argc >= 2 && std::strcmp(argv[1], command.name) == 0)
            chosen = &command;
    }
    if (!chosen) {
        std::fprintf(stderr, "usage: vemora-accessible tree | do ID... | value | hit X,Y... | events MS ID... | "
                             "stale MS\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* face = OpenFace(MainWindow());
    int status = 1;
    if (face) {
        status = chosen->run(face, argc, argv);
        face->Release();
    }
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
