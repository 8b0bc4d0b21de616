#pragma once
// The size at which the main window shows its cover, in percent of the cover's
// own pixels, and the arithmetic between window and cover pixels. The window is
// drawn scaled, but the map never is: a window point always stands for the cover
// pixel under it, so hit tests at any zoom give what they give at 100 %.
// Knows no window system; where the screen's DPI comes from is the caller's.
#include <string>

namespace CoverZoom {

// The setting's value for "follow the monitor".
const int Auto = 0;
// The sizes offered, smallest first.
const int Steps[] = {100, 125, 150, 175, 200, 250, 300};
const int StepCount = sizeof(Steps) / sizeof(Steps[0]);
// The screen DPI at which one cover pixel is one screen pixel.
const int BaseDpi = 96;

bool IsStep(int zoom);
// "auto" and the steps as decimal numbers; anything else (also missing) is Auto.
int Parse(const std::string& text);
// The settings file's text: "auto" or the number.
std::string Text(int setting);
// The step nearest to dpi × 100 / 96; halfway between two steps goes up.
int FromDpi(int dpi);
// The zoom the window uses: a fixed step as it stands, Auto by the DPI.
int Resolve(int setting, int dpi);

// The cover pixel under window pixel coordinate x: floor(x × 100 / zoom), also
// left of or above the window.
int ToCover(int x, int zoom);
// The first window pixel of cover pixel x, ceil(x × zoom / 100). Cover pixel x
// covers window pixels WindowEdge(x) to WindowEdge(x + 1) − 1, exactly those
// that ToCover gives back as x.
int WindowEdge(int x, int zoom);
// The window length of a cover length.
inline int WindowLength(int length, int zoom) { return WindowEdge(length, zoom); }

}  // namespace CoverZoom
