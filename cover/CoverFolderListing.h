#pragma once
// The two file-system questions the cover list asks: which subfolders a folder
// has, and whether a path is an existing file rather than a folder. One side
// per platform; nothing here reads a file.
#include <string>
#include <vector>

namespace CoverFolderListing {

// Names of the subfolders of folder, without "." and "..", in the order the
// system lists them. A folder that cannot be listed gives an empty list.
void ListSubfolders(const std::string& folder, std::vector<std::string>& names);

// True when path exists and is not a directory.
bool IsExistingFile(const std::string& path);

}  // namespace CoverFolderListing
