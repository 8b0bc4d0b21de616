#include "core/TextEncoding.h"

#include <cstring>
#include <memory>
#include <new>

#include "core/Exception.h"

namespace {

void AssignAndFree(std::string& out, char* converted)
{
    std::unique_ptr<char[]> owner(converted);
    out.assign(converted);
}

}  // namespace

void UTF8ToMultiByteString(std::string& out, const char* text)
{
    AssignAndFree(out, UTF8ToMultiByte(text));
}

void MultiByteToUTF8String(std::string& out, const char* text)
{
    AssignAndFree(out, MultiByteToUTF8(text));
}

void UTF8ToMultiByteStringCRLF(std::string& out, const char* text)
{
    if (!text)
        text = "";
    size_t length = 0;
    for (const char* p = text; *p; ++p)
        length += *p == '\n' ? 2 : 1;
    std::unique_ptr<char[]> withCR(new (std::nothrow) char[length + 1]);
    if (!withCR)
        throw MemoryException::GetInstance();
    char* write = withCR.get();
    for (const char* p = text; *p; ++p) {
        if (*p == '\n')
            *write++ = '\r';
        *write++ = *p;
    }
    *write = '\0';
    AssignAndFree(out, UTF8ToMultiByte(withCR.get()));
}
