/*
 * Holds a bitmap's info and pixel blocks with their byte counts and decodes header fields on
 * demand. The field getters go through two bounded readers, so a field past the end of the info
 * block reads as 0, and a zero width, height or bit count makes HasReadableLayout false. Nothing
 * decoded is cached, so Attach and Detach take effect at once.
 */
#include "bitmap/DIBitmap.h"

#include <cstdlib>
#include <cstring>

DIBitmap::AutoPtr::~AutoPtr()
{
    free(block);
}

void* DIBitmap::AutoPtr::Release()
{
    void* handed = block;
    // The destructor then frees null, which does nothing, instead of the block handed on.
    block = nullptr;
    return handed;
}

DIBitmap::DIBitmap() : info(nullptr), infoSize(0), bits(nullptr), bitsSize(0) {}

DIBitmap::~DIBitmap()
{
    free(info);
    free(bits);
}

void DIBitmap::Attach(void* newInfo, size_t newInfoSize, void* newBits, size_t newBitsSize)
{
    // A block passed in again is kept, so it can be attached anew with another size.
    if (newInfo != info)
        free(info);
    if (newBits != bits)
        free(bits);
    info = newInfo;
    infoSize = newInfo ? newInfoSize : 0;
    bits = newBits;
    bitsSize = newBits ? newBitsSize : 0;
}

void DIBitmap::Detach()
{
    info = nullptr;
    infoSize = 0;
    bits = nullptr;
    bitsSize = 0;
}

uint32_t DIBitmap::ReadInfo32(size_t offset) const
{
    // Testing offset first keeps the subtraction from wrapping; with 40 bytes, offset 38 leaves 2
    // and yields 0.
    if (!info || offset > infoSize || infoSize - offset < 4)
        return 0;
    const unsigned char* p = static_cast<const unsigned char*>(info) + offset;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t DIBitmap::ReadInfo16(size_t offset) const
{
    if (!info || offset > infoSize || infoSize - offset < 2)
        return 0;
    const unsigned char* p = static_cast<const unsigned char*>(info) + offset;
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t DIBitmap::GetHeaderSize() const
{
    return ReadInfo32(0);
}

int32_t DIBitmap::GetRawWidth() const
{
    return int32_t(ReadInfo32(4));
}

int32_t DIBitmap::GetRawHeight() const
{
    return int32_t(ReadInfo32(8));
}

int DIBitmap::GetBitCount() const
{
    return ReadInfo16(14);
}

uint32_t DIBitmap::GetCompression() const
{
    return ReadInfo32(16);
}

int DIBitmap::GetWidth() const
{
    int32_t width = GetRawWidth();
    return width > 0 && width <= MaxDimension ? width : 0;
}

int DIBitmap::GetHeight() const
{
    // Held in 64 bits because negating the lowest 32-bit value would overflow.
    int64_t height = GetRawHeight();
    if (height < 0)
        height = -height;
    return height <= MaxDimension ? int(height) : 0;
}

size_t DIBitmap::Stride(int width, int bitCount)
{
    if (width <= 0 || bitCount <= 0)
        return 0;
    size_t bytes = (size_t(width) * size_t(bitCount) + 7) / 8;
    // Rounds up to a multiple of 4: 5 pixels of 24 bits need 15 bytes and take 16.
    return (bytes + 3) & ~size_t(3);
}

bool DIBitmap::HasReadableLayout() const
{
    if (!info || infoSize < 40 || GetHeaderSize() < 40 || GetHeaderSize() > infoSize)
        return false;
    int width = GetWidth();
    int height = GetHeight();
    if (width < 1 || height < 1)
        return false;
    // Dividing rather than multiplying keeps the check free of overflow.
    size_t stride = Stride(width, GetBitCount());
    // A bit count of 0 gives stride 0, so that test must precede the division.
    return bits && stride > 0 && bitsSize / stride >= size_t(height);
}
