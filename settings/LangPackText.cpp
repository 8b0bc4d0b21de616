/*
 * Re-encodes a pack's text in place, but only where the narrow encoding is UTF-8 and the text is
 * not already well-formed UTF-8.
 */
#include "settings/LangPackText.h"

#include "core/TextEncoding.h"

namespace {

const unsigned int kUTF8CodePage = 65001;

}  // namespace

void PackTextToNarrow(std::string& text, unsigned int packCodePage)
{
    if (packCodePage == 0 || packCodePage == kUTF8CodePage || !IsNarrowEncodingUTF8() ||
        IsWellFormedUTF8(text.data(), text.size()))
        return;
    CodePageToMultiByteString(text, packCodePage, text);
}
