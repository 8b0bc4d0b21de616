/*
 * Wraps one system file handle. Each operation passes the handle to FileSystem, which answers 0 or
 * a system error code, and any other answer than 0 becomes an exception naming the file. Open sets
 * the handle and the path together and Close empties both; reading, writing, flushing and sizing
 * need a successful Open first.
 */
#include "core/WinFile.h"

#include "core/FileException.h"
#include "core/FileSystem.h"

WinFile::Disposition WinFile::GetDisposition(int openFlags)
{
    bool create = (openFlags & OpenCreate) != 0;
    // OpenFailIfExists is tested before OpenTruncate, so all three flags together give CreateNew.
    // Without OpenCreate it has no effect: OpenFailIfExists | OpenTruncate gives TruncateExisting.
    if (create && (openFlags & OpenFailIfExists))
        return CreateNew;
    if (create && (openFlags & OpenTruncate))
        return CreateAlways;
    if (create)
        return OpenAlways;
    if (openFlags & OpenTruncate)
        return TruncateExisting;
    return OpenExisting;
}

WinFile::WinFile() : handle(InvalidHandle) {}

WinFile::~WinFile()
{
    // Calls FileSystem directly because Close can throw, and an exception leaving a destructor
    // would end the program.
    if (handle != InvalidHandle)
        FileSystem::CloseFileHandle(handle);
}

void WinFile::Open(const char* newPath, int accessMode, int openFlags)
{
    Close();
    if (!newPath)
        newPath = "";
    // The handle goes into a local first, so a failed open leaves the members in the closed state
    // that Close has just set.
    std::intptr_t opened = InvalidHandle;
    unsigned long error = FileSystem::OpenFileHandle(newPath, accessMode, GetDisposition(openFlags), opened);
    if (error != 0)
        ThrowFileException(error, newPath);
    handle = opened;
    path = newPath;
}

void WinFile::Close()
{
    if (handle == InvalidHandle) {
        path.clear();
        return;
    }
    unsigned long error = FileSystem::CloseFileHandle(handle);
    handle = InvalidHandle;
    // The path is swapped out before the error is thrown: the member is already empty, yet the
    // exception can still name the file.
    std::string closedPath;
    closedPath.swap(path);
    if (error != 0)
        ThrowFileException(error, closedPath.c_str());
}

unsigned int WinFile::Read(void* buffer, unsigned int byteCount)
{
    unsigned int bytesRead = 0;
    unsigned long error = FileSystem::ReadBytes(handle, buffer, byteCount, bytesRead);
    if (error != 0)
        ThrowFileException(error, path.c_str());
    return bytesRead;
}

void WinFile::Write(const void* buffer, unsigned int byteCount)
{
    unsigned long error = FileSystem::WriteBytes(handle, buffer, byteCount);
    if (error != 0)
        ThrowFileException(error, path.c_str());
}

void WinFile::Flush()
{
    unsigned long error = FileSystem::FlushBytes(handle);
    if (error != 0)
        ThrowFileException(error, path.c_str());
}

unsigned int WinFile::GetSize()
{
    unsigned int size = 0;
    unsigned long error = FileSystem::QuerySize(handle, size);
    if (error != 0)
        ThrowFileException(error, path.c_str());
    return size;
}

void WinFile::RemoveFile(const char* path)
{
    if (!path)
        path = "";
    unsigned long error = FileSystem::RemoveFilePath(path);
    if (error != 0)
        ThrowFileException(error, path);
}

void WinFile::ThrowFileException(unsigned long errorCode, const char* fileName)
{
    switch (FileSystem::ClassifyError(errorCode)) {
    case FileSystem::NotFound:
        throw new FileExceptions::FileNotFound(fileName);
    case FileSystem::AccessDenied:
        throw new FileExceptions::AccessDenied(fileName);
    case FileSystem::IOFault:
        throw new FileExceptions::IOError(fileName);
    case FileSystem::SharingConflict:
        throw new FileExceptions::SharingViolation(fileName);
    case FileSystem::DiskFull:
        throw new FileExceptions::DeviceFull(fileName);
    case FileSystem::AlreadyExists:
        throw new FileExceptions::FileAlreadyExists(fileName);
    case FileSystem::OtherError:
        break;
    }
    // Error codes without a class of their own end here, as the plain base class.
    throw new FileException(fileName);
}
