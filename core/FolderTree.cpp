/*
 * Wraps the error codes of FileSystem: zero means success, and a failed creation, renaming or
 * removal becomes a thrown exception. Removal runs depth first. RemoveFolderTree decides what the
 * top path itself is, then RemoveTreeBelow lists a folder, removes each entry and calls itself for
 * the subfolders. The first failure ends the walk, and what was removed before it stays removed.
 */
#include "core/FolderTree.h"

#include <vector>

#include "core/FileSystem.h"
#include "core/Path.h"

void MakeNewFolder(const std::string& path)
{
    if (unsigned long error = FileSystem::MakeFolder(path.c_str()))
        WinFile::ThrowFileException(error, path.c_str());
}

void RenamePathTo(const std::string& source, const std::string& target)
{
    if (unsigned long error = FileSystem::RenamePath(source.c_str(), target.c_str()))
        WinFile::ThrowFileException(error, target.c_str());
}

bool PathExists(const std::string& path)
{
    bool isFolder = false;
    return FileSystem::QueryPathKind(path.c_str(), isFolder) == 0;
}

namespace {

void RemoveLink(const std::string& path)
{
    // A folder link on Windows, a file name on POSIX.
    if (FileSystem::RemoveFolderPath(path.c_str()) != 0) {
        // Reached when the removal as a folder failed. That first error is dropped, so the
        // exception reports the second attempt.
        if (unsigned long error = FileSystem::RemoveFilePath(path.c_str()))
            WinFile::ThrowFileException(error, path.c_str());
    }
}

// Declared ahead because RemoveFolderTree calls it from between the two parts of the unnamed
// namespace.
void RemoveTreeBelow(const std::string& folder);

}  // namespace

void RemoveFolderTree(const std::string& folder)
{
    FileSystem::FolderEntry::Kind kind;
    if (unsigned long error = FileSystem::QueryEntryKind(folder.c_str(), kind)) {
        if (FileSystem::ClassifyError(error) == FileSystem::NotFound)
            return;
        WinFile::ThrowFileException(error, folder.c_str());
    }
    // A plain file at the top path comes here too and is removed by the second call in RemoveLink.
    if (kind != FileSystem::FolderEntry::Folder) {
        RemoveLink(folder);
        return;
    }
    RemoveTreeBelow(folder);
}

namespace {

void RemoveTreeBelow(const std::string& folder)
{
    // The listing is complete before the first removal, so deleting entries cannot disturb the
    // enumeration.
    std::vector<FileSystem::FolderEntry> entries;
    if (unsigned long error = FileSystem::ListFolder(folder.c_str(), entries)) {
        // A subfolder that vanished after its parent was listed counts as removed.
        if (FileSystem::ClassifyError(error) == FileSystem::NotFound)
            return;
        WinFile::ThrowFileException(error, folder.c_str());
    }
    for (const FileSystem::FolderEntry& entry : entries) {
        std::string path = CombinePath(folder, entry.name);
        switch (entry.kind) {
        case FileSystem::FolderEntry::Folder:
            RemoveTreeBelow(path);
            break;
        case FileSystem::FolderEntry::File:
            if (unsigned long error = FileSystem::RemoveFilePath(path.c_str()))
                WinFile::ThrowFileException(error, path.c_str());
            break;
        case FileSystem::FolderEntry::Other:
            RemoveLink(path);
            break;
        }
    }
    // Comes last, once the loop has emptied the folder.
    if (unsigned long error = FileSystem::RemoveFolderPath(folder.c_str()))
        WinFile::ThrowFileException(error, folder.c_str());
}

}  // namespace
