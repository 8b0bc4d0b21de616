#pragma once
// What one screen update of a layered window has to bring. Between updates the
// drawn window rectangles gather into the one rectangle that holds them all;
// an update sends only that part while the window keeps the size and opacity
// of the last update that reached the screen, and the whole surface otherwise
// (the first update, a new size or opacity, a failed update, or when asked).
// Sending a hover frame's button instead of a 200 % face is most of its cost.
#include "bitmap/SurfaceGeometry.h"

class LayeredUpdate {
public:
    enum Kind { Nothing, Part, Whole };

    LayeredUpdate();

    // windowRect: window pixels drawn since the last update, both ends included.
    void Add(const SurfaceRect& windowRect);
    // The next update sends the whole surface.
    void AddWhole();

    // What the next update of a window of width × height at opacity sends;
    // for Part, the window pixels in part (cut to the window).
    Kind Plan(int width, int height, int opacity, SurfaceRect& part) const;
    // An update planned for width × height at opacity was sent; one that did
    // not reach the screen leaves the next to send everything.
    void Sent(int width, int height, int opacity, bool shown);

private:
    // Everything goes next: nothing reached the screen yet, or it was asked for.
    bool whole;
    // The drawn rectangle; empty (left past right) while nothing was drawn.
    SurfaceRect area;
    // The window of the last update that reached the screen.
    int shownWidth;
    int shownHeight;
    int shownOpacity;
};
