// vemora-random-scripts: plays random, valid scripts on the headless
// application and checks the invariants after every line (RandomScripts.h).
// Exit status: 0 when every invariant held, 1 at the first one broken (the
// script is written to WORK-FOLDER/failing-script.txt, to replay with
// vemora-headless -f on a copy of WORK-FOLDER/script-settings.xml), 2 for bad
// arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "RandomScripts.h"
#include "core/Path.h"

namespace {

// Goes to stderr, which keeps it apart from the results printed on stdout.
void PrintUsage()
{
    std::fprintf(stderr,
                 "usage: vemora-random-scripts [options] APP-FOLDER WORK-FOLDER\n"
                 "  --seed N      the first seed (default 1)\n"
                 "  --scripts N   scripts per seed (default 20)\n"
                 "  --lines N     lines per script (default 80)\n"
                 "  --seconds N   go on with the next seeds until N seconds have passed\n"
                 "APP-FOLDER holds Covers/ and Keymaps/; WORK-FOLDER is emptied and used as scratch.\n");
}

// "20" passes, while "20x" and "-1" fail. The test of *text is needed for an empty argument, where
// strtol stops at once and *end is already '\0'. The value is written even when the result is
// false, so callers must test the result first.
bool ParseCount(const char* text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    RandomScripts::Options options;
    long seconds = 0;
    std::string positional[2];
    int positionals = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        long value = 0;
        // An option in last place has no value to read; it falls through to the next branch and
        // ends in the usage text.
        if ((arg == "--seed" || arg == "--scripts" || arg == "--lines" || arg == "--seconds") && i + 1 < argc) {
            if (!ParseCount(argv[++i], value)) {
                PrintUsage();
                return 2;
            }
            if (arg == "--seed")
                options.seed = static_cast<uint32_t>(value);
            else if (arg == "--scripts")
                options.scripts = static_cast<int>(value);
            else if (arg == "--lines")
                options.linesPerScript = static_cast<int>(value);
            else
                seconds = value;
        } else if (arg.size() > 1 && arg[0] == '-') {
            PrintUsage();
            return 2;
        } else if (positionals < 2) {
            positional[positionals++] = arg;
        } else {
            PrintUsage();
            return 2;
        }
    }
    if (positionals != 2) {
        PrintUsage();
        return 2;
    }
    options.appFolder = positional[0];
    options.workFolder = positional[1];

    auto start = std::chrono::steady_clock::now();
    long lines = 0;
    int seeds = 0;
    // The time is tested only between seeds, so at least one seed is played even with 0 seconds,
    // and the last one may run past the limit.
    do {
        // Each seed gets a new object with its own generator and failure state, but they share the
        // work folder, which Run empties again.
        RandomScripts run(options);
        bool held = run.Run();
        lines += run.GetLinesPlayed();
        ++seeds;
        if (!held) {
            // Written only after Run has returned, because Run clears this folder at its start.
            std::string path = CombinePath(options.workFolder, "failing-script.txt");
            std::ofstream file(path);
            for (const std::string& line : run.GetFailingScript())
                file << line << "\n";
            std::printf("vemora-random-scripts: seed %u: %s\nthe script is in %s\n", options.seed,
                        run.GetFailure().c_str(), path.c_str());
            return 1;
        }
        // Advanced only after the seed held, so the failure message above names the seed that
        // broke.
        ++options.seed;
    } while (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds));
    std::printf("vemora-random-scripts: every invariant held: %d seeds of %d scripts, %ld lines\n", seeds,
                options.scripts, lines);
    return 0;
}
