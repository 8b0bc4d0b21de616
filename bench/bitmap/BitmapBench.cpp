// Painting and blending on the layered surface of a 400 × 600 face, each beside
// two references: a memcpy of the surface bytes it writes, and a memcpy of all
// the bytes it reads and writes (BM_MemcpyTouched + the kernel's name); and
// loading a BMP of that size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bitmap/BmpFixture.h"
#include "bitmap/DIBSurface32.h"
#include "bitmap/SurfaceScaler.h"
#include "core/CoverZoom.h"

namespace {

const int kWidth = 400;
const int kHeight = 600;
// A button-sized part, as DrawBlendedPart fades one button in.
const SurfaceRect kButton{100, 200, 179, 259};
const ColorValue kButtonColor(0, 200, 0);
const ColorValue kHoleColor(255, 0, 255);

std::vector<uint32_t> Gradient(uint32_t alpha)
{
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[size_t(y) * kWidth + x] = alpha | uint32_t((x & 0xFF) << 16) | uint32_t((y & 0xFF) << 8) | 0x40;
    return pixels;
}

// Map: the button rectangle in the button color, a cut-out corner, face elsewhere.
std::vector<uint32_t> MapPixels()
{
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0x808080);
    for (int y = kButton.top; y <= kButton.bottom; ++y)
        for (int x = kButton.left; x <= kButton.right; ++x)
            pixels[size_t(y) * kWidth + x] = 0x00C800;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            pixels[size_t(y) * kWidth + x] = 0xFF00FF;
    return pixels;
}

struct Face {
    DIBitmap map, image24, pressed24, image32, pressed32;
    DIBSurface32 surface;

    explicit Face(bool masked)
    {
        LoadFixture(map, Image24(kWidth, kHeight, MapPixels()));
        LoadFixture(image24, Image24(kWidth, kHeight, Gradient(0)));
        LoadFixture(pressed24, Image24(kWidth, kHeight, MapPixels()));
        LoadFixture(image32, Image32(kWidth, kHeight, Gradient(0xFF000000)));
        LoadFixture(pressed32, Image32(kWidth, kHeight, Gradient(0xC0000000)));
        surface.Create(kWidth, kHeight);
        if (masked)
            surface.SetTransparentRegion(map, kHoleColor, 2);
    }
};

const SurfaceRect kWhole{0, 0, kWidth - 1, kHeight - 1};

// memcpy of the rows of rect, on surfaces of width × height (the face's by default).
void MemcpyRect(benchmark::State& state, const SurfaceRect& rect, int width = kWidth, int height = kHeight)
{
    DIBSurface32 from, to;
    from.Create(width, height);
    to.Create(width, height);
    size_t stride = to.GetStride();
    size_t rowBytes = size_t(rect.right - rect.left + 1) * 4;
    for (auto _ : state) {
        for (int y = rect.top; y <= rect.bottom; ++y)
            memcpy(to.GetPixels() + y * stride + rect.left * 4, from.GetPixels() + y * stride + rect.left * 4,
                   rowBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rowBytes) * (rect.bottom - rect.top + 1));
}

// One kind of row a kernel reads or writes: rows of rowBytes each.
struct Plane {
    size_t rowBytes;
    int rows;
};

// The rows of a rectangle of pixels of bytes each.
Plane RectPlane(const SurfaceRect& rect, int bytes)
{
    return Plane{size_t(rect.right - rect.left + 1) * size_t(bytes), rect.bottom - rect.top + 1};
}

