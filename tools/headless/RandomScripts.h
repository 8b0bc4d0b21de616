#pragma once
// Plays random, valid scripts on the headless application and checks after
// every line what must always hold: the display is as wide as the cover's
// display and shows only what the radix can, the radix buttons and menu items
// agree with the radix, a clear shows zero, a cover change that fails keeps
// everything as it was, and a locked window never moves. Each script starts
// the application afresh from random settings and draws its lines from clicks,
// presses, drags, keys with every modifier, ticks, activation, every menu
// command and changes between good and broken covers. The same seed plays the
// same scripts.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class HeadlessApp;

class RandomScripts {
public:
    struct Options {
        // Holds Covers/ and Keymaps/.
        std::string appFolder;
        // Scratch: the generated covers, the settings file and the user folder.
        std::string workFolder;
        uint32_t seed = 1;
        int scripts = 20;
        int linesPerScript = 80;
    };

    explicit RandomScripts(const Options& options);
    ~RandomScripts();

    // Makes the covers, then plays the scripts; false at the first broken
    // invariant, which GetFailure describes.
    bool Run();
    // Which script and line broke what, then the script up to there.
    const std::string& GetFailure() const { return failure; }
    // The failing script as vemora-headless reads it (empty while nothing
    // failed), and a copy of the settings file the last script started from.
    const std::vector<std::string>& GetFailingScript() const { return script; }
    const std::string& GetStartSettingsFile() const { return startSettingsFile; }
    long GetLinesPlayed() const { return linesPlayed; }

    RandomScripts(const RandomScripts&) = delete;
    RandomScripts& operator=(const RandomScripts&) = delete;

private:
    struct Snapshot;

    void MakeCovers();
    void WriteRandomSettings();
    bool PlayScript(int number);
    std::string NextLine(HeadlessApp& app);
    std::string RandomPoint(HeadlessApp& app);
    Snapshot Take(HeadlessApp& app) const;
    // Empty when every invariant holds after line.
    std::string Check(HeadlessApp& app, const std::string& line, const Snapshot& before) const;

    int Pick(int count) { return static_cast<int>(generator() % static_cast<uint32_t>(count)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    Options options;
    std::mt19937 generator;
    std::vector<std::string> goodCovers;
    std::vector<std::string> brokenCovers;
    std::string userFolder;
    std::string settingsFile;
    std::string startSettingsFile;
    // Lines of a gesture still to come (the rest of a drag).
    std::vector<std::string> pending;
    std::vector<std::string> script;
    std::string failure;
    long linesPlayed;
};
