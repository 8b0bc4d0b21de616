#pragma once
// Whether a relative path taken from a file the user can edit stays inside the
// folder it is joined to. Only the text is read; the file system is not asked.
//
// Both separators count on every platform, since Windows takes either one.
// "sub/x" and "a/../x" stay inside; "../x", "/x", "C:x", "\\server\share\x"
// and names of only dots and spaces (Windows trims them, so "..." might become
// "..") do not.
#include <string>

// True when the path is relative, has no drive or stream colon, never climbs
// above its start and ends at a name below it (the folder itself is not inside).
bool StaysInsideFolder(const std::string& relativePath);