// The reference of the bytes a kernel touches: every row of every plane copied
// once from a buffer of its own to another, so as many bytes move as the kernel
// reads and writes together. Each plane lies packed, which favours memcpy.
void MemcpyPlanes(benchmark::State& state, const std::vector<Plane>& planes)
{
    std::vector<std::vector<unsigned char>> from, to;
    int64_t bytes = 0;
    for (const Plane& plane : planes) {
        from.emplace_back(plane.rowBytes * size_t(plane.rows), 7);
        to.emplace_back(plane.rowBytes * size_t(plane.rows));
        bytes += int64_t(plane.rowBytes) * plane.rows;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < planes.size(); ++i)
            for (int y = 0; y < planes[i].rows; ++y)
                memcpy(to[i].data() + planes[i].rowBytes * y, from[i].data() + planes[i].rowBytes * y,
                       planes[i].rowBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

// What a blend of rect reads and writes: both images, the 24-bit map, the
// coverage when masked, and the surface's pixels.
std::vector<Plane> BlendPlanes(const SurfaceRect& rect, int imageBytes, bool masked)
{
    std::vector<Plane> planes{RectPlane(rect, imageBytes), RectPlane(rect, imageBytes), RectPlane(rect, 3),
                              RectPlane(rect, 4)};
    if (masked)
        planes.push_back(RectPlane(rect, 1));
    return planes;
}

// What scaling windowRect at zoom reads and writes: the cover pixels its window
// pixels take (up to the next cover pixel of each) and the window pixels.
std::vector<Plane> ScalePlanes(const SurfaceRect& windowRect, int zoom)
{
    auto last = [zoom](int window, int length) {
        int next = CoverZoom::ToCover(window, zoom) + (zoom % 100 ? 1 : 0);
        return next < length ? next : length - 1;
    };
    SurfaceRect cover{CoverZoom::ToCover(windowRect.left, zoom), CoverZoom::ToCover(windowRect.top, zoom),
                      last(windowRect.right, kWidth), last(windowRect.bottom, kHeight)};
    return {RectPlane(cover, 4), RectPlane(windowRect, 4)};
}

void BM_MemcpyWholeFace(benchmark::State& state)
{
    MemcpyRect(state, kWhole);
}
BENCHMARK(BM_MemcpyWholeFace);

void BM_CopyWhole(benchmark::State& state)
{
    bool masked = state.range(0) != 0;
    bool from32 = state.range(1) != 0;
    Face face(masked);
    const DIBitmap& image = from32 ? face.image32 : face.image24;
    for (auto _ : state) {
        face.surface.CopyWhole(SurfacePoint{0, 0}, image, kWhole);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(face.surface.GetStride()) * kHeight);
    state.SetLabel(std::string(from32 ? "32-bit image" : "24-bit image") + (masked ? ", masked" : ""));
}
BENCHMARK(BM_CopyWhole)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

// The image's rows, the coverage when masked and the surface's pixels.
void BM_MemcpyTouchedCopyWhole(benchmark::State& state)
{
    std::vector<Plane> planes{RectPlane(kWhole, state.range(1) ? 4 : 3), RectPlane(kWhole, 4)};
    if (state.range(0))
        planes.push_back(RectPlane(kWhole, 1));
    MemcpyPlanes(state, planes);
}
BENCHMARK(BM_MemcpyTouchedCopyWhole)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

void BM_MemcpyButton(benchmark::State& state)
{
    MemcpyRect(state, kButton);
}
BENCHMARK(BM_MemcpyButton);

// Argument 1: masked; argument 2: 24-bit images (opaque) instead of 32-bit ones
// with alpha.
void BM_BlendPartButton(benchmark::State& state)
{
    Face face(state.range(0) != 0);
    bool from24 = state.range(1) != 0;
    const DIBitmap& a = from24 ? face.image24 : face.image32;
    const DIBitmap& b = from24 ? face.pressed24 : face.pressed32;
    int level = 1;
    for (auto _ : state) {
        face.surface.BlendPart(SurfacePoint{kButton.left, kButton.top}, face.map, a, b, kButtonColor, kButton, level);
        level = level % 255 + 1;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (kButton.right - kButton.left + 1) * 4 *
                            (kButton.bottom - kButton.top + 1));
    state.SetLabel(std::string(from24 ? "24-bit images" : "32-bit images") + (state.range(0) ? ", masked" : ""));
}
BENCHMARK(BM_BlendPartButton)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});

void BM_MemcpyTouchedBlendPartButton(benchmark::State& state)
{
    MemcpyPlanes(state, BlendPlanes(kButton, state.range(1) ? 3 : 4, state.range(0) != 0));
}
BENCHMARK(BM_MemcpyTouchedBlendPartButton)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});

// The whole face as one part: the map of a full-face blend is all one color.
void BM_BlendPartWholeFace(benchmark::State& state)
{
    Face face(false);
    DIBitmap flatMap;
    LoadFixture(flatMap, Image24(kWidth, kHeight, std::vector<uint32_t>(size_t(kWidth) * kHeight, 0x00C800)));
    int level = 1;
    for (auto _ : state) {
        face.surface.BlendPart(SurfacePoint{0, 0}, flatMap, face.image32, face.pressed32, kButtonColor, kWhole,
                               level);
        level = level % 255 + 1;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(face.surface.GetStride()) * kHeight);
}
BENCHMARK(BM_BlendPartWholeFace);

void BM_MemcpyTouchedBlendPartWholeFace(benchmark::State& state)
{
    MemcpyPlanes(state, BlendPlanes(kWhole, 4, false));
}
BENCHMARK(BM_MemcpyTouchedBlendPartWholeFace);

