#pragma once
// Paints one calculator key in one look: drop shadow, rim, bevelled body,
// label, and the extras of a look (pushed in, lit rim when hot, dimmed when
// grayed, a lit indicator when checked). Both cover designs use it with their
// own colours.
#include <string>

#include "tools/covergen/CoverDesign.h"
#include "tools/covergen/StrokeFont.h"

namespace CoverGen {

struct KeyStyle {
    Color body;
    Color label;
    Color checkedBody;
    Color checkedLabel;
    Color face;        // what a grayed key fades towards
    Color glow;        // rim light of a hot key
    Color shadow;
    Color led;         // lit indicator colour; used only when hasLed
    bool hasLed;
    float radius;
    TextStyle text;
};

Color Lighten(Color c, float t);
Color Darken(Color c, float t);

void PaintKey(Canvas& canvas, const Rect& key, const std::string& label, const KeyStyle& style,
              const ButtonLook& look);

}  // namespace CoverGen
