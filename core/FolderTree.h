#pragma once
// Whole folders: making a new one, renaming one, and removing one with all it
// holds. A link inside is removed as a name and never followed, so removing a
// folder never reaches outside it. Failures throw FileExceptions carrying the
// path that failed.
#include <string>

// Creates the folder; FileAlreadyExists when something is there already.
void MakeNewFolder(const std::string& path);
// Moves a folder or file to a new name on the same volume; fails when taken.
void RenamePathTo(const std::string& source, const std::string& target);
// Removes the folder and everything in it. A missing folder is no failure.
void RemoveFolderTree(const std::string& folder);
// True when something (file, folder or link) is at the path.
bool PathExists(const std::string& path);
