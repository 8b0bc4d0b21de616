#pragma once
// Scratch rows of source pixels for one drawing call of a surface, so each source
// row is decoded once into ColorValues and then combined. Internal to the surfaces.
#include <new>
#include <vector>

#include "bitmap/ColorValue.h"
#include "core/Exception.h"

class SurfaceRowBuffer {
public:
    // rowCount rows of columns pixels each. Out of memory: MemoryException.
    SurfaceRowBuffer(int columns, int rowCount) : columns(columns)
    {
        try {
            pixels.resize(size_t(columns) * size_t(rowCount));
        } catch (const std::bad_alloc&) {
            throw MemoryException::GetInstance();
        }
    }

    ColorValue* Row(int index) { return pixels.data() + size_t(index) * columns; }

private:
    int columns;
    std::vector<ColorValue> pixels;
};
