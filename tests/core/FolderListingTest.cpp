/*
 * Checks the folder listings against real files in a scratch folder. SetUp fills the folder before
 * each test, a test lists it into a vector that already holds an entry, and the names are sorted
 * before comparing because their order is not part of the check. The leftover entry shows that a
 * listing replaces the content of the vector, even when nothing is found.
 */
#include "core/FolderListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Path.h"
#include "support/ScratchFiles.h"

namespace {

// A folder holding a cover-like subfolder, packs and keymaps in mixed case, a
// folder that looks like a pack, a file of another extension and one named
// only by an extension, which the Windows pattern "*.vmlw" matches.
class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = ScratchFiles::ScratchPath("listing").GetString();
        CreateFolderWithParents(CombinePath(folder, "default"));
        CreateFolderWithParents(CombinePath(folder, "Folder.vmlw"));
        for (const char* name : {"enAM.vmlw", "OTHER.VMLW", "UsQWERTY.vmkxw", "notes.txt", ".vmlw"})
            ScratchFiles::WriteBytes(CombinePath(folder, name), "x");
    }

    static std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        // Compares by character code, so capitals come before small letters and a dot before both:
        // "Folder.vmlw" is expected ahead of "default".
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

TEST_F(FolderListingTest, SubfoldersAreTheFoldersWithoutTheDotEntries)
{
    std::vector<std::string> names{"left over"};
    FolderListing::ListSubfolders(folder, names);
    EXPECT_EQ((std::vector<std::string>{"Folder.vmlw", "default"}), Sorted(names));
}

TEST_F(FolderListingTest, FilesWithAnExtensionMatchItInAnyCaseAndLeaveFoldersOut)
{
    struct Case {
        const char* extension;
        std::vector<std::string> expected;
    };
    // The given extension may differ in case from the file's. Folder.vmlw is absent from the first
    // row because it is a folder.
    const Case cases[] = {
        {".vmlw", {".vmlw", "OTHER.VMLW", "enAM.vmlw"}},
        {".VMKXW", {"UsQWERTY.vmkxw"}},
        {".bmp", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        std::vector<std::string> names{"left over"};
        FolderListing::ListFilesWithExtension(folder, c.extension, names);
        EXPECT_EQ(c.expected, Sorted(names));
    }
}

TEST_F(FolderListingTest, AMissingFolderListsNothing)
{
    std::string missing = CombinePath(folder, "missing");
    std::vector<std::string> names{"left over"};
    FolderListing::ListSubfolders(missing, names);
    EXPECT_TRUE(names.empty());
    // The first call emptied the vector, so it is filled again; otherwise the second check would
    // pass even if the call did nothing.
    names.assign(1, "left over");
    FolderListing::ListFilesWithExtension(missing, ".vmlw", names);
    EXPECT_TRUE(names.empty());
}

}  // namespace
