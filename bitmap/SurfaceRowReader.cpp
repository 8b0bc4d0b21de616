/*
 * Turns image rows into blue, green, red, alpha bytes by the cheapest route the stored layout
 * allows: handing out the stored bytes, widening or copying them, or decoding through ColorValues.
 * Read falls back on ReadInto with one scratch vector as destination, while ReadInto decodes into
 * the other, so the two never collide.
 */
#include "bitmap/SurfaceRowReader.h"

#include <cstring>
#include <new>

#include "bitmap/SurfaceKernels.h"
#include "core/Exception.h"

SurfaceRowReader::SurfaceRowReader(const DIBitmap& bitmap) : lookup(bitmap) {}

template <class T>
T* SurfaceRowReader::Grown(std::vector<T>& scratch, size_t size)
{
    // Scratch only grows, so a shorter row reuses the longer one's memory; growing may move it and
    // invalidate earlier pointers.
    if (scratch.size() < size) {
        try {
            scratch.resize(size);
        } catch (const std::bad_alloc&) {
            throw MemoryException::GetInstance();
        }
    }
    return scratch.data();
}

const unsigned char* SurfaceRowReader::Read(int x, int y, int count)
{
    // Only this layout can be returned as stored; BGRX rows still need their fourth byte set to
    // 255.
    if (lookup.GetPixelLayout() == DIBColorLookup::LayoutBGRA) {
        const unsigned char* stored = lookup.GetStoredPixels(x, y, count);
        if (stored)
            return stored;
    }
    if (count <= 0)
        return nullptr;
    unsigned char* row = Grown(bytes, size_t(count) * 4);
    ReadInto(x, y, count, row);
    return row;
}

const unsigned char* SurfaceRowReader::StoredBGR(int x, int y, int count) const
{
    return lookup.GetPixelLayout() == DIBColorLookup::LayoutBGR ? lookup.GetStoredPixels(x, y, count) : nullptr;
}

void SurfaceRowReader::ReadInto(int x, int y, int count, unsigned char* destination)
{
    if (count <= 0)
        return;
    const unsigned char* stored = lookup.GetStoredPixels(x, y, count);
    // Without stored bytes the layout no longer matters, and the row takes the pixel-reader path.
    switch (stored ? lookup.GetPixelLayout() : DIBColorLookup::LayoutOther) {
    case DIBColorLookup::LayoutBGR:
        SurfaceKernels::ExpandBGR(destination, stored, count);
        return;
    case DIBColorLookup::LayoutBGRX:
        SurfaceKernels::ForceOpaque(destination, stored, count);
        return;
    case DIBColorLookup::LayoutBGRA:
        memmove(destination, stored, size_t(count) * 4);
        return;
    default:
        break;
    }
    ColorValue* row = Grown(colors, size_t(count));
    lookup.ReadRow(x, y, count, row);
    SurfaceKernels::FromColors(destination, row, count);
}
