#pragma once
// The whole check of a cover folder, for the preview tool's check mode and the
// installer of user covers: loads a cover definition file the way
// the program would (parser, images, skin of every cover) and lets CoverLint
// look at each cover. A refusal by the program becomes an error finding with
// the program's own message; nothing is thrown and nothing is printed.
#include <string>

#include "cover/CoverFinding.h"

namespace CoverCheck {

// Sorted findings. languageCode picks the texts (tooltips) as the parser does.
CoverFindings Run(const std::string& coverDefPath, const std::string& languageCode = std::string());

// 2 when the program refuses the cover, 1 with warnings only, 0 with no findings.
int ExitStatus(const CoverFindings& findings);

// The folder the definition's image paths start from.
std::string CoverFolder(const std::string& coverDefPath);

}  // namespace CoverCheck
