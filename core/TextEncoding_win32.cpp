#include "core/TextEncoding.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <new>

#include "core/Exception.h"

// The narrow side is the ANSI code page because the converted texts go to the
// narrow ("A") system calls, which read them in that code page.

namespace {

const int StackUnits = 256;

char* ConvertThroughUTF16(UINT fromCodePage, DWORD fromFlags, UINT toCodePage, const char* text)
{
    if (!text)
        text = "";
    int units = MultiByteToWideChar(fromCodePage, fromFlags, text, -1, nullptr, 0);
    if (units <= 0) {
        char* empty = new (std::nothrow) char[1];
        if (!empty)
            throw MemoryException::GetInstance();
        empty[0] = '\0';
        return empty;
    }

    // Short texts, by far the most common, need no heap block for UTF-16.
    wchar_t stackBuffer[StackUnits];
    std::unique_ptr<wchar_t[]> heapBuffer;
    wchar_t* wide = stackBuffer;
    if (units > StackUnits) {
        heapBuffer.reset(new (std::nothrow) wchar_t[units]);
        if (!heapBuffer)
            throw MemoryException::GetInstance();
        wide = heapBuffer.get();
    }
    MultiByteToWideChar(fromCodePage, fromFlags, text, -1, wide, units);

    // The unit count includes the terminator, so the result is terminated too.
    int bytes = WideCharToMultiByte(toCodePage, 0, wide, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        bytes = 1;
    char* result = new (std::nothrow) char[bytes];
    if (!result)
        throw MemoryException::GetInstance();
    result[0] = '\0';
    WideCharToMultiByte(toCodePage, 0, wide, units, result, bytes, nullptr, nullptr);
    result[bytes - 1] = '\0';
    return result;
}

}  // namespace

char* UTF8ToMultiByte(const char* text)
{
    return ConvertThroughUTF16(CP_UTF8, 0, CP_ACP, text);
}

char* MultiByteToUTF8(const char* text)
{
    // The UTF-8 code page takes no flags but the error flag: Windows refuses the
    // conversion with any other.
    return ConvertThroughUTF16(CP_ACP, GetACP() == CP_UTF8 ? 0 : MB_PRECOMPOSED, CP_UTF8, text);
}

bool IsNarrowEncodingUTF8()
{
    return GetACP() == CP_UTF8;
}

void CodePageToMultiByteString(std::string& out, unsigned int codePage, const std::string& text)
{
    CPINFO info;
    if (!IsValidCodePage(codePage) || !GetCPInfo(codePage, &info)) {
        out = text;
        return;
    }
    std::unique_ptr<char[]> terminated(new (std::nothrow) char[text.size() + 1]);
    if (!terminated)
        throw MemoryException::GetInstance();
    std::memcpy(terminated.get(), text.c_str(), text.size() + 1);
    std::unique_ptr<char[]> converted(ConvertThroughUTF16(codePage, 0, CP_ACP, terminated.get()));
    try {
        out.assign(converted.get());
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}
