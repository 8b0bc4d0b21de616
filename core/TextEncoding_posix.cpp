#include "core/TextEncoding.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <new>

#include "core/Exception.h"

// The narrow encoding here is UTF-8, so both directions are copies.

namespace {

char* CopyText(const char* text)
{
    if (!text)
        text = "";
    size_t size = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[size];
    if (!copy)
        throw MemoryException::GetInstance();
    std::memcpy(copy, text, size);
    return copy;
}

void ConvertWith(iconv_t converter, std::string& out, const std::string& text)
{
    std::string input(text);
    std::string result;
    char* in = &input[0];
    size_t inLeft = input.size();
    char chunk[256];
    while (inLeft > 0) {
        char* put = chunk;
        size_t putLeft = sizeof chunk;
        size_t done = iconv(converter, &in, &inLeft, &put, &putLeft);
        result.append(chunk, sizeof chunk - putLeft);
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte the code page does not define becomes "?", as on Windows.
            result += '?';
            ++in;
            --inLeft;
        }
    }
    out.swap(result);
}

}  // namespace

char* UTF8ToMultiByte(const char* text)
{
    return CopyText(text);
}

char* MultiByteToUTF8(const char* text)
{
    return CopyText(text);
}

bool IsNarrowEncodingUTF8()
{
    return true;
}

void CodePageToMultiByteString(std::string& out, unsigned int codePage, const std::string& text)
{
    // The C library names the Windows code pages "CP" and their number.
    iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        out = text;
        return;
    }
    try {
        ConvertWith(converter, out, text);
    } catch (const std::bad_alloc&) {
        iconv_close(converter);
        throw MemoryException::GetInstance();
    }
    iconv_close(converter);
}