// The window surface of the face at a zoom (the argument, in percent), drawn
// whole from the cover-sized one, beside a memcpy of the window's bytes.
void BM_MemcpyZoomedFace(benchmark::State& state)
{
    int zoom = int(state.range(0));
    DIBSurface32 from, to;
    from.Create(CoverZoom::WindowLength(kWidth, zoom), CoverZoom::WindowLength(kHeight, zoom));
    to.Create(from.GetWidth(), from.GetHeight());
    size_t bytes = to.GetStride() * size_t(to.GetHeight());
    for (auto _ : state) {
        memcpy(to.GetPixels(), from.GetPixels(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MemcpyZoomedFace)->Arg(125)->Arg(150)->Arg(200);

void BM_ScaleFace(benchmark::State& state)
{
    int zoom = int(state.range(0));
    Face face(true);
    face.surface.CopyWhole(SurfacePoint{0, 0}, face.image32, kWhole);
    DIBSurface32 window;
    window.Create(CoverZoom::WindowLength(kWidth, zoom), CoverZoom::WindowLength(kHeight, zoom));
    SurfaceRect all{0, 0, window.GetWidth() - 1, window.GetHeight() - 1};
    for (auto _ : state) {
        SurfaceScaler::Scale(face.surface, window, zoom, all);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(window.GetStride()) * window.GetHeight());
}
BENCHMARK(BM_ScaleFace)->Arg(125)->Arg(150)->Arg(200);

void BM_MemcpyTouchedScaleFace(benchmark::State& state)
{
    int zoom = int(state.range(0));
    SurfaceRect all{0, 0, CoverZoom::WindowLength(kWidth, zoom) - 1, CoverZoom::WindowLength(kHeight, zoom) - 1};
    MemcpyPlanes(state, ScalePlanes(all, zoom));
}
BENCHMARK(BM_MemcpyTouchedScaleFace)->Arg(125)->Arg(150)->Arg(200);

// One frame of a hover fade on a zoomed face: the button blended at the cover's
// size and its window pixels scaled, beside a memcpy of those window pixels.
void BM_MemcpyZoomedButton(benchmark::State& state)
{
    int zoom = int(state.range(0));
    SurfaceRect rect;
    int width = CoverZoom::WindowLength(kWidth, zoom), height = CoverZoom::WindowLength(kHeight, zoom);
    SurfaceScaler::WindowRectOf(kButton, zoom, width, height, rect);
    MemcpyRect(state, rect, width, height);
}
BENCHMARK(BM_MemcpyZoomedButton)->Arg(150)->Arg(200);

void BM_HoverFrameZoomedButton(benchmark::State& state)
{
    int zoom = int(state.range(0));
    Face face(true);
    face.surface.CopyWhole(SurfacePoint{0, 0}, face.image24, kWhole);
    DIBSurface32 window;
    window.Create(CoverZoom::WindowLength(kWidth, zoom), CoverZoom::WindowLength(kHeight, zoom));
    SurfaceRect rect;
    SurfaceScaler::WindowRectOf(kButton, zoom, window.GetWidth(), window.GetHeight(), rect);
    int level = 1;
    for (auto _ : state) {
        face.surface.BlendPart(SurfacePoint{kButton.left, kButton.top}, face.map, face.image24, face.pressed24,
                               kButtonColor, kButton, level);
        SurfaceScaler::Scale(face.surface, window, zoom, rect);
        level = level % 255 + 1;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (rect.right - rect.left + 1) * 4 *
                            (rect.bottom - rect.top + 1));
}
BENCHMARK(BM_HoverFrameZoomedButton)->Arg(150)->Arg(200);

// The masked blend of the button from 24-bit images, then the scaling of its
// window pixels.
void BM_MemcpyTouchedHoverFrameZoomedButton(benchmark::State& state)
{
    int zoom = int(state.range(0));
    SurfaceRect rect;
    SurfaceScaler::WindowRectOf(kButton, zoom, CoverZoom::WindowLength(kWidth, zoom),
                                CoverZoom::WindowLength(kHeight, zoom), rect);
    std::vector<Plane> planes = BlendPlanes(kButton, 3, true);
    for (const Plane& plane : ScalePlanes(rect, zoom))
        planes.push_back(plane);
    MemcpyPlanes(state, planes);
}
BENCHMARK(BM_MemcpyTouchedHoverFrameZoomedButton)->Arg(150)->Arg(200);

void BM_LoadBMPFromMemory(benchmark::State& state)
{
    std::vector<unsigned char> file = Image24(kWidth, kHeight, Gradient(0));
    for (auto _ : state) {
        DIBitmap bitmap;
        BMPFileLoader::LoadFromMemory(bitmap, file.data(), file.size(), "face.bmp");
        benchmark::DoNotOptimize(bitmap.GetBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_LoadBMPFromMemory);

void BM_LoadBMPFile(benchmark::State& state)
{
    std::vector<unsigned char> file = Image24(kWidth, kHeight, Gradient(0));
    std::string path = "bitmap_bench_face.bmp";
    FILE* out = fopen(path.c_str(), "wb");
    if (!out || fwrite(file.data(), 1, file.size(), out) != file.size()) {
        state.SkipWithError("cannot write the benchmark file");
        if (out)
            fclose(out);
        return;
    }
    fclose(out);
    BMPFileLoader loader;
    for (auto _ : state) {
        DIBitmap bitmap;
        loader.Load(bitmap, path);
        benchmark::DoNotOptimize(bitmap.GetBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
    remove(path.c_str());
}
BENCHMARK(BM_LoadBMPFile);

}  // namespace

BENCHMARK_MAIN();
