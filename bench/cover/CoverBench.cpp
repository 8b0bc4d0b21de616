// Loading a whole cover, hit testing and drawing on the layered surface, each
// drawing figure next to memcpy of the same number of bytes; the blend also next
// to a memcpy of all the bytes it reads and writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SampleCover.h"
#include "core/Path.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/SurfaceSkinAppearance.h"
#include "cover/WindowState.h"

namespace {

const int faceWidth = 400;
const int faceHeight = 600;

// The skin is given a bare pointer to the appearance while this struct keeps the ownership of
// both. Moving a Cover moves only the unique_ptrs, so that pointer still holds after the move. The
// appearance must stay in place for as long as the skin draws.
struct Cover {
    std::string folder;
    std::string path;
    std::unique_ptr<CoverDef> def;
    std::unique_ptr<ColorCodedSkin> skin;
    std::unique_ptr<SurfaceSkinAppearance> appearance;

    // Usable only once def is set. The reference points into the definition, so it must not
    // outlive def.
    const CoverMainWindowInfo& Window() const { return *def->GetCoverInfo(0)->GetMainWindowInfo(); }
};

// Writes, parses and builds the sample on the first call, and hands out the same object
// afterwards. The benchmarks call it before their timed loops, so this cost stays out of their
// figures, but a change one of them makes to the skin is still there for the next.
Cover& SharedCover()
{
    static Cover cover = [] {
        Cover c;
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset, so the folder then goes under /tmp.
        c.folder = CombinePath(tmp && *tmp ? tmp : "/tmp", "vemora-cover-bench");
        c.path = SampleCover::Write(c.folder, faceWidth, faceHeight);
        CoverDefParser parser;
        parser.Parse(c.path.c_str());
        // The definition is taken from the parser, which ends with this lambda. Window() reads
        // def, so this has to come before the skin is built.
        c.def = parser.DetachCoverDef();
        c.skin = CoverSkinBuilder::Build(c.folder, c.Window());
        c.appearance.reset(new SurfaceSkinAppearance(SurfaceSkinAppearance::Layered, false, 2));
        c.skin->SetAppearance(c.appearance.get());
        const CoverMainWindowInfo& w = c.Window();
        // The window info gives the region as an index into its map items, while the skin wants
        // the color of that item. The shared cover therefore starts out masked.
        c.skin->SetTransparentRegion(w.GetMapItem(w.GetTransparentRegionIndex())->color);
        return c;
    }();
    return cover;
}

// The sample's files are already written when timing starts. Each iteration parses, builds and
// also frees one definition and one skin; no appearance is attached, so nothing is drawn.
void BM_LoadCover(benchmark::State& state)
{
    Cover& cover = SharedCover();
    for (auto _ : state) {
        CoverDefParser parser;
        parser.Parse(cover.path.c_str());
        std::unique_ptr<CoverDef> def(parser.DetachCoverDef());
        std::unique_ptr<ColorCodedSkin> skin(
            CoverSkinBuilder::Build(cover.folder, *def->GetCoverInfo(0)->GetMainWindowInfo()));
        benchmark::DoNotOptimize(skin.get());
    }
}
BENCHMARK(BM_LoadCover)->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state)
{
    Cover& cover = SharedCover();
    // A fixed scatter of points over the whole face, as mouse moves would give.
    std::vector<SurfacePoint> points;
    // The fixed seed gives every run the same points, which keeps results comparable.
    unsigned seed = 12345;
    for (int i = 0; i < 1024; ++i) {
        // Unsigned arithmetic wraps by definition. The coordinates come from the higher bits
        // because the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        points.push_back(SurfacePoint{static_cast<int>((seed >> 8) % faceWidth),
                                      static_cast<int>((seed >> 20) % faceHeight)});
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cover.skin->HitTest(points[i]));
        // The mask wraps 1023 back to 0 without a division; it works only while the number of
        // points is 1024, a power of two.
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_HitTest);

