/*
 * Checks WinFile, which opens, reads, writes and removes files with the same flags, locking and
 * exceptions on Windows and POSIX. The first two tests need no files: they cover the choice of
 * disposition from the flags and of an exception class from a system error code. The rest use real
 * files in a scratch folder. FailureOf runs a piece of code and gives its outcome as text, either
 * "no exception" or the class name followed by the path, so failures can be compared as strings.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "CoreTestSupport.h"
#include "FileTestSupport.h"
#include "core/WinFile.h"

namespace {

using CoreTest::FailureOf;

TEST(WinFileTest, DispositionFollowsTheOpenFlags)
{
    // The rows cover all eight combinations of the three flags. OpenFailIfExists counts only
    // together with OpenCreate and is ignored without it; with OpenCreate it outranks
    // OpenTruncate, since a file that must be new has nothing to empty.
    struct Case {
        int flags;
        WinFile::Disposition expected;
    } cases[] = {
        {0, WinFile::OpenExisting},
        {WinFile::OpenCreate, WinFile::OpenAlways},
        {WinFile::OpenCreate | WinFile::OpenFailIfExists, WinFile::CreateNew},
        {WinFile::OpenCreate | WinFile::OpenFailIfExists | WinFile::OpenTruncate, WinFile::CreateNew},
        {WinFile::OpenCreate | WinFile::OpenTruncate, WinFile::CreateAlways},
        {WinFile::OpenTruncate, WinFile::TruncateExisting},
        {WinFile::OpenFailIfExists, WinFile::OpenExisting},
        {WinFile::OpenFailIfExists | WinFile::OpenTruncate, WinFile::TruncateExisting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(c.expected, WinFile::GetDisposition(c.flags));
    }
}

TEST(WinFileTest, SystemErrorCodesMapToTheFileExceptionClasses)
{
    // The codes are those of the system the test is built for, hence the two sets of rows. Codes
    // without a class of their own, such as 87 or EINVAL, give the general FileException.
    struct Case {
        unsigned long code;
        const char* expected;
    } cases[] = {
#ifdef _WIN32
        {2, "FileNotFound"},      {3, "FileNotFound"},       {5, "AccessDenied"},
        {29, "IOError"},          {30, "IOError"},           {32, "SharingViolation"},
        {33, "SharingViolation"}, {39, "DeviceFull"},        {112, "DeviceFull"},
        {80, "FileAlreadyExists"}, {183, "FileAlreadyExists"}, {87, "FileException"},
        {6, "FileException"},
#else
        {ENOENT, "FileNotFound"},  {ENOTDIR, "FileNotFound"},   {EACCES, "AccessDenied"},
        {EPERM, "AccessDenied"},   {EISDIR, "AccessDenied"},    {EROFS, "AccessDenied"},
        {EIO, "IOError"},          {EAGAIN, "SharingViolation"}, {ETXTBSY, "SharingViolation"},
        {ENOSPC, "DeviceFull"},    {EDQUOT, "DeviceFull"},      {EFBIG, "DeviceFull"},      {EEXIST, "FileAlreadyExists"},
        {EINVAL, "FileException"}, {EBADF, "FileException"},   {EOVERFLOW, "FileException"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The exception must carry the name passed in. If the function returned without throwing,
        // the text would be "no exception" and the row would fail.
        EXPECT_EQ(std::string(c.expected) + " name.xml",
                  FailureOf([&] { WinFile::ThrowFileException(c.code, "name.xml"); }));
    }
}

// SetUp runs before each test and sets scratch, from which In builds native paths out of portable
// ones.
class WinFileOnDiskTest : public testing::Test {
protected:
    void SetUp() override { scratch = CoreTest::FreshFolder("WinFile"); }
    std::string In(const std::string& portable) { return scratch + NativePathSeparator + CoreTest::Native(portable); }

    // Reads the file through WinFile itself, so opening it here also fails if a writer still holds
    // it.
    std::string ReadAll(const std::string& path)
    {
        WinFile file;
        file.Open(path.c_str(), WinFile::ModeRead, 0);
        // The string is sized first and then filled by a single Read, which has to deliver the
        // whole size at once.
        std::string content(file.GetSize(), '\0');
        EXPECT_EQ(content.size(), file.Read(&content[0], static_cast<unsigned int>(content.size())));
        file.Close();
        return content;
    }

    std::string scratch;
};

TEST_F(WinFileOnDiskTest, WritesAndReadsAWholeFile)
{
    std::string path = In("Setting.xml");
    WinFile file;
    file.Open(path.c_str(), WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenTruncate);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(path, file.GetPath());
    file.Write("<a>", 3);
    // The count is in bytes: 3 and 6 make the 9 expected below. The line end must reach the disk
    // as written, with no translation.
    file.Write("</a>\r\n", 6);
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // Close also forgets the path, so an empty path goes together with a closed object.
    EXPECT_STREQ("", file.GetPath());
    EXPECT_EQ("<a></a>\r\n", CoreTest::ReadTestFile(path));

    file.Open(path.c_str(), WinFile::ModeRead, 0);
    EXPECT_EQ(9u, file.GetSize());
    // The zeroed buffer is larger than the 9 bytes read, which leaves a terminator for the string
    // comparison.
    char buffer[16] = {};
    EXPECT_EQ(9u, file.Read(buffer, sizeof buffer));
    EXPECT_STREQ("<a></a>\r\n", buffer);
    // At the end of the file Read returns 0 and does not throw.
    EXPECT_EQ(0u, file.Read(buffer, sizeof buffer));
    file.Close();
    // Closing a closed object is allowed and does nothing.
    file.Close();
}

TEST_F(WinFileOnDiskTest, OpenFlagsTreatExistingAndMissingFilesAsTheirNamesSay)
{
    std::string existing = In("existing");
    std::string missing = In("missing");
    struct Case {
        const char* what;
        int mode;
        int flags;
        std::string path;
        // The class name alone; empty text means that Open has to succeed.
        std::string failure;  // with the path given to Open
        // What ReadTestFile gives after Close, with "<missing>" where there is no file. "create
        // keeps content" expects "old" because OpenCreate alone does not empty a file.
        const char* contentAfter;
    } cases[] = {
        {"read missing", WinFile::ModeRead, 0, missing, "FileNotFound", "<missing>"},
        {"write missing without create", WinFile::ModeWrite, 0, missing, "FileNotFound", "<missing>"},
        {"truncate missing", WinFile::ModeWrite, WinFile::OpenTruncate, missing, "FileNotFound", "<missing>"},
        {"fail if exists", WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenFailIfExists, existing,
         "FileAlreadyExists", "old"},
        {"create keeps content", WinFile::ModeWrite, WinFile::OpenCreate, existing, "", "old"},
        {"truncate existing", WinFile::ModeWrite, WinFile::OpenTruncate, existing, "", ""},
        {"create and truncate", WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenTruncate, existing, "", ""},
        {"create missing", WinFile::ModeWrite, WinFile::OpenCreate, missing, "", ""},
        {"create new", WinFile::ModeReadWrite, WinFile::OpenCreate | WinFile::OpenFailIfExists, missing, "", ""},
        {"folder missing", WinFile::ModeRead, 0, In("no/such/file"), "FileNotFound", "<missing>"},
        {"folder missing on create", WinFile::ModeWrite, WinFile::OpenCreate, In("no/such/file"), "FileNotFound",
         "<missing>"},
        {"folder opened as a file", WinFile::ModeRead, 0, scratch, "AccessDenied", "<missing>"},
        {"folder opened for writing", WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenTruncate, scratch,
         "AccessDenied", "<missing>"},
        {"path below a file", WinFile::ModeRead, 0, existing + NativePathSeparator + "x", "FileNotFound",
         "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are set up again for each row, since the rows change them. Without this,
        // "create new" would meet the file left by "create missing" and fail.
        std::remove(existing.c_str());
        CoreTest::WriteTestFile(existing, "old");
        std::remove(missing.c_str());
        WinFile file;
        std::string failure = FailureOf([&] { file.Open(c.path.c_str(), c.mode, c.flags); });
        // The path is the one given to Open, even where a folder above it is what is missing.
        EXPECT_EQ(c.failure.empty() ? "no exception" : c.failure + " " + c.path, failure);
        EXPECT_EQ(c.failure.empty(), file.IsOpen());
        // The file has to be released before its content is read back. After a failed Open this
        // call has no effect.
        file.Close();
        // The scratch folder has no content to compare, so its two rows check only the failure.
        if (c.path != scratch) {
            EXPECT_EQ(c.contentAfter, CoreTest::ReadTestFile(c.path));
        }
    }
}

TEST_F(WinFileOnDiskTest, OpeningAnotherFileClosesTheFirst)
{
    std::string first = In("first");
    std::string second = In("second");
    WinFile file;
    file.Open(first.c_str(), WinFile::ModeWrite, WinFile::OpenCreate);
    // There is no Close in between: Open itself has to release the first file before taking the
    // second.
    file.Open(second.c_str(), WinFile::ModeWrite, WinFile::OpenCreate);
    EXPECT_EQ(second, file.GetPath());
    // An exclusive open of the first file succeeds only when it was released.
    WinFile other;
    EXPECT_EQ("no exception", FailureOf([&] { other.Open(first.c_str(), WinFile::ModeWrite, 0); }));
}

TEST_F(WinFileOnDiskTest, AFailedOpenLeavesTheObjectClosed)
{
    std::string present = In("present");
    CoreTest::WriteTestFile(present, "x");
    WinFile file;
    file.Open(present.c_str(), WinFile::ModeRead, 0);
    std::string missing = In("missing");
    // The object does not go back to the file it held before: after the failure it is closed and
    // its path is empty.
    EXPECT_EQ("FileNotFound " + missing, FailureOf([&] { file.Open(missing.c_str(), WinFile::ModeRead, 0); }));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ("", file.GetPath());
    // The first file was closed before the failed attempt, so it can be removed.
    WinFile::RemoveFile(present.c_str());
}

TEST_F(WinFileOnDiskTest, AFileOpenForWritingIsLockedAgainstOthers)
{
    std::string path = In("locked");
    CoreTest::WriteTestFile(path, "kept");
    WinFile holder;
    // With no flags the file must exist and keeps its content, so "kept" can be checked at the
    // end.
    holder.Open(path.c_str(), WinFile::ModeWrite, 0);
    struct Case {
        const char* what;
        int mode;
        int flags;
    } cases[] = {
        {"reader", WinFile::ModeRead, 0},
        {"writer", WinFile::ModeWrite, 0},
        {"truncating writer", WinFile::ModeWrite, WinFile::OpenCreate | WinFile::OpenTruncate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinFile other;
        // A new object for each row, so that only the lock of holder can be the cause of the
        // refusal.
        EXPECT_EQ("SharingViolation " + path, FailureOf([&] { other.Open(path.c_str(), c.mode, c.flags); }));
    }
    // The lock has to go before the content is read back.
    holder.Close();
    // A refused writer must not have emptied the file.
    EXPECT_EQ("kept", CoreTest::ReadTestFile(path));
}

TEST_F(WinFileOnDiskTest, ReadersShareAFileButKeepWritersOut)
{
    std::string path = In("shared");
    CoreTest::WriteTestFile(path, "data");
    WinFile first;
    WinFile second;
    first.Open(path.c_str(), WinFile::ModeRead, 0);
    // Reading does not shut out other readers, so this second open succeeds while first is still
    // open.
    second.Open(path.c_str(), WinFile::ModeRead, 0);
    WinFile writer;
    // The flag asks for the file to be emptied, so the read below also shows that the refusal came
    // before the data was touched.
    EXPECT_EQ("SharingViolation " + path,
              FailureOf([&] { writer.Open(path.c_str(), WinFile::ModeWrite, WinFile::OpenTruncate); }));
    char buffer[8] = {};
    EXPECT_EQ(4u, second.Read(buffer, sizeof buffer));
    EXPECT_STREQ("data", buffer);
}

TEST_F(WinFileOnDiskTest, ReadAndWriteFailuresCarryTheOpenFilesName)
{
    std::string path = In("data");
    CoreTest::WriteTestFile(path, "data");
    WinFile reader;
    reader.Open(path.c_str(), WinFile::ModeRead, 0);
    // Write is given no path, so the name has to come from the object. On POSIX, write() on a
    // descriptor opened for reading fails with EBADF, which the table above maps to FileException;
    // AccessDenied therefore cannot come from that mapping alone.
    EXPECT_EQ("AccessDenied " + path, FailureOf([&] { reader.Write("x", 1); }));
    reader.Close();
    WinFile writer;
    writer.Open(path.c_str(), WinFile::ModeWrite, 0);
    char buffer[4];
    // The same holds the other way round: ModeWrite does not include reading, for which there is
    // ModeReadWrite.
    EXPECT_EQ("AccessDenied " + path, FailureOf([&] { writer.Read(buffer, sizeof buffer); }));
    writer.Close();
    EXPECT_EQ("data", CoreTest::ReadTestFile(path));
}

TEST_F(WinFileOnDiskTest, AFullDeviceThrowsDeviceFull)
{
#ifdef _WIN32
    // Wine maps the Unix root to Z:, which reaches the full device.
    std::string device = "Z:\\dev\\full";
#else
    // Linux offers this device for such tests: it can be opened, but writing to it fails with
    // ENOSPC.
    std::string device = "/dev/full";
#endif
    WinFile file;
    // Systems without the device, or where it may not be opened, skip the test. With flags 0 the
    // open cannot create an ordinary file of that name.
    if (FailureOf([&] { file.Open(device.c_str(), WinFile::ModeWrite, 0); }) != "no exception")
        GTEST_SKIP() << device << " cannot be opened here";
    std::string block(4096, 'x');
    // The failure is expected from Write itself, without Flush or Close, so the data must go to
    // the system at once and not wait in a buffer.
    EXPECT_EQ("DeviceFull " + device, FailureOf([&] { file.Write(block.data(), 4096); }));
}

TEST_F(WinFileOnDiskTest, RemoveFileRemovesOrThrowsWithThePath)
{
    std::string path = In("doomed");
    CoreTest::WriteTestFile(path, "x");
    WinFile::RemoveFile(path.c_str());
    EXPECT_EQ("<missing>", CoreTest::ReadTestFile(path));
    // Removing a file that is already gone is an error and not quietly accepted.
    EXPECT_EQ("FileNotFound " + path, FailureOf([&] { WinFile::RemoveFile(path.c_str()); }));
}

TEST_F(WinFileOnDiskTest, TheDestructorReleasesAFileLeftOpen)
{
    std::string path = In("left-open");
    {
        // The block ends without Flush or Close, leaving both the data and the lock to the
        // destructor.
        WinFile file;
        file.Open(path.c_str(), WinFile::ModeWrite, WinFile::OpenCreate);
        file.Write("abc", 3);
    }
    EXPECT_EQ("abc", ReadAll(path));
    WinFile again;
    // ReadAll has closed its own object by now, so this open for writing would be refused only if
    // the first one had left its lock behind.
    EXPECT_EQ("no exception", FailureOf([&] { again.Open(path.c_str(), WinFile::ModeWrite, 0); }));
}

}  // namespace
