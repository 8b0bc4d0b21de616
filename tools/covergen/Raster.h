#pragma once
// A small floating-point RGB canvas with anti-aliased shape filling driven by
// signed distance functions. It is only as general as the cover designs need:
// no paths, no transforms, no alpha channel in the result.
//
// Floats only meet correctly rounded operations (+, -, *, /, sqrt, floor), never
// library functions such as sin or pow, so the same inputs give the same bytes
// on every machine and with every optimisation level.
#include <cstdint>
#include <functional>
#include <vector>

namespace CoverGen {

struct Color {
    float r, g, b;
};

Color Rgb(int hex);                        // 0xRRGGBB
Color Mix(Color a, Color b, float t);      // a * (1 - t) + b * t
Color Scale(Color c, float k);
float Luma(Color c);

struct Rect {
    float x0, y0, x1, y1;                  // edges, x1 and y1 exclusive
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    Rect Inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
    Rect Offset(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

// Distance functions: negative inside, in pixels.
float RoundRectDistance(float x, float y, const Rect& r, float radius);
// Per-corner radii: top-left, top-right, bottom-right, bottom-left.
float RoundRectDistance4(float x, float y, const Rect& r, const float radii[4]);
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by);
// Arc of a circle, clockwise on screen from octant startOctant (0 = pointing
// right, 2 = down, 4 = left, 6 = up) over octantCount eighths of a turn.
float ArcDistance(float x, float y, float cx, float cy, float radius, int startOctant, int octantCount);

using Paint = std::function<Color(float x, float y)>;
Paint Solid(Color c);
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);

class Canvas {
public:
    Canvas(int width, int height, Color fill);

    int Width() const { return width; }
    int Height() const { return height; }
    Color Get(int x, int y) const { return pixels[y * width + x]; }
    void Set(int x, int y, Color c) { pixels[y * width + x] = c; }
    void Blend(int x, int y, Color c, float alpha);

    // Drawing is confined to the clip rectangle (whole pixels, x1/y1 exclusive).
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip();

    // Coverage of a pixel is 0.5 - distance / softness at its centre, clamped;
    // softness 1 gives a one-pixel anti-aliased edge, more gives a blur.
    void FillShape(const Rect& bounds, const std::function<float(float, float)>& distance,
                   const Paint& paint, float opacity = 1.0f, float softness = 1.0f);
    void FillRoundRect(const Rect& r, float radius, const Paint& paint, float opacity = 1.0f,
                       float softness = 1.0f);
    // A band of the given width just inside the rounded rectangle's edge.
    void StrokeRoundRect(const Rect& r, float radius, float width, const Paint& paint,
                         float opacity = 1.0f);

    // Every pixel through f (used to calm a whole face for the inactive window).
    void Transform(const std::function<Color(Color)>& f);

    // 24-bit pixels, top row first, each blue, green, red.
    std::vector<uint8_t> ToBGR() const;

private:
    int width, height;
    int clipX0, clipY0, clipX1, clipY1;
    std::vector<Color> pixels;
};

uint8_t ToByte(float v);

}  // namespace CoverGen
