#pragma once
// Points and inclusive rectangles in window or image pixels, y counted from the top.

struct SurfacePoint {
    int x;
    int y;
};

// left..right and top..bottom, both ends included.
struct SurfaceRect {
    int left;
    int top;
    int right;
    int bottom;
};
