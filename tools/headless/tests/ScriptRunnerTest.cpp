#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "HeadlessApp.h"
#include "ScriptRunner.h"
#include "core/Path.h"
#include "support/ScratchFiles.h"

namespace {

// The headless application on the source tree's covers, with a fresh user folder.
class ScriptRunnerTest : public testing::Test {
protected:
    ScriptRunnerTest()
    {
        const char* source = std::getenv("VEMORA_SOURCE_DIR");
        appFolder = source ? source : "";
        userFolder = ScratchFiles::ScratchPath("runner-user").GetString();
        std::error_code ignored;
        std::filesystem::remove_all(userFolder, ignored);
        CreateFolderWithParents(userFolder);
        out = std::tmpfile();
    }
    ~ScriptRunnerTest() override
    {
        if (out)
            std::fclose(out);
    }

    std::string appFolder;
    std::string userFolder;
    std::FILE* out;
};

// A line holding only a form feed or a vertical tab crashed the runner: it was
// not blank to the runner, yet the word splitting found no word in it.
TEST_F(ScriptRunnerTest, EveryWhiteSpaceCharacterIsBlank)
{
    if (appFolder.empty())
        GTEST_SKIP() << "VEMORA_SOURCE_DIR is not set";
    ASSERT_NE(nullptr, out);
    HeadlessApp app(Path(appFolder), Path(userFolder), out);
    const char* arguments[] = {"vemora"};
    ASSERT_TRUE(app.StartUp(1, arguments));
    ScriptRunner runner(app, userFolder, PreviewComposer::Background{true, ColorValue()}, out);
    EXPECT_TRUE(runner.Run({"\f", "\v", " \f\v\t\r\n", "click 1\f", "\f# a comment", "\vclick 2", "\t\f\v"}));
    EXPECT_EQ("12.", app.GetMainWindow()->GetManager().GetDisplayText().substr(
                         app.GetMainWindow()->GetManager().GetDisplayText().find_first_not_of(' ')));
    EXPECT_FALSE(runner.Run({"\fclack 3"})) << "a word it does not know is still refused";
}

}  // namespace
