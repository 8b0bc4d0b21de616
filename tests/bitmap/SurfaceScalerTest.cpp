// The window surface drawn from the cover-sized one at a zoom.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "InstructionSets.h"
#include "bitmap/DIBSurface24.h"
#include "bitmap/DIBSurface32.h"
#include "bitmap/SurfaceScaler.h"
#include "core/CoverZoom.h"

namespace {

// Gives a 32-bit surface for a bit count of 32 and a 24-bit one for every other value, so callers
// here pass only 24 or 32.
std::unique_ptr<DIBSurface> MakeSurface(int bitCount, int width, int height)
{
    std::unique_ptr<DIBSurface> surface;
    if (bitCount == 32)
        surface.reset(new DIBSurface32);
    else
        surface.reset(new DIBSurface24);
    surface->Create(width, height);
    return surface;
}

// Fills the whole buffer, stride times height, so row padding gets random bytes too. The same seed
// on surfaces of equal size and format gives identical contents, which the vector test relies on.
void FillRandom(DIBSurface& surface, unsigned seed)
{
    std::mt19937 random(seed);
    size_t size = surface.GetStride() * size_t(surface.GetHeight());
    for (size_t i = 0; i < size; ++i)
        surface.GetPixels()[i] = (unsigned char)random();
}

// An unscaled target in the cover's own format. Its lengths come from CoverZoom::WindowLength
// because the scaler leaves a window of any other size untouched.
std::unique_ptr<DIBSurface> Zoomed(const DIBSurface& cover, int zoom)
{
    return MakeSurface(cover.GetBitCount(), CoverZoom::WindowLength(cover.GetWidth(), zoom),
                       CoverZoom::WindowLength(cover.GetHeight(), zoom));
}

// SurfaceRect edges are inclusive, hence the minus one: a 13 x 7 surface gives {0, 0, 12, 6}.
SurfaceRect Whole(const DIBSurface& surface)
{
    return SurfaceRect{0, 0, surface.GetWidth() - 1, surface.GetHeight() - 1};
}

// The pixels as stored, row by row, without padding.
std::string Pixels(const DIBSurface& surface)
{
    std::string bytes;
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x) {
            ColorValue c = surface.GetPixel(x, y);
            // Both formats yield four bytes per pixel, since a 24-bit pixel reads back with an
            // alpha of 255. The braces build the string from a list of characters, so zero bytes
            // are kept rather than ending it.
            bytes += std::string{char(c.blue), char(c.green), char(c.red), char(c.alpha)};
        }
    return bytes;
}

}  // namespace

TEST(SurfaceScalerTest, AWholeNumberZoomRepeatsEveryPixelAsASquare)
{
    for (int bitCount : {24, 32}) {
        for (int zoom : {100, 200, 300}) {
            SCOPED_TRACE(std::to_string(bitCount) + " bits at " + std::to_string(zoom));
            auto cover = MakeSurface(bitCount, 13, 7);
            FillRandom(*cover, 1);
            auto window = Zoomed(*cover, zoom);
            SurfaceScaler::Scale(*cover, *window, zoom, Whole(*window));
            int factor = zoom / 100;
            for (int y = 0; y < window->GetHeight(); ++y)
                for (int x = 0; x < window->GetWidth(); ++x)
                    ASSERT_EQ(cover->GetPixel(x / factor, y / factor), window->GetPixel(x, y)) << x << "," << y;
        }
    }
}

