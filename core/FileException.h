#pragma once
// Failures of file and folder operations, and of loading bitmap files. Each carries
// the name of the file concerned (possibly empty).
#include <string>

#include "core/Exception.h"

class FileException : public Exception {
public:
    FileException() = default;
    explicit FileException(const char* fileName);
    // Takes ownership of inner.
    FileException(const char* fileName, Exception* inner);

    virtual const char* GetFileName() const { return fileName.c_str(); }

private:
    std::string fileName;
};

namespace FileExceptions {
#define VEMORA_FILE_EXCEPTION(Name)                                 \
    class Name : public FileException {                             \
    public:                                                         \
        Name() = default;                                           \
        explicit Name(const char* fileName) : FileException(fileName) {} \
    };
VEMORA_FILE_EXCEPTION(FileNotFound)
VEMORA_FILE_EXCEPTION(FileAlreadyExists)
VEMORA_FILE_EXCEPTION(SharingViolation)
VEMORA_FILE_EXCEPTION(AccessDenied)
VEMORA_FILE_EXCEPTION(DeviceFull)
VEMORA_FILE_EXCEPTION(IOError)
#undef VEMORA_FILE_EXCEPTION
}  // namespace FileExceptions

// Loading a bitmap file failed; the inner exception, when present, is the
// FileException that made it fail.
class DIBFileLoaderException : public FileException {
public:
    DIBFileLoaderException() = default;
    explicit DIBFileLoaderException(const char* fileName) : FileException(fileName) {}
    // Takes ownership of inner.
    DIBFileLoaderException(const char* fileName, Exception* inner) : FileException(fileName, inner) {}
};

namespace DIBFileLoaderExceptions {
class UnknownFileFormat : public DIBFileLoaderException {
public:
    explicit UnknownFileFormat(const char* fileName) : DIBFileLoaderException(fileName) {}
};
class BrokenFile : public DIBFileLoaderException {
public:
    explicit BrokenFile(const char* fileName) : DIBFileLoaderException(fileName) {}
};
}  // namespace DIBFileLoaderExceptions
