/*
 * Turns each script line into words, looks the first word up in a table and calls the matching
 * method, which drives the main UI manager and the window's controller. A false result from a
 * command ends the run, while failures thrown during keys, menu commands, zoom, dpi and cover
 * changes are handed to the application to report and the script goes on. The commands use the
 * window without testing it, relying on Run to check it before each line and to close it
 * afterwards when asked. PrintState and WritePicture test for themselves, since they can also be
 * called once the run is over.
 */
#include "ScriptRunner.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "HeadlessApp.h"
#include "PngFile.h"
#include "core/ButtonNumber.h"
#include "core/CoverZoom.h"
#include "core/ResourceID.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverManager.h"
#include "cover/SurfaceSkinAppearance.h"
#include "keymap/KeyEventParameter.h"
#include "keymap/KeyMappingManager.h"

namespace {

struct MenuCommandName {
    const char* name;
    int id;
};
// Scripts give a menu command by its identifier. Menu searches this table for an exact match, so
// an identifier without an entry here makes the script line fail.
const MenuCommandName kMenuCommands[] = {
    {"IDM_ABOUT_VEMORA", IDM_ABOUT_VEMORA},   {"IDM_COVER_BROWSER", IDM_COVER_BROWSER},
    {"IDM_MINIMIZE", IDM_MINIMIZE},           {"IDM_CLOSE", IDM_CLOSE},
    {"IDM_ABOUT_COVER", IDM_ABOUT_COVER},     {"IDM_ALWAYS_ON_TOP", IDM_ALWAYS_ON_TOP},
    {"IDM_LOCK_POSITION", IDM_LOCK_POSITION}, {"IDM_PREFERENCES", IDM_PREFERENCES},
    {"IDM_RADIX_HEX", IDM_RADIX_HEX},         {"IDM_RADIX_DECIMAL", IDM_RADIX_DECIMAL},
    {"IDM_RADIX_OCTAL", IDM_RADIX_OCTAL},     {"IDM_RADIX_BINARY", IDM_RADIX_BINARY},
    {"IDM_ZOOM_AUTO", IDM_ZOOM_AUTO},         {"IDM_ZOOM_100", IDM_ZOOM_100},
    {"IDM_ZOOM_125", IDM_ZOOM_125},           {"IDM_ZOOM_150", IDM_ZOOM_150},
    {"IDM_ZOOM_175", IDM_ZOOM_175},           {"IDM_ZOOM_200", IDM_ZOOM_200},
    {"IDM_ZOOM_250", IDM_ZOOM_250},           {"IDM_ZOOM_300", IDM_ZOOM_300},
};

// Succeeds only when strtol used up the whole text: "12" passes, "12x" does not. The value is
// written even when the result is false, and a number too large for a long comes back as the
// nearest limit with a true result.
bool ParseNumber(const std::string& text, long& value, int base = 10)
{
    // For an empty string strtol leaves end on the terminator, which the last test would take for
    // a valid 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, base);
    return *end == '\0';
}

// A pixel that hits the map item, found on the skin's own map.
bool FindPointOnItem(ColorCodedSkin& skin, int mapIndex, SurfacePoint& point)
{
    SurfaceRect rect;
    if (mapIndex < 0 || !skin.GetPartRect(mapIndex, rect))
        return false;
    // A part need not fill its rectangle, so a corner may belong to another item. Each pixel is
    // tried row by row, with the right and bottom edges included, and the first one that hits is
    // the topmost, then the leftmost.
    for (int y = rect.top; y <= rect.bottom; ++y) {
        for (int x = rect.left; x <= rect.right; ++x) {
            if (skin.HitTest(SurfacePoint{x, y}) == mapIndex) {
                point = SurfacePoint{x, y};
                return true;
            }
        }
    }
    return false;
}

}  // namespace

struct ScriptRunner::Command {
    const char* name;
    // Counts the command word too, so "press 10 20" has 3. RunLine tests it before the call, which
    // lets the handlers read words[1] and words[2] without a size check. Surplus words are not
    // refused by this test.
    size_t minimumWords;
    bool (*run)(ScriptRunner& runner, const std::vector<std::string>& words);
};