TEST(SurfaceScalerTest, OtherZoomsAverageTheAreaEachWindowPixelCovers)
{
    // One row: at 150 % window pixel 1 spans half of each of the two cover pixels.
    auto cover = MakeSurface(32, 2, 1);
    unsigned char* row = cover->GetPixels();
    // Bytes are stored blue, green, red, alpha, while ColorValue takes red first, so this orange
    // is ColorValue(200, 100, 50, 255) below.
    const unsigned char clear[4] = {0, 0, 0, 0}, orange[4] = {50, 100, 200, 255};
    memcpy(row, clear, 4);
    memcpy(row + 4, orange, 4);
    auto window = Zoomed(*cover, 150);
    ASSERT_EQ(3, window->GetWidth());
    // A single cover row at 150 % is 1.5 rows, rounded up to 2. The second window row reaches past
    // the cover's edge and must still show the same colours, not fade.
    ASSERT_EQ(2, window->GetHeight());
    SurfaceScaler::Scale(*cover, *window, 150, Whole(*window));
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(ColorValue(0, 0, 0, 0), window->GetPixel(0, y));
        // Every channel is averaged alike, without weighting colour by alpha: red is 200 / 2 =
        // 100, and alpha is 255 / 2 = 127.5, rounded up to 128.
        EXPECT_EQ(ColorValue(100, 50, 25, 128), window->GetPixel(1, y)) << "halfway, rounded";
        EXPECT_EQ(ColorValue(200, 100, 50, 255), window->GetPixel(2, y));
    }

    // A flat face stays flat: the weights of every window pixel add up to one.
    for (int zoom : CoverZoom::Steps) {
        SCOPED_TRACE(zoom);
        auto flat = MakeSurface(24, 9, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                memcpy(flat->GetPixels() + y * flat->GetStride() + x * 3, "\x11\x77\xEE", 3);
        auto shown = Zoomed(*flat, zoom);
        SurfaceScaler::Scale(*flat, *shown, zoom, Whole(*shown));
        for (int y = 0; y < shown->GetHeight(); ++y)
            for (int x = 0; x < shown->GetWidth(); ++x)
                ASSERT_EQ(ColorValue(0xEE, 0x77, 0x11, 255), shown->GetPixel(x, y)) << x << "," << y;
    }
}

TEST(SurfaceScalerTest, TheFastPathGivesThePortableResult)
{
    for (int bitCount : {24, 32}) {
        for (int zoom : CoverZoom::Steps) {
            SCOPED_TRACE(std::to_string(bitCount) + " bits at " + std::to_string(zoom));
            auto cover = MakeSurface(bitCount, 37, 23);
            FillRandom(*cover, unsigned(zoom + bitCount));
            auto fast = Zoomed(*cover, zoom);
            auto portable = Zoomed(*cover, zoom);
            SurfaceScaler::Scale(*cover, *fast, zoom, Whole(*fast));
            SurfaceScaler::ScalePortable(*cover, *portable, zoom, Whole(*portable));
            EXPECT_EQ(Pixels(*portable), Pixels(*fast));
        }
    }
}

// The window is carried over from one change to the next and only the reached rectangle is
// redrawn. If WindowRectOf left out a pixel that blends in a changed cover pixel, that pixel would
// keep its old value and differ from the full rescale.
TEST(SurfaceScalerTest, RescalingWhatAChangeReachesEqualsRescalingEverything)
{
    // A corner pixel, an inner block, the opposite corner, a rectangle hanging over three edges,
    // and a full-height column.
    const SurfaceRect changes[] = {{0, 0, 0, 0}, {5, 3, 9, 8}, {36, 22, 36, 22}, {-3, -2, 4, 40}, {12, 0, 12, 22}};
    for (int bitCount : {24, 32}) {
        for (int zoom : CoverZoom::Steps) {
            auto cover = MakeSurface(bitCount, 37, 23);
            FillRandom(*cover, 7);
            auto partly = Zoomed(*cover, zoom);
            SurfaceScaler::Scale(*cover, *partly, zoom, Whole(*partly));
            for (const SurfaceRect& change : changes) {
                SCOPED_TRACE(std::to_string(bitCount) + " bits at " + std::to_string(zoom) + ", change at " +
                             std::to_string(change.left) + "," + std::to_string(change.top));
                std::mt19937 random(unsigned(change.left * 31 + change.top));
                // The loops clip the change to the 37 x 23 cover, so {-3, -2, 4, 40} writes
                // columns 0 to 4 and rows 0 to 22. WindowRectOf below still receives it unclipped.
                for (int y = change.top < 0 ? 0 : change.top; y <= change.bottom && y < 23; ++y)
                    for (int x = change.left < 0 ? 0 : change.left; x <= change.right && x < 37; ++x)
                        for (int c = 0; c < bitCount / 8; ++c)
                            cover->GetPixels()[(22 - y) * cover->GetStride() + x * (bitCount / 8) + c] =
                                (unsigned char)random();
                SurfaceRect reached;
                // The rectangle is used only when WindowRectOf returns true; otherwise the window
                // is compared as it stands.
                if (SurfaceScaler::WindowRectOf(change, zoom, partly->GetWidth(), partly->GetHeight(), reached))
                    SurfaceScaler::Scale(*cover, *partly, zoom, reached);
                auto whole = Zoomed(*cover, zoom);
                SurfaceScaler::Scale(*cover, *whole, zoom, Whole(*whole));
                ASSERT_EQ(Pixels(*whole), Pixels(*partly));
            }
        }
    }
}

