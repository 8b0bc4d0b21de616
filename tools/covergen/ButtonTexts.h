#pragma once
// The tooltip texts of every button class, shared by all designs, in English
// and Japanese.
#include <string>

#include "tools/covergen/CoverDesign.h"

namespace CoverGen {

// A button of that class with its map identifier and both tooltips filled in.
CoverButton MakeButton(const std::string& buttonClass, const Rect& key, int kind, const std::string& label);

}  // namespace CoverGen
