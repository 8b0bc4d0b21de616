#pragma once
// Source rows for the 32-bit surface: count pixels of one image row as blue,
// green, red, alpha bytes (alpha as DIBColorLookup reads it, not premultiplied).
// Stored blue, green, red (and alpha) rows are used or widened directly; every
// other layout goes through the pixel reader. Internal to the surfaces.
#include <vector>

#include "bitmap/DIBColorLookup.h"

class SurfaceRowReader {
public:
    // The bitmap is not owned and must outlive the reader.
    explicit SurfaceRowReader(const DIBitmap& bitmap);

    int GetWidth() const { return lookup.GetWidth(); }
    int GetHeight() const { return lookup.GetHeight(); }
    // Every pixel reads with alpha 255.
    bool IsOpaque() const { return !lookup.HasAlpha(); }

    // The pixels of row y from x on: the stored bytes themselves or the reader's
    // own scratch row, valid until the next Read. Pixels off the picture read black.
    const unsigned char* Read(int x, int y, int count);
    // The same pixels written to destination (count × 4 bytes).
    void ReadInto(int x, int y, int count, unsigned char* destination);
    // The stored bytes of a 24-bit row (blue, green, red), when the image is one
    // and the pixels lie on it; null otherwise.
    const unsigned char* StoredBGR(int x, int y, int count) const;
    // Both throw MemoryException when scratch rows cannot grow.

    SurfaceRowReader(const SurfaceRowReader&) = delete;
    SurfaceRowReader& operator=(const SurfaceRowReader&) = delete;

private:
    template <class T>
    static T* Grown(std::vector<T>& scratch, size_t size);

    DIBColorLookup lookup;
    std::vector<unsigned char> bytes;
    std::vector<ColorValue> colors;
};
