#include "tools/covergen/ProgramPictures.h"

#include "tools/covergen/BmpWriter.h"
#include "tools/covergen/Raster.h"

namespace CoverGen {

namespace {

// The emblem is laid out on a 32-unit square and scaled to the picture.
const Rect kBody = {2, 1, 30, 31};
const float kBodyCorner = 4;
const Color kBodyTop = Rgb(0x3C4A5E);
const Color kBodyBottom = Rgb(0x1F2733);

Rect Scaled(const Rect& r, float k) { return {r.x0 * k, r.y0 * k, r.x1 * k, r.y1 * k}; }

// A dark calculator with a green display and three rows of keys, the last one
// the orange equals key.
void PaintEmblem(Canvas& c, float k) {
    c.FillRoundRect(Scaled(kBody, k), kBodyCorner * k, VerticalGradient(kBody.y0 * k, kBodyTop, kBody.y1 * k, kBodyBottom));
    c.FillRoundRect(Scaled({5, 4, 27, 11}, k), 1.5f * k, Solid(Rgb(0xBFE3C4)));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float x = 5 + column * 8.5f;
            float y = 14 + row * 5.8f;
            Color key = row == 2 && column == 2 ? Rgb(0xE8833A) : Rgb(0xD9DEE6);
            c.FillRoundRect(Scaled({x, y, x + 5, y + 4}, k), k, Solid(key));
        }
    }
}

// One image of the icon: straight-alpha blue, green, red, alpha, top row first.
std::vector<uint8_t> IconPixels(int size) {
    float k = size / 32.0f;
    Canvas color(size, size, kBodyBottom);
    PaintEmblem(color, k);
    Canvas coverage(size, size, Rgb(0x000000));
    coverage.FillRoundRect(Scaled(kBody, k), kBodyCorner * k, Solid(Rgb(0xFFFFFF)));
    std::vector<uint8_t> bgr = color.ToBGR();
    std::vector<uint8_t> bgra;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint8_t* pixel = &bgr[(static_cast<size_t>(y) * size + x) * 3];
            bgra.insert(bgra.end(), pixel, pixel + 3);
            bgra.push_back(ToByte(coverage.Get(x, y).r));
        }
    }
    return bgra;
}

}  // namespace

std::vector<GeneratedFile> BuildProgramPictures() {
    std::vector<IconImage> images;
    for (int size : {16, 32, 48}) images.push_back({size, IconPixels(size)});

    Canvas about(48, 48, Rgb(0xFFFFFF));
    PaintEmblem(about, 48 / 32.0f);
    return {{"Vemora.ico", EncodeIcon(images)}, {"AboutPicture.bmp", EncodeBMP24(about)}};
}

std::vector<GeneratedFile> BuildInstallerPictures() {
    // The header's right end, on the white of the page's top: the emblem and an
    // orange rule under it, as the equals key.
    Canvas header(150, 57, Rgb(0xFFFFFF));
    const float headerScale = 44 / 32.0f;
    Canvas emblem(44, 44, Rgb(0xFFFFFF));
    PaintEmblem(emblem, headerScale);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) header.Set(100 + x, 5 + y, emblem.Get(x, y));
    header.FillRoundRect({20, 51, 144, 53}, 1, Solid(Rgb(0xE8833A)));

    // The welcome and finish pages' left band: the emblem large on the body's
    // own dark gradient, lit from above, with the rule below.
    Canvas welcome(164, 314, Rgb(0x000000));
    welcome.FillRoundRect({0, 0, 164, 314}, 0, VerticalGradient(0, Rgb(0x4A5A70), 314, kBodyBottom));
    welcome.FillRoundRect({22, 62, 142, 182}, 14, Solid(Rgb(0x2A3442)), 0.6f, 8);
    Canvas big(112, 112, Rgb(0x000000));
    PaintEmblem(big, 112 / 32.0f);
    Canvas shape(112, 112, Rgb(0x000000));
    shape.FillRoundRect(Scaled(kBody, 112 / 32.0f), kBodyCorner * 112 / 32.0f, Solid(Rgb(0xFFFFFF)));
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 112; ++x) welcome.Blend(26 + x, 60 + y, big.Get(x, y), shape.Get(x, y).r);
    welcome.FillRoundRect({32, 214, 132, 218}, 2, Solid(Rgb(0xE8833A)));
    return {{"InstallerHeader.bmp", EncodeBMP24(header)}, {"InstallerWelcome.bmp", EncodeBMP24(welcome)}};
}

}  // namespace CoverGen
