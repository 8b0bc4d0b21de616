/*
 * Gives minizip two sets of file callbacks, one reading a borrowed byte block and one writing a
 * growing vector. The opaque pointer is the Source or Sink itself, and opening returns it as the
 * stream, so the later callbacks cast it straight back. The position lives in that struct, so one
 * struct serves one open archive at a time. Closing frees nothing; the bytes stay with the caller.
 */
#include "cover/ZipMemoryIO.h"

#include <cstring>

namespace ZipMemoryIO {

namespace {

// One seek for both kinds; false for a target before the start or too far.
bool Seek(ZPOS64_T& position, ZPOS64_T size, ZPOS64_T offset, int origin)
{
    ZPOS64_T base;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = size;
        break;
    default:
        return false;
    }
    // Compared by subtraction because base + offset could wrap around. With size 100 and base 90,
    // offset 10 reaches the end and is allowed, while 20 fails as 90 > 80. A negative offset
    // arrives as a huge unsigned number and fails the first test.
    if (offset > size || base > size - offset)
        return false;
    position = base + offset;
    return true;
}

voidpf ZCALLBACK OpenSource(voidpf opaque, const void*, int mode)
{
    // Accepts plain reading only; a mode that also asks for writing is refused.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    static_cast<Source*>(opaque)->position = 0;
    return opaque;
}

uLong ZCALLBACK ReadSource(voidpf, voidpf stream, void* buffer, uLong size)
{
    Source& source = *static_cast<Source*>(stream);
    // Cannot wrap: Seek and the reads below keep position at or before size.
    ZPOS64_T left = source.size - source.position;
    uLong count = left < size ? static_cast<uLong>(left) : size;
    // An empty source may have null data, which memcpy must not be given even for zero bytes.
    if (count)
        std::memcpy(buffer, source.data + source.position, count);
    source.position += count;
    return count;
}

uLong ZCALLBACK WriteNothing(voidpf, voidpf, const void*, uLong)
{
    // Zero bytes written tells minizip that the write failed.
    return 0;
}

ZPOS64_T ZCALLBACK TellSource(voidpf, voidpf stream)
{
    return static_cast<Source*>(stream)->position;
}

long ZCALLBACK SeekSource(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    Source& source = *static_cast<Source*>(stream);
    return Seek(source.position, source.size, offset, origin) ? 0 : -1;
}

int ZCALLBACK CloseStream(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK NoError(voidpf, voidpf)
{
    return 0;
}

voidpf ZCALLBACK OpenSink(voidpf opaque, const void*, int mode)
{
    // Only a new archive can be written, since opening drops the old bytes; appending to an
    // existing one is refused.
    if (!(mode & ZLIB_FILEFUNC_MODE_CREATE))
        return nullptr;
    Sink& sink = *static_cast<Sink*>(opaque);
    sink.bytes->clear();
    sink.position = 0;
    return opaque;
}

uLong ZCALLBACK ReadSink(voidpf, voidpf stream, void* buffer, uLong size)
{
    Sink& sink = *static_cast<Sink*>(stream);
    ZPOS64_T end = sink.bytes->size();
    // A position past the end reads as nothing left instead of wrapping to a huge count.
    ZPOS64_T left = sink.position < end ? end - sink.position : 0;
    uLong count = left < size ? static_cast<uLong>(left) : size;
    if (count)
        std::memcpy(buffer, sink.bytes->data() + sink.position, count);
    sink.position += count;
    return count;
}

uLong ZCALLBACK WriteSink(voidpf, voidpf stream, const void* buffer, uLong size)
{
    Sink& sink = *static_cast<Sink*>(stream);
    std::vector<unsigned char>& bytes = *sink.bytes;
    // Grows only by what is missing: 4 bytes at position 8 of 10 overwrite two and extend the
    // vector to 12. Overwriting matters because minizip goes back to fill in an entry's header
    // after its data.
    if (sink.position + size > bytes.size())
        bytes.resize(static_cast<size_t>(sink.position + size));
    if (size)
        std::memcpy(bytes.data() + sink.position, buffer, size);
    sink.position += size;
    return size;
}

ZPOS64_T ZCALLBACK TellSink(voidpf, voidpf stream)
{
    return static_cast<Sink*>(stream)->position;
}

long ZCALLBACK SeekSink(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    Sink& sink = *static_cast<Sink*>(stream);
    // The limit is the current length, so a seek cannot open a gap past the written bytes.
    return Seek(sink.position, sink.bytes->size(), offset, origin) ? 0 : -1;
}

}  // namespace

void FillReadFunctions(zlib_filefunc64_def& functions, Source& source)
{
    functions.zopen64_file = OpenSource;
    functions.zread_file = ReadSource;
    functions.zwrite_file = WriteNothing;
    functions.ztell64_file = TellSource;
    functions.zseek64_file = SeekSource;
    functions.zclose_file = CloseStream;
    functions.zerror_file = NoError;
    functions.opaque = &source;
}

void FillWriteFunctions(zlib_filefunc64_def& functions, Sink& sink)
{
    functions.zopen64_file = OpenSink;
    functions.zread_file = ReadSink;
    functions.zwrite_file = WriteSink;
    functions.ztell64_file = TellSink;
    functions.zseek64_file = SeekSink;
    functions.zclose_file = CloseStream;
    functions.zerror_file = NoError;
    // The sink's address is kept, so sink and its vector must stay in place while the archive is
    // open, and bytes must be set before opening.
    functions.opaque = &sink;
}

}  // namespace ZipMemoryIO
