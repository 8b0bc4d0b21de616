#include "bitmap/SurfaceScaler.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmap/DIBSurface.h"
#include "core/CoverZoom.h"

namespace {

// Where one window pixel takes its value along one axis: from cover pixel first
// with weight (of 100) firstWeight and from the next one with the rest.
struct Tap {
    int first;
    int next;
    int firstWeight;
};

// Window pixel w spans [100 w, 100 w + 100) and cover pixel i spans
// [zoom i, zoom i + zoom); as zoom is at least 100, two cover pixels at most meet
// one window pixel. At the far edge the window may reach past the cover, and the
// last cover pixel stands in for what is missing.
Tap TapOf(int window, int zoom, int coverLength)
{
    Tap tap;
    tap.first = CoverZoom::ToCover(window, zoom);
    int64_t boundary = int64_t(zoom) * (tap.first + 1) - int64_t(window) * 100;
    tap.firstWeight = boundary >= 100 ? 100 : int(boundary);
    tap.next = tap.first + 1 < coverLength ? tap.first + 1 : tap.first;
    if (tap.first >= coverLength)
        tap.first = tap.next = coverLength - 1;
    return tap;
}

bool Compatible(const DIBSurface& from, const DIBSurface& to, int zoom)
{
    return from.IsCreated() && to.IsCreated() && from.GetBitCount() == to.GetBitCount() && zoom >= 100 &&
           CoverZoom::WindowLength(from.GetWidth(), zoom) == to.GetWidth() &&
           CoverZoom::WindowLength(from.GetHeight(), zoom) == to.GetHeight();
}

bool Clip(const DIBSurface& to, const SurfaceRect& asked, SurfaceRect& rect)
{
    rect.left = asked.left < 0 ? 0 : asked.left;
    rect.top = asked.top < 0 ? 0 : asked.top;
    rect.right = asked.right >= to.GetWidth() ? to.GetWidth() - 1 : asked.right;
    rect.bottom = asked.bottom >= to.GetHeight() ? to.GetHeight() - 1 : asked.bottom;
    return rect.left <= rect.right && rect.top <= rect.bottom;
}

const unsigned char* Row(const DIBSurface& surface, int y)
{
    return surface.GetPixels() + size_t(surface.GetHeight() - 1 - y) * surface.GetStride();
}

unsigned char* Row(DIBSurface& surface, int y)
{
    return surface.GetPixels() + size_t(surface.GetHeight() - 1 - y) * surface.GetStride();
}

// Whole-number zoom: every window pixel is a copy of its cover pixel, and every
// window row after the first of a cover row a copy of that first one.
void Repeat(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& rect)
{
    const int bytes = from.GetBitCount() / 8;
    const int factor = zoom / 100;
    const size_t length = size_t(rect.right - rect.left + 1) * bytes;
    int lastCoverRow = -1;
    const unsigned char* lastRow = nullptr;
    for (int y = rect.top; y <= rect.bottom; ++y) {
        int coverY = y / factor;
        unsigned char* d = Row(to, y) + size_t(rect.left) * bytes;
        if (coverY == lastCoverRow) {
            memcpy(d, lastRow, length);
            continue;
        }
        const unsigned char* s = Row(from, coverY);
        int x = rect.left;
        if (bytes == 4) {
            uint32_t pixel;
            for (; x <= rect.right; ++x, d += 4) {
                memcpy(&pixel, s + size_t(x / factor) * 4, 4);
                memcpy(d, &pixel, 4);
            }
        } else {
            for (; x <= rect.right; ++x, d += 3)
                memcpy(d, s + size_t(x / factor) * 3, 3);
        }
        lastCoverRow = coverY;
        lastRow = Row(to, y) + size_t(rect.left) * bytes;
    }
}

// Box filter: each row of taps is first mixed across (weights of 100 each), the
// two rows then down; the sum of the weights is 10000, rounded to nearest.
void Average(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& rect)
{
    const int bytes = from.GetBitCount() / 8;
    const int columns = rect.right - rect.left + 1;
    const size_t channels = size_t(columns) * bytes;
    std::vector<Tap> across(columns);
    for (int i = 0; i < columns; ++i)
        across[i] = TapOf(rect.left + i, zoom, from.GetWidth());
    // Mixed rows of the two cover rows in use, kept while the next window row
    // still needs them.
    std::vector<uint16_t> mixed(channels * 2);
    int mixedRow[2] = {-1, -1};
    auto MixedRow = [&](int coverY) -> const uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (mixedRow[k] == coverY)
                return &mixed[channels * k];
        int k = mixedRow[0] < mixedRow[1] ? 0 : 1;
        mixedRow[k] = coverY;
        uint16_t* m = &mixed[channels * k];
        const unsigned char* s = Row(from, coverY);
        for (int i = 0; i < columns; ++i) {
            const unsigned char* a = s + size_t(across[i].first) * bytes;
            const unsigned char* b = s + size_t(across[i].next) * bytes;
            unsigned wa = unsigned(across[i].firstWeight);
            unsigned wb = 100 - wa;
            for (int c = 0; c < bytes; ++c)
                m[i * bytes + c] = uint16_t(a[c] * wa + b[c] * wb);
        }
        return m;
    };
    for (int y = rect.top; y <= rect.bottom; ++y) {
        Tap down = TapOf(y, zoom, from.GetHeight());
        const uint16_t* upper = MixedRow(down.first);
        const uint16_t* lower = MixedRow(down.next);
        unsigned wu = unsigned(down.firstWeight);
        unsigned wl = 100 - wu;
        unsigned char* d = Row(to, y) + size_t(rect.left) * bytes;
        for (size_t j = 0; j < channels; ++j)
            d[j] = (unsigned char)((upper[j] * wu + lower[j] * wl + 5000) / 10000);
    }
}

}  // namespace

