/*
 * Moves text between the clipboard and a std::string, with scoped helpers that close the clipboard
 * and unlock its memory even when a step throws. Reading prefers Unicode and falls back to plain
 * text; writing hands the system a new block of plain text. A false answer from GetText means that
 * neither format is there, while failures come as ClipboardFailed.
 */
#include "win/WinClipboard.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "core/ComponentExceptions.h"

namespace {

// Another program may hold the clipboard for a moment (a viewer reading what
// was just written), so opening is tried a few times.
const int kOpenAttempts = 4;
// Four attempts have three waits between them, so a clipboard that stays taken costs about 60 ms
// before the failure.
const DWORD kOpenRetryMilliseconds = 20;

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner)
    {
        for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
            if (attempt > 0)
                Sleep(kOpenRetryMilliseconds);
            if (OpenClipboard(owner))
                return;
        }
        // Thrown from the constructor, so the destructor does not run and a clipboard that was
        // never opened is not closed.
        throw new UIControllerExceptions::ClipboardFailed();
    }
    ~OpenedClipboard() { CloseClipboard(); }

    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

class LockedMemory {
public:
    // A null handle, as GetClipboardData gives on failure, ends in the same exception as a lock
    // that fails.
    explicit LockedMemory(HGLOBAL memory) : memory(memory), data(memory ? GlobalLock(memory) : nullptr)
    {
        if (!data)
            throw new UIControllerExceptions::ClipboardFailed();
    }
    ~LockedMemory() { GlobalUnlock(memory); }

    void* Data() const { return data; }
    SIZE_T Size() const { return GlobalSize(memory); }

    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;

private:
    HGLOBAL memory;
    void* data;
};

// The size of a clipboard block is rounded up by the system, so the text ends
// at its first NUL or at the block's end, whichever comes first.
void ReadUnicodeText(HANDLE data, std::string& text)
{
    LockedMemory locked(data);
    const wchar_t* wide = static_cast<const wchar_t*>(locked.Data());
    // The block's size is in bytes: a block of 10 bytes is searched for at most 5 units.
    int units = static_cast<int>(wcsnlen(wide, locked.Size() / sizeof(wchar_t)));
    text.clear();
    // Empty text must leave here, because a conversion of zero units returns 0, which the check
    // below takes for a failure.
    if (units == 0)
        return;
    // The first call only measures. As the length is given explicitly, bytes counts no closing
    // NUL.
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        throw new UIControllerExceptions::ClipboardFailed();
    std::vector<char> narrow(bytes);
    WideCharToMultiByte(CP_ACP, 0, wide, units, narrow.data(), bytes, nullptr, nullptr);
    text.assign(narrow.data(), bytes);
}

void ReadPlainText(HANDLE data, std::string& text)
{
    LockedMemory locked(data);
    const char* narrow = static_cast<const char*>(locked.Data());
    text.assign(narrow, strnlen(narrow, locked.Size()));
}

}  // namespace

WinClipboard::WinClipboard() : owner(nullptr) {}

WinClipboard::~WinClipboard()
{
    // Windows lets only the creating thread destroy a window, so this object must go on the thread
    // that first used it.
    if (owner)
        DestroyWindow(owner);
}

HWND WinClipboard::Owner()
{
    if (!owner) {
        owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
        if (!owner)
            throw new UIControllerExceptions::ClipboardFailed();
    }
    return owner;
}

bool WinClipboard::GetText(std::string& text)
{
    OpenedClipboard opened(Owner());
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        ReadUnicodeText(GetClipboardData(CF_UNICODETEXT), text);
        return true;
    }
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        ReadPlainText(GetClipboardData(CF_TEXT), text);
        return true;
    }
    return false;
}

void WinClipboard::SetText(const std::string& text)
{
    OpenedClipboard opened(Owner());
    // SetClipboardData needs a movable block, and the text must end in a NUL: "abc" takes 4 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory)
        throw new UIControllerExceptions::ClipboardFailed();
    char* data = static_cast<char*>(GlobalLock(memory));
    if (data) {
        std::memcpy(data, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
    }
    // Once set, the block belongs to the system; until then it is ours to free.
    if (!data || !EmptyClipboard() || !SetClipboardData(CF_TEXT, memory)) {
        GlobalFree(memory);
        throw new UIControllerExceptions::ClipboardFailed();
    }
}
