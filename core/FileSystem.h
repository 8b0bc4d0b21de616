#pragma once
// The system calls under WinFile, AtomicFileWriter and folder creation, with one
// side per platform. Each returns 0 on success or the system's error code
// (GetLastError() on Windows, errno on POSIX) and never throws; the callers turn
// codes into exceptions, so every exception carries the name the caller chooses.
#include <cstdint>
#include <string>
#include <vector>

#include "core/WinFile.h"

namespace FileSystem {

// What a system error code means to the program.
enum ErrorKind { NotFound, AccessDenied, IOFault, SharingConflict, DiskFull, AlreadyExists, OtherError };
ErrorKind ClassifyError(unsigned long errorCode);

unsigned long OpenFileHandle(const char* path, int accessMode, WinFile::Disposition disposition,
                             std::intptr_t& handle);
unsigned long CloseFileHandle(std::intptr_t handle);
// Reads until byteCount bytes or the end of the file.
unsigned long ReadBytes(std::intptr_t handle, void* buffer, unsigned int byteCount, unsigned int& bytesRead);
// Writes all byteCount bytes or fails.
unsigned long WriteBytes(std::intptr_t handle, const void* buffer, unsigned int byteCount);
unsigned long FlushBytes(std::intptr_t handle);
unsigned long QuerySize(std::intptr_t handle, unsigned int& size);
unsigned long RemoveFilePath(const char* path);
// Puts source in target's place in one step, replacing an existing target.
unsigned long ReplaceFilePath(const char* source, const char* target);
// Fails when nothing is at path; otherwise tells whether it is a folder.
unsigned long QueryPathKind(const char* path, bool& isFolder);
unsigned long MakeFolder(const char* path);
// Removes an empty folder, or a link to a folder without touching its target.
unsigned long RemoveFolderPath(const char* path);
// Moves a file or folder to a new name on the same volume; fails when the new
// name is taken.
unsigned long RenamePath(const char* source, const char* target);

// One name in a folder. A link (or a reparse point) is neither a file nor a
// folder, so nothing that walks a tree ever follows one.
struct FolderEntry {
    enum Kind { File, Folder, Other };
    std::string name;
    Kind kind;
};
// What is at the path itself: a link is Other, never what it points to.
unsigned long QueryEntryKind(const char* path, FolderEntry::Kind& kind);
// The entries of a folder without "." and "..", in the order the system lists them.
unsigned long ListFolder(const char* path, std::vector<FolderEntry>& entries);

}  // namespace FileSystem
