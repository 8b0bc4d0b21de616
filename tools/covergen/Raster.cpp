/*
 * Turns shapes into pixels through distance functions: a shape supplies its signed distance,
 * FillShape converts that to coverage at each pixel centre, a Paint supplies the colour, and Blend
 * mixes it into the canvas. The rounded-rectangle calls are thin wrappers that pass FillShape a
 * suitable distance. Drawing through Blend respects the clip rectangle, while Transform and ToBGR
 * run over all pixels.
 */
#include "tools/covergen/Raster.h"

#include <algorithm>
#include <cmath>

namespace CoverGen {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

const float kHalfRoot2 = 0.70710678118654752f;

void OctantDirection(int octant, float& dx, float& dy) {
    static const float dirs[8][2] = {
        {1, 0}, {kHalfRoot2, kHalfRoot2}, {0, 1}, {-kHalfRoot2, kHalfRoot2},
        {-1, 0}, {-kHalfRoot2, -kHalfRoot2}, {0, -1}, {kHalfRoot2, -kHalfRoot2},
    };
    // The double remainder brings negative values into range too: -1 becomes 7, and 8 wraps to 0.
    octant = ((octant % 8) + 8) % 8;
    dx = dirs[octant][0];
    dy = dirs[octant][1];
}

// Which eighth of a turn (clockwise on screen from pointing right) a direction lies in.
int OctantOf(float dx, float dy) {
    // Compares only signs and magnitudes, so no angle function is needed. With y pointing down,
    // (3, 1) falls in octant 0 and (1, 3) in octant 1.
    if (dy >= 0) {
        if (dx >= 0) return dx >= dy ? 0 : 1;
        return dy >= -dx ? 2 : 3;
    }
    if (dx < 0) return -dx >= -dy ? 4 : 5;
    return -dy >= dx ? 6 : 7;
}

}  // namespace

Color Rgb(int hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k}; }

float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float RoundRectDistance(float x, float y, const Rect& r, float radius) {
    const float radii[4] = {radius, radius, radius, radius};
    return RoundRectDistance4(x, y, r, radii);
}

float RoundRectDistance4(float x, float y, const Rect& r, const float radii[4]) {
    float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
    float hx = (r.x1 - r.x0) * 0.5f, hy = (r.y1 - r.y0) * 0.5f;
    float px = x - cx, py = y - cy;
    // The quadrant the point lies in chooses the corner radius, so opposite corners can differ
    // without affecting each other.
    float radius = px < 0 ? (py < 0 ? radii[0] : radii[3]) : (py < 0 ? radii[1] : radii[2]);
    float qx = std::fabs(px) - (hx - radius);
    float qy = std::fabs(py) - (hy - radius);
    // Beyond both straight edges the distance is measured to the corner's centre; elsewhere one
    // term is zero and the larger of qx and qy decides. At the middle of a side qx equals the
    // radius, so the result is 0.
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    // h is the nearest point's position along the segment, held between its ends. A segment of
    // zero length gets 0 and is treated as a point.
    float h = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

float ArcDistance(float x, float y, float cx, float cy, float radius, int startOctant, int octantCount) {
    float dx = x - cx, dy = y - cy;
    int octant = OctantOf(dx, dy);
    int relative = ((octant - startOctant) % 8 + 8) % 8;
    // Within the arc's sweep the nearest point lies straight along the radius. Outside it the
    // nearer of the two end points counts, which gives a stroke round ends.
    if (octantCount >= 8 || relative < octantCount) return std::fabs(Length(dx, dy) - radius);
    float sx, sy, ex, ey;
    OctantDirection(startOctant, sx, sy);
    OctantDirection(startOctant + octantCount, ex, ey);
    float d1 = Length(x - (cx + sx * radius), y - (cy + sy * radius));
    float d2 = Length(x - (cx + ex * radius), y - (cy + ey * radius));
    return std::min(d1, d2);
}

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
    // Heights beyond the two ends keep the end colours. y0 and y1 must differ, as their difference
    // is the divisor.
    return [=](float, float y) { return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); };
}

Canvas::Canvas(int width, int height, Color fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {
    ResetClip();
}

void Canvas::Blend(int x, int y, Color c, float alpha) {
    // Pixels outside the clip are dropped silently, so shapes may run over the canvas edge. Get
    // and Set make no such check.
    if (x < clipX0 || y < clipY0 || x >= clipX1 || y >= clipY1 || alpha <= 0) return;
    Color& p = pixels[y * width + x];
    p = alpha >= 1 ? c : Mix(p, c, alpha);
}

void Canvas::SetClip(int x0, int y0, int x1, int y1) {
    // Cutting the clip to the canvas is what keeps the index in Blend within the pixel array.
    clipX0 = std::max(x0, 0);
    clipY0 = std::max(y0, 0);
    clipX1 = std::min(x1, width);
    clipY1 = std::min(y1, height);
}

void Canvas::ResetClip() { SetClip(0, 0, width, height); }

void Canvas::FillShape(const Rect& bounds, const std::function<float(float, float)>& distance,
                       const Paint& paint, float opacity, float softness) {
    // Coverage reaches half of softness beyond the edge, so the scanned area must be larger than
    // the bounds or a blur would be cut off; a softness of 2.2 gives a margin of 4.
    int margin = static_cast<int>(softness) + 2;
    int x0 = std::max(clipX0, static_cast<int>(std::floor(bounds.x0)) - margin);
    int y0 = std::max(clipY0, static_cast<int>(std::floor(bounds.y0)) - margin);
    int x1 = std::min(clipX1, static_cast<int>(std::ceil(bounds.x1)) + margin);
    int y1 = std::min(clipY1, static_cast<int>(std::ceil(bounds.y1)) + margin);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // A centre exactly on the edge gets 0.5; at softness 1, one lying 0.25 inside gets
            // 0.75.
            float coverage = Clamp01(0.5f - distance(px, py) / softness);
            if (coverage > 0) Blend(x, y, paint(px, py), coverage * opacity);
        }
    }
}

void Canvas::FillRoundRect(const Rect& r, float radius, const Paint& paint, float opacity, float softness) {
    FillShape(r, [&](float x, float y) { return RoundRectDistance(x, y, r, radius); }, paint, opacity,
              softness);
}

void Canvas::StrokeRoundRect(const Rect& r, float radius, float bandWidth, const Paint& paint, float opacity) {
    float half = bandWidth * 0.5f;
    // Folds the distance around the band's middle. With a width of 2 it is 0 at the outer edge, -1
    // in the middle and 0 again 2 pixels inside.
    FillShape(r,
              [&](float x, float y) { return std::fabs(RoundRectDistance(x, y, r, radius) + half) - half; },
              paint, opacity);
}

void Canvas::Transform(const std::function<Color(Color)>& f) {
    for (Color& p : pixels) p = f(p);
}

uint8_t ToByte(float v) {
    // Adding 0.5 before the cut rounds to nearest, so 0.5 becomes 128.
    float scaled = Clamp01(v) * 255.0f + 0.5f;
    return static_cast<uint8_t>(static_cast<int>(scaled));
}

std::vector<uint8_t> Canvas::ToBGR() const {
    std::vector<uint8_t> out;
    out.reserve(pixels.size() * 3);
    for (const Color& p : pixels) {
        out.push_back(ToByte(p.b));
        out.push_back(ToByte(p.g));
        out.push_back(ToByte(p.r));
    }
    return out;
}

}  // namespace CoverGen
