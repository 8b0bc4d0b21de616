#include "core/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "core/Path.h"

// POSIX has no share modes, so the Windows ones are imitated with advisory
// locks: readers take a shared lock, writers an exclusive one, and a conflict
// fails at once as a sharing violation. Truncation waits until the lock is held,
// so a refused writer never empties a file someone else has open.

namespace FileSystem {

namespace {

// Reading a file opened only for writing (or the reverse) fails with EBADF here
// but with "access denied" on Windows; a closed file stays a plain failure.
unsigned long TransferError(std::intptr_t handle)
{
    int error = errno;
    if (error == EBADF && handle >= 0)
        error = EACCES;
    return static_cast<unsigned long>(error);
}

}  // namespace

ErrorKind ClassifyError(unsigned long errorCode)
{
    switch (static_cast<int>(errorCode)) {
    case ENOENT:
    case ENOTDIR:
        return NotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return AccessDenied;
    case EIO:
        return IOFault;
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EAGAIN:
    case ETXTBSY:
    case EBUSY:
        return SharingConflict;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case EEXIST:
        return AlreadyExists;
    default:
        return OtherError;
    }
}

unsigned long OpenFileHandle(const char* path, int accessMode, WinFile::Disposition disposition,
                             std::intptr_t& handle)
{
    int flags = O_CLOEXEC;
    int lock = 0;
    switch (accessMode) {
    case WinFile::ModeWrite:
        flags |= O_WRONLY;
        lock = LOCK_EX;
        break;
    case WinFile::ModeReadWrite:
        flags |= O_RDWR;
        lock = LOCK_EX;
        break;
    case WinFile::ModeRead:
        lock = LOCK_SH;
        flags |= O_RDONLY;
        break;
    default:
        // There is no open without access rights; reading is the least.
        flags |= O_RDONLY;
        break;
    }
    bool truncate = false;
    switch (disposition) {
    case WinFile::CreateNew:
        flags |= O_CREAT | O_EXCL;
        break;
    case WinFile::CreateAlways:
        flags |= O_CREAT;
        truncate = true;
        break;
    case WinFile::OpenAlways:
        flags |= O_CREAT;
        break;
    case WinFile::TruncateExisting:
        truncate = true;
        break;
    case WinFile::OpenExisting:
        break;
    }

    int fd;
    do {
        fd = ::open(path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return static_cast<unsigned long>(errno);

    int error = 0;
    struct stat info;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;  // a folder is not a file, as on Windows
    else if (lock != 0 && ::flock(fd, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        error = errno;  // a file system without locks is used unlocked
    else if (truncate && ::ftruncate(fd, 0) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        return static_cast<unsigned long>(error);
    }
    handle = fd;
    return 0;
}

unsigned long CloseFileHandle(std::intptr_t handle)
{
    // close() is not retried on EINTR: the descriptor is gone either way on Linux.
    if (::close(static_cast<int>(handle)) != 0 && errno != EINTR)
        return static_cast<unsigned long>(errno);
    return 0;
}

unsigned long ReadBytes(std::intptr_t handle, void* buffer, unsigned int byteCount, unsigned int& bytesRead)
{
    bytesRead = 0;
    char* into = static_cast<char*>(buffer);
    while (bytesRead < byteCount) {
        ssize_t got = ::read(static_cast<int>(handle), into + bytesRead, byteCount - bytesRead);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return TransferError(handle);
        }
        if (got == 0)
            break;
        bytesRead += static_cast<unsigned int>(got);
    }
    return 0;
}

unsigned long WriteBytes(std::intptr_t handle, const void* buffer, unsigned int byteCount)
{
    const char* from = static_cast<const char*>(buffer);
    unsigned int written = 0;
    while (written < byteCount) {
        ssize_t put = ::write(static_cast<int>(handle), from + written, byteCount - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return TransferError(handle);
        }
        if (put == 0)
            return ENOSPC;
        written += static_cast<unsigned int>(put);
    }
    return 0;
}

unsigned long FlushBytes(std::intptr_t handle)
{
    if (::fsync(static_cast<int>(handle)) != 0)
        return static_cast<unsigned long>(errno);
    return 0;
}

unsigned long QuerySize(std::intptr_t handle, unsigned int& size)
{
    struct stat info;
    if (::fstat(static_cast<int>(handle), &info) != 0)
        return static_cast<unsigned long>(errno);
    if (static_cast<unsigned long long>(info.st_size) > 0xFFFFFFFFull)
        return EOVERFLOW;
    size = static_cast<unsigned int>(info.st_size);
    return 0;
}

unsigned long RemoveFilePath(const char* path)
{
    if (::unlink(path) != 0)
        return static_cast<unsigned long>(errno);
    return 0;
}

unsigned long ReplaceFilePath(const char* source, const char* target)
{
    if (::rename(source, target) != 0)
        return static_cast<unsigned long>(errno);
    // The rename itself must reach the disk too. It has happened already, so a
    // folder that cannot be synced changes nothing the caller could act on.
    std::string folder = GetDirectoryPart(target);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return 0;
}

unsigned long QueryPathKind(const char* path, bool& isFolder)
{
    struct stat info;
    if (::stat(path, &info) != 0)
        return static_cast<unsigned long>(errno);
    isFolder = S_ISDIR(info.st_mode);
    return 0;
}

unsigned long MakeFolder(const char* path)
{
    if (::mkdir(path, 0777) != 0)
        return static_cast<unsigned long>(errno);
    return 0;
}

unsigned long RemoveFolderPath(const char* path)
{
    struct stat info;
    if (::lstat(path, &info) != 0)
        return static_cast<unsigned long>(errno);
    int result = S_ISLNK(info.st_mode) ? ::unlink(path) : ::rmdir(path);
    return result != 0 ? static_cast<unsigned long>(errno) : 0;
}

unsigned long RenamePath(const char* source, const char* target)
{
    // rename() would replace an empty folder or a file at target; Windows refuses.
    struct stat info;
    if (::lstat(target, &info) == 0)
        return EEXIST;
    if (::rename(source, target) != 0)
        return static_cast<unsigned long>(errno);
    return 0;
}

unsigned long QueryEntryKind(const char* path, FolderEntry::Kind& kind)
{
    struct stat info;
    if (::lstat(path, &info) != 0)
        return static_cast<unsigned long>(errno);
    kind = S_ISREG(info.st_mode) ? FolderEntry::File : S_ISDIR(info.st_mode) ? FolderEntry::Folder : FolderEntry::Other;
    return 0;
}

unsigned long ListFolder(const char* path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* directory = ::opendir(path);
    if (!directory)
        return static_cast<unsigned long>(errno);
    std::string folder = path;
    while (dirent* entry = ::readdir(directory)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        FolderEntry::Kind kind = FolderEntry::Other;
        if (::lstat(CombinePath(folder, name).c_str(), &info) == 0) {
            if (S_ISREG(info.st_mode))
                kind = FolderEntry::File;
            else if (S_ISDIR(info.st_mode))
                kind = FolderEntry::Folder;
        }
        entries.push_back(FolderEntry{name, kind});
    }
    ::closedir(directory);
    return 0;
}

}  // namespace FileSystem