// Argument 1: with the cover's transparent region as alpha mask, 0: without.
void UseMask(Cover& cover, bool mask)
{
    const CoverMainWindowInfo& w = cover.Window();
    if (mask)
        cover.skin->SetTransparentRegion(w.GetMapItem(w.GetTransparentRegionIndex())->color);
    else
        cover.skin->ClearTransparentRegion();
}

void BM_PaintWhole(benchmark::State& state)
{
    Cover& cover = SharedCover();
    // The skin is shared, so the mask is set for each run instead of relying on what the previous
    // one left.
    UseMask(cover, state.range(0) != 0);
    for (auto _ : state) {
        cover.skin->PaintWhole(WindowState::BackgroundActive);
        benchmark::ClobberMemory();
    }
    // 400 × 600 × 4 = 960000 bytes for each iteration, the same count BM_MemcpyFace reports, so
    // the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * faceWidth * faceHeight * 4);
}
BENCHMARK(BM_PaintWhole)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFace(benchmark::State& state)
{
    std::vector<unsigned char> source(size_t(faceWidth) * faceHeight * 4, 7);
    std::vector<unsigned char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * source.size());
}
BENCHMARK(BM_MemcpyFace)->Unit(benchmark::kMicrosecond);

// Turns button number 19 into its map index, which is what GetPartRect and DrawBlendedPart take.
int EqualButtonIndex()
{
    const CoverMainWindowInfo& w = SharedCover().Window();
    return w.GetButtonInfo(19)->GetMapIndex();
}

size_t PartBytes(int mapIndex)
{
    SurfaceRect rect;
    SharedCover().skin->GetPartRect(mapIndex, rect);
    // The rectangle's edges are inclusive, hence the + 1: left 10 and right 19 make 10 columns.
    // Pixels count as 4 bytes, those of the surface only.
    return size_t(rect.right - rect.left + 1) * (rect.bottom - rect.top + 1) * 4;
}

void BM_DrawBlendedPart(benchmark::State& state)
{
    Cover& cover = SharedCover();
    int index = EqualButtonIndex();
    UseMask(cover, state.range(0) != 0);
    for (auto _ : state) {
        cover.skin->DrawBlendedPart(index, WindowState::HotActive, WindowState::BackgroundActive, 128);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * PartBytes(index));
}
BENCHMARK(BM_DrawBlendedPart)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_MemcpyPart(benchmark::State& state)
{
    size_t bytes = PartBytes(EqualButtonIndex());
    std::vector<unsigned char> source(bytes, 7);
    std::vector<unsigned char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_MemcpyPart)->Unit(benchmark::kMicrosecond);

// A memcpy of all the bytes the blend reads and writes, row by row as the blend
// takes them: the part's rows of the 24-bit map and both 24-bit images, of the
// coverage when masked, and of the surface, each copied from a buffer of its own.
void BM_MemcpyTouchedDrawBlendedPart(benchmark::State& state)
{
    SurfaceRect rect;
    SharedCover().skin->GetPartRect(EqualButtonIndex(), rect);
    const size_t columns = size_t(rect.right - rect.left + 1);
    const int rows = rect.bottom - rect.top + 1;
    // For a part 80 pixels wide this is 240 + 240 + 240 + 320 = 1040 bytes a row, and 1120 with
    // the coverage.
    std::vector<size_t> rowBytes{columns * 3, columns * 3, columns * 3, columns * 4};
    if (state.range(0) != 0)
        rowBytes.push_back(columns);
    std::vector<std::vector<unsigned char>> source, target;
    size_t bytes = 0;
    for (size_t row : rowBytes) {
        source.emplace_back(row * rows, 7);
        target.emplace_back(row * rows);
        bytes += row * rows;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < rowBytes.size(); ++i)
            for (int y = 0; y < rows; ++y)
                std::memcpy(target[i].data() + rowBytes[i] * y, source[i].data() + rowBytes[i] * y, rowBytes[i]);
        benchmark::ClobberMemory();
    }
    // This counts every byte touched, whereas BM_DrawBlendedPart counts surface bytes alone, so
    // compare the times of the two and not their byte rates.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_MemcpyTouchedDrawBlendedPart)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
