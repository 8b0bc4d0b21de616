#pragma once
// The two file-system questions asked of a folder: which subfolders it has (the
// cover list), and which of its files carry an extension (language packs,
// keymaps). One side per platform; nothing here reads a file.
#include <string>
#include <vector>

namespace FolderListing {

// Names of the subfolders of folder, without "." and "..", in the order the
// system lists them. A folder that cannot be listed gives an empty list.
void ListSubfolders(const std::string& folder, std::vector<std::string>& names);

// Names of the files (not folders) in folder ending in extension (".vmkxw"),
// matched without regard to case, in the order the system lists them.
void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names);

}  // namespace FolderListing
