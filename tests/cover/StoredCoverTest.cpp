// Covers made for version 1.0.0 on Japanese (932) and Western (1252) systems:
// the definition is UTF-8, its texts stay UTF-8 in the model and its image
// paths reach the narrow calls in the run's code page, folders included.
#include <gtest/gtest.h>

#include <string>

#include "CoverTestSupport.h"
#include "core/Exception.h"
#include "core/Path.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "support/NarrowText.h"

namespace {

struct StoredCover {
    const char* madeUnder;
    const char* title;
    const char* folder;
    const char* image;
};

// "hyou sofuto" (table software) with images in "gazou" (pictures), "oshita"
// (pressed): the second bytes of hyou and so are 5C in code page 932.
const StoredCover kCovers[] = {
    {"code page 932", "\xe8\xa1\xa8\xe3\x82\xbd\xe3\x83\x95\xe3\x83\x88", "\xe7\x94\xbb\xe5\x83\x8f",
     "\xe8\xa1\xa8\xe3\x82\xbd\xe6\x8a\xbc\xe4\xb8\x8b.bmp"},
    {"code page 1252", "Gr\xc3\xbcn f\xc3\xbcr alle", "Bilder", "gedr\xc3\xbc" "ckt.bmp"},
};

TEST(EveryCodePageStoredCoverTest, CoversOfOtherCodePagesKeepTheirTextsAndImagePaths)
{
    int parsed = 0;
    for (const StoredCover& stored : kCovers) {
        SCOPED_TRACE(std::string("made under ") + stored.madeUnder);
        std::string folder, image;
        if (!InNarrowEncoding(stored.folder, folder) || !InNarrowEncoding(stored.image, image))
            continue;
        ++parsed;
        std::string xml = CoverTest::MinimalCoverDef(std::string("<coverImage class=\"Pressed\" src=\"") +
                                                     stored.folder + "/" + stored.image + "\"/>",
                                                     std::string("<title>") + stored.title + "</title>");
        CoverDefParser parser;
        try {
            parser.ParseBuffer(xml.data(), static_cast<unsigned>(xml.size()));
        } catch (Exception* e) {
            ADD_FAILURE() << "refused";
            e->Delete();
            continue;
        }
        const CoverDef* def = parser.GetCoverDef();
        ASSERT_NE(nullptr, def);
        EXPECT_EQ(stored.title, def->GetTitle());
        std::string path = def->GetCoverInfo(0)->GetMainWindowInfo()->GetImagePath(1 + 2);  // Pressed, window state 2
        EXPECT_EQ(CombinePath(folder, image), path);
        EXPECT_EQ(1, CountPathSeparators(path));
        EXPECT_EQ(image, GetLastPathComponent(path));
    }
    EXPECT_GE(parsed, 1) << "no stored cover fits this code page";
}

}  // namespace
