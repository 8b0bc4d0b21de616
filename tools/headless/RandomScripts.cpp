/*
 * Drives the headless application with generated lines and tests its state after each one. Run
 * prepares the covers once; PlayScript then writes settings, starts a fresh application and loops:
 * NextLine draws a line, Take records the state, ScriptRunner executes the line and Check compares
 * the new state with the recorded one. Pick and Chance share one generator, so adding, removing or
 * reordering a draw changes what a given seed plays from there on. On a failure the script and its
 * description stay in members for the caller to read.
 */
#include "RandomScripts.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "CoverTestSupport.h"
#include "HeadlessApp.h"
#include "SampleCover.h"
#include "ScriptRunner.h"
#include "calc/CalcCore.h"
#include "core/ButtonNumber.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverMainWindowInfo.h"
#include "cover/CoverManager.h"
#include "cover/SkinDisplayText.h"
#include "settings/AppSettings.h"
#include "ui/MenuInfo.h"

namespace {

// IDM_CLOSE is not in this list: NextLine draws it separately, for one menu line in a hundred.
const char* const kMenuCommands[] = {
    "IDM_ABOUT_VEMORA", "IDM_COVER_BROWSER", "IDM_MINIMIZE",      "IDM_ABOUT_COVER",
    "IDM_ALWAYS_ON_TOP", "IDM_LOCK_POSITION", "IDM_PREFERENCES",  "IDM_RADIX_HEX",
    "IDM_RADIX_DECIMAL", "IDM_RADIX_OCTAL",   "IDM_RADIX_BINARY",
};

// Keys the shipped keymaps bind, the clipboard's keys, and a few bound to nothing.
const int kKeys[] = {0x30, 0x31, 0x32, 0x35, 0x37, 0x38, 0x39, 0x41, 0x42, 0x43, 0x46, 0x60, 0x61, 0x69,
                     0x6A, 0x6B, 0x6D, 0x6E, 0x6F, 0x0D, 0x1B, 0x2E, 0x08, 0x74, 0x75, 0x76, 0x77,
                     0x78, 0xBA, 0xBB, 0xBD, 0xBE, 0xBF, 0xDE, 0x2D, 0x56, 0x20, 0x70, 0x5B};

// The integer limits and values just inside them, where adding a size or an offset to a coordinate
// can overflow.
const int kExtremes[] = {0, 1, -1, INT_MAX, INT_MIN, INT_MAX - 3, INT_MIN + 3, 100000, -100000};

// Ties a radix of the calculator to the button and menu item that must show it as checked, and to
// the numeric base that limits its digits.
struct RadixFacts {
    int radix;
    int button;
    int menu;
    int base;
};
const RadixFacts kRadixes[] = {
    {CalcCore::Hexadecimal, ButtonNumber::Hex, IDM_RADIX_HEX, 16},
    {CalcCore::Decimal, ButtonNumber::Dec, IDM_RADIX_DECIMAL, 10},
    {CalcCore::Octal, ButtonNumber::Oct, IDM_RADIX_OCTAL, 8},
    {CalcCore::Binary, ButtonNumber::Bin, IDM_RADIX_BINARY, 2},
};

// The result points into kRadixes, so Check can compare addresses to find the entry in use. Null
// means the radix is none of those listed.
const RadixFacts* FindRadix(int radix)
{
    for (const RadixFacts& facts : kRadixes) {
        if (facts.radix == radix)
            return &facts;
    }
    return nullptr;
}

// Binary mode keeps the bytes unchanged, which the bitmap patched in MakeCovers needs. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces the element that starts with start (up to its "/>") by element.
void ReplaceElement(std::string& xml, const std::string& start, const std::string& element)
{
    // Only the first match is replaced. If start or the closing "/>" is not found, end is npos and
    // the text stays as it was.
    size_t begin = xml.find(start);
    size_t end = begin == std::string::npos ? begin : xml.find("/>", begin);
    if (end != std::string::npos)
        xml.replace(begin, end + 2 - begin, element);
}

// The display cells the cover in use gives the engine (clamped as the engine does).
unsigned ExpectedDigits(HeadlessApp& app)
{
    MainUIManager& manager = app.GetMainWindow()->GetManager();
    const CoverMainWindowInfo* info = app.GetCoverManager().GetCurrentMainWindowInfo();
    // Without a skin or its display and font data the count stays 0, which the clamp turns into 2;
    // a count of 40 would become 32.
    int cells = 0;
    if (manager.GetSkin() && info && info->GetDisplayInfo() && info->GetFontInfo())
        cells = SkinDisplayText::CountDigits(*manager.GetSkin(), info->GetDisplayInfo()->GetMapIndex(),
                                             *info->GetFontInfo());
    return cells < 2 ? 2u : cells > 32 ? 32u : static_cast<unsigned>(cells);
}

// Empty when text is what a display of that radix may show.
std::string CheckDisplayText(const std::string& text, int base)
{
    // A text of dashes alone passes before the digit rules apply. An empty text would pass here
    // too, but Check has compared the width first, and that is at least 2.
    if (text.find_first_not_of('-') == std::string::npos)
        return std::string();  // the error display
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return "a blank display";
    bool sign = text[i] == '-';
    if (sign)
        ++i;
    int points = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        // Only capital letters count as digits above 9; other characters give -1. In base 8 a '9'
        // has the value 9 and is rejected below.
        int value = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        // The first point in base 10 is skipped. A second one makes points 2, falls through with
        // the value -1 and is reported, so "12.5" passes and "1.2.5" does not.
        if (c == '.' && base == 10 && ++points == 1)
            continue;
        if (value < 0 || value >= base)
            return std::string("the character '") + c + "' in base " + std::to_string(base);
        ++digits;
    }
    // Backspacing "-5" leaves the sign alone, which reads as 0.
    return digits || sign ? std::string() : "no digit";
}

