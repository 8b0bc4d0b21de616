#pragma once
// Loads Windows BMP files (1, 4, 8, 16, 24 and 32 bits, RGB or bit fields, either
// row order). BMP files arrive with downloaded covers, so every size in a header
// is checked against the bytes really present before anything is allocated.
// Run-length encoded files are refused. Holds no state.
#include <cstddef>
#include <string>

#include "bitmap/DIBFileLoader.h"

class BMPFileLoader : public DIBFileLoader {
public:
    // Reads the whole file, then loads from memory. File errors come wrapped in a
    // DIBFileLoaderException that owns them.
    void Load(DIBitmap& target, const std::string& path) override;

    // Loads from the bytes of a whole BMP file; path only names it in exceptions.
    // Throws DIBFileLoaderExceptions::UnknownFileFormat for what is no BMP this
    // program reads, BrokenFile for a BMP whose sizes do not add up: sizes beyond
    // the bytes present, pixel data short of height × stride, or a width or height
    // outside 1..DIBitmap::MaxDimension (16384).
    static void LoadFromMemory(DIBitmap& target, const void* data, size_t size, const std::string& path);
};