// The lambdas capture nothing, so they convert to the plain function pointers of Command. The four
// mouse commands share Pointer, which looks at words[0] again to tell them apart.
const ScriptRunner::Command ScriptRunner::commands[] = {
    {"click", 2, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Click(w); }},
    {"press", 3, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Pointer(w); }},
    {"release", 3, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Pointer(w); }},
    {"move", 3, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Pointer(w); }},
    {"rpress", 3, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Pointer(w); }},
    {"key", 2, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Key(w); }},
    {"tick", 1, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Tick(w); }},
    {"activate", 1, [](ScriptRunner& r, const std::vector<std::string>&) { return r.Activate(true); }},
    {"deactivate", 1, [](ScriptRunner& r, const std::vector<std::string>&) { return r.Activate(false); }},
    {"menu", 2, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Menu(w); }},
    {"cover", 2, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.ChangeCover(w); }},
    {"picture", 2, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Picture(w); }},
    {"show", 1, [](ScriptRunner& r, const std::vector<std::string>&) { r.PrintState(); return true; }},
    {"zoom", 2, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Zoom(w); }},
    {"dpi", 2, [](ScriptRunner& r, const std::vector<std::string>& w) { return r.Dpi(w); }},
};

ScriptRunner::ScriptRunner(HeadlessApp& app, const std::string& outputFolder,
                           const PreviewComposer::Background& background, std::FILE* out)
    : app(app), outputFolder(outputFolder), background(background), out(out)
{
}

bool ScriptRunner::Run(const std::vector<std::string>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        // Without a # find returns npos and substr keeps the whole line. A # cannot be part of a
        // word, as everything from the first one on is dropped.
        std::string line = lines[i].substr(0, lines[i].find('#'));
        // Blank as the word splitting below sees it: any white-space character.
        if (line.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
            continue;
        // Asked again for each line, because an earlier command may have closed the window. Lines
        // left over after that are reported with their number, counted from 1, and do not make the
        // run fail.
        if (!app.GetMainWindow()) {
            std::fprintf(out, "line %zu skipped: the window is closed\n", i + 1);
            continue;
        }
        if (!RunLine(line)) {
            std::fprintf(stderr, "vemora-headless: line %zu not understood: %s\n", i + 1, lines[i].c_str());
            return false;
        }
        CloseIfAsked();
    }
    return true;
}

bool ScriptRunner::RunLine(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word)
        words.push_back(word);
    // Keeps words[0] below from reading an empty vector.
    if (words.empty())
        return true;
    for (const Command& command : commands) {
        // The first entry with this name decides. With too few words the handler is not called and
        // the line counts as not understood.
        if (words[0] == command.name)
            return words.size() >= command.minimumWords && command.run(*this, words);
    }
    return false;
}

// A request to close is a flag on the controller. The window is taken down here, after the command
// has returned, so that no handler is still using the manager when it goes.
void ScriptRunner::CloseIfAsked()
{
    SoftwareMainWindow* window = app.GetMainWindow();
    if (!window || !window->GetController().IsClosed())
        return;
    // The platform's window saves its position and the settings as it closes.
    app.CloseMainWindow();
    std::fprintf(out, "window closed\n");
}

bool ScriptRunner::Click(const std::vector<std::string>& words)
{
    long number;
    // A number outside 0 to Count - 1 refuses the line. A valid button that the current cover
    // lacks is only reported below, and the script goes on.
    if (!ParseNumber(words[1], number) || number < 0 || number >= ButtonNumber::Count)
        return false;
    MainUIManager& manager = app.GetMainWindow()->GetManager();
    SurfacePoint point;
    ColorCodedSkin* skin = manager.GetSkin();
    if (!skin || !FindPointOnItem(*skin, manager.GetButtonMapIndex(static_cast<int>(number)), point)) {
        std::fprintf(out, "button %ld is not on the cover\n", number);
        return true;
    }
    // The cover pixel's square on the window, at its middle.
    int zoom = manager.GetZoom();
    // The next pixel's edge is one past this pixel's last window pixel, hence the - 1. If the two
    // edges are 30 and 33, the pixel covers 30 to 32 and (30 + 33 - 1) / 2 gives 31.
    point = SurfacePoint{(CoverZoom::WindowEdge(point.x, zoom) + CoverZoom::WindowEdge(point.x + 1, zoom) - 1) / 2,
                         (CoverZoom::WindowEdge(point.y, zoom) + CoverZoom::WindowEdge(point.y + 1, zoom) - 1) / 2};
    // The mouse events carry no coordinates, so the position must be in the controller before they
    // are sent. Press and release then happen at the same point.
    app.GetMainWindow()->GetController().SetMousePosition(point);
    manager.OnMouseMove();
    manager.OnButton1Down();
    manager.OnButton1Up();
    return true;
}