namespace SurfaceScaler {

bool WindowRectOf(const SurfaceRect& coverRect, int zoom, int windowWidth, int windowHeight,
                  SurfaceRect& windowRect)
{
    // A window pixel needs cover pixels first and first + 1, so one more window
    // pixel before the rectangle's first edge may reach into it.
    SurfaceRect asked{CoverZoom::WindowEdge(coverRect.left, zoom) - 1,
                      CoverZoom::WindowEdge(coverRect.top, zoom) - 1,
                      CoverZoom::WindowEdge(coverRect.right + 1, zoom) - 1,
                      CoverZoom::WindowEdge(coverRect.bottom + 1, zoom) - 1};
    if (zoom % 100 == 0) {
        asked.left += 1;
        asked.top += 1;
    }
    windowRect.left = asked.left < 0 ? 0 : asked.left;
    windowRect.top = asked.top < 0 ? 0 : asked.top;
    windowRect.right = asked.right >= windowWidth ? windowWidth - 1 : asked.right;
    windowRect.bottom = asked.bottom >= windowHeight ? windowHeight - 1 : asked.bottom;
    return windowRect.left <= windowRect.right && windowRect.top <= windowRect.bottom;
}

void Scale(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& windowRect)
{
    SurfaceRect rect;
    if (!Compatible(from, to, zoom) || !Clip(to, windowRect, rect))
        return;
    if (zoom % 100 == 0)
        Repeat(from, to, zoom, rect);
    else
        Average(from, to, zoom, rect);
}

void ScalePortable(const DIBSurface& from, DIBSurface& to, int zoom, const SurfaceRect& windowRect)
{
    SurfaceRect rect;
    if (!Compatible(from, to, zoom) || !Clip(to, windowRect, rect))
        return;
    const int bytes = from.GetBitCount() / 8;
    for (int y = rect.top; y <= rect.bottom; ++y) {
        Tap down = TapOf(y, zoom, from.GetHeight());
        for (int x = rect.left; x <= rect.right; ++x) {
            Tap across = TapOf(x, zoom, from.GetWidth());
            const int xs[2] = {across.first, across.next};
            const int ys[2] = {down.first, down.next};
            const int wx[2] = {across.firstWeight, 100 - across.firstWeight};
            const int wy[2] = {down.firstWeight, 100 - down.firstWeight};
            unsigned char* d = Row(to, y) + size_t(x) * bytes;
            for (int c = 0; c < bytes; ++c) {
                int sum = 0;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i)
                        sum += wy[j] * wx[i] * Row(from, ys[j])[size_t(xs[i]) * bytes + c];
                d[c] = (unsigned char)((sum + 5000) / 10000);
            }
        }
    }
}

}  // namespace SurfaceScaler
