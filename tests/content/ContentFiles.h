#pragma once
// Where the program's shipped content (Covers/, Keymaps/) lies for the tests.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Path.h"

namespace ContentFiles {

inline Path SourceFolder() {
    const char* root = std::getenv("VEMORA_SOURCE_DIR");
    Path path;
    path.AssignPortable(root && *root ? root : ".");
    return path;
}

inline Path KeymapFile(const char* name) { return SourceFolder().Append("Keymaps").Append(name); }

inline Path CoverFolder(const char* name) { return SourceFolder().Append("Covers").Append(name); }

inline bool ReadWholeFile(const Path& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.GetText(), "rb");
    if (!file) return false;
    bytes.clear();
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    std::fclose(file);
    return true;
}

// The message of an exception the test did not expect, deleting it.
template <class E>
std::string Describe(E* e) {
    std::string text = e->GetErrorMessage() ? e->GetErrorMessage() : "(no message)";
    e->Delete();
    return text;
}

}  // namespace ContentFiles
