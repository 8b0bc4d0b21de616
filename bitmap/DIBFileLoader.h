#pragma once
// Fills a DIBitmap from a file; implemented per file format.
#include <string>

class DIBitmap;

class DIBFileLoader {
public:
    virtual ~DIBFileLoader() {}
    // Throws a DIBFileLoaderException carrying the path; the target then keeps
    // what it held.
    virtual void Load(DIBitmap& target, const std::string& path) = 0;
};
