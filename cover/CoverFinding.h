#pragma once
// One thing the cover check found: how bad it is, the file it is about and one
// line of text. Findings print as "file: warning: text" and sort by that line,
// so a report reads the same on every run.
#include <string>
#include <vector>

#include "bitmap/ColorValue.h"

struct CoverFinding {
    // An error means the program refuses the cover; a warning that it loads but
    // works badly.
    enum Severity { Error, Warning };

    Severity severity;
    std::string file;
    std::string text;

    std::string Format() const;
    bool operator<(const CoverFinding& other) const { return Format() < other.Format(); }
    bool operator==(const CoverFinding& other) const { return Format() == other.Format(); }
};

typedef std::vector<CoverFinding> CoverFindings;

namespace CoverFindingText {

// "#RRGGBB", followed by " (alpha N)" unless the alpha is 255.
std::string Color(const ColorValue& color);
// "(x, y)".
std::string Point(int x, int y);

}  // namespace CoverFindingText
