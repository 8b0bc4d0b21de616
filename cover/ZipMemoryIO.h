#pragma once
// minizip's file layer over bytes in memory: the cover packages are read whole
// and written whole, so the archive code never opens a file by name and the
// program's own file rules (names, atomic saves) stay in one place.
#include <ioapi.h>

#include <vector>

namespace ZipMemoryIO {

// A read-only view of an archive; the bytes are borrowed.
struct Source {
    const unsigned char* data = nullptr;
    ZPOS64_T size = 0;
    ZPOS64_T position = 0;
};
// Reads from source, which must outlive the archive handle.
void FillReadFunctions(zlib_filefunc64_def& functions, Source& source);

// A growing archive; bytes written past the end extend it.
struct Sink {
    std::vector<unsigned char>* bytes = nullptr;
    ZPOS64_T position = 0;
};
void FillWriteFunctions(zlib_filefunc64_def& functions, Sink& sink);

}  // namespace ZipMemoryIO
