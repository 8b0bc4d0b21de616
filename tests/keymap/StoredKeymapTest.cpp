// Keymaps saved by version 1.0.0 on Japanese (932) and Western (1252) systems:
// their names are UTF-8 in the file, so they load the same under every code
// page and are saved again byte for byte, as 1.0.0 reads them.
#include <gtest/gtest.h>

#include <string>

#include "support/ScratchFiles.h"
#include "keymap/KeyMappings.h"

using ScratchFiles::ReadFile;
using ScratchFiles::WriteFile;

namespace {

std::string KeymapBytes(const std::string& title)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<keyMappings version=\"1\" xmlns=\"http://vemora.example/schema/Vemora-KeyMappings\">\r\n"
           "\t<title>" + title + "</title>\r\n"
           "\t<platform target=\"Windows\" />\r\n"
           "\t<category name=\"MainWindow\">\r\n"
           "\t\t<key code=\"30\" modifiers=\"none\" function=\"0\" />\r\n"
           "\t</category>\r\n"
           "</keyMappings>\r\n";
}

TEST(EveryCodePageStoredKeymapTest, NamesOfOtherCodePagesLoadAndSaveTheSame)
{
    // "nihongo kii hairetsu" (Japanese key layout), hyou's second byte 5C in 932;
    // a German name of code page 1252; a Russian one the UTF-8 version may write.
    for (const char* title : {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe8\xa1\xa8\xe3\x82\xad\xe3\x83\xbc",
                              "Tastatur f\xc3\xbcr B\xc3\xbcro",
                              "\xd0\x9a\xd0\xbb\xd0\xb0\xd0\xb2\xd0\xb8\xd1\x88\xd0\xb8"}) {
        SCOPED_TRACE(title);
        KeyMappings keymap;
        keymap.Load(WriteFile("stored.vmkxw", KeymapBytes(title)));
        std::string loaded;
        ASSERT_TRUE(keymap.GetTitle(loaded));
        EXPECT_EQ(title, loaded);
        Path again = ScratchFiles::ScratchPath("stored-again.vmkxw");
        keymap.Save(again);
        EXPECT_EQ(KeymapBytes(title), ReadFile(again));
    }
}

}  // namespace
