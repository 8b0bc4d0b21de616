/*
 * Plays a few random scripts on the application in the source folder and fails with the run's own
 * message when one goes wrong.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RandomScripts.h"
#include "support/ScratchFiles.h"

namespace {

// A short run with a fixed seed; scripts/fuzz.sh runs many more.
TEST(RandomScriptsTest, EveryInvariantHoldsOverRandomScripts)
{
    const char* source = std::getenv("VEMORA_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "VEMORA_SOURCE_DIR is not set";
    RandomScripts::Options options;
    options.appFolder = source;
    options.workFolder = ScratchFiles::ScratchPath("random-scripts").GetString();
    options.seed = 22;
    options.scripts = 12;
    options.linesPerScript = 60;
    RandomScripts run(options);
    EXPECT_TRUE(run.Run()) << run.GetFailure();
    // 720 lines are asked for, and more than 120 must really be played.
    EXPECT_GT(run.GetLinesPlayed(), 12 * 10) << "the scripts ended early";
}

}  // namespace
