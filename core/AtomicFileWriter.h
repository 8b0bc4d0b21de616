#pragma once
// Saves a file so that it is either the complete new content or, after any
// failure, exactly the old file: the content goes to a new temporary file in the
// same folder, is flushed to the device, and then replaces the old file in one
// step. A failed or abandoned save removes its temporary file. Failures throw the
// FileExceptions classes carrying the target file's name.
#include <cstdint>
#include <string>

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    // Abandons an uncommitted save: the temporary file is removed, the target untouched.
    ~AtomicFileWriter();

    // Starts saving targetPath by creating the temporary file beside it.
    void Begin(const char* targetPath);
    void Write(const void* buffer, unsigned int byteCount);
    // Flushes and closes the temporary file and puts it in the target's place.
    void Commit();
    // Drops the save; the target stays as it was. Never throws.
    void Abandon();

    bool IsActive() const { return !targetPath.empty(); }
    const char* GetTargetPath() const { return targetPath.c_str(); }

    // Begin, one Write and Commit.
    static void WriteWholeFile(const char* targetPath, const void* data, unsigned int size);

    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

private:
    // The temporary file's handle, as WinFile keeps it; -1 while none is open.
    std::intptr_t handle = -1;
    std::string targetPath;
    std::string temporaryPath;
};