// The definition a "cover" line names, spelled as the script runner spells it.
std::string CoverPathOf(HeadlessApp& app, const std::string& line)
{
    // Splitting by words drops a trailing cover number. A name with a slash is already a path,
    // while "graphite" becomes Covers/graphite/CoverDef.xml under the application folder.
    std::istringstream words(line);
    std::string command;
    std::string name;
    words >> command >> name;
    if (name.find('/') != std::string::npos)
        return name;
    return app.GetAppFolder().Append("Covers").Append(name).Append("CoverDef.xml").GetString();
}

}  // namespace

// The state Check compares across one line. Without a main window, open stays false and the other
// fields keep their defaults.
struct RandomScripts::Snapshot {
    bool open = false;
    std::string display;
    int radix = 0;
    // Indexed by button number, from 0 to ButtonNumber::Count - 1.
    std::vector<int> states;
    std::string coverPath;
    int coverNo = 0;
    // The face is built again from the same cover, so its size tells it.
    int width = 0;
    int height = 0;
    SurfaceRect bounds{0, 0, 0, 0};
    bool locked = false;
    int captures = 0;
};

RandomScripts::RandomScripts(const Options& options) : options(options), generator(options.seed), linesPlayed(0) {}

RandomScripts::~RandomScripts() = default;

