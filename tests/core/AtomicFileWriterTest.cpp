/*
 * Checks that a save replaces a file as a whole or leaves it alone, by reading back the target and
 * the names left in its scratch folder. A save goes through Begin, Write and Commit, or through
 * WriteWholeFile in one call; Abandon or the writer's destruction ends it without touching the old
 * content. Failures are compared as text made of the exception's class and file name. Two tests
 * force a failure by means that one platform offers and skip on the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "CoreTestSupport.h"
#include "FileTestSupport.h"
#include "core/AtomicFileWriter.h"
#include "core/WinFile.h"

namespace {

using CoreTest::FailureOf;
using CoreTest::ListFolder;
using CoreTest::ReadTestFile;

class AtomicFileWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // FreshFolder empties the folder first, so the names ListFolder reports come from the
        // running test.
        scratch = CoreTest::FreshFolder("AtomicFileWriter");
        target = scratch + NativePathSeparator + "Setting.xml";
    }
    std::string scratch;
    std::string target;
};

TEST_F(AtomicFileWriterTest, CreatesAndReplacesTheWholeFileLeavingNothingElse)
{
    AtomicFileWriter::WriteWholeFile(target.c_str(), "first", 5);
    EXPECT_EQ("first", ReadTestFile(target));
    // The sizes go from 5 to 100000 to 0, so a longer and a shorter content both replace an old
    // one, and a leftover tail would show.
    std::string longer(100000, 'n');
    AtomicFileWriter::WriteWholeFile(target.c_str(), longer.data(), static_cast<unsigned int>(longer.size()));
    EXPECT_EQ(longer, ReadTestFile(target));
    AtomicFileWriter::WriteWholeFile(target.c_str(), "", 0);
    EXPECT_EQ("", ReadTestFile(target));
    EXPECT_EQ("Setting.xml", ListFolder(scratch));
}

TEST_F(AtomicFileWriterTest, TheOldFileStaysUntilTheNewOneIsComplete)
{
    CoreTest::WriteTestFile(target, "old content");
    {
        AtomicFileWriter writer;
        writer.Begin(target.c_str());
        EXPECT_TRUE(writer.IsActive());
        writer.Write("new ", 4);
        EXPECT_EQ("old content", ReadTestFile(target));
        writer.Write("content!", 8);
        writer.Commit();
        EXPECT_FALSE(writer.IsActive());
    }
    EXPECT_EQ("new content!", ReadTestFile(target));
    EXPECT_EQ("Setting.xml", ListFolder(scratch));
}

TEST_F(AtomicFileWriterTest, AnAbandonedSaveLeavesTheOldFileAsItWas)
{
    // The length is given because the text holds a zero byte, at which the constructor would
    // otherwise stop after 3 characters.
    std::string old("old\0bytes\r\n", 11);
    CoreTest::WriteTestFile(target, old);
    {
        AtomicFileWriter writer;
        writer.Begin(target.c_str());
        writer.Write("half", 4);
    }
    EXPECT_EQ(old, ReadTestFile(target));
    AtomicFileWriter writer;
    writer.Begin(target.c_str());
    writer.Write("half", 4);
    writer.Abandon();
    EXPECT_EQ(old, ReadTestFile(target));
    EXPECT_EQ("Setting.xml", ListFolder(scratch));
    // After Abandon the writer has no target, so the exception names no file and the text ends in
    // the space after the class.
    EXPECT_EQ("FileException ", FailureOf([&] { writer.Write("x", 1); }));
    EXPECT_EQ("FileException ", FailureOf([&] { writer.Commit(); }));
}

TEST_F(AtomicFileWriterTest, FailuresCarryTheTargetNameAndLeaveNoTemporaryFile)
{
    // A folder in the target's place cannot be replaced by a file.
    std::string folderTarget = scratch + NativePathSeparator + "folder";
    std::filesystem::create_directory(folderTarget);
    CoreTest::WriteTestFile(folderTarget + NativePathSeparator + "inside", "kept");
    std::string missingFolder = scratch + NativePathSeparator + "missing" + NativePathSeparator + "Setting.xml";
    struct Case {
        std::string path;
        std::string failure;
    } cases[] = {
        {folderTarget, "AccessDenied " + folderTarget},
        {missingFolder, "FileNotFound " + missingFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.failure, FailureOf([&] { AtomicFileWriter::WriteWholeFile(c.path.c_str(), "new", 3); }));
    }
    EXPECT_EQ("folder", ListFolder(scratch));
    EXPECT_EQ("kept", ReadTestFile(folderTarget + NativePathSeparator + "inside"));
}

TEST_F(AtomicFileWriterTest, TemporaryNamesInUseAreSkipped)
{
    // Leftovers of an earlier crash must not block the save or be touched by it.
    std::string leftover = target + ".0.tmp";
    CoreTest::WriteTestFile(leftover, "leftover");
    AtomicFileWriter::WriteWholeFile(target.c_str(), "saved", 5);
    EXPECT_EQ("saved", ReadTestFile(target));
    EXPECT_EQ("leftover", ReadTestFile(leftover));
}

TEST_F(AtomicFileWriterTest, AFailedReplaceLeavesTheOldFileByteForByte)
{
    CoreTest::WriteTestFile(target, "old content");
#ifdef _WIN32
    // A reader that does not share deletion keeps the old file in place.
    WinFile reader;
    reader.Open(target.c_str(), WinFile::ModeRead, 0);
    std::string failure = FailureOf([&] { AtomicFileWriter::WriteWholeFile(target.c_str(), "new", 3); });
    // Which exception class arrives is left open; one has to be thrown, and it has to carry the
    // target's name.
    EXPECT_NE("no exception", failure);
    EXPECT_NE(std::string::npos, failure.find(" " + target)) << failure;
    reader.Close();
    EXPECT_EQ("old content", ReadTestFile(target));
    EXPECT_EQ("Setting.xml", ListFolder(scratch));
#else
    GTEST_SKIP() << "rename replaces a file that others hold open, so the last step cannot be made to fail";
#endif
}

TEST_F(AtomicFileWriterTest, AFailedWriteLeavesTheOldFileByteForByte)
{
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit can be set for a Windows process";
#else
    // The old file is written before the limit drops to 1000 bytes, as its 3000 bytes would exceed
    // it too.
    std::string old(3000, 'o');
    CoreTest::WriteTestFile(target, old);
    // A file size limit stops writing even for root; the signal it raises is ignored.
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error
    // instead, which surfaces as DeviceFull.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Lowering the soft limit alone lets the process raise it again without privileges.
    limited.rlim_cur = 1000;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    std::string bigger(5000, 'n');
    std::string failure = FailureOf([&] {
        AtomicFileWriter::WriteWholeFile(target.c_str(), bigger.data(), static_cast<unsigned int>(bigger.size()));
    });
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks and the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ("DeviceFull " + target, failure);
    EXPECT_EQ(old, ReadTestFile(target));
    EXPECT_EQ("Setting.xml", ListFolder(scratch));
#endif
}

}  // namespace
