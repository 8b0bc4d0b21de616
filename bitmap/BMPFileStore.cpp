/*
 * Answers from the map when the path is already there; otherwise loads a new bitmap and records
 * it, to be deleted by DeleteAllBitmaps, which the destructor also calls.
 */
#include "bitmap/BMPFileStore.h"

#include <memory>
#include <new>

#include "bitmap/BMPFileLoader.h"
#include "bitmap/DIBitmap.h"
#include "core/Exception.h"

BMPFileStore::~BMPFileStore()
{
    DeleteAllBitmaps();
}

DIBitmap* BMPFileStore::GetBitmap(const std::string& path)
{
    auto found = bitmaps.find(path);
    if (found != bitmaps.end())
        return found->second;

    std::unique_ptr<DIBitmap> bitmap(new (std::nothrow) DIBitmap());
    if (!bitmap)
        throw MemoryException::GetInstance();
    BMPFileLoader loader;
    loader.Load(*bitmap, path);
    try {
        // The unique_ptr lets go only after the map holds the pointer, so a throw from here or
        // from the load frees the bitmap.
        bitmaps.emplace(path, bitmap.get());
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    return bitmap.release();
}

void BMPFileStore::DeleteAllBitmaps()
{
    for (auto& entry : bitmaps)
        delete entry.second;
    bitmaps.clear();
}
