#pragma once
// The platform's rules for native paths that Path.cpp applies: the separator
// (NativePathSeparator, in Path.h), what a root is (IsRootPath, in Path.h), and
// whether a drive colon ends a directory part.

extern const bool DriveColonsInPaths;
