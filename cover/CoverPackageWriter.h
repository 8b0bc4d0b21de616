#pragma once
// Makes a cover package from a cover folder: every file below it, inside one
// folder named as the cover's folder, deflated. Only what the reader accepts
// goes in; anything else (a link, a file of another type, a name Windows would
// misread) refuses the whole package with the reader's CoverPackageException,
// so what an author shares is what the program installs.
#include <string>
#include <vector>

namespace CoverPackageWriter {

// Packs the folder into archive. FileExceptions pass on.
void Pack(const std::string& coverFolder, std::vector<unsigned char>& archive);

}  // namespace CoverPackageWriter
