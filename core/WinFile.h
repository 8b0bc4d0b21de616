#pragma once
// The one class through which whole files are read and written: open, ask the
// size, read or write from the start in one pass, close. Every failure throws one
// of the FileExceptions classes carrying the file's name. There is no seek, and
// files over 4 GiB are outside its design. Saves that must never leave a
// half-written file go through AtomicFileWriter instead. Every build compiles
// this same class: its system calls, and the system's error codes it maps,
// come from the FileSystem seam, which has one side per platform.
#include <cstdint>
#include <string>

class WinFile {
public:
    // Access modes. Reading lets others read too; writing is exclusive.
    enum { ModeRead = 1, ModeWrite = 2, ModeReadWrite = 3 };
    // Open flags, combined with |.
    enum { OpenCreate = 1, OpenFailIfExists = 2, OpenTruncate = 4 };
    // How Open treats an existing or missing file, chosen from the open flags.
    enum Disposition {
        CreateNew = 1,        // OpenCreate | OpenFailIfExists
        CreateAlways = 2,     // OpenCreate | OpenTruncate
        OpenExisting = 3,     // no flags
        OpenAlways = 4,       // OpenCreate
        TruncateExisting = 5  // OpenTruncate
    };
    static Disposition GetDisposition(int openFlags);

    WinFile();
    // Releases a file left open by an exception; errors are ignored.
    virtual ~WinFile();

    // Closes the open file first. On failure the object stays closed.
    void Open(const char* path, int accessMode, int openFlags);
    // Does nothing when closed. The object is closed and holds no path afterwards,
    // also when this throws (the exception carries the path it held).
    void Close();
    // Returns the bytes actually read: fewer than asked, or 0, at the end of the file.
    unsigned int Read(void* buffer, unsigned int byteCount);
    void Write(const void* buffer, unsigned int byteCount);
    // Pushes written data through to the storage device.
    void Flush();
    unsigned int GetSize();

    bool IsOpen() const { return handle != InvalidHandle; }
    // The name of the open file; empty while closed.
    const char* GetPath() const { return path.c_str(); }

    static void RemoveFile(const char* path);
    // Throws the FileExceptions class for a system error code (GetLastError() on
    // Windows, errno on POSIX), carrying fileName.
    [[noreturn]] static void ThrowFileException(unsigned long errorCode, const char* fileName);

    WinFile(const WinFile&) = delete;
    WinFile& operator=(const WinFile&) = delete;

private:
    // The FileSystem seam's handle (a Win32 HANDLE, a POSIX file descriptor);
    // -1 (INVALID_HANDLE_VALUE) while closed.
    static const std::intptr_t InvalidHandle = -1;
    std::intptr_t handle;
    std::string path;
};
