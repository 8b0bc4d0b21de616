#pragma once
// The one file-system question the language catalogue and the keymap list ask:
// which files of a folder carry an extension. One side per platform; nothing is
// opened.
#include <string>
#include <vector>

namespace LangFolderListing {

// Names of the files (not folders) in folder matching "*.vmlw", in the order
// the system lists them. A missing folder or one without packs gives none.
void ListPackFiles(const std::string& folder, std::vector<std::string>& names);

// Names of the files (not folders) in folder ending in extension (".vmkxw"),
// matched without regard to case, in the order the system lists them.
void ListFilesWithExtension(const std::string& folder, const char* extension, std::vector<std::string>& names);

}  // namespace LangFolderListing
