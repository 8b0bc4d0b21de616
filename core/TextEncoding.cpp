/*
 * Wraps the platform converters, which return heap blocks, so that callers get a std::string, and
 * checks bytes for strict UTF-8. The string functions all end in AssignAndFree, which owns the
 * block; the check stands alone and converts nothing.
 */
#include "core/TextEncoding.h"

#include <cstring>
#include <memory>
#include <new>

#include "core/Exception.h"

namespace {

void AssignAndFree(std::string& out, char* converted)
{
    // Ownership comes first, so the block is freed even if assign throws.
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
    // Sizes the buffer exactly: "a\nb" needs 4 characters, plus the terminator.
    size_t length = 0;
    for (const char* p = text; *p; ++p)
        length += *p == '\n' ? 2 : 1;
    std::unique_ptr<char[]> withCR(new (std::nothrow) char[length + 1]);
    if (!withCR)
        throw MemoryException::GetInstance();
    char* write = withCR.get();
    // Runs before conversion, since in UTF-8 a line feed byte is never part of a longer character.
    for (const char* p = text; *p; ++p) {
        if (*p == '\n')
            *write++ = '\r';
        *write++ = *p;
    }
    *write = '\0';
    AssignAndFree(out, UTF8ToMultiByte(withCR.get()));
}

bool IsWellFormedUTF8(const char* text, size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    while (p < end) {
        unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int continuations;
        // These bounds apply to the second byte only; later ones may be 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            // Overlong forms below U+0800, and the surrogates.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            // Overlong forms below U+10000, and anything above U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The length test must come first to keep *p within the text: E2 82 leaves 1 byte where 2
        // are needed.
        if (end - p < continuations || *p < low || *p > high)
            return false;
        ++p;
        for (int i = 1; i < continuations; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}