void RandomScripts::MakeCovers()
{
    std::error_code ignored;
    // Empties the whole work folder, so a failing script saved there by an earlier run is lost as
    // well. The error_code overload reports a failure instead of throwing.
    std::filesystem::remove_all(options.workFolder, ignored);
    CreateFolderWithParents(options.workFolder);
    auto folder = [this](const char* name) { return CombinePath(CombinePath(options.workFolder, "covers"), name); };

    // The order matters: WriteRandomSettings takes indexes 2 to 4 as the generated covers, which
    // are sample, small and the far one added below. The two names in front belong to shipped
    // covers.
    goodCovers = {"default", "graphite", SampleCover::Write(folder("sample")),
                  SampleCover::Write(folder("small"), 120, 180)};
    // A face at the integer limits with a fade longer than any hover.
    std::string far = SampleCover::Write(folder("far"));
    std::string xml = ReadText(far);
    ReplaceElement(xml, "<basePoint", "<basePoint x=\"2147483647\" y=\"-2147483648\"/>");
    ReplaceElement(xml, "<hotting", "<hotting steps=\"2147483647\"/>");
    CoverTest::WriteTextFile(far, xml);
    goodCovers.push_back(far);

    auto flat = [](int, int) { return ColorValue(0, 0, 255); };
    std::string missing = SampleCover::Write(folder("missing-state"));
    std::filesystem::remove(CombinePath(folder("missing-state"), "images/Pressed.bmp"), ignored);
    std::string misfit = SampleCover::Write(folder("misfit-map"));
    CoverTest::WriteBmp(CombinePath(folder("misfit-map"), "map.bmp"), 150, 300, flat);
    std::string depth = SampleCover::Write(folder("depth-map"));
    std::string map = ReadText(CombinePath(folder("depth-map"), "map.bmp"));
    // Byte 28 of a BMP file is the low byte of its bits-per-pixel field, and 15 is not a depth the
    // format defines.
    map[28] = 15;
    CoverTest::WriteTextFile(CombinePath(folder("depth-map"), "map.bmp"), map);
    std::string unparsable = SampleCover::Write(folder("unparsable"));
    // The elements are left open, so this is not well-formed XML.
    CoverTest::WriteTextFile(unparsable, "<coverDef version=\"1.5\"><cover>");
    // Each entry has to be a cover the application refuses, because Check reports a failure when
    // one of them is taken.
    brokenCovers = {missing, misfit, depth, unparsable};

    userFolder = CombinePath(options.workFolder, "user");
    CreateFolderWithParents(userFolder);
    settingsFile = CombinePath(userFolder, "Setting.xml");
    startSettingsFile = CombinePath(options.workFolder, "script-settings.xml");
}

void RandomScripts::WriteRandomSettings()
{
    AppSettings settings;
    settings.ResetToDefaults();
    // Half of the positions lie between -500 and 1499, the others are taken from kExtremes.
    auto position = [this] { return Chance(50) ? Pick(2000) - 500 : kExtremes[Pick(std::size(kExtremes))]; };
    settings.SetLastMainWindowX(position());
    settings.SetLastMainWindowY(position());
    settings.SetMainWindowLocked(Chance(30));
    settings.SetMainWindowAlwaysOnTop(Chance(30));
    settings.SetCoverBrowserVisible(Chance(20));
    // Includes values that do not fit a byte, such as -7 and 300, so start-up has to deal with
    // them as well.
    const int opacities[] = {0, -7, 24, 25, 128, 255, 300, INT_MIN};
    settings.SetMainWindowOpacity(opacities[Pick(std::size(opacities))]);
    const int smoothing[] = {-1, 0, 3, 10, 99, INT_MAX};
    settings.SetMainWindowEdgeSmoothing(smoothing[Pick(std::size(smoothing))]);
    // Mostly a small generated face, which starts quickly; now and then a
    // broken one, which falls back to the default cover.
    int cover = Pick(10);
    // Draws 0 to 5 take a generated cover, 6 a broken one and 7 graphite; 8 and 9 leave the
    // default cover in place.
    if (cover < 6)
        settings.SetLastCoverDef(Path(goodCovers[2 + Pick(3)]));
    else if (cover == 6)
        settings.SetLastCoverDef(Path(brokenCovers[Pick(static_cast<int>(brokenCovers.size()))]));
    else if (cover == 7)
        settings.SetLastCoverDef(Path("Covers").Append("graphite").Append("CoverDef.xml"));
    const int coverNumbers[] = {0, 0, 0, 1, -1};
    settings.SetLastCoverNo(coverNumbers[Pick(std::size(coverNumbers))]);
    // 0 keeps the default keymap, and 3 names a file that MakeCovers does not create.
    int keymap = Pick(4);
    if (keymap == 1)
        settings.SetKeymapFile(Path(options.appFolder).Append("Keymaps").Append("UsQWERTY.vmkxw"));
    else if (keymap == 2)
        settings.SetKeymapFile(Path(options.appFolder).Append("Keymaps").Append("JapaneseJIS.vmkxw"));
    else if (keymap == 3)
        settings.SetKeymapFile(Path(userFolder).Append("missing.vmkxw"));
    settings.Save(Path(settingsFile));
    // Closing saves over the settings file; this copy is how the script began.
    settings.Save(Path(startSettingsFile));
}

