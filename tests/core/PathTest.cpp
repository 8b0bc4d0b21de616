/*
 * Checks the path functions and the Path class over them, on Windows and on POSIX. Tables hold
 * paths with forward slashes, which P turns into native ones so that one row serves both systems;
 * the conditional sections hold the rules that differ, such as drives and letter case. The
 * functions on path text need no files, while CreateFolderTest works on disk in a scratch folder.
 * Expected exceptions are caught by pointer, compared and then released with Delete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CoreTestSupport.h"
#include "core/FileException.h"
#include "core/Path.h"
#include "core/PathException.h"

namespace {

using CoreTest::Native;

#ifdef _WIN32
// Root ends in its separator, so P can append the rest directly and "@" alone stands for the root
// itself.
const char* const Root = "D:\\";
#else
const char* const Root = "/";
#endif

// "@x/y" is the path x\y below the test root (D:\ on Windows, / on POSIX).
std::string P(const std::string& text)
{
    // The @ is dropped and Root put in its place: "@a/b" becomes D:\a\b on Windows and /a/b on
    // POSIX. Other text stays relative.
    if (!text.empty() && text[0] == '@')
        return Root + Native(text.substr(1));
    return Native(text);
}

struct TextCase {
    const char* input;
    const char* expected;
};

// Runs one path function over a table. Input and expected text both go through P, so a row may use
// @ on either side, while the trace shows the input as the row spells it.
void ExpectEach(const char* what, std::string (*function)(const std::string&),
                std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(what) + "(" + c.input + ")");
        EXPECT_EQ(P(c.expected), function(P(c.input)));
    }
}

TEST(PathFunctionsTest, TrailingSeparators)
{
    // Empty text stays empty, since a separator added to it would turn "no path" into a root.
    ExpectEach("AddTrailingSeparator", AddTrailingSeparator,
               {{"", ""}, {"a", "a/"}, {"a/", "a/"}, {"@", "@"}, {"@a/b", "@a/b/"}});
    // One separator at most is removed, so "a//" gives "a/", and a root keeps its own because it
    // would no longer be a root without it.
    ExpectEach("RemoveTrailingSeparator", RemoveTrailingSeparator,
               {{"", ""}, {"a", "a"}, {"a/", "a"}, {"a//", "a/"}, {"@", "@"}, {"@a/", "@a"}});
    EXPECT_EQ(P("a/b"), CombinePath("a", "b"));
    EXPECT_EQ(P("a/b"), CombinePath(P("a/"), "b"));
    // An empty first part adds no separator, so the result stays relative.
    EXPECT_EQ("b", CombinePath("", "b"));
}

TEST(PathFunctionsTest, Splitting)
{
    // GetDirectoryPart cuts at the last separator, so a trailing one only falls away: "a/b/" gives
    // "a/b". Directly below the root the separator stays, and "@a" gives the root.
    ExpectEach("GetDirectoryPart", GetDirectoryPart,
               {{"a/b/c", "a/b"}, {"a/b/", "a/b"}, {"name", ""}, {"", ""}, {"@a", "@"}, {"@a/b", "@a"}});
    // GetParentPath differs in looking past a trailing separator first: "a/b/" gives "a", one real
    // level up. The root is its own parent.
    ExpectEach("GetParentPath", GetParentPath,
               {{"a/b/c", "a/b"}, {"a/b/", "a"}, {"@dir/", "@"}, {"@dir", "@"}, {"@", "@"}, {"name", ""}});
    // The trailing separator is skipped here as well, so a folder path gives its name; a root has
    // no name and gives empty text.
    ExpectEach("GetLastPathComponent", GetLastPathComponent,
               {{"a/b/c", "c"}, {"a/b/", "b"}, {"name", "name"}, {"@", ""}, {"", ""}});
}

TEST(PathFunctionsTest, CountsSeparatorsAndRecognisesRoots)
{
    EXPECT_EQ(0, CountPathSeparators("name"));
    EXPECT_EQ(3, CountPathSeparators(P("a/b/c/")));
    EXPECT_EQ(1, CountPathSeparators(Root));
    EXPECT_TRUE(IsRootPath(Root));
    // On Windows this is a lone backslash, a root without a drive, which counts as one just like
    // D:\.
    EXPECT_TRUE(IsRootPath(Native("/")));
    EXPECT_FALSE(IsRootPath(""));
    EXPECT_FALSE(IsRootPath(P("@a")));
    EXPECT_FALSE(IsRootPath(P("a/")));
}

#ifdef _WIN32
TEST(PathFunctionsTest, DriveLettersOnWindows)
{
    // "D:" without a separator means the current folder of that drive, so the added backslash
    // makes it the root, a different place.
    EXPECT_EQ("D:\\", AddTrailingSeparator("D:"));
    EXPECT_EQ("D:", GetDirectoryPart("D:file"));
    EXPECT_EQ("D:", GetParentPath("D:file"));
    // The drive stays with the name here, although GetDirectoryPart also returns "D:" for the same
    // text.
    EXPECT_EQ("D:file", GetLastPathComponent("D:file"));
    EXPECT_EQ("", GetLastPathComponent("D:\\"));
    EXPECT_TRUE(IsRootPath("\\"));
    EXPECT_FALSE(IsRootPath("D:"));
    EXPECT_FALSE(IsRootPath("D:\\x"));
    // A forward slash does not count as a separator on Windows, so paths from elsewhere have to be
    // converted first.
    EXPECT_FALSE(IsRootPath("D:/"));
    EXPECT_EQ("\\", RemoveTrailingSeparator("\\"));
    EXPECT_EQ("\\", GetParentPath("\\dir"));
}

TEST(PathFunctionsTest, ComparisonIgnoresCaseAndTrailingSeparatorOnWindows)
{
    EXPECT_EQ(0, ComparePaths("D:\\Data\\", "d:\\data"));
    EXPECT_EQ(0, ComparePaths("D:\\", "d:\\"));
    // A plain byte comparison would put "B" before "a"; the negative result shows that case is
    // ignored for the order too, not only for equality.
    EXPECT_LT(ComparePaths("D:\\a", "D:\\B"), 0);
    EXPECT_GT(ComparePaths("D:\\b", "D:\\A"), 0);
    // The separator of a root is part of its meaning and is not skipped in the comparison.
    EXPECT_NE(0, ComparePaths("D:\\", "D:"));
}
#else
TEST(PathFunctionsTest, PosixPathsHaveNoDrivesAndCompareExactly)
{
    // A colon and a backslash are ordinary name characters here.
    EXPECT_EQ("", GetDirectoryPart("D:file"));
    EXPECT_EQ("a\\b", GetLastPathComponent("/x/a\\b"));
    EXPECT_EQ(0, CountPathSeparators("a\\b"));
    EXPECT_FALSE(IsRootPath("D:/"));
    EXPECT_EQ(0, ComparePaths("/Data/", "/Data"));
    EXPECT_NE(0, ComparePaths("/Data", "/data"));
}
#endif

TEST(MakeRelativePathTest, LeadsFromBaseToTarget)
{
    // The result has one "../" for each level of the base below the shared part, then the rest of
    // the target. From x/y/z to x/w the shared part is x, so y and z cost two steps: "../../w". A
    // target that is a parent keeps the trailing separator, "../", and equal paths give empty
    // text. Two relative paths work even with no common name, as "a/b" to "c" shows.
    struct Case {
        const char* base;
        const char* target;
        const char* expected;
    } cases[] = {
        {"@x/y/z", "@x/w", "../../w"},
        {"@x/y", "@z/w", "../../z/w"},
        {"@x", "@x/y/z", "y/z"},
        {"@x/y", "@x", "../"},
        {"@x/y/", "@x/y", ""},
        {"@x/y", "@x/y/", ""},
        {"@", "@", ""},
        {"@x/a/b", "@x/c/d", "../../c/d"},
        {"a/b", "c", "../../c"},
        {"a", "a/b", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " -> " + c.target);
        EXPECT_EQ(P(c.expected), MakeRelativePath(P(c.base), P(c.target)));
    }
}

TEST(MakeRelativePathTest, ThrowsWhenThePathsShareNoFolderBelowARoot)
{
    // A vector, because the Windows section below appends its own rows.
    std::vector<std::pair<std::string, std::string>> cases = {
        {P("@"), P("@x")},      // a root base never meets a deeper target
        {P("@"), P("@x/y/z")},
        {P("@x"), P("@")},
        {P("a"), P("@b")},      // relative against absolute
        {P("@a/b"), P("c")},
    };
#ifdef _WIN32
    cases.push_back({"D:\\a", "E:\\b"});
    cases.push_back({"D:x", "E:y"});
    // A root without a drive does not match one with a drive, even when the names after it are
    // equal.
    cases.push_back({"\\a", "D:\\a"});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " -> " + c.second);
        try {
            std::string result = MakeRelativePath(c.first, c.second);
            ADD_FAILURE() << "gave " << result;
        } catch (PathExceptions::RelativePathNotExist* e) {
            // The exception carries both paths exactly as they were passed in.
            EXPECT_EQ(c.first, e->GetBasePath());
            EXPECT_EQ(c.second, e->GetTargetPath());
            e->Delete();
        }
    }
}

TEST(PathTest, PortableFormRoundTrips)
{
    Path path;
    // The text is stored with native separators, and GetPortable turns them back into forward
    // slashes, so the portable form survives the round trip.
    path.AssignPortable("Covers/default/CoverDef.xml");
    EXPECT_EQ(Native("Covers/default/CoverDef.xml"), path.GetText());
    std::string portable;
    path.GetPortable(portable);
    EXPECT_EQ("Covers/default/CoverDef.xml", portable);
}

TEST(PathTest, OperationsFollowTheFreeFunctions)
{
    // The trailing separator is kept in the object. Append must not double it, GetParent and
    // GetFileName must look past it, and Compare must ignore it.
    Path folder(P("@x/y/"));
    EXPECT_EQ(P("@x/y/name"), folder.Append("name").GetString());
    EXPECT_EQ(P("@x/y/a/b"), folder.Append(Path(P("a/b"))).GetString());
    EXPECT_EQ(P("@x"), folder.GetParent().GetString());
    std::string name;
    folder.GetFileName(name);
    EXPECT_EQ("y", name);
    Path relative;
    folder.MakeRelative(Path(P("@x/w/v")), relative);
    EXPECT_EQ(P("../w/v"), relative.GetString());
    EXPECT_EQ(0, folder.Compare(Path(P("@x/y"))));
    EXPECT_FALSE(folder.IsRoot());
    EXPECT_TRUE(Path(Root).IsRoot());
    EXPECT_TRUE(Path().IsEmpty());
    // The copy has its own text: assigning to it must leave folder as it was, separator included.
    Path copy = folder;
    copy.Assign("other");
    EXPECT_STREQ("other", copy.GetText());
    EXPECT_EQ(P("@x/y/"), folder.GetString());
}

// SetUp runs before each test of this fixture and sets scratch, which In needs to build its paths.
class CreateFolderTest : public testing::Test {
protected:
    void SetUp() override { scratch = CoreTest::FreshFolder("CreateFolder"); }
    std::string In(const std::string& portable) { return scratch + NativePathSeparator + Native(portable); }
    std::string scratch;
};

TEST_F(CreateFolderTest, CreatesEveryMissingLevelAndAcceptsExistingFolders)
{
    std::string deep = In("a/b/c");
    CreateFolderWithParents(deep);
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // Calls for folders that already exist return quietly, with or without a trailing separator,
    // and so does one with empty text. Callers need no check beforehand.
    CreateFolderWithParents(deep);
    CreateFolderWithParents(deep + NativePathSeparator);
    CreateFolderWithParents(scratch);
    CreateFolderWithParents("");
    EXPECT_TRUE(std::filesystem::is_directory(deep));
}

TEST_F(CreateFolderTest, AFileInTheWayThrowsWithItsPath)
{
    std::string file = In("file");
    CoreTest::WriteTestFile(file, "x");
    struct Case {
        std::string path;
        // The path the exception has to carry: the file that blocks the way, which is not always
        // the path asked for.
        std::string carried;
    } cases[] = {
        {file, file},
        {In("file/sub/deeper"), file},  // found while making the parents
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            CreateFolderWithParents(c.path);
            ADD_FAILURE() << "no exception";
        } catch (FileExceptions::FileAlreadyExists* e) {
            EXPECT_EQ(c.carried, e->GetFileName());
            e->Delete();
        }
    }
    // Neither attempt may have replaced or emptied the file.
    EXPECT_EQ("x", CoreTest::ReadTestFile(file));
}

TEST_F(CreateFolderTest, AMissingRootIsLeftAlone)
{
#ifdef _WIN32
    // No drive Q: exists in the test prefix.
    CreateFolderWithParents("Q:\\");
    // The bare root above is accepted without an exception. Below it, Q:\a is the first level to
    // be made, so the exception names that one and not the full path.
    try {
        CreateFolderWithParents("Q:\\a\\b");
        ADD_FAILURE() << "no exception";
    } catch (FileException* e) {
        EXPECT_STREQ("Q:\\a", e->GetFileName());
        e->Delete();
    }
#else
    GTEST_SKIP() << "the POSIX root always exists";
#endif
}

}  // namespace
