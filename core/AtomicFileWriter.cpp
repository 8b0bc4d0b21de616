/*
 * Keeps one save at a time as an open handle plus two paths. Begin claims a free temporary name,
 * Write sends bytes to it, and Commit flushes, closes and then swaps it in for the target, in that
 * order. A failure in Write or Commit passes through Abandon before it is thrown, so the object is
 * idle again and Begin can be called anew.
 */
#include "core/AtomicFileWriter.h"

#include <cstdio>

#include "core/FileException.h"
#include "core/FileSystem.h"

namespace {

// Enough names for several savers racing for the same file and for leftovers of
// a crashed run; each is claimed with a create that fails if it exists.
const int TemporaryNameAttempts = 100;

}  // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    Abandon();
}

void AtomicFileWriter::Begin(const char* newTargetPath)
{
    Abandon();
    std::string target(newTargetPath ? newTargetPath : "");
    unsigned long error = 0;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%d.tmp", attempt);
        std::string candidate = target + suffix;
        error = FileSystem::OpenFileHandle(candidate.c_str(), WinFile::ModeWrite, WinFile::CreateNew, handle);
        if (error == 0) {
            targetPath = target;
            temporaryPath = candidate;
            return;
        }
        // A failed open must not leave a value here that Abandon would later close.
        handle = -1;
        // Only a name collision moves on to the next suffix: if a.xml.0.tmp exists, a.xml.1.tmp is
        // tried.
        if (FileSystem::ClassifyError(error) != FileSystem::AlreadyExists)
            break;
    }
    WinFile::ThrowFileException(error, target.c_str());
}

void AtomicFileWriter::Write(const void* buffer, unsigned int byteCount)
{
    if (!IsActive())
        throw new FileException("");
    unsigned long error = FileSystem::WriteBytes(handle, buffer, byteCount);
    if (error != 0) {
        // Copied first because Abandon clears targetPath, which the exception still needs.
        std::string target = targetPath;
        Abandon();
        WinFile::ThrowFileException(error, target.c_str());
    }
}

void AtomicFileWriter::Commit()
{
    if (!IsActive())
        throw new FileException("");
    std::string target = targetPath;
    unsigned long error = FileSystem::FlushBytes(handle);
    if (error == 0) {
        error = FileSystem::CloseFileHandle(handle);
        // Reset even when closing fails, so that Abandon does not close the handle a second time.
        handle = -1;
    }
    if (error == 0)
        error = FileSystem::ReplaceFilePath(temporaryPath.c_str(), target.c_str());
    if (error != 0) {
        Abandon();
        WinFile::ThrowFileException(error, target.c_str());
    }
    // The temporary name is free again; forgetting it keeps the destructor from removing a file
    // another saver may create there.
    targetPath.clear();
    temporaryPath.clear();
}

void AtomicFileWriter::Abandon()
{
    if (handle != -1) {
        FileSystem::CloseFileHandle(handle);
        handle = -1;
    }
    if (!temporaryPath.empty())
        FileSystem::RemoveFilePath(temporaryPath.c_str());
    targetPath.clear();
    temporaryPath.clear();
}

void AtomicFileWriter::WriteWholeFile(const char* targetPath, const void* data, unsigned int size)
{
    AtomicFileWriter writer;
    writer.Begin(targetPath);
    writer.Write(data, size);
    writer.Commit();
}
