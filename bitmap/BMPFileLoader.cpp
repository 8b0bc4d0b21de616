#include "bitmap/BMPFileLoader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bitmap/DIBitmap.h"
#include "core/Exception.h"
#include "core/FileException.h"
#include "core/WinFile.h"

namespace {

const size_t kFileHeaderSize = 14;
const size_t kMinInfoHeaderSize = 40;

uint32_t Read32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t Read16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

[[noreturn]] void ThrowUnknownFormat(const std::string& path)
{
    throw new DIBFileLoaderExceptions::UnknownFileFormat(path.c_str());
}

[[noreturn]] void ThrowBroken(const std::string& path)
{
    throw new DIBFileLoaderExceptions::BrokenFile(path.c_str());
}

// The two header checks, in the order the failures are told apart. fileSize is
// the number of bytes really there; nothing is allocated before both agree with it.
size_t CheckFileHeader(const unsigned char* header, size_t fileSize, const std::string& path)
{
    if (Read16(header) != 0x4D42)
        ThrowUnknownFormat(path);
    uint32_t offBits = Read32(header + 10);
    if (offBits < kFileHeaderSize + 4 || offBits > fileSize)
        ThrowUnknownFormat(path);
    return offBits - kFileHeaderSize;
}

// Returns the size of the pixel block.
size_t CheckInfo(const unsigned char* header, const unsigned char* info, size_t infoSize, size_t fileSize,
                 const std::string& path)
{
    uint32_t headerSize = Read32(info);
    if (headerSize < kMinInfoHeaderSize || headerSize > infoSize)
        ThrowUnknownFormat(path);
    // Only what the pixel reader draws right is taken; anything else would read
    // as black and, in a map, put no button on the face.
    uint32_t compression = Read32(info + 16);
    if (compression != DIBitmap::CompressionRGB && compression != DIBitmap::CompressionBitFields)
        ThrowUnknownFormat(path);
    uint16_t bitCount = Read16(info + 14);
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        ThrowUnknownFormat(path);
    // A palette image without a single color-table entry has no color to show.
    if (bitCount <= 8 && infoSize - headerSize < 4)
        ThrowUnknownFormat(path);

    uint32_t declaredSize = Read32(header + 2);
    uint32_t offBits = Read32(header + 10);
    if (declaredSize < offBits || declaredSize > fileSize)
        ThrowBroken(path);
    size_t bitsSize = declaredSize - offBits;

    int64_t width = int32_t(Read32(info + 4));
    int64_t height = int32_t(Read32(info + 8));
    if (height < 0)
        height = -height;
    if (width < 1 || width > DIBitmap::MaxDimension || height < 1 || height > DIBitmap::MaxDimension)
        ThrowBroken(path);
    size_t stride = DIBitmap::Stride(int(width), bitCount);
    if (stride > 0 && bitsSize / stride < size_t(height))
        ThrowBroken(path);
    return bitsSize;
}

void* Allocate(size_t size)
{
    // malloc(0) may give null; one byte keeps an empty block apart from a failure.
    void* block = malloc(size ? size : 1);
    if (!block)
        throw MemoryException::GetInstance();
    return block;
}

}  // namespace

void BMPFileLoader::LoadFromMemory(DIBitmap& target, const void* data, size_t size, const std::string& path)
{
    const unsigned char* file = static_cast<const unsigned char*>(data);
    if (!file || size < kFileHeaderSize)
        ThrowUnknownFormat(path);
    size_t infoSize = CheckFileHeader(file, size, path);
    const unsigned char* info = file + kFileHeaderSize;
    size_t bitsSize = CheckInfo(file, info, infoSize, size, path);

    DIBitmap::AutoPtr infoBlock(Allocate(infoSize));
    memcpy(infoBlock.Get(), info, infoSize);
    DIBitmap::AutoPtr bitsBlock(Allocate(bitsSize));
    memcpy(bitsBlock.Get(), info + infoSize, bitsSize);
    void* newInfo = infoBlock.Release();
    target.Attach(newInfo, infoSize, bitsBlock.Release(), bitsSize);
}

void BMPFileLoader::Load(DIBitmap& target, const std::string& path)
{
    try {
        WinFile file;
        file.Open(path.c_str(), WinFile::ModeRead, 0);
        size_t fileSize = file.GetSize();

        unsigned char header[kFileHeaderSize];
        if (file.Read(header, kFileHeaderSize) < kFileHeaderSize)
            ThrowUnknownFormat(path);
        size_t infoSize = CheckFileHeader(header, fileSize, path);

        DIBitmap::AutoPtr infoBlock(Allocate(infoSize));
        if (file.Read(infoBlock.Get(), unsigned(infoSize)) < infoSize)
            ThrowUnknownFormat(path);
        size_t bitsSize =
            CheckInfo(header, static_cast<const unsigned char*>(infoBlock.Get()), infoSize, fileSize, path);

        // bitsSize is bounded by the file's real size, checked above.
        DIBitmap::AutoPtr bitsBlock(Allocate(bitsSize));
        if (bitsSize && file.Read(bitsBlock.Get(), unsigned(bitsSize)) < bitsSize)
            ThrowBroken(path);
        file.Close();

        void* newInfo = infoBlock.Release();
        target.Attach(newInfo, infoSize, bitsBlock.Release(), bitsSize);
    } catch (DIBFileLoaderException*) {
        throw;
    } catch (FileException* e) {
        throw new DIBFileLoaderException(path.c_str(), e);
    }
}
