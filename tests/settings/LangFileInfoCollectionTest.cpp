/*
 * Builds the list of languages from a scratch folder, with a scripted reader in place of real
 * packs. The file names on disk decide what is offered to the reader, and the entry of the same
 * name in its script decides whether that pack loads, has the right version and gives its texts.
 * The reader counts loads and frees, so the tests can also check that no pack stays loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedLangPack.h"
#include "support/ScratchFiles.h"
#include "settings/LangFileInfoCollection.h"

namespace {

// "name langID file" per entry; the packs after the built-in one sorted, since
// the system lists files in an order of its own.
std::string Describe(const LangFileInfoCollection& infos)
{
    std::vector<std::string> lines;
    for (int i = 0; i < infos.GetCount(); ++i) {
        const LangFileInfo* entry = infos.GetAt(i);
        std::string file;
        entry->GetPath().GetFileName(file);
        lines.push_back(entry->GetName() + " " + std::to_string(entry->GetLangID()) + " " + file);
    }
    // Sorting starts at the second line, so a built-in language that is not first still shows. An
    // empty list has no second line, hence the 0.
    std::sort(lines.begin() + (lines.empty() ? 0 : 1), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class LangFileInfoCollectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = ScratchFiles::ScratchPath("CatalogueNLS");
        CreateFolderWithParents(folder.GetString());
        for (const char* name : {"enAM.vmlw", "old.vmlw", "broken.vmlw", "starved.vmlw", "nameless.vmlw",
                                 "readme.txt"})
            ScratchFiles::WriteBytes(folder.Append(name).GetString(), "x");
        // A folder with the extension of a pack; its script below would make a valid pack, so only
        // being a folder can keep it out.
        CreateFolderWithParents(folder.Append("folder.vmlw").GetString());

        ScriptedPackFile& english = reader.files["enAM.vmlw"];
        english.name = "English (US)";
        english.langID = 1033;
        reader.files["old.vmlw"].version = 5;
        reader.files["broken.vmlw"].loads = false;
        reader.files["starved.vmlw"].textsThrow = true;
        reader.files["nameless.vmlw"].langID = 1031;
        reader.files["folder.vmlw"].name = "a folder";
    }

    Path folder;
    ScriptedLangPack reader;
};

// The pack without a name is still listed, and sorts first because its line starts with a space.
TEST_F(LangFileInfoCollectionTest, ValidPacksFollowTheBuiltInLanguageAndTheRestIsLeftOut)
{
    LangFileInfoCollection infos;
    infos.Load(folder, reader);
    EXPECT_EQ("Japanese 1041 \n"
              " 1031 nameless.vmlw\n"
              "English (US) 1033 enAM.vmlw\n",
              Describe(infos));
    EXPECT_TRUE(infos.GetAt(0)->GetPath().IsEmpty());
    EXPECT_EQ(0, infos.GetAt(1)->GetPath().GetParent().Compare(folder));

    // Neither readme.txt nor the folder may reach the reader, while all five pack files must be
    // tried.
    std::vector<std::string> loads = reader.loads;
    std::sort(loads.begin(), loads.end());
    EXPECT_EQ((std::vector<std::string>{"broken.vmlw", "enAM.vmlw", "nameless.vmlw", "old.vmlw", "starved.vmlw"}),
              loads);
    EXPECT_FALSE(reader.IsLoaded());
    // Five were tried and broken.vmlw did not load, which leaves four to free, including the two
    // that were rejected after loading.
    EXPECT_EQ(4, reader.frees) << "every pack that loaded is freed";

    infos.Load(folder, reader);
    EXPECT_EQ(3, infos.GetCount()) << "loading again rebuilds the list";
}

TEST_F(LangFileInfoCollectionTest, AMissingFolderListsTheBuiltInLanguageAlone)
{
    LangFileInfoCollection infos;
    // A folder that does not exist raises nothing and loads nothing.
    infos.Load(folder.Append("missing"), reader);
    EXPECT_EQ("Japanese 1041 \n", Describe(infos));
    EXPECT_TRUE(reader.loads.empty());
}

}  // namespace
