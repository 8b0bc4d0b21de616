// Settings files written by version 1.0.0 on systems of other code pages: they
// hold UTF-8, which every version converts to and from its own narrow encoding,
// so they load with the same values wherever those characters exist, and saving
// them again gives the same values, which 1.0.0 reads as before.
#include <gtest/gtest.h>

#include <string>

#include "PortablePaths.h"
#include "support/NarrowText.h"
#include "support/ScratchFiles.h"
#include "settings/AppSettings.h"

using ScratchFiles::ReadFile;
using ScratchFiles::ScratchPath;
using ScratchFiles::WriteFile;

namespace {

struct StoredFile {
    const char* writtenUnder;
    const char* baseFolder;
    const char* lastCoverDef;
    const char* keymapFile;
    // The cover definition's folder and file, as the path splits.
    const char* coverFolder;
};

// "taro", "tsuru" (tool), "hyou sofuto" (table software): hyou and so end in the
// byte 5C in code page 932, which 1.0.0 had to step over as part of them.
const StoredFile kFiles[] = {
    {"code page 932", "C:/Users/\xe5\xa4\xaa\xe9\x83\x8e/\xe3\x83\x84\xe3\x83\xbc\xe3\x83\xab",
     "\xe8\xa1\xa8\xe3\x82\xbd\xe3\x83\x95\xe3\x83\x88/CoverDef.xml", "${UserKeymaps}/User1a.vmkxw",
     "\xe8\xa1\xa8\xe3\x82\xbd\xe3\x83\x95\xe3\x83\x88"},
    {"code page 1252", "D:/Programme f\xc3\xbcr alle/Vemora", "H\xc3\xbcllen/Caf\xc3\xa9/CoverDef.xml",
     "${UserKeymaps}/User2.vmkxw", "H\xc3\xbcllen/Caf\xc3\xa9"},
    // "Programmy" (programs), "oblozhki" (covers), as the UTF-8 version writes them.
    {"code page 65001",
     "C:/\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc\xd1\x8b/Vemora",
     "\xd0\x9e\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xb6\xd0\xba\xd0\xb8/CoverDef.xml", "${AppKeymaps}/UsQWERTY.vmkxw",
     "\xd0\x9e\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xb6\xd0\xba\xd0\xb8"},
};

// The bytes AppSettings writes, as 1.0.0 wrote them.
std::string Bytes(const StoredFile& file)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                       "<vemoraSettings>\r\n"
                       "  <baseFolder>") + file.baseFolder + "</baseFolder>\r\n"
           "  <lastCoverDef>" + file.lastCoverDef + "</lastCoverDef>\r\n"
           "  <lastCoverNo>0</lastCoverNo>\r\n"
           "  <lastMainWindowX>-12</lastMainWindowX>\r\n"
           "  <lastMainWindowY>40</lastMainWindowY>\r\n"
           "  <lastCoverBrowserX>200</lastCoverBrowserX>\r\n"
           "  <lastCoverBrowserY>200</lastCoverBrowserY>\r\n"
           "  <coverBrowserVisible>true</coverBrowserVisible>\r\n"
           "  <mainWindowAlwaysOnTop>false</mainWindowAlwaysOnTop>\r\n"
           "  <mainWindowLocked>false</mainWindowLocked>\r\n"
           "  <mainWindowOpacity>200</mainWindowOpacity>\r\n"
           "  <mainWindowEdgeSmoothing>2</mainWindowEdgeSmoothing>\r\n"
           "  <languageFile>#Built-In#</languageFile>\r\n"
           "  <keymapFile>" + file.keymapFile + "</keymapFile>\r\n"
           "</vemoraSettings>\r\n";
}

TEST(EveryCodePageStoredFilesTest, SettingsOfOtherCodePagesLoadTheSameAndSaveTheSameValues)
{
    int loaded = 0;
    for (const StoredFile& file : kFiles) {
        SCOPED_TRACE(std::string("written under ") + file.writtenUnder);
        std::string baseFolder, lastCoverDef, coverFolder;
        if (!InNarrowEncoding(file.baseFolder, baseFolder) || !InNarrowEncoding(file.lastCoverDef, lastCoverDef) ||
            !InNarrowEncoding(file.coverFolder, coverFolder))
            continue;
        ++loaded;
        AppSettings settings;
        settings.Load(WriteFile("Stored.xml", Bytes(file)));
        EXPECT_EQ(baseFolder, PortableText(settings.GetBaseFolder()));
        EXPECT_EQ(lastCoverDef, PortableText(settings.GetLastCoverDef()));
        EXPECT_EQ(file.keymapFile, PortableText(settings.GetKeymapFile()));
        EXPECT_EQ(-12, settings.GetLastMainWindowX());
        EXPECT_EQ(200, settings.GetMainWindowOpacity());
        // The native path splits between the folder and the file, never inside a character.
        int separators = 0;
        for (const char* p = file.lastCoverDef; *p; ++p)
            separators += *p == '/';
        EXPECT_EQ(separators, CountPathSeparators(settings.GetLastCoverDef().GetString()));
        EXPECT_EQ(coverFolder, PortableText(settings.GetLastCoverDef().GetParent()));

        Path again = ScratchPath("Stored-again.xml");
        settings.Save(again);
        // Every value comes back as it was; the zoom a 1.0.0 file lacks is added last.
        std::string expected = Bytes(file);
        expected.insert(expected.rfind("</vemoraSettings>"), "  <mainWindowZoom>auto</mainWindowZoom>\r\n");
        EXPECT_EQ(expected, ReadFile(again));
    }
    EXPECT_GE(loaded, 1) << "no stored file fits this code page";
}

}  // namespace
