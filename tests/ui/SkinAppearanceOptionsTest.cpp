/*
 * Checks how SkinAppearanceOptions::Make merges the cover's wishes with the user's settings, one
 * table row per case, with the row's sentence added to a failure message.
 */
#include <gtest/gtest.h>

#include "ui/SkinAppearanceOptions.h"

namespace {

TEST(SkinAppearanceOptionsTest, TheCoverDecidesWhereItSaysSoAndTheUserOtherwise)
{
    struct Case {
        const char* sentence;
        bool usedAgainstAlpha;
        // -1 says that the cover sets no smoothing, so the user's value is taken; 0 is a real
        // choice of the cover and beats the user's 4.
        int coverSmoothing;
        int userSmoothing;
        int userOpacity;
        // Expected to be the opposite of usedAgainstAlpha.
        bool ignored;
        int smoothing;
        // The result is held within 25 to 255, so 24 and -300 both give 25 and 300 gives 255.
        int opacity;
    } cases[] = {
        {"a cover without its own smoothing takes the user's", true, -1, 4, 200, false, 4, 200},
        {"a cover's own smoothing wins, even 0", true, 0, 4, 200, false, 0, 200},
        {"a cover's 7 wins over the user's 2", true, 7, 2, 255, false, 7, 255},
        {"a region not used against alpha is ignored", false, -1, 0, 255, true, 0, 255},
        {"a broken opacity 0 shows at the lowest opacity", true, -1, 0, 0, false, 0, 25},
        {"opacity 24 is raised to 25", true, -1, 0, 24, false, 0, 25},
        {"opacity 25 stays", true, -1, 0, 25, false, 0, 25},
        {"a negative opacity shows at the lowest opacity", true, -1, 0, -300, false, 0, 25},
        {"opacity 300 is lowered to 255", true, -1, 0, 300, false, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        SkinAppearanceOptions options =
            SkinAppearanceOptions::Make(c.usedAgainstAlpha, c.coverSmoothing, c.userSmoothing, c.userOpacity);
        EXPECT_EQ(c.ignored, options.ignoreTransparentRegion);
        EXPECT_EQ(c.smoothing, options.edgeSmoothing);
        EXPECT_EQ(c.opacity, options.opacity);
    }
}

}  // namespace