bool RandomScripts::Run()
{
    MakeCovers();
    for (int number = 0; number < options.scripts; ++number) {
        if (!PlayScript(number))
            return false;
    }
    // Reached only when all scripts held. A failure returns earlier and so keeps its lines for
    // GetFailingScript.
    script.clear();
    return true;
}

bool RandomScripts::PlayScript(int number)
{
    WriteRandomSettings();
    script.clear();
    // A script can end in the middle of a drag; its queued lines must not leak into the next
    // script.
    pending.clear();
    std::FILE* out = std::tmpfile();
    if (!out) {
        failure = "no scratch file for the output";
        return false;
    }
    bool held = true;
    {
        // The inner scope destroys the runner and the application before out is closed, since both
        // were given that stream. The runner is declared second, so it goes before the application
        // it refers to.
        HeadlessApp app(Path(options.appFolder), Path(userFolder), out);
        const char* arguments[] = {"vemora", "-f", settingsFile.c_str()};
        if (!app.StartUp(3, arguments)) {
            failure = "script " + std::to_string(number) + ": start-up ended";
            held = false;
        }
        ScriptRunner runner(app, options.workFolder, PreviewComposer::Background{true, ColorValue()}, out);
        // A script whose line closes the main window simply ends here and counts as held.
        for (int i = 0; held && i < options.linesPerScript && app.GetMainWindow(); ++i) {
            std::string line = NextLine(app);
            // Stored before it runs, so the listing of a failed script includes the line that
            // broke it.
            script.push_back(line);
            // Has to come after NextLine and before the runner, because Check needs the state the
            // line started from.
            Snapshot before = Take(app);
            // Generated lines are meant to be valid, so one the runner does not understand fails
            // the script too.
            std::string broken = runner.Run({line}) ? Check(app, line, before) : "the line was not understood";
            ++linesPlayed;
            if (!broken.empty()) {
                failure = "script " + std::to_string(number) + ", line " + std::to_string(i + 1) + " \"" + line +
                          "\": " + broken;
                held = false;
            }
        }
    }
    std::fclose(out);
    if (!held) {
        failure += "\nthe script (settings at its start: " + startSettingsFile + "):";
        for (const std::string& line : script)
            failure += "\n  " + line;
    }
    return held;
}

std::string RandomScripts::RandomPoint(HeadlessApp& app)
{
    ColorCodedSkin* skin = app.GetMainWindow()->GetManager().GetSkin();
    int width = skin ? skin->GetWidth() : 100;
    int height = skin ? skin->GetHeight() : 100;
    // Most points fall on the face or up to ten pixels outside it: a width of 100 gives x from -10
    // to 109. The rest use kExtremes.
    if (Chance(85))
        return std::to_string(Pick(width + 20) - 10) + " " + std::to_string(Pick(height + 20) - 10);
    return std::to_string(kExtremes[Pick(std::size(kExtremes))]) + " " +
           std::to_string(kExtremes[Pick(std::size(kExtremes))]);
}

