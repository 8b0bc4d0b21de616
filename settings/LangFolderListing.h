#pragma once
// The one file-system question the language catalogue asks: which files of a
// folder carry the pack extension. One side per platform; nothing is opened.
#include <string>
#include <vector>

namespace LangFolderListing {

// Names of the files (not folders) in folder matching "*.vmlw", in the order
// the system lists them. A missing folder or one without packs gives none.
void ListPackFiles(const std::string& folder, std::vector<std::string>& names);

}  // namespace LangFolderListing
