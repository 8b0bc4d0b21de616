#pragma once
// Tells whether anything in a folder or below it changed: a file written,
// added, removed or renamed. It is asked, never calls back, and does not say
// what changed. The platform's side opens the system's watch; tests script
// their own.
#include <memory>

class Path;

class FolderWatch {
public:
    virtual ~FolderWatch() {}
    // True when something changed since the watch was opened or last asked.
    virtual bool HasChanged() = 0;
};

// The system's watch over folder and its subfolders. Throws a FileException
// carrying the folder when it cannot be watched.
std::unique_ptr<FolderWatch> OpenFolderWatch(const Path& folder);
