/*
 * Tries a folder watch on real edits on disk: a case builds a fresh scratch folder, opens a watch
 * on it, makes one edit and polls until the watch tells of it. The folder has to be complete
 * before the watch opens, because the watch must stay silent until the edit. The last test expects
 * an exception where there is no folder to watch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/FolderWatch.h"
#include "core/FileException.h"
#include "support/ScratchFiles.h"

namespace {

namespace fs = std::filesystem;

// The system tells of a change in its own time; a change not seen within this
// long is taken as missed.
bool WaitForChange(FolderWatch& watch)
{
    // 1000 polls with 10 ms of sleep after each give a change at least 10 seconds to show up; one
    // that is seen ends the wait at once.
    for (int i = 0; i < 1000; ++i) {
        if (watch.HasChanged())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A folder like a small cover: an image, and one in a subfolder.
Path MakeFolder(const std::string& name)
{
    Path folder = ScratchFiles::Folder().Append("folderwatch").Append(name);
    // Leftovers of an earlier run go first, so that creating new.bmp or renaming to c.bmp is a
    // real change.
    fs::remove_all(folder.GetString());
    CreateFolderWithParents(folder.Append("sub").GetString());
    ScratchFiles::WriteBytes(folder.Append("a.bmp").GetString(), "AAAA");
    ScratchFiles::WriteBytes(folder.Append("sub").Append("b.bmp").GetString(), "BBBB");
    return folder;
}

struct Change {
    const char* what;
    std::function<void(const Path& folder)> apply;
    // Wine 8 reports no change below the watched folder itself, though
    // Windows does.
    bool belowTheFolder = false;
};

TEST(FolderWatchTest, EveryKindOfEditInTheFolderOrBelowIsSeen)
{
    const Change changes[] = {
        {"a new file", [](const Path& f) { ScratchFiles::WriteBytes(f.Append("new.bmp").GetString(), "N"); }},
        {"a file rewritten later with as many bytes",
         [](const Path& f) {
             std::string path = f.Append("a.bmp").GetString();
             ScratchFiles::WriteBytes(path, "CCCC");
             // The size stays at 4 bytes, and a rewrite this soon could carry the same time as the
             // first write; two seconds more keep the times apart even where file times are
             // coarse.
             fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
         }},
        {"a file removed", [](const Path& f) { fs::remove(f.Append("a.bmp").GetString()); }},
        {"a file renamed",
         [](const Path& f) { fs::rename(f.Append("a.bmp").GetString(), f.Append("c.bmp").GetString()); }},
        {"a file in a subfolder grown",
         [](const Path& f) { ScratchFiles::WriteBytes(f.Append("sub").Append("b.bmp").GetString(), "BBBBBB"); },
         true},
        {"a new subfolder", [](const Path& f) { fs::create_directory(f.Append("more").GetString()); }},
    };
    int index = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
#ifdef _WIN32
        if (change.belowTheFolder)
            continue;
#endif
        Path folder = MakeFolder("case" + std::to_string(index++));
        std::unique_ptr<FolderWatch> watch = OpenFolderWatch(folder);
        EXPECT_FALSE(watch->HasChanged()) << "a change before any edit";
        change.apply(folder);
        EXPECT_TRUE(WaitForChange(*watch));
        // The watch goes on after telling.
        ScratchFiles::WriteBytes(folder.Append("again.bmp").GetString(), "again");
        EXPECT_TRUE(WaitForChange(*watch)) << "the second edit";
    }
}

TEST(FolderWatchTest, AFolderThatIsNotThereCannotBeWatched)
{
    Path folder = MakeFolder("refused");
    // The first path names nothing and the second an existing file, so neither is a folder.
    for (const Path& path : {folder.Append("missing"), folder.Append("a.bmp")}) {
        SCOPED_TRACE(path.GetString());
        try {
            OpenFolderWatch(path);
            ADD_FAILURE() << "watched";
        } catch (FileException* e) {
            EXPECT_EQ(path.GetString(), e->GetFileName());
            // The exception is thrown as a pointer, so the handler has to release it.
            e->Delete();
        }
    }
}

}  // namespace
