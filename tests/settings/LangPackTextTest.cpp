#include <gtest/gtest.h>

#include <string>

#include "core/TextEncoding.h"
#include "settings/LangPackText.h"
#include "settings/UserLanguage.h"

namespace {

// "nihongo" (Japanese) in Shift_JIS and in UTF-8; "Francais" with c cedilla in
// code page 1252 and in UTF-8.
const char kShiftJIS[] = "\x93\xfa\x96\x7b\x8c\xea";
const char kNihongo[] = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";
const char kLatin1[] = "Fran\xe7" "ais";
const char kFrancais[] = "Fran\xc3\xa7" "ais";

TEST(LangPackTextTest, PackTextsOfTheirOwnCodePageAreConvertedOnlyWhereTheProgramRunsInUTF8)
{
    struct Case {
        const char* what;
        std::string answered;
        unsigned int packCodePage;
        std::string expectedInUTF8;
    } cases[] = {
        {"a Japanese pack's Shift_JIS name", kShiftJIS, 932, kNihongo},
        {"a French pack's name in code page 1252", kLatin1, 1252, kFrancais},
        {"a pack that already answers UTF-8", kNihongo, 932, kNihongo},
        {"plain ASCII", "enAM", 1252, "enAM"},
        {"a pack of no known language", kShiftJIS, 0, kShiftJIS},
        {"a pack whose language writes UTF-8", kShiftJIS, 65001, kShiftJIS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.answered;
        PackTextToNarrow(text, c.packCodePage);
        // A program in an ANSI code page of its own shows what the pack gave, as before.
        EXPECT_EQ(IsNarrowEncodingUTF8() ? c.expectedInUTF8 : c.answered, text);
    }
}

TEST(LangPackTextTest, TheCodePageOfAPackComesFromItsLanguage)
{
    EXPECT_EQ(932u, GetAnsiCodePageOfLanguage(1041));
    EXPECT_EQ(1252u, GetAnsiCodePageOfLanguage(1033));
    EXPECT_EQ(1252u, GetAnsiCodePageOfLanguage(1031));
    EXPECT_EQ(1251u, GetAnsiCodePageOfLanguage(1049));
    EXPECT_EQ(936u, GetAnsiCodePageOfLanguage(2052));
    EXPECT_EQ(950u, GetAnsiCodePageOfLanguage(1028));
    EXPECT_EQ(0u, GetAnsiCodePageOfLanguage(0));
}

}  // namespace