// The coordinates are window pixels and go to the controller unchanged, whereas Click works out
// its own from the cover and the zoom. Each of the commands begins with a mouse move, and "move"
// does nothing more.
bool ScriptRunner::Pointer(const std::vector<std::string>& words)
{
    long x;
    long y;
    if (!ParseNumber(words[1], x) || !ParseNumber(words[2], y))
        return false;
    MainUIManager& manager = app.GetMainWindow()->GetManager();
    app.GetMainWindow()->GetController().SetMousePosition(SurfacePoint{static_cast<int>(x), static_cast<int>(y)});
    manager.OnMouseMove();
    // The left button's press and release are separate commands, so a script can move or tick in
    // between; "rpress" sends both halves at once.
    if (words[0] == "press")
        manager.OnButton1Down();
    else if (words[0] == "release")
        manager.OnButton1Up();
    else if (words[0] == "rpress") {
        manager.OnButton2Down();
        manager.OnButton2Up();
    }
    return true;
}

bool ScriptRunner::Key(const std::vector<std::string>& words)
{
    long code;
    // The code is hexadecimal: "key 41" sends 65.
    if (!ParseNumber(words[1], code, 16))
        return false;
    int32_t modifiers = 0;
    for (size_t i = 2; i < words.size(); ++i) {
        // A word that yields no modifier bit refuses the whole line, so a misspelt modifier does
        // not send the bare key instead.
        int32_t bit = KeyMappingManager::ParseModifiers(words[i].c_str());
        if (bit == 0)
            return false;
        modifiers |= bit;
    }
    KeyEventParameter key(static_cast<int32_t>(code), modifiers);
    // A true result from OnKeyDown means that the key was not taken. That is printed, but the line
    // still counts as understood.
    MainUIManager& manager = app.GetMainWindow()->GetManager();
    // As the program's message loop does: a key whose handling failed is shown and consumed.
    if (CatchException([&] { return manager.OnKeyDown(&key); },
                       [this](ExceptionHolder<> e) { app.ReportException(std::move(e)); }))
        std::fprintf(out, "key %s is bound to nothing\n", words[1].c_str());
    // Sent whether or not the key was bound or its handling failed, so that each key down is
    // followed by its key up.
    manager.OnKeyUp(&key);
    return true;
}

// The timer depth is read again before each tick: "tick 50" on a task that stops its timer after
// three ticks sends three and still succeeds. With no timer running nothing is sent.
bool ScriptRunner::Tick(const std::vector<std::string>& words)
{
    long count = 1;
    if (words.size() > 1 && (!ParseNumber(words[1], count) || count < 0))
        return false;
    SoftwareMainWindow& window = *app.GetMainWindow();
    // Ticks come only while a task keeps the timer running, as on screen.
    for (long i = 0; i < count && window.GetController().GetTimerDepth(0) > 0; ++i)
        window.GetManager().OnTimer();
    return true;
}

bool ScriptRunner::Activate(bool active)
{
    SoftwareMainWindow& window = *app.GetMainWindow();
    // OnUIActivated takes no argument and serves both directions, so the new state has to be in
    // the controller first.
    window.GetController().SetActive(active);
    window.GetManager().OnUIActivated();
    return true;
}

bool ScriptRunner::Menu(const std::vector<std::string>& words)
{
    for (const MenuCommandName& command : kMenuCommands) {
        if (words[1] == command.name) {
            MainUIManager& manager = app.GetMainWindow()->GetManager();
            // A command handler shows its failure and goes on.
            try {
                manager.DoCommand(command.id);
            } catch (Exception* e) {
                app.ReportException(ExceptionHolder<>(e));
            }
            return true;
        }
    }
    return false;
}

bool ScriptRunner::Zoom(const std::vector<std::string>& words)
{
    int setting = CoverZoom::Parse(words[1]);
    // Auto is accepted only for the word "auto" itself; other text that parses to it refuses the
    // line.
    if (setting == CoverZoom::Auto && words[1] != "auto")
        return false;
    try {
        app.GetMainWindow()->GetManager().SetZoomSetting(setting);
    } catch (Exception* e) {
        app.ReportException(ExceptionHolder<>(e));
    }
    // Printed after a reported failure as well. The percentage is read back from the manager, so
    // it shows the zoom in effect rather than the one asked for.
    std::fprintf(out, "zoom %s: shown at %d%%\n", words[1].c_str(), app.GetMainWindow()->GetManager().GetZoom());
    return true;
}

