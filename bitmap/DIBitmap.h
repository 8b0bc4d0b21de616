#pragma once
// A device-independent bitmap in memory: the info block (info header followed by
// color table or channel masks, as stored in a BMP file) and the pixel block. It
// owns both malloc'd blocks unless they are detached; it interprets nothing but
// the few header fields its accessors name. Pixels are read with DIBColorLookup.
#include <cstddef>
#include <cstdint>

class DIBitmap {
public:
    // Widths and heights above this are refused by the loader and by the surfaces:
    // no window face comes near it, and it keeps height × stride far from overflow.
    static const int MaxDimension = 16384;

    enum Compression { CompressionRGB = 0, CompressionRLE8 = 1, CompressionRLE4 = 2, CompressionBitFields = 3 };

    // Holds one malloc'd block while a loader works and frees it when the scope
    // ends, unless Release() has handed ownership on.
    class AutoPtr {
    public:
        explicit AutoPtr(void* block = nullptr) : block(block) {}
        virtual ~AutoPtr();
        void* Get() const { return block; }
        void* Release();

        AutoPtr(const AutoPtr&) = delete;
        AutoPtr& operator=(const AutoPtr&) = delete;

    private:
        void* block;
    };

    DIBitmap();
    // Frees both blocks.
    virtual ~DIBitmap();

    // Frees the blocks held, then takes ownership of the two given malloc'd blocks.
    // The sizes bound every read of them.
    void Attach(void* info, size_t infoSize, void* bits, size_t bitsSize);
    // Forgets both blocks without freeing them, for memory owned by somebody else.
    void Detach();

    void* GetInfo() const { return info; }
    void* GetBits() const { return bits; }
    size_t GetInfoSize() const { return infoSize; }
    size_t GetBitsSize() const { return bitsSize; }

    // Header fields; 0 when the info block is too short to hold them.
    uint32_t GetHeaderSize() const;
    int32_t GetRawWidth() const;
    int32_t GetRawHeight() const;
    int GetBitCount() const;
    uint32_t GetCompression() const;
    // biWidth and the absolute value of biHeight; 0 outside 1..MaxDimension.
    int GetWidth() const;
    int GetHeight() const;
    // Positive biHeight stores the bottom row first.
    bool IsBottomUp() const { return GetRawHeight() > 0; }
    // Bytes per stored row, padded to a multiple of 4.
    size_t GetStride() const { return Stride(GetWidth(), GetBitCount()); }

    // True when the blocks hold a header of at least 40 bytes, sane dimensions and
    // height × stride bytes of pixel data; only then are pixels read.
    bool HasReadableLayout() const;

    static size_t Stride(int width, int bitCount);
    // Little-endian fields of the info block; 0 past its end.
    uint32_t ReadInfo32(size_t offset) const;
    uint16_t ReadInfo16(size_t offset) const;

    DIBitmap(const DIBitmap&) = delete;
    DIBitmap& operator=(const DIBitmap&) = delete;

private:
    void* info;
    size_t infoSize;
    void* bits;
    size_t bitsSize;
};
