/*
 * Checks how BMPFileStore caches bitmaps by path and what it does when a load fails. The tests
 * write real files into a scratch folder, request them from a fresh store, then often rewrite the
 * file and ask again: an old color means the cached bitmap was used, a new one that the file was
 * read. The files stay on disk afterwards, so a test must set up the state it relies on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "bitmap/BMPFileStore.h"
#include "bitmap/DIBColorLookup.h"
#include "core/FileException.h"

namespace {

class BMPFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the variable the folder is relative to the working directory.
        const char* tmp = std::getenv("VEMORA_TEST_TMP");
        folder = std::filesystem::path(tmp ? tmp : "bitmap-test-tmp") / "store";
        std::filesystem::create_directories(folder);
    }

    // Replaces any earlier content and returns the path in the spelling used to ask the store. The
    // stream closes on return, so the bytes are written before the caller loads them.
    std::string Write(const char* name, const std::vector<unsigned char>& bytes)
    {
        std::filesystem::path path = folder / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    std::string PathOf(const char* name) const { return (folder / name).string(); }

    static ColorValue FirstPixel(const DIBitmap* bitmap) { return DIBColorLookup(*bitmap).GetColorAt(0, 0); }

    std::filesystem::path folder;
};

TEST_F(BMPFileStoreTest, ReadsAPathOnceAndSharesTheBitmap)
{
    std::string path = Write("shared.bmp", Image24(1, 1, {0x112233}));
    BMPFileStore store;
    DIBitmap* first = store.GetBitmap(path);
    // The file now differs from the cached bitmap, so the old color below proves that neither
    // request read it again.
    Write("shared.bmp", Image24(1, 1, {0x445566}));
    EXPECT_EQ(first, store.GetBitmap(path));
    EXPECT_EQ(first, store.GetBitmap(Path(path)));
    EXPECT_EQ(ColorValue(0x11, 0x22, 0x33), FirstPixel(first));

    // Emptying the store makes the next request read the file again.
    store.DeleteAllBitmaps();
    EXPECT_EQ(ColorValue(0x44, 0x55, 0x66), FirstPixel(store.GetBitmap(path)));
}

TEST_F(BMPFileStoreTest, SpellingsOfAPathAreSeparateEntries)
{
    std::string lower = Write("case.bmp", Image24(1, 1, {0x010203}));
    std::string upper = Write("CASE.bmp", Image24(1, 1, {0x010203}));
    BMPFileStore store;
    // The pixels are equal and only the addresses are compared, so this also holds on a file
    // system that treats both names as one file.
    EXPECT_NE(store.GetBitmap(lower), store.GetBitmap(upper));
}

TEST_F(BMPFileStoreTest, AMissingFileIsALoaderErrorOwningTheFileError)
{
    std::string path = PathOf("missing.bmp");
    // The test ends by creating this file, so a previous run may have left it behind. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(path);
    BMPFileStore store;
    try {
        store.GetBitmap(path);
        ADD_FAILURE() << "loaded";
    } catch (DIBFileLoaderException* e) {
        // The exact base class is required; dynamic_cast would also accept the unknown-format and
        // broken-file classes derived from it.
        EXPECT_EQ(typeid(DIBFileLoaderException), typeid(*e));
        EXPECT_EQ(path, e->GetFileName());
        // The inner exception is looked at before Delete ends the life of the outer one.
        EXPECT_NE(nullptr, dynamic_cast<FileExceptions::FileNotFound*>(e->GetInnerException()));
        e->Delete();
    }
    // No entry was left for the path: once the file exists it loads.
    Write("missing.bmp", Image24(1, 1, {0x0A0B0C}));
    EXPECT_EQ(ColorValue(0x0A, 0x0B, 0x0C), FirstPixel(store.GetBitmap(path)));
}

TEST_F(BMPFileStoreTest, ABrokenFilePassesUnwrappedAndLeavesNoEntry)
{
    std::vector<unsigned char> bytes = Image24(2, 2, {});
    // Two pixels of 3 bytes pad to a stride of 8, so the file shrinks from 54 + 16 = 70 bytes to
    // 67 while bfSize still says 70.
    bytes.resize(bytes.size() - 3);
    std::string path = Write("broken.bmp", bytes);
    BMPFileStore store;
    try {
        store.GetBitmap(path);
        ADD_FAILURE() << "loaded";
    } catch (DIBFileLoaderException* e) {
        EXPECT_NE(nullptr, dynamic_cast<DIBFileLoaderExceptions::BrokenFile*>(e));
        // Only a failure to read the file is wrapped; the loader's own exception comes through as
        // thrown.
        EXPECT_EQ(nullptr, e->GetInnerException());
        e->Delete();
    }
    Write("broken.bmp", Image24(2, 2, {0x999999}));
    EXPECT_EQ(ColorValue(0x99, 0x99, 0x99), FirstPixel(store.GetBitmap(path)));
}

TEST_F(BMPFileStoreTest, FileShorterThanItsHeaderIsUnknownFormat)
{
    // The signature is right, so it is the length, 4 bytes of the 14 needed, that makes the file
    // unreadable.
    std::string path = Write("short.bmp", {'B', 'M', 0, 0});
    BMPFileStore store;
    try {
        store.GetBitmap(path);
        ADD_FAILURE() << "loaded";
    } catch (DIBFileLoaderException* e) {
        EXPECT_NE(nullptr, dynamic_cast<DIBFileLoaderExceptions::UnknownFileFormat*>(e));
        e->Delete();
    }
}

}  // namespace
