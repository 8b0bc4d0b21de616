/*
 * Performs the program's file and folder operations through Win32 calls and reports each failure
 * as the system's own code, which ClassifyError can sort into a kind. OpenFileHandle yields the
 * handle, carried as an integer, that the reading, writing, flushing, size and closing calls take
 * until CloseFileHandle ends it. Paths go to the narrow calls as given, except in ListFolder,
 * which converts to wide text and back. Output values are meaningful only when 0 is returned.
 */
#include "core/FileSystem.h"

#include <windows.h>

#include "core/Path.h"
#include "core/WideText.h"

namespace FileSystem {

namespace {

HANDLE ToHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Has to be called directly after the failing call, because a later system call on the same thread
// may overwrite the code.
unsigned long LastError()
{
    return static_cast<unsigned long>(GetLastError());
}

}  // namespace

ErrorKind ClassifyError(unsigned long errorCode)
{
    switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
    // Reported when a folder on the way to the name is missing, so it counts as not found too.
    case ERROR_PATH_NOT_FOUND:
        return NotFound;
    case ERROR_ACCESS_DENIED:
        return AccessDenied;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
        return IOFault;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return SharingConflict;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return DiskFull;
    // Windows uses both codes for a taken name: creating a new file gives the first, creating a
    // folder the second.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return AlreadyExists;
    default:
        return OtherError;
    }
}

unsigned long OpenFileHandle(const char* path, int accessMode, WinFile::Disposition disposition,
                             std::intptr_t& handle)
{
    DWORD access = 0;
    // Zero shares nothing, so a writer keeps out every other reader and writer. Readers share
    // reading only: a second reader gets in, while a writer is refused with a sharing violation.
    DWORD share = 0;
    switch (accessMode) {
    case WinFile::ModeRead:
        access = GENERIC_READ;
        share = FILE_SHARE_READ;
        break;
    case WinFile::ModeWrite:
        access = GENERIC_WRITE;
        break;
    case WinFile::ModeReadWrite:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        break;
    }
    // The dispositions carry the values of the Win32 creation dispositions.
    HANDLE opened = CreateFileA(path, access, share, nullptr, static_cast<DWORD>(disposition),
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileA signals failure with this value, not with null.
    if (opened == INVALID_HANDLE_VALUE)
        return LastError();
    handle = reinterpret_cast<std::intptr_t>(opened);
    return 0;
}

unsigned long CloseFileHandle(std::intptr_t handle)
{
    return CloseHandle(ToHandle(handle)) ? 0 : LastError();
}

// Reaching the end of the file is no error: asking for 100 bytes with 30 left returns 0 and sets
// bytesRead to 30.
unsigned long ReadBytes(std::intptr_t handle, void* buffer, unsigned int byteCount, unsigned int& bytesRead)
{
    DWORD got = 0;
    BOOL ok = ReadFile(ToHandle(handle), buffer, byteCount, &got, nullptr);
    bytesRead = got;
    return ok ? 0 : LastError();
}

unsigned long WriteBytes(std::intptr_t handle, const void* buffer, unsigned int byteCount)
{
    DWORD put = 0;
    if (!WriteFile(ToHandle(handle), buffer, byteCount, &put, nullptr))
        return LastError();
    // A write that succeeds but comes up short has no error code of its own, so it is reported as
    // a full disk.
    return put == byteCount ? 0 : static_cast<unsigned long>(ERROR_DISK_FULL);
}

unsigned long FlushBytes(std::intptr_t handle)
{
    return FlushFileBuffers(ToHandle(handle)) ? 0 : LastError();
}

unsigned long QuerySize(std::intptr_t handle, unsigned int& size)
{
    // A file of exactly 0xFFFFFFFF bytes gives that value with no error code.
    SetLastError(NO_ERROR);
    size = GetFileSize(ToHandle(handle), nullptr);
    return size == INVALID_FILE_SIZE ? LastError() : 0;
}

unsigned long RemoveFilePath(const char* path)
{
    return DeleteFileA(path) ? 0 : LastError();
}

unsigned long ReplaceFilePath(const char* source, const char* target)
{
    // Copying is not allowed by the flags, so a target on another volume fails instead of being
    // filled bit by bit. Write-through holds the return back until the move is on the disk.
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : LastError();
}

// A link to a folder carries the folder attribute and counts as a folder here, whereas
// QueryEntryKind calls it Other.
unsigned long QueryPathKind(const char* path, bool& isFolder)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastError();
    isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return 0;
}

unsigned long MakeFolder(const char* path)
{
    return CreateDirectoryA(path, nullptr) ? 0 : LastError();
}

unsigned long RemoveFolderPath(const char* path)
{
    // A junction or folder link goes like an empty folder; its target stays.
    return RemoveDirectoryA(path) ? 0 : LastError();
}

unsigned long RenamePath(const char* source, const char* target)
{
    // Without the replace flag, a name already in use makes the move fail.
    return MoveFileExA(source, target, MOVEFILE_WRITE_THROUGH) ? 0 : LastError();
}

unsigned long QueryEntryKind(const char* path, FolderEntry::Kind& kind)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastError();
    // Tested before the folder attribute because a junction has both; the other order would make
    // it a Folder and let a tree walk enter it.
    if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        kind = FolderEntry::Other;
    else
        kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FolderEntry::Folder : FolderEntry::File;
    return 0;
}

unsigned long ListFolder(const char* path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    // The wide calls, whose names are whole where a UTF-8 name takes more bytes
    // than the narrow record holds.
    std::wstring pattern;
    // The search needs the wildcard; the bare path would find the folder itself, not its contents.
    MultiByteToWideString(pattern, CombinePath(path, "*").c_str());
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        unsigned long error = LastError();
        // Nothing matched at all, not even ".", as in the root of an empty drive; that is an empty
        // list, not a failure.
        return error == ERROR_FILE_NOT_FOUND ? 0 : error;
    }
    do {
        std::string name;
        WideToMultiByteString(name, found.cFileName);
        // Skipping still advances, since continue in a do loop goes on to the FindNextFileW
        // condition.
        if (name == "." || name == "..")
            continue;
        FolderEntry::Kind kind = FolderEntry::File;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
            kind = FolderEntry::Other;
        else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            kind = FolderEntry::Folder;
        entries.push_back(FolderEntry{name, kind});
    } while (FindNextFileW(search, &found));
    // Read before FindClose, which could overwrite the code.
    unsigned long error = LastError();
    FindClose(search);
    // Running out of names is the normal end. With any other code, entries holds only what was
    // listed up to then.
    return error == ERROR_NO_MORE_FILES ? 0 : error;
}

}  // namespace FileSystem
