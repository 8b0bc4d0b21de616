#include "core/WinUIMessageProvider.h"

#include <windows.h>

#include <memory>
#include <new>

#include "core/Exception.h"
#include "core/TextEncoding.h"
#include "core/TextTable.h"

namespace {

// String resources hold at most 65535 UTF-16 units, each at most this many bytes
// wide in any code page, so no text needs a larger buffer.
const int LargestText = 65535 * 4 + 1;

// How many bytes may stay unused when LoadStringA cuts a text: it never writes
// part of a character, so in code page 932 a buffer of 20 takes only 18 bytes
// of a text of double-byte characters.
int WidestCharacter()
{
    CPINFO info;
    if (GetCPInfo(CP_ACP, &info) && info.MaxCharSize >= 1)
        return static_cast<int>(info.MaxCharSize);
    return 2;
}

}  // namespace

void WinUIMessageProvider::LoadMessageText(int messageID, std::string& text)
{
    void* language = source ? source->GetLanguageModule() : nullptr;
    HINSTANCE module = language ? static_cast<HINSTANCE>(language) : GetModuleHandleA(nullptr);
    std::unique_ptr<char[]> buffer;
    int length = 0;
    // IDs outside the resource range name no text.
    if (messageID >= 0 && messageID <= 0xFFFF) {
        int widest = WidestCharacter();
        for (int size = 256;; size *= 2) {
            buffer.reset(new (std::nothrow) char[size]);
            if (!buffer)
                throw MemoryException::GetInstance();
            length = LoadStringA(module, static_cast<UINT>(messageID), buffer.get(), size);
            if (length < 0)
                length = 0;
            // With fewer than a whole character's bytes left over, the text may go on.
            if (length < size - widest || size >= LargestText)
                break;
        }
    }
    try {
        text.assign(buffer ? buffer.get() : "", static_cast<size_t>(length));
        // A pack made for an earlier release lacks the texts added since; they
        // are shown in English rather than not at all.
        if (text.empty() && language) {
            if (const char* english = EnglishTexts().Find(messageID))
                UTF8ToMultiByteString(text, english);
        }
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}

void WinUIMessageProvider::FormatMessageText(std::string& text, int messageID, MessageArgs args)
{
    FormatLoadedMessage(*this, text, messageID, args);
}