std::string RandomScripts::NextLine(HeadlessApp& app)
{
    // Queued lines go first, so the steps of a gesture stay together with no other line drawn
    // between them.
    if (!pending.empty()) {
        std::string line = pending.front();
        pending.erase(pending.begin());
        return line;
    }
    // The limits below are cumulative, so each share is the difference from the limit before: 28
    // percent clicks, 16 keys, 10 drags, 10 single pointer lines, 10 ticks, 4 activation changes,
    // 10 menus, 8 covers, 3 skipped lines and 1 show.
    int kind = Pick(100);
    if (kind < 28) {
        // The close button ends the script, so it comes seldom.
        int button = Pick(ButtonNumber::Count - 1);
        return "click " + std::to_string(Chance(2) ? static_cast<int>(ButtonNumber::Close) : button);
    }
    if (kind < 44) {
        // The other 15 percent take a code from 1 to 254, whether a keymap binds it or not.
        int code = Chance(85) ? kKeys[Pick(std::size(kKeys))] : 1 + Pick(0xFE);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", code);
        std::string line = std::string("key ") + hex;
        // Each modifier is drawn on its own, so they can combine; about half of the keys (0.8
        // cubed) have none.
        for (const char* modifier : {"shift", "ctrl", "alt"}) {
            if (Chance(20))
                line += std::string(" ") + modifier;
        }
        return line;
    }
    if (kind < 54) {
        // A drag: press, a few moves, release (sometimes left open).
        int moves = 1 + Pick(4);
        // The moves and the release are queued while the press is returned, so the press still
        // runs first. Their points are drawn now, from the size the face has at this moment.
        for (int i = 0; i < moves; ++i)
            pending.push_back("move " + RandomPoint(app));
        if (Chance(85))
            pending.push_back("release " + RandomPoint(app));
        return "press " + RandomPoint(app);
    }
    if (kind < 64) {
        // These stand alone, so a release can come without a press and a press can stay open.
        const char* pointer[] = {"move", "move", "move", "press", "release"};
        return std::string(pointer[Pick(std::size(pointer))]) + " " + RandomPoint(app);
    }
    if (kind < 74)
        return "tick " + std::to_string(Chance(10) ? 300 : 1 + Pick(8));
    if (kind < 78)
        return Chance(50) ? "activate" : "deactivate";
    if (kind < 88) {
        // The menu opens on a right click, which ends any drag first.
        pending.push_back(std::string("menu ") + (Chance(1) ? "IDM_CLOSE" : kMenuCommands[Pick(std::size(kMenuCommands))]));
        return "rpress " + RandomPoint(app);
    }
    if (kind < 96) {
        if (Chance(50))
            return "cover " + brokenCovers[Pick(static_cast<int>(brokenCovers.size()))];
        // The optional " 1" asks for a cover number as well as a definition.
        return "cover " + goodCovers[Pick(static_cast<int>(goodCovers.size()))] + (Chance(20) ? " 1" : "");
    }
    if (kind < 99) {
        // Lines the runner skips: blanks of every kind and comments.
        const char* blanks[] = {"", " ", "\t", "\f", "\v", "\r", " \f\v\t", "# a comment", "\f# a comment"};
        return blanks[Pick(std::size(blanks))];
    }
    return "show";
}

RandomScripts::Snapshot RandomScripts::Take(HeadlessApp& app) const
{
    Snapshot s;
    SoftwareMainWindow* window = app.GetMainWindow();
    // The defaults tell the caller that the window is closed.
    if (!window)
        return s;
    MainUIManager& manager = window->GetManager();
    s.open = true;
    s.display = manager.GetDisplayText();
    s.radix = manager.GetDisplayRadix();
    for (int number = 0; number < ButtonNumber::Count; ++number)
        s.states.push_back(manager.GetButtonState(number));
    s.coverPath = app.GetCoverManager().GetCoverDefPath();
    s.coverNo = app.GetCoverManager().GetCurrentCoverNo();
    // Without a skin the size stays 0 by 0.
    if (ColorCodedSkin* skin = manager.GetSkin()) {
        s.width = skin->GetWidth();
        s.height = skin->GetHeight();
    }
    window->GetController().GetWindowBounds(s.bounds);
    s.locked = app.GetAppSettings().IsMainWindowLocked();
    s.captures = window->GetController().GetCaptureDepth();
    return s;
}

