#pragma once
// The two languages side by side, and readers of what a text is made of, for
// the tests of the string tables and the resource layouts.
#include <algorithm>
#include <string>
#include <vector>

#include "core/ResourceLayout.h"
#include "core/TextTable.h"

namespace TextsTest {

struct Language {
    const char* name;
    const TextTable& texts;
    const ResourceLayout& layout;
};

inline std::vector<Language> BothLanguages()
{
    return {{"Japanese", JapaneseTexts(), JapaneseLayout()}, {"English", EnglishTexts(), EnglishLayout()}};
}

inline std::vector<int> IDsOf(const TextTable& table)
{
    std::vector<int> ids;
    for (std::size_t i = 0; i < table.count; ++i)
        ids.push_back(table.entries[i].id);
    return ids;
}

// The placeholders of a template as "index:conversion", sorted, since a
// translation may order them freely; "%%" is none. A "%" that opens no whole
// placeholder shows as "broken".
inline std::vector<std::string> Placeholders(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        if (text.compare(at, 2, "%%") == 0) {
            at += 2;
            continue;
        }
        std::size_t close = text.find('%', at + 1);
        std::string inside = close == std::string::npos ? "" : text.substr(at + 1, close - at - 1);
        if (inside.find(':') == std::string::npos) {
            found.push_back("broken");
            break;
        }
        found.push_back(inside);
        at = close + 1;
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Whether text is well-formed UTF-8 without overlong forms or surrogates.
inline bool IsUTF8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int trail = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
                  : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
        if (trail < 0 || i + trail >= text.size())
            return false;
        unsigned long code = trail == 0 ? lead : lead & (0x3F >> trail);
        for (int k = 1; k <= trail; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        static const unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[trail] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
            return false;
        i += trail + 1;
    }
    return true;
}

}  // namespace TextsTest
