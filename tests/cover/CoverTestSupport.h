#pragma once
// Small fixtures for the cover tests: bitmaps built pixel by pixel in memory or
// written as 24-bit BMP files, scratch folders, and cover definition text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bitmap/ColorValue.h"
#include "bitmap/DIBitmap.h"
#include "bitmap/DIBitmapStore.h"

namespace CoverTest {

typedef std::function<ColorValue(int x, int y)> PixelFunction;

// Owns bitmaps made by a test, as the BMP store owns loaded ones.
class BitmapStore : public DIBitmapStore {
public:
    DIBitmap* Keep(std::unique_ptr<DIBitmap> bitmap)
    {
        bitmaps.push_back(std::move(bitmap));
        return bitmaps.back().get();
    }
    void DeleteAllBitmaps() override { bitmaps.clear(); }

private:
    std::vector<std::unique_ptr<DIBitmap>> bitmaps;
};

// A bottom-up bitmap of 24 or 32 bits per pixel.
std::unique_ptr<DIBitmap> MakeBitmap(int width, int height, const PixelFunction& pixel, int bitCount = 24);
// The bytes of a BMP file of that picture.
std::string MakeBmpFile(int width, int height, const PixelFunction& pixel, int bitCount = 24);

// A fresh empty folder under the test's scratch folder.
std::string MakeScratchFolder(const std::string& name);
void WriteTextFile(const std::string& path, const std::string& text);
void WriteBmp(const std::string& path, int width, int height, const PixelFunction& pixel, int bitCount = 24);
void MakeFolder(const std::string& path);

// A complete small cover definition: map "map.bmp", background "bg.bmp", font
// "font.bmp", one map item "disp" (#0000FF) used as display. extraWindow goes
// inside the window element, extraRoot inside the document element.
std::string MinimalCoverDef(const std::string& extraWindow = std::string(),
                            const std::string& extraRoot = std::string(), const std::string& version = "1.5");

}  // namespace CoverTest
