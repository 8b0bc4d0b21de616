// vemora-headless: starts the real application core and main window logic
// without a windowing system, plays a script of window events on it and
// reports what the window shows (display text, button states, PNG pictures),
// so behaviour can be checked and shown on any machine. Exit status: 0 when
// the script ran, 1 when start-up ended (its messages are printed), 2 for bad
// arguments or a script line that is not understood.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "ScriptRunner.h"
#include "core/Exception.h"
#include "cover/CoverDefReader.h"

namespace {

struct Options {
    std::string appFolder;
    std::string userFolder;
    std::string settingsFile;
    std::string script;
    std::string outputFolder;
    // True stands for the checkerboard; --background replaces this with false and a color.
    PreviewComposer::Background background{true, ColorValue()};
};

void PrintUsage()
{
    std::fprintf(stderr,
                 "usage: vemora-headless [options] APP-FOLDER SCRIPT OUTPUT-FOLDER\n"
                 "  --user FOLDER        the user folder (Setting.xml, UserKeymaps/)\n"
                 "  -f FILE              the settings file (the user folder is then its folder\n"
                 "                       unless --user names one)\n"
                 "  --background #RRGGBB show the window over this color instead of a checkerboard\n"
                 "APP-FOLDER holds Covers/ and Keymaps/. One of --user and -f is needed.\n");
}

// Fills options from the arguments, with options and positional words in any order. On false the
// contents may be partly filled, and main prints the usage text whether or not a message came
// first.
bool ParseOptions(int argc, char** argv, Options& options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that comes last has no value, so it passes its own branch by and is reported
        // as incomplete further down.
        bool hasValue = i + 1 < argc;
        if (arg == "--user" && hasValue) {
            options.userFolder = argv[++i];
        } else if (arg == "-f" && hasValue) {
            options.settingsFile = argv[++i];
        } else if (arg == "--background" && hasValue) {
            try {
                // The index moves on before ParseColor can throw, so argv[i] in the handler is the
                // rejected color and not the option.
                options.background = PreviewComposer::Background{false, CoverDefReader::ParseColor(argv[++i])};
            } catch (Exception* e) {
                ExceptionHolder<> ended(e);
                std::fprintf(stderr, "vemora-headless: the background \"%s\" is not a #RRGGBB color\n", argv[i]);
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "vemora-headless: unknown or incomplete option \"%s\"\n", arg.c_str());
            return false;
        } else {
            // A lone "-" also lands here, as the test above wants at least two characters.
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3 || (options.userFolder.empty() && options.settingsFile.empty()))
        return false;
    options.appFolder = positional[0];
    options.script = positional[1];
    options.outputFolder = positional[2];
    // With "-f conf/Setting.xml" and no --user, the user folder becomes conf.
    if (options.userFolder.empty())
        options.userFolder = GetDirectoryPart(options.settingsFile);
    return true;
}

// An empty file succeeds with no lines. A carriage return left at the end of a line does no harm,
// since the runner treats it as white space.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    std::vector<std::string> lines;
    // Read before the application starts, so a wrong script path fails without any start-up work.
    if (!ReadLines(options.script, lines)) {
        std::fprintf(stderr, "vemora-headless: cannot read the script %s\n", options.script.c_str());
        return 2;
    }
    try {
        CreateFolderWithParents(options.outputFolder);
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        std::fprintf(stderr, "vemora-headless: cannot make the folder %s\n", options.outputFolder.c_str());
        return 2;
    }

    // The application gets its own short command line: the program name and perhaps the settings
    // file. The pointers refer to the strings in options, which must stay unchanged during
    // StartUp.
    std::vector<const char*> arguments{argv[0]};
    if (!options.settingsFile.empty()) {
        arguments.push_back("-f");
        arguments.push_back(options.settingsFile.c_str());
    }
    HeadlessApp app(Path(options.appFolder), Path(options.userFolder), stdout);
    if (!app.StartUp(static_cast<int>(arguments.size()), arguments.data())) {
        std::printf("start-up ended\n");
        return 1;
    }
    ScriptRunner runner(app, options.outputFolder, options.background, stdout);
    // The final state and picture come only after a complete run. If the script closed the window,
    // both calls just say so and the exit status is still 0.
    if (!runner.Run(lines))
        return 2;
    runner.PrintState();
    if (!runner.WritePicture("window"))
        return 2;
    return 0;
}