std::string RandomScripts::Check(HeadlessApp& app, const std::string& line, const Snapshot& before) const
{
    // A line that closed the window leaves nothing to compare, and the loop in PlayScript stops
    // for the same reason.
    if (!app.GetMainWindow())
        return std::string();
    MainUIManager& manager = app.GetMainWindow()->GetManager();
    Snapshot after = Take(app);

    const RadixFacts* radix = FindRadix(after.radix);
    if (!radix)
        return "the radix " + std::to_string(after.radix);
    // Counted after the line, because a cover change can bring a display of another width. The
    // text has to fill all cells, padding included.
    unsigned digits = ExpectedDigits(app);
    if (after.display.size() != digits)
        return "the display \"" + after.display + "\" is not " + std::to_string(digits) + " cells wide";
    std::string text = CheckDisplayText(after.display, radix->base);
    if (!text.empty())
        return "the display \"" + after.display + "\" shows " + text;

    for (int number = 0; number < ButtonNumber::Count; ++number) {
        bool digit = number <= ButtonNumber::DigitF;
        // Digit buttons are numbered by their value, so number >= base picks those the radix
        // cannot use: in base 8 these are 8, 9 and A to F. Of the others, only the button of the
        // radix itself is checked.
        int expected = digit && number >= radix->base ? UIManager::ButtonDisabled
                       : number == radix->button      ? UIManager::ButtonChecked
                                                      : 0;
        if (after.states[number] != expected)
            return "button " + std::to_string(number) + " is in state " + std::to_string(after.states[number]) +
                   " in base " + std::to_string(radix->base);
    }
    for (const RadixFacts& facts : kRadixes) {
        bool checked = (manager.GetMenuItemState(facts.menu) & MenuInfo::ItemChecked) != 0;
        // Comparing addresses demands that the item of the current radix is checked and the other
        // radix items are not.
        if (checked != (&facts == radix))
            return "the menu's radix item " + std::to_string(facts.menu) + (checked ? " is" : " is not") + " checked";
    }

    bool clearClicked = line == "click " + std::to_string(static_cast<int>(ButtonNumber::Clear));
    // The click is judged only if no mouse capture was open before it and the cover's map has a
    // clear button; otherwise it need not have reached that button. Base 10 shows zero with its
    // point, "0.", the others show "0".
    if (clearClicked && before.captures == 0 && manager.GetButtonMapIndex(ButtonNumber::Clear) != -1) {
        size_t first = after.display.find_first_not_of(' ');
        std::string shown = first == std::string::npos ? std::string() : after.display.substr(first);
        if (shown != (radix->base == 10 ? "0." : "0"))
            return "clear shows \"" + after.display + "\"";
    }

    bool coverLine = line.compare(0, 6, "cover ") == 0;
    bool brokenCover = false;
    for (const std::string& cover : brokenCovers)
        brokenCover = brokenCover || line.compare(0, 6 + cover.size(), "cover " + cover) == 0;
    if (brokenCover && (after.coverPath != before.coverPath || after.coverNo != before.coverNo))
        return "the broken cover was taken";
    // Any change that did not take, a good cover a later listener refused too.
    bool refused = brokenCover || (coverLine && after.coverPath == before.coverPath &&
                                   CoverPathOf(app, line) != before.coverPath);
    // A good cover counts as refused when the path stayed the same although the line names another
    // one, for example "cover default" while the sample remains in use. Naming the cover already
    // in use is not a refusal.
    if (refused) {
        if (after.display != before.display || after.radix != before.radix || after.states != before.states)
            return "the refused cover changed the calculation from \"" + before.display + "\" to \"" +
                   after.display + "\"";
        if (after.width != before.width || after.height != before.height)
            return "the refused cover changed the face's size";
        // Only the corner is compared, since the face's size was tested just above.
        if (after.bounds.left != before.bounds.left || after.bounds.top != before.bounds.top)
            return "the refused cover moved the window";
    }
    // The lock is read from the state before the line, so a line that switches it is judged by how
    // it began. Cover lines are exempt here; for refused ones the position was tested above.
    if (before.locked && !coverLine &&
        (after.bounds.left != before.bounds.left || after.bounds.top != before.bounds.top))
        return "the locked window moved from " + std::to_string(before.bounds.left) + "," +
               std::to_string(before.bounds.top) + " to " + std::to_string(after.bounds.left) + "," +
               std::to_string(after.bounds.top);
    // A negative count means that more captures were released than taken.
    if (after.captures < 0)
        return "the mouse capture count is " + std::to_string(after.captures);
    return std::string();
}
