#pragma once
// The command-line options of the program: a settings file, a language pack and
// a cover to install, each taken from the word after its option, and the switch that has the cover
// in use reloaded when its files change. It only records them; what start-up
// does with them is decided elsewhere.
#include <string>

class CommandLineParam {
public:
    // Parse states: waiting for an option, or for the value of one.
    enum State { StateOption = 0, StateSettingFile = 1, StateLanguageFile = 2, StateInstallCover = 3 };

    CommandLineParam() = default;
    virtual ~CommandLineParam() = default;

    // Reads words 1 to count - 1 (word 0 is the program). Returns the state after
    // the last word: not 0 when an option was left without its value.
    int Parse(int count, const char* const* words);

    bool HasSettingFile() const { return !settingFile.empty(); }
    const std::string& GetSettingFile() const { return settingFile; }
    bool HasLanguageFile() const { return !languageFile.empty(); }
    const std::string& GetLanguageFile() const { return languageFile; }
    // "--watch-cover": for cover authors, who see their edits without a restart.
    bool ShouldWatchCover() const { return watchCover; }
    // "--install-cover FILE": a cover package or cover folder to install; a
    // word of its own that ends in ".vmcover" names one too.
    bool HasInstallCover() const { return !installCover.empty(); }
    const std::string& GetInstallCover() const { return installCover; }

private:
    std::string settingFile;
    std::string languageFile;
    std::string installCover;
    bool watchCover = false;
};
