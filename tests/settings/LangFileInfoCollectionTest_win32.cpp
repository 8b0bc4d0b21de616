// Windows only: the catalogue over a folder of real packs and other files.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LangPackFiles.h"
#include "support/ScratchFiles.h"
#include "settings/LangFileInfoCollection.h"
#include "settings/WinLangFile.h"

namespace {

TEST(WinLangFileInfoCollectionTest, ValidPacksAreListedAndTheRestLeftOut)
{
    // The folder is filled with two packs that must be listed, two that must not, a text file and
    // a folder, the last two also named like packs.
    Path folder = ScratchFiles::ScratchPath("NLS");
    CreateFolderWithParents(folder.GetString());
    const struct {
        Path from;
        const char* name;
    } packs[] = {
        {LangPackFiles::English(), "enAM.vmlw"},
        {LangPackFiles::Fixture("old.vmlw"), "old.vmlw"},
        {LangPackFiles::Fixture("faulty.vmlw"), "faulty.vmlw"},
        {LangPackFiles::Fixture("mute.vmlw"), "mute.vmlw"},
    };
    // FALSE lets the copy replace a file left by an earlier run.
    for (const auto& pack : packs)
        ASSERT_TRUE(CopyFileA(pack.from.GetText(), folder.Append(pack.name).GetText(), FALSE)) << pack.name;
    // Has the right extension but is no module, so loading it must fail without ending the
    // listing.
    ScratchFiles::WriteBytes(folder.Append("notes.vmlw").GetString(), "not a module");
    CreateFolderWithParents(folder.Append("folder.vmlw").GetString());

    WinLangFile reader;
    LangFileInfoCollection infos;
    infos.Load(folder, reader);

    // The entries below are read by index, so the test stops here if even the built-in language is
    // absent.
    ASSERT_LE(1, infos.GetCount());
    EXPECT_EQ("Japanese", infos.GetAt(0)->GetName());
    EXPECT_EQ(1041u, infos.GetAt(0)->GetLangID());
    EXPECT_TRUE(infos.GetAt(0)->GetPath().IsEmpty());
    std::vector<std::string> listed;
    for (int i = 1; i < infos.GetCount(); ++i) {
        const LangFileInfo* entry = infos.GetAt(i);
        EXPECT_EQ(0, entry->GetPath().GetParent().Compare(folder));
        std::string file;
        entry->GetPath().GetFileName(file);
        listed.push_back(file + " " + entry->GetName() + " " + std::to_string(entry->GetLangID()));
    }
    std::sort(listed.begin(), listed.end());
    // The two spaces after mute.vmlw enclose its empty name; a pack without a name is listed all
    // the same.
    EXPECT_EQ((std::vector<std::string>{"enAM.vmlw English (US) 1033", "mute.vmlw  1031"}), listed);

    EXPECT_FALSE(reader.IsLoaded());
    // GetModuleHandleA finds only modules loaded in this process, so null shows that the pack was
    // released, whatever the reader itself reports.
    for (const auto& pack : packs)
        EXPECT_EQ(nullptr, GetModuleHandleA(folder.Append(pack.name).GetText())) << pack.name << " is freed";
}

}  // namespace
