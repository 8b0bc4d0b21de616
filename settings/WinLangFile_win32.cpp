#include "settings/WinLangFile.h"

#include <windows.h>

#include <cstring>

#include "core/ComponentExceptions.h"
#include "core/SystemExceptionGuard.h"
#include "settings/LangPackExports.h"
#include "settings/LangPackText.h"
#include "settings/UserLanguage.h"

namespace {

// The absolute form of path, or empty when the system cannot make one.
std::string AbsolutePath(const std::string& path)
{
    DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::string();
    std::string absolute(size, '\0');
    DWORD length = GetFullPathNameA(path.c_str(), size, &absolute[0], nullptr);
    if (length == 0 || length >= size)
        return std::string();
    absolute.resize(length);
    return absolute;
}

// Keeps the system from asking the user about a missing drive or a broken file
// while a pack loads. The per-thread form is newer than Windows 2000, so it is
// looked up, and the process-wide one serves without it.
class QuietErrorMode {
public:
    QuietErrorMode()
    {
        const DWORD quiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
        setThreadErrorMode = reinterpret_cast<SetThreadErrorModeProc>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetThreadErrorMode")));
        if (setThreadErrorMode) {
            setThreadErrorMode(quiet, &previous);
        } else {
            previous = SetErrorMode(quiet);
            SetErrorMode(previous | quiet);
        }
    }
    ~QuietErrorMode()
    {
        if (setThreadErrorMode)
            setThreadErrorMode(previous, nullptr);
        else
            SetErrorMode(previous);
    }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    typedef BOOL(WINAPI* SetThreadErrorModeProc)(DWORD, DWORD*);
    SetThreadErrorModeProc setThreadErrorMode;
    DWORD previous = 0;
};

template <class Proc>
Proc FindExport(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

struct NumberCall {
    VMNLNumberProc proc;
    int result;
    static void Run(void* context)
    {
        NumberCall* call = static_cast<NumberCall*>(context);
        call->result = call->proc();
    }
};

struct TextCall {
    VMNLTextProc proc;
    char* buffer;
    int result;
    static void Run(void* context)
    {
        TextCall* call = static_cast<TextCall*>(context);
        call->result = call->proc(call->buffer);
    }
};

// False when the pack raised.
bool CallText(VMNLTextProc proc, char* buffer, int& result)
{
    TextCall call = {proc, buffer, 0};
    if (!RunGuarded(&TextCall::Run, &call))
        return false;
    result = call.result;
    return true;
}

}  // namespace

WinLangFile::~WinLangFile()
{
    Free();
}

void WinLangFile::Load(const Path& path)
{
    Free();
    std::string absolute = AbsolutePath(path.GetString());
    if (absolute.empty())
        throw new LangFileExceptions::LoadFailed(path.GetText());
    HMODULE loaded;
    {
        QuietErrorMode quiet;
        loaded = LoadLibraryA(absolute.c_str());
    }
    if (!loaded)
        throw new LangFileExceptions::LoadFailed(path.GetText());
    module = loaded;
}

void WinLangFile::Free()
{
    if (!module)
        return;
    FreeLibrary(module);
    module = nullptr;
}

bool WinLangFile::CheckVersion()
{
    int version = 0;
    return CallNumber(VMNL_GET_VERSION_NAME, version) && version == VMNL_INTERFACE_VERSION;
}

void WinLangFile::GetLanguageCode(std::string& code)
{
    GetText(VMNL_GET_LANGUAGE_CODE_NAME, code);
}

void WinLangFile::GetLanguageName(std::string& name)
{
    GetText(VMNL_GET_LANGUAGE_NAME_NAME, name);
}

unsigned short WinLangFile::GetLangID()
{
    int langID = 0;
    if (!CallNumber(VMNL_GET_LANG_ID_NAME, langID))
        return 0;
    return static_cast<unsigned short>(langID);
}

bool WinLangFile::CallNumber(const char* exportName, int& result)
{
    NumberCall call = {FindExport<VMNLNumberProc>(module, exportName), 0};
    if (!call.proc || !RunGuarded(&NumberCall::Run, &call))
        return false;
    result = call.result;
    return true;
}

void WinLangFile::GetText(const char* exportName, std::string& text)
{
    text.clear();
    VMNLTextProc proc = FindExport<VMNLTextProc>(module, exportName);
    int length = 0;
    if (!proc || !CallText(proc, nullptr, length) || length < 0 || length > kMaxTextLength)
        return;
    // The buffer holds the longest text allowed, so a pack that writes more than
    // it announced (up to that bound) is caught by the check below, not by the heap.
    char buffer[kMaxTextLength + 1];
    std::memset(buffer, 0, sizeof buffer);
    int again = 0;
    if (!CallText(proc, buffer, again) || again != length)
        return;
    // The text must end exactly where the pack said: its NUL at [length], none before.
    if (std::memchr(buffer, '\0', static_cast<size_t>(length) + 1) != buffer + length)
        return;
    text.assign(buffer, static_cast<size_t>(length));
    PackTextToNarrow(text, GetAnsiCodePageOfLanguage(GetLangID()));
}
