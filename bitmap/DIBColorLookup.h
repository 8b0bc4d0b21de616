#pragma once
// Reads pixels of one DIBitmap (not owned, must outlive the reader) as ColorValues,
// with x from the left and y from the top whatever the row order. Reads never
// leave the bitmap's blocks: a bitmap without a readable layout, a position off
// the picture or a read past the end of a row gives black {0, 0, 0, 255}, and so
// does a color-table index beyond the entries present.
#include <cstddef>
#include <cstdint>

#include "bitmap/ColorValue.h"

class DIBitmap;

class DIBColorLookup {
public:
    // Stored pixel layouts that copy loops may read directly: blue, green, red
    // (24 bits); blue, green, red, alpha (32 bits with the fourth byte as alpha);
    // blue, green, red and an ignored byte (32 bits, opaque).
    enum PixelLayout { LayoutOther, LayoutBGR, LayoutBGRA, LayoutBGRX };

    explicit DIBColorLookup(const DIBitmap& bitmap);
    virtual ~DIBColorLookup() {}

    void MoveTo(int x, int y);
    // The pixel under the reader; then moves one pixel right (never to another row).
    ColorValue ReadNext();
    ColorValue GetColorAt(int x, int y);
    // count pixels of row y from x on; those off the picture read black.
    void ReadRow(int x, int y, int count, ColorValue* out);

    PixelLayout GetPixelLayout() const { return layout; }
    // The stored bytes of count pixels of row y from x on, when the layout is not
    // LayoutOther and all of them lie on the picture; null otherwise.
    const unsigned char* GetStoredPixels(int x, int y, int count) const;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsReadable() const { return readable; }
    bool HasAlpha() const { return hasAlpha; }

private:
    ColorValue MaskedColor(uint32_t value) const;
    ColorValue ReadOne();

    const DIBitmap& bitmap;
    int bitCount;
    const unsigned char* colorTable;
    // The color table resolved once; indices past the entries present are black.
    ColorValue palette[256];
    uint32_t masks[4];
    unsigned shifts[4];
    uint32_t maxima[4];
    bool hasAlpha;
    const unsigned char* position;
    unsigned bitIndex;
    // Pixels left in the row under the reader; 0 stops every read.
    int remaining;
    bool readable;
    PixelLayout layout;
    int width;
    int height;
    size_t stride;
    // Looked up once, as rows are located many times per drawing call.
    bool bottomUp;
};
