#pragma once
// Caches the loaded bitmaps of one cover by path, so images named several times
// are read once and shared. Paths are compared byte by byte: two spellings of one
// file are two entries.
#include <map>
#include <string>

#include "bitmap/DIBitmapStore.h"
#include "core/Path.h"

class DIBitmap;

class BMPFileStore : public DIBitmapStore {
public:
    BMPFileStore() = default;
    // Deletes every bitmap handed out.
    ~BMPFileStore() override;

    // The bitmap stays owned by the store. A failed load passes its exception on
    // and leaves the store unchanged.
    DIBitmap* GetBitmap(const std::string& path);
    // The same entry as the path's native text.
    DIBitmap* GetBitmap(const Path& path) { return GetBitmap(path.GetString()); }
    void DeleteAllBitmaps() override;

    BMPFileStore(const BMPFileStore&) = delete;
    BMPFileStore& operator=(const BMPFileStore&) = delete;

private:
    std::map<std::string, DIBitmap*> bitmaps;
};
