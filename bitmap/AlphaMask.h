#pragma once
// Per-pixel coverage of a layered window face: 255 inside, 0 where the cover's
// transparent region cuts the face away, in between along softened edges. Row 0
// is the top row. It only computes values; the surface applies them.
#include <cstddef>
#include <vector>

#include "bitmap/ColorValue.h"

class DIBitmap;

class AlphaMask {
public:
    // All 255. Sizes below 1 give an empty mask. Out of memory: MemoryException.
    AlphaMask(int width, int height);
    virtual ~AlphaMask() {}

    // Sets to 0 every value whose map pixel (same coordinates) equals color on all
    // four bytes; points outside the map are left alone.
    void CutOut(const DIBitmap& map, const ColorValue& color);
    // Runs the edge smoothing pass passes times; 0 or less runs none. A pass
    // averages each value with its horizontal, then vertical neighbours (values
    // off the mask count as 0) and keeps cut-out values at 0, so each pass widens
    // the soft band along cut-outs and the window border by about one pixel.
    void SmoothEdges(int passes);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // Callers keep 0 <= x < width and 0 <= y < height.
    unsigned char GetValue(int x, int y) const { return values[size_t(y) * width + x]; }
    void SetValue(int x, int y, unsigned char value) { values[size_t(y) * width + x] = value; }
    const unsigned char* GetRow(int y) const { return values.data() + size_t(y) * width; }

private:
    void SmoothOnce(std::vector<unsigned char>& temporary);

    int width;
    int height;
    std::vector<unsigned char> values;
};
