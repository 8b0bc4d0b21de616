/*
 * Checks how a cover package, a ZIP archive, is unpacked into a sink and how a cover folder is
 * packed. Archives are built in memory by ZipFixture, often with headers that contradict their
 * contents, and go through Outcome, which turns acceptance or refusal into one string that a table
 * row can compare. A recording sink shows what was handed on and in which order. The last two
 * tests use real scratch folders, one for the sink that writes files and one for a round trip
 * through the writer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CoverTestSupport.h"
#include "core/CoverPackageException.h"
#include "core/Path.h"
#include "cover/CoverPackage.h"
#include "cover/CoverPackageWriter.h"
#include "support/ScratchFiles.h"
#include "support/ZipFixture.h"

namespace {

using ZipFixture::Entry;
using ZipFixture::File;

// What reached the sink, one line each: "folder img", "file img/a.bmp 4".
class RecordingSink : public CoverPackageSink {
public:
    void AddFolder(const std::string& path) override { lines.push_back("folder " + path); }
    void AddFile(const std::string& path, const std::vector<unsigned char>& data) override
    {
        lines.push_back("file " + path + " " + std::to_string(data.size()));
    }
    std::vector<std::string> lines;
};

// 64 bytes in all, the size that the expected sink lines quote. The leading "BM" matters, since a
// .bmp entry that starts otherwise is refused as the wrong file type.
const std::string kBmp = "BM" + std::string(62, 'x');
// 46 bytes long; changing this text changes each "file CoverDef.xml 46" line expected below.
const std::string kCoverDef = "<?xml version=\"1.0\"?><coverDef version=\"1.5\"/>";

// A linear congruential generator: the same seed gives the same bytes on each run, and unsigned
// overflow simply wraps. The bytes hardly compress, so the deflated stream stays about as long as
// the data and the ratio to a declared size can be planned.
std::string Random(size_t size, unsigned seed)
{
    std::string data(size, '\0');
    for (char& c : data) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return data;
}

// An entry whose header declares size while its stream holds data.
Entry Declared(const std::string& name, const std::string& data, int64_t size)
{
    Entry entry = File(name, data);
    entry.declaredSize = size;
    return entry;
}

// The attributes are read according to the host in versionMadeBy, so both values have to be set
// together.
Entry WithAttributes(Entry entry, unsigned long versionMadeBy, unsigned long attributes)
{
    entry.versionMadeBy = versionMadeBy;
    entry.externalAttributes = attributes;
    return entry;
}

Entry WithFlags(Entry entry, unsigned long flags)
{
    entry.flags = flags;
    return entry;
}

// The reason a refusal gives, or "accepted".
std::string Outcome(const std::vector<unsigned char>& archive, RecordingSink& sink, std::string& folder)
{
    // The result is built before Delete, because the reason and the entry name are read from the
    // exception object.
    try {
        CoverPackage::Unpack(archive, sink, folder);
    } catch (CoverPackageException* e) {
        std::string result = "refused " + std::to_string(e->GetReason()) + " " + e->GetEntryName();
        e->Delete();
        return result;
    }
    return "accepted";
}

// Must produce exactly the format of Outcome, including the blank that remains at the end when the
// refusal names no entry. An empty entry therefore also checks that the archive as a whole was
// refused and not one file in it.
std::string Refused(CoverPackageException::Reason reason, const std::string& entry = std::string())
{
    return "refused " + std::to_string(reason) + " " + entry;
}

TEST(CoverPackageTest, ACoverAtTheTopOrInsideOneFolderIsHandedOnWithoutThatFolder)
{
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* folder;
        std::vector<std::string> lines;
    };
    // With the cover inside "neon/", the folder name is returned separately and cut from each
    // path. The entry "neon/" itself leaves no line, while "neon/img/" arrives as "folder img".
    const Case cases[] = {
        {"at the top", {File("CoverDef.xml", kCoverDef), File("face.bmp", kBmp), File("ReadMe.txt", "hi")}, "",
         {"file CoverDef.xml 46", "file face.bmp 64", "file ReadMe.txt 2"}},
        {"inside one folder, with folder entries",
         {File("neon/", ""), File("neon/CoverDef.xml", kCoverDef), File("neon/img/", ""),
          File("neon/img/face.BMP", kBmp)},
         "neon", {"file CoverDef.xml 46", "folder img", "file img/face.BMP 64"}},
        {"a definition in any letter case, stored uncompressed",
         {[] { Entry e = File("coverdef.XML", kCoverDef); e.method = 0; return e; }()}, "",
         {"file coverdef.XML 46"}},
        {"an empty text file", {File("CoverDef.xml", kCoverDef), File("notes.txt", "")}, "",
         {"file CoverDef.xml 46", "file notes.txt 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        // Starts with a value no row expects, so an archive with its cover at the top proves that
        // Unpack sets the name to empty instead of leaving it alone.
        std::string folder = "unset";
        EXPECT_EQ("accepted", Outcome(ZipFixture::Build(c.entries), sink, folder));
        EXPECT_EQ(c.folder, folder);
        EXPECT_EQ(c.lines, sink.lines);
    }
}

// Apart from the one property under test, each row is meant to be acceptable, so that the refusal
// has a single possible reason. Most rows therefore carry a valid CoverDef.xml first; without it
// they could end as NoCover.
TEST(CoverPackageTest, HostileArchivesAreRefusedBeforeAnythingIsHandedOn)
{
    typedef CoverPackageException P;
    // In a ZIP directory the high byte of "version made by" names the host system, 3 for Unix. The
    // Unix file mode then sits in the upper 16 bits of the external attributes, which is why the
    // modes below are shifted by 16.
    const unsigned long kUnix = 3u << 8;
    // With host 0 the low attribute bits are Windows file attributes, where 0x400 marks a reparse
    // point.
    const unsigned long kDos = 0;
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::string outcome;
    };
    // The definition plus 256 text files makes 257 entries, one more than the limit.
    std::vector<Entry> tooMany{File("CoverDef.xml", kCoverDef)};
    for (int i = 0; i < 256; ++i)
        tooMany.push_back(File("f" + std::to_string(i) + ".txt", "x"));
    // Each declares 14 MiB over 80 KiB of stream: within the ratio, past the total on the fifth.
    std::vector<Entry> tooLarge{File("CoverDef.xml", kCoverDef)};
    // 14 MiB over 80 KiB is about 179:1, below the limit of 200:1, and 14 MiB is below the 16 MiB
    // for one file. Four of them declare 56 MiB and the fifth brings the sum to 70 MiB, so only
    // the total can be the reason.
    for (int i = 0; i < 5; ++i)
        tooLarge.push_back(Declared("big" + std::to_string(i) + ".bmp", Random(80 << 10, i), 14 << 20));
    std::vector<Entry> flatFiles{File("CoverDef.xml", kCoverDef)};
    // Repeated letters shrink roughly a thousandfold. The expected refusal names no entry, so it
    // has to come from the ratio of the files taken together, unlike the single file "zeros.bmp",
    // which is refused by name.
    for (int i = 0; i < 3; ++i)
        flatFiles.push_back(File("flat" + std::to_string(i) + ".txt", std::string(900 << 10, 'a')));

    // "big.bmp" declares 17 MiB over 100 KiB, about 174:1, so its size and not its ratio is the
    // reason. In the conflict rows the name reported is the later of the two, and for "img"
    // against "IMG" it is the folder, not the file inside it.
    const Case cases[] = {
        {"an absolute path", {File("CoverDef.xml", kCoverDef), File("/etc/x.txt", "x")}, Refused(P::UnsafeName, "/etc/x.txt")},
        {"a drive letter", {File("CoverDef.xml", kCoverDef), File("C:/x.txt", "x")}, Refused(P::UnsafeName, "C:/x.txt")},
        {"a UNC path", {File("CoverDef.xml", kCoverDef), File("//server/share/x.txt", "x")},
         Refused(P::UnsafeName, "//server/share/x.txt")},
        {"a backslash", {File("CoverDef.xml", kCoverDef), File("..\\x.txt", "x")}, Refused(P::UnsafeName, "..\\x.txt")},
        {"a climb out", {File("CoverDef.xml", kCoverDef), File("a/../../x.txt", "x")}, Refused(P::UnsafeName, "a/../../x.txt")},
        {"a lone dot", {File("CoverDef.xml", kCoverDef), File("./x.txt", "x")}, Refused(P::UnsafeName, "./x.txt")},
        {"a stream colon", {File("CoverDef.xml", kCoverDef), File("a.txt:hidden", "x")}, Refused(P::UnsafeName, "a.txt:hidden")},
        {"a trailing dot", {File("CoverDef.xml", kCoverDef), File("face.bmp.", kBmp)}, Refused(P::UnsafeName, "face.bmp.")},
        {"a trailing blank on a folder", {File("CoverDef.xml", kCoverDef), File("img /face.bmp", kBmp)},
         Refused(P::UnsafeName, "img /face.bmp")},
        {"a control character", {File("CoverDef.xml", kCoverDef), File("a\tb.txt", "x")}, Refused(P::UnsafeName, "a\tb.txt")},
        {"a name outside ASCII", {File("CoverDef.xml", kCoverDef), File("caf\xc3\xa9.txt", "x")},
         Refused(P::UnsafeName, "caf\xc3\xa9.txt")},
        {"a device", {File("CoverDef.xml", kCoverDef), File("CON", "x")}, Refused(P::DeviceName, "CON")},
        {"a device with an extension", {File("CoverDef.xml", kCoverDef), File("img/nul.txt", "x")},
         Refused(P::DeviceName, "img/nul.txt")},
        {"a numbered device in lower case", {File("CoverDef.xml", kCoverDef), File("com1.bmp", kBmp)},
         Refused(P::DeviceName, "com1.bmp")},
        {"a device with blanks before the extension", {File("CoverDef.xml", kCoverDef), File("Lpt9 .xml", "x")},
         Refused(P::DeviceName, "Lpt9 .xml")},
        {"a device as a folder", {File("CoverDef.xml", kCoverDef), File("aux/a.txt", "x")}, Refused(P::DeviceName, "aux/a.txt")},
        {"names that differ only by case", {File("CoverDef.xml", kCoverDef), File("face.bmp", kBmp), File("FACE.bmp", kBmp)},
         Refused(P::CaseConflict, "FACE.bmp")},
        {"folders that differ only by case",
         {File("CoverDef.xml", kCoverDef), File("img/a.bmp", kBmp), File("IMG/b.bmp", kBmp)}, Refused(P::CaseConflict, "IMG")},
        {"a name twice", {File("CoverDef.xml", kCoverDef), File("a.txt", "1"), File("a.txt", "2")}, Refused(P::DuplicateName, "a.txt")},
        {"a file that is also a folder", {File("CoverDef.xml", kCoverDef), File("a.txt", "1"), File("a.txt/b.txt", "2")},
         Refused(P::DuplicateName, "a.txt")},
        {"a symbolic link", {File("CoverDef.xml", kCoverDef), WithAttributes(File("face.bmp", "/etc/passwd"), kUnix, 0120777u << 16)},
         Refused(P::NotRegularFile, "face.bmp")},
        {"a device node", {File("CoverDef.xml", kCoverDef), WithAttributes(File("tty.txt", ""), kUnix, 0020666u << 16)},
         Refused(P::NotRegularFile, "tty.txt")},
        {"a Windows reparse point", {File("CoverDef.xml", kCoverDef), WithAttributes(File("j.txt", ""), kDos, 0x400)},
         Refused(P::NotRegularFile, "j.txt")},
        {"an encrypted entry", {File("CoverDef.xml", kCoverDef), WithFlags(File("a.txt", "x"), 1)}, Refused(P::Encrypted, "a.txt")},
        {"a program", {File("CoverDef.xml", kCoverDef), File("setup.exe", "MZ")}, Refused(P::WrongFileType, "setup.exe")},
        {"a file without extension", {File("CoverDef.xml", kCoverDef), File("README", "x")}, Refused(P::WrongFileType, "README")},
        {"more than 256 entries", tooMany, Refused(P::TooManyEntries)},
        {"more than 64 MiB in all", tooLarge, Refused(P::TotalTooLarge)},
        {"more than 16 MiB in one file", {File("CoverDef.xml", kCoverDef), Declared("big.bmp", Random(100 << 10, 7), 17 << 20)},
         Refused(P::EntryTooLarge, "big.bmp")},
        {"a file compressed beyond 200:1", {File("CoverDef.xml", kCoverDef), File("zeros.bmp", "BM" + std::string(2 << 20, '\0'))},
         Refused(P::RatioTooHigh, "zeros.bmp")},
        {"small files compressed beyond 200:1 together", flatFiles, Refused(P::RatioTooHigh)},
        {"no definition", {File("face.bmp", kBmp)}, Refused(P::NoCover)},
        {"a definition two folders down", {File("a/b/CoverDef.xml", kCoverDef)}, Refused(P::NoCover)},
        {"two folders at the top", {File("a/CoverDef.xml", kCoverDef), File("b/face.bmp", kBmp)}, Refused(P::NoCover)},
        {"a folder named CoverDef.xml", {File("CoverDef.xml/", "")}, Refused(P::NoCover)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        std::string folder;
        EXPECT_EQ(c.outcome, Outcome(ZipFixture::Build(c.entries), sink, folder));
        // The message after the check is evaluated only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(sink.lines.empty()) << sink.lines.front();
    }
}

// These archives have acceptable names and limits or are damaged as a whole, so the fault shows
// only in the bytes themselves. Only the refusal is compared; what the sink received before it is
// not checked.
TEST(CoverPackageTest, BrokenStreamsAreRefusedWhenTheyInflate)
{
    typedef CoverPackageException P;
    // 20 bytes, so the declared sizes 10 and 30 lie on either side of the true one.
    std::string text = "0123456789abcdefghij";
    std::vector<unsigned char> good = ZipFixture::Build({File("CoverDef.xml", kCoverDef), File("a.txt", text)});
    struct Case {
        const char* what;
        std::vector<unsigned char> archive;
        std::string outcome;
    };
    std::vector<unsigned char> flipped = good;
    // The last entry's stream starts after its local header (30 bytes and the name).
    size_t stream = 0;
    // Each match overwrites the one before, which leaves the last local header. The 5 is the
    // length of "a.txt"; the sum is right only while the fixture writes no extra field between the
    // name and the data.
    for (size_t i = 0; i + 4 < flipped.size(); ++i) {
        if (flipped[i] == 'P' && flipped[i + 1] == 'K' && flipped[i + 2] == 3 && flipped[i + 3] == 4)
            stream = i + 30 + 5;
    }
    // Stops the test if no header was found, because the changes below would then hit the start of
    // the archive instead of a stream.
    ASSERT_GT(stream, 0u);
    flipped[stream] ^= 0xFF;
    flipped[stream + 1] ^= 0xFF;

    // The end record of a ZIP without a comment is 22 bytes, so cutting 22 removes just that, and
    // cutting 40 also takes 18 bytes of the directory before it. The text with a zero byte is
    // built with an explicit length, as the string would otherwise end after "a". The empty
    // outcome means that a refusal for whatever reason will do.
    const Case cases[] = {
        {"a declared size below what inflates", ZipFixture::Build({File("CoverDef.xml", kCoverDef), Declared("a.txt", text, 10)}),
         Refused(P::SizeMismatch, "a.txt")},
        {"a declared size above what inflates", ZipFixture::Build({File("CoverDef.xml", kCoverDef), Declared("a.txt", text, 30)}),
         Refused(P::SizeMismatch, "a.txt")},
        {"a stored entry whose sizes differ",
         ZipFixture::Build({File("CoverDef.xml", kCoverDef), [&] { Entry e = Declared("a.txt", text, 30); e.method = 0; return e; }()}),
         Refused(P::SizeMismatch, "a.txt")},
        {"a stream whose bytes were changed", flipped, ""},
        {"an archive cut in half", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2), Refused(P::Damaged)},
        {"an archive without its end record", std::vector<unsigned char>(good.begin(), good.end() - 22), Refused(P::Damaged)},
        {"an archive cut inside its directory", std::vector<unsigned char>(good.begin(), good.end() - 40), Refused(P::Damaged)},
        {"no archive at all", std::vector<unsigned char>(kBmp.begin(), kBmp.end()), Refused(P::Damaged)},
        {"nothing", {}, Refused(P::Damaged)},
        {"a BMP that is none", ZipFixture::Build({File("CoverDef.xml", kCoverDef), File("face.bmp", "GIF89a")}),
         Refused(P::WrongFileType, "face.bmp")},
        {"a text with zero bytes", ZipFixture::Build({File("CoverDef.xml", kCoverDef), File("a.txt", std::string("a\0b", 3))}),
         Refused(P::WrongFileType, "a.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        std::string folder;
        std::string outcome = Outcome(c.archive, sink, folder);
        if (c.outcome.empty())
            EXPECT_EQ(0u, outcome.find("refused ")) << outcome;  // corrupt data or checksum
        else
            EXPECT_EQ(c.outcome, outcome);
    }
}

// Nothing announces "img/sub" to the sink, so AddFile has to create missing folders itself. The
// file is read again after the refused second write, since an exception alone would not prove that
// the old contents survived.
TEST(CoverPackageTest, TheFolderSinkWritesBelowItsFolderAndNeverOverAFile)
{
    std::string folder = CoverTest::MakeScratchFolder("package-sink");
    CoverPackageFolderSink sink(folder);
    sink.AddFolder("img");
    sink.AddFile("img/sub/a.bmp", std::vector<unsigned char>{'B', 'M'});
    EXPECT_EQ("BM", ScratchFiles::ReadBytes(CombinePath(CombinePath(CombinePath(folder, "img"), "sub"), "a.bmp")));
    try {
        sink.AddFile("img/sub/a.bmp", std::vector<unsigned char>{'X'});
        ADD_FAILURE() << "an existing file was written over";
    } catch (Exception* e) {
        e->Delete();
    }
    EXPECT_EQ("BM", ScratchFiles::ReadBytes(CombinePath(CombinePath(CombinePath(folder, "img"), "sub"), "a.bmp")));
}

// The name of the packed folder, "mini", becomes the single top folder of the archive and comes
// back as the folder name.
TEST(CoverPackageTest, APackedCoverFolderUnpacksToTheSameFilesInsideItsFolder)
{
    std::string root = CoverTest::MakeScratchFolder("package-writer");
    std::string cover = CombinePath(root, "mini");
    CoverTest::MakeFolder(cover);
    CoverTest::MakeFolder(CombinePath(cover, "img"));
    CoverTest::WriteTextFile(CombinePath(cover, "CoverDef.xml"), kCoverDef);
    ScratchFiles::WriteBytes(CombinePath(CombinePath(cover, "img"), "face.bmp"), kBmp);

    std::vector<unsigned char> archive;
    CoverPackageWriter::Pack(cover, archive);
    RecordingSink sink;
    std::string folder;
    EXPECT_EQ("accepted", Outcome(archive, sink, folder));
    EXPECT_EQ("mini", folder);
    // The line "folder img" shows that the writer stores folders as entries of their own, ahead of
    // the files in them.
    EXPECT_EQ((std::vector<std::string>{"file CoverDef.xml 46", "folder img", "file img/face.bmp 64"}), sink.lines);

    std::vector<unsigned char> again;
    CoverPackageWriter::Pack(cover, again);
    // Holds only if nothing that changes between two calls, such as the current time, gets into
    // the archive.
    EXPECT_EQ(archive, again) << "the same folder gives the same package";

    // What the reader would refuse is not packed.
    ScratchFiles::WriteBytes(CombinePath(cover, "run.exe"), "MZ");
    try {
        CoverPackageWriter::Pack(cover, archive);
        ADD_FAILURE() << "a program was packed";
    } catch (CoverPackageException* e) {
        EXPECT_EQ(CoverPackageException::WrongFileType, e->GetReason());
        // The refusal names the file as it would appear in the package, below "mini/", and not by
        // its path on disk.
        EXPECT_STREQ("mini/run.exe", e->GetEntryName());
        e->Delete();
    }
}

}  // namespace