bool ScriptRunner::Dpi(const std::vector<std::string>& words)
{
    long dpi;
    // The limits also ensure that the later conversion to int loses nothing.
    if (!ParseNumber(words[1], dpi) || dpi < 1 || dpi > 9600)
        return false;
    SoftwareMainWindow& window = *app.GetMainWindow();
    // Stored before the manager is told, because the call does not carry the new dpi.
    window.GetController().SetScreenDpi(static_cast<int>(dpi));
    try {
        window.GetManager().ScreenDpiChanged(nullptr);
    } catch (Exception* e) {
        app.ReportException(ExceptionHolder<>(e));
    }
    std::fprintf(out, "dpi %ld: shown at %d%%\n", dpi, window.GetManager().GetZoom());
    return true;
}

bool ScriptRunner::ChangeCover(const std::vector<std::string>& words)
{
    long coverNo = 0;
    if (words.size() > 2 && !ParseNumber(words[2], coverNo))
        return false;
    // A bare name is a folder of the program's covers.
    Path path(words[1]);
    // "cover graphite" loads Covers/graphite/CoverDef.xml under the application folder, while a
    // word with a slash is used as the path it spells.
    if (words[1].find('/') == std::string::npos)
        path = app.GetAppFolder().Append("Covers").Append(words[1]).Append("CoverDef.xml");
    try {
        app.GetCoverManager().Load(path.GetString(), static_cast<int>(coverNo));
        // Inside the try block, so a failed load prints its report and no cover line. The path is
        // the one the manager holds after loading.
        std::fprintf(out, "cover %s\n", app.GetCoverManager().GetCoverDefPath().c_str());
    } catch (Exception* e) {
        app.ReportException(ExceptionHolder<>(e));
    }
    return true;
}

// Passes the result on: a picture that cannot be written ends the run, while having nothing to
// show does not.
bool ScriptRunner::Picture(const std::vector<std::string>& words)
{
    return WritePicture(words[1]);
}

void ScriptRunner::PrintState()
{
    SoftwareMainWindow* window = app.GetMainWindow();
    if (!window) {
        std::fprintf(out, "no window\n");
        return;
    }
    MainUIManager& manager = window->GetManager();
    std::fprintf(out, "display \"%s\"\n", manager.GetDisplayText().c_str());
    for (int number = 0; number < ButtonNumber::Count; ++number) {
        const char* state = "enabled";
        int flags = manager.GetButtonState(number);
        // The first test that fits wins. A button that is both disabled and checked is printed as
        // disabled, and one the cover lacks is absent whatever its flags say.
        if (manager.GetButtonMapIndex(number) == -1)
            state = "absent";
        else if (flags & UIManager::ButtonDisabled)
            state = "disabled";
        else if (flags & UIManager::ButtonChecked)
            state = "checked";
        std::fprintf(out, "button %d %s\n", number, state);
    }
    // Clearing the list after printing makes each request appear in one report only.
    for (const std::string& request : window->GetController().GetRequests())
        std::fprintf(out, "request %s\n", request.c_str());
    window->GetController().ClearRequests();
}

bool ScriptRunner::WritePicture(const std::string& name)
{
    SoftwareMainWindow* window = app.GetMainWindow();
    const SurfaceSkinAppearance* appearance =
        window ? dynamic_cast<const SurfaceSkinAppearance*>(window->GetManager().GetSkinAppearance()) : nullptr;
    // Covers three cases alike: no window, no appearance, and an appearance that is not drawn on a
    // surface and so has no pixels to read. The cast turns the last two into null.
    if (!appearance) {
        std::fprintf(out, "no picture of %s: nothing is shown\n", name.c_str());
        return true;
    }
    const DIBSurface& surface = appearance->GetSurface();
    std::vector<unsigned char> rgb = PreviewComposer::Compose(surface, appearance->GetOpacity(), background);
    std::string path = CombinePath(outputFolder, name + ".png");
    std::string reason;
    if (!PngFile::WriteRGB(path, surface.GetWidth(), surface.GetHeight(), rgb, reason)) {
        std::fprintf(stderr, "vemora-headless: cannot write %s: %s\n", path.c_str(), reason.c_str());
        return false;
    }
    std::fprintf(out, "wrote %s\n", path.c_str());
    return true;
}
