#pragma once
// Plays a script of window events on the headless application's main window,
// one command a line ("click 7", "key 41 shift", "tick 5", "menu IDM_RADIX_HEX",
// "cover graphite", "picture after-hex"; README.md lists them), and reports the
// display text, the button states and pictures of the window as the layered
// window shows it. It decides nothing itself: every event goes to the main UI
// manager the way the platform's window would deliver it.
#include <cstdio>
#include <string>
#include <vector>

#include "PreviewComposer.h"

class HeadlessApp;

class ScriptRunner {
public:
    // The application and out are borrowed; pictures go into outputFolder.
    ScriptRunner(HeadlessApp& app, const std::string& outputFolder, const PreviewComposer::Background& background,
                 std::FILE* out);

    // Runs the lines; false with a message on stderr for a line it does not
    // understand. Commands after the window closed are skipped.
    bool Run(const std::vector<std::string>& lines);
    // Prints the display text and the state of every button.
    void PrintState();
    // Writes the window as shown into outputFolder/name.png; false on failure.
    bool WritePicture(const std::string& name);

private:
    struct Command;
    static const Command commands[];

    bool RunLine(const std::string& line);
    bool Click(const std::vector<std::string>& words);
    bool Pointer(const std::vector<std::string>& words);
    bool Key(const std::vector<std::string>& words);
    bool Tick(const std::vector<std::string>& words);
    bool Activate(bool active);
    bool Menu(const std::vector<std::string>& words);
    bool ChangeCover(const std::vector<std::string>& words);
    bool Zoom(const std::vector<std::string>& words);
    bool Dpi(const std::vector<std::string>& words);
    bool Picture(const std::vector<std::string>& words);
    void CloseIfAsked();

    HeadlessApp& app;
    std::string outputFolder;
    PreviewComposer::Background background;
    std::FILE* out;
};
