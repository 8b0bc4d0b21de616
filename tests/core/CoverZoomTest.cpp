/*
 * Pins the arithmetic between cover pixels and window pixels at fixed zoom steps, and the settings
 * text that names a step. A zoom comes from the monitor's DPI or from a stored step, and the pixel
 * functions then take it as a percentage. The pixel test runs through the steps and checks that
 * scaling up and mapping back agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoverZoom.h"

TEST(CoverZoomTest, TheMonitorsDpiPicksTheNearestStep)
{
    // 96 dpi is 100 percent and a tie goes to the larger step: 107 dpi is about 111 percent and
    // stays at 100, while 108 is 112.5, halfway to 125, and becomes 125. Results stay within 100
    // and 300, even for 0 or -5.
    const struct {
        int dpi;
        int zoom;
    } cases[] = {
        {0, 100},   {72, 100},  {96, 100},  {107, 100}, {108, 125}, {120, 125}, {132, 150},
        {144, 150}, {168, 175}, {180, 200}, {192, 200}, {216, 250}, {240, 250}, {264, 300},
        {288, 300}, {480, 300}, {-5, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dpi " + std::to_string(c.dpi));
        EXPECT_EQ(c.zoom, CoverZoom::FromDpi(c.dpi));
        EXPECT_EQ(c.zoom, CoverZoom::Resolve(CoverZoom::Auto, c.dpi));
    }
    // A fixed step ignores the monitor.
    EXPECT_EQ(175, CoverZoom::Resolve(175, 96));
    EXPECT_EQ(100, CoverZoom::Resolve(100, 288));
    EXPECT_EQ(200, CoverZoom::Resolve(123, 192)) << "a value that is no step follows the monitor";
}

TEST(CoverZoomTest, TheSettingsTextIsAutoOrAStep)
{
    for (int step : CoverZoom::Steps) {
        SCOPED_TRACE(step);
        EXPECT_EQ(std::to_string(step), CoverZoom::Text(step));
        EXPECT_EQ(step, CoverZoom::Parse(CoverZoom::Text(step)));
    }
    EXPECT_EQ("auto", CoverZoom::Text(CoverZoom::Auto));
    EXPECT_EQ("auto", CoverZoom::Text(99));
    for (const char* text : {"auto", "", "AUTO", "0", "050", "1500", "150%", "+150", " 150", "150 ", "x"})
        EXPECT_EQ(CoverZoom::Auto, CoverZoom::Parse(text)) << text;
}

TEST(CoverZoomTest, EveryWindowPixelOfACoverPixelMapsBackToIt)
{
    for (int zoom : CoverZoom::Steps) {
        SCOPED_TRACE(zoom);
        for (int x = -40; x < 400; ++x) {
            int first = CoverZoom::WindowEdge(x, zoom);
            int next = CoverZoom::WindowEdge(x + 1, zoom);
            ASSERT_GE(next - first, 1) << x;
            // The bound is the zoom rounded up to whole pixels: at 125 it is (125 + 99) / 100 = 2,
            // so a cover pixel is one or two window pixels wide.
            ASSERT_LE(next - first, (zoom + 99) / 100) << x;
            for (int windowX = first; windowX < next; ++windowX)
                ASSERT_EQ(x, CoverZoom::ToCover(windowX, zoom)) << windowX;
        }
    }
    // 301 * 1.25 is 376.25, and rounding up keeps room for the last cover pixel: window pixel 376
    // maps to 300.8, which is cut to 300.
    EXPECT_EQ(377, CoverZoom::WindowLength(301, 125));
    EXPECT_EQ(300, CoverZoom::ToCover(376, 125));
    // Needs rounding down, since -1 / 1.5 cut towards zero would give cover pixel 0.
    EXPECT_EQ(-1, CoverZoom::ToCover(-1, 150)) << "left of the window is outside the cover";
    EXPECT_EQ(602, CoverZoom::WindowLength(301, 200));
}
