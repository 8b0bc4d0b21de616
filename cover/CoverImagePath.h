#pragma once
// Keeps the image paths of a downloaded cover inside its own folder. A cover
// names its images relative to the folder of "CoverDef.xml"; anything that could
// make the program open a file elsewhere (an absolute path, a drive, a network
// share, a device, or ".." climbing out of the folder) is refused before any
// file is touched. It does not look at the file system.
#include <string>

namespace CoverImagePath {

// True when path is a relative path that stays inside the cover folder. Both
// "/" and "\" count as separators. Refused: an empty path; a leading separator
// (absolute, UNC "\\server\share", device "\\.\" and "\\?\"); any ":" (drive
// letters such as "C:x.bmp" and alternate data streams); a component that is a
// reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9 and COM or LPT with
// a superscript 1-3, CONIN$, CONOUT$; with or without an extension and
// trailing spaces, in any letter case); and a ".." component that would rise
// above the cover folder at that point. Components made only of dots and
// spaces count as ".." when they hold two dots or more, since Windows drops
// trailing dots and spaces.
bool IsSafe(const std::string& path);

// Throws CoverDefValidateException naming the path when it is not safe.
void Check(const std::string& path);

}  // namespace CoverImagePath
