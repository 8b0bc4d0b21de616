/*
 * Builds a mask of bytes that starts full, zeroes the values whose map pixel has a given color,
 * and softens the borders with a box filter three values wide. The filter runs along rows into a
 * temporary buffer and along columns back into the mask. CutOut belongs before SmoothEdges, since
 * a cut made afterwards keeps a hard edge. Failed allocations leave as MemoryException.
 */
#include "bitmap/AlphaMask.h"

#include <new>

#include "bitmap/DIBColorLookup.h"
#include "bitmap/DIBitmap.h"
#include "core/Exception.h"

// One side below 1 zeroes both, so the size always matches the number of stored values.
AlphaMask::AlphaMask(int width, int height)
    : width(width > 0 && height > 0 ? width : 0), height(width > 0 && height > 0 ? height : 0)
{
    try {
        values.assign(size_t(this->width) * size_t(this->height), 255);
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}

void AlphaMask::CutOut(const DIBitmap& map, const ColorValue& color)
{
    DIBColorLookup lookup(map);
    int rows = height < lookup.GetHeight() ? height : lookup.GetHeight();
    int columns = width < lookup.GetWidth() ? width : lookup.GetWidth();
    if (rows <= 0 || columns <= 0)
        return;
    // Whole rows read at once: every cover change cuts the face out of its map.
    std::vector<ColorValue> colors;
    try {
        colors.resize(size_t(columns));
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    for (int y = 0; y < rows; ++y) {
        unsigned char* row = values.data() + size_t(y) * width;
        lookup.ReadRow(0, y, columns, colors.data());
        for (int x = 0; x < columns; ++x) {
            if (colors[x] == color)
                row[x] = 0;
        }
    }
}

void AlphaMask::SmoothEdges(int passes)
{
    if (passes <= 0 || values.empty())
        return;
    std::vector<unsigned char> temporary;
    try {
        temporary.resize(values.size());
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    for (int i = 0; i < passes; ++i)
        SmoothOnce(temporary);
}

// Adding 1 before dividing by 3 rounds to the nearest value. Beside a straight vertical cut a row
// 0, 255, 255 gives (510 + 1) / 3 = 170 in the middle, and the column pass keeps 170; away from
// edges 255 stays 255.
void AlphaMask::SmoothOnce(std::vector<unsigned char>& temporary)
{
    for (int y = 0; y < height; ++y) {
        const unsigned char* m = values.data() + size_t(y) * width;
        unsigned char* t = temporary.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            unsigned left = x > 0 ? m[x - 1] : 0;
            unsigned right = x + 1 < width ? m[x + 1] : 0;
            t[x] = (unsigned char)((left + m[x] + right + 1) / 3);
        }
    }
    for (int y = 0; y < height; ++y) {
        unsigned char* m = values.data() + size_t(y) * width;
        const unsigned char* t = temporary.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            // The row pass has already bled coverage into cut-out points in the temporary buffer,
            // so the test looks at the mask itself, which still holds the old value here.
            if (m[x] == 0)
                continue;
            unsigned above = y > 0 ? t[x - width] : 0;
            unsigned below = y + 1 < height ? t[x + width] : 0;
            m[x] = (unsigned char)((above + t[x] + below + 1) / 3);
        }
    }
}
