/*
 * Builds one fresh instance of each shipped cover, the standard one first.
 */
#include "tools/covergen/CoverDesign.h"

namespace CoverGen {

CoverDesign* MakeStandardCover();
CoverDesign* MakeGraphiteCover();

std::vector<CoverDesign*> MakeShippedDesigns() { return {MakeStandardCover(), MakeGraphiteCover()}; }

}  // namespace CoverGen