TEST(SurfaceScalerTest, SurfacesThatDoNotFitAreLeftAlone)
{
    auto cover = MakeSurface(32, 10, 10);
    FillRandom(*cover, 3);
    // One column short of the 20 x 20 that a 10 x 10 cover needs at 200 %. The other target has
    // the right size but a different bit count, so each call fails on one condition alone.
    auto wrongSize = MakeSurface(32, 19, 20);
    auto wrongFormat = MakeSurface(24, 20, 20);
    SurfaceScaler::Scale(*cover, *wrongSize, 200, Whole(*wrongSize));
    SurfaceScaler::Scale(*cover, *wrongFormat, 200, Whole(*wrongFormat));
    EXPECT_EQ(std::string(size_t(19 * 20 * 4), '\0'), Pixels(*wrongSize));
    // An untouched 24-bit pixel reads as opaque black, because its alpha is reported as 255
    // although its bytes are zero.
    EXPECT_EQ(ColorValue(0, 0, 0, 255), wrongFormat->GetPixel(7, 7));
}

// The scaler limited to each instruction set the processor has must give the
// portable result.
class SurfaceScalerVectorTest : public EachInstructionSet {};

// Covers narrower than a vector step and a group of pixels, odd sizes, and
// rectangles that start and end anywhere, at every step.
TEST_P(SurfaceScalerVectorTest, EveryStepGivesThePortableResultAtAwkwardSizes)
{
    const int sizes[][2] = {{1, 1}, {3, 2}, {4, 4}, {5, 3}, {7, 5}, {8, 1}, {9, 6}, {17, 4}, {37, 23}};
    for (int bitCount : {24, 32}) {
        for (int zoom : CoverZoom::Steps) {
            for (const auto& size : sizes) {
                auto cover = MakeSurface(bitCount, size[0], size[1]);
                FillRandom(*cover, unsigned(zoom * 7 + size[0] * 3 + size[1]));
                auto fast = Zoomed(*cover, zoom);
                const int w = fast->GetWidth(), h = fast->GetHeight();
                // For a 10 x 6 window the third rectangle is columns 3 to 8 and rows 0 to 3. In a
                // window one pixel wide its right edge becomes -1, so empty rectangles are covered
                // as well.
                const SurfaceRect rects[] = {
                    {0, 0, w - 1, h - 1}, {1, 1, w - 1, h - 2}, {w / 3, 0, w - 2, h / 2}, {w - 1, 0, w - 1, h - 1},
                    {0, h - 1, w / 2, h - 1}};
                for (const SurfaceRect& rect : rects) {
                    SCOPED_TRACE(std::to_string(bitCount) + " bits at " + std::to_string(zoom) + ", cover " +
                                 std::to_string(size[0]) + " x " + std::to_string(size[1]) + ", window columns " +
                                 std::to_string(rect.left) + ".." + std::to_string(rect.right) + ", rows " +
                                 std::to_string(rect.top) + ".." + std::to_string(rect.bottom));
                    // Both targets start from the same random bytes, refilled for every rectangle.
                    // The comparison spans the whole window, so a vector store that spills outside
                    // the rectangle shows up as a difference.
                    FillRandom(*fast, 99);
                    auto portable = Zoomed(*cover, zoom);
                    FillRandom(*portable, 99);
                    SurfaceScaler::Scale(*cover, *fast, zoom, rect);
                    SurfaceScaler::ScalePortable(*cover, *portable, zoom, rect);
                    ASSERT_EQ(Pixels(*portable), Pixels(*fast));
                }
            }
        }
    }
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// the test above would not be run.
VEMORA_FOR_EACH_INSTRUCTION_SET(SurfaceScalerVectorTest);
