// BMP files arrive with downloaded covers. Both loading roads (from a file and
// from memory) must agree, and every pixel of a loaded bitmap is read through
// each reading road of DIBColorLookup, which must agree with one another too.
// A loaded bitmap is then drawn onto both window surfaces by every operation.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "bitmap/BMPFileLoader.h"
#include "bitmap/DIBColorLookup.h"
#include "bitmap/DIBSurface24.h"
#include "bitmap/DIBSurface32.h"
#include "bitmap/DIBitmap.h"

namespace {

const ColorValue kBlack(0, 0, 0, 255);

// The bytes of a stored pixel as the layout names them.
ColorValue StoredColor(DIBColorLookup::PixelLayout layout, const unsigned char* p)
{
    switch (layout) {
    case DIBColorLookup::LayoutBGR:
        return ColorValue(p[2], p[1], p[0], 255);
    case DIBColorLookup::LayoutBGRA:
        return ColorValue(p[2], p[1], p[0], p[3]);
    default:
        return ColorValue(p[2], p[1], p[0], 255);
    }
}

void ReadEveryPixel(const DIBitmap& bitmap)
{
    DIBColorLookup lookup(bitmap);
    FUZZ_CHECK(lookup.IsReadable() == bitmap.HasReadableLayout());
    int width = lookup.GetWidth();
    int height = lookup.GetHeight();
    if (!lookup.IsReadable()) {
        FUZZ_CHECK(lookup.GetColorAt(0, 0) == kBlack);
        FUZZ_CHECK(lookup.GetStoredPixels(0, 0, 1) == nullptr);
        return;
    }
    FUZZ_CHECK(width == bitmap.GetWidth() && height == bitmap.GetHeight());
    size_t bytesPerPixel = size_t(bitmap.GetBitCount() / 8);

    // One pixel of margin on each side must read black.
    std::vector<ColorValue> row(size_t(width) + 2);
    for (int y = 0; y < height; ++y) {
        lookup.ReadRow(-1, y, width + 2, row.data());
        FUZZ_CHECK(row.front() == kBlack && row.back() == kBlack);
        lookup.MoveTo(0, y);
        for (int x = 0; x < width; ++x)
            FUZZ_CHECK(lookup.ReadNext() == row[size_t(x) + 1]);
        // The reader never runs on into the next row.
        FUZZ_CHECK(lookup.ReadNext() == kBlack);
        for (int x = 0; x < width; x += 1 + x / 4)
            FUZZ_CHECK(lookup.GetColorAt(x, y) == row[size_t(x) + 1]);

        const unsigned char* stored = lookup.GetStoredPixels(0, y, width);
        FUZZ_CHECK((stored != nullptr) == (lookup.GetPixelLayout() != DIBColorLookup::LayoutOther));
        if (stored) {
            for (int x = 0; x < width; ++x)
                FUZZ_CHECK(StoredColor(lookup.GetPixelLayout(), stored + size_t(x) * bytesPerPixel) ==
                           row[size_t(x) + 1]);
        }
        FUZZ_CHECK(lookup.GetStoredPixels(1, y, width) == nullptr);
    }
    FUZZ_CHECK(lookup.GetColorAt(-1, 0) == kBlack);
    FUZZ_CHECK(lookup.GetColorAt(width, 0) == kBlack);
    FUZZ_CHECK(lookup.GetColorAt(0, height) == kBlack);
    FUZZ_CHECK(lookup.GetStoredPixels(0, height, 1) == nullptr);
    // A row read entirely off the picture fills black.
    ColorValue off[3] = {ColorValue(1, 2, 3, 4), ColorValue(1, 2, 3, 4), ColorValue(1, 2, 3, 4)};
    lookup.ReadRow(width, 0, 3, off);
    FUZZ_CHECK(off[0] == kBlack && off[1] == kBlack && off[2] == kBlack);
}

// The bitmap serves as image and as map, with the color of its first pixel, on
// surfaces smaller than most pictures, at offsets that clip on every side.
void DrawOnSurfaces(const DIBitmap& bitmap)
{
    DIBColorLookup lookup(bitmap);
    ColorValue key = lookup.GetColorAt(0, 0);
    SurfaceRect whole{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1};
    SurfaceRect inner{1, 1, bitmap.GetWidth() / 2, bitmap.GetHeight() / 2};
    const SurfacePoint destinations[] = {{0, 0}, {-3, -2}, {5, 4}};
    DIBSurface32 layered;
    DIBSurface24 plain;
    DIBSurface* surfaces[] = {&layered, &plain};
    for (DIBSurface* surface : surfaces) {
        surface->Create(17, 13);
        for (const SurfacePoint& at : destinations) {
            for (const SurfaceRect& source : {whole, inner}) {
                surface->CopyWhole(at, bitmap, source);
                surface->CopyPart(at, bitmap, bitmap, key, source);
                surface->BlendPart(at, bitmap, bitmap, bitmap, key, source, 100);
                surface->CopyColorKeyed(at, bitmap, source, key);
            }
        }
        // The surface reads back through the same reader as any bitmap.
        ReadEveryPixel(surface->GetDIBitmap());
    }
}

bool SameBlocks(const DIBitmap& a, const DIBitmap& b)
{
    return a.GetInfoSize() == b.GetInfoSize() && a.GetBitsSize() == b.GetBitsSize() &&
           std::memcmp(a.GetInfo(), b.GetInfo(), a.GetInfoSize()) == 0 &&
           (a.GetBitsSize() == 0 || std::memcmp(a.GetBits(), b.GetBits(), a.GetBitsSize()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzScratchFile file("input.bmp");

    DIBitmap fromMemory;
    std::string memoryRefusal;
    bool inMemory = FuzzRead([&] { BMPFileLoader::LoadFromMemory(fromMemory, data, size, "input.bmp"); },
                             &memoryRefusal);

    DIBitmap fromFile;
    std::string fileRefusal;
    const std::string& path = file.Write(data, size);
    bool onDisk = FuzzRead([&] { BMPFileLoader().Load(fromFile, path); }, &fileRefusal);

    FUZZ_CHECK(inMemory == onDisk);
    FUZZ_CHECK(memoryRefusal == fileRefusal);
    if (!inMemory) {
        // A refused file leaves the target as it was: empty.
        FUZZ_CHECK(fromMemory.GetInfo() == nullptr && fromFile.GetInfo() == nullptr);
        return 0;
    }
    FUZZ_CHECK(SameBlocks(fromMemory, fromFile));
    FUZZ_CHECK(fromMemory.GetHeaderSize() >= 40);
    ReadEveryPixel(fromMemory);
    DrawOnSurfaces(fromMemory);
    return 0;
}
