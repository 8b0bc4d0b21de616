/*
 * Runs the real main UI manager on a real cover and turns what it does into text entries.
 * MainUITest loads the cover, builds the manager and attaches the controller. The manager asks
 * that controller for appearances, whose drawing calls look back into the test to name the map
 * item and state image involved. Controller, appearances and host write to one log, so the order
 * of effects across them can be checked. A static set of living appearances shows, after the
 * manager is deleted, whether each was given back.
 */
#pragma once
// The main UI manager over a shipped cover, with a recording controller, a
// recording appearance and a recording host, so each test reads as the effects it
// expects: "draw btn5 3" (map item btn5 in state image 3), "paint 0", "wait 100",
// "menu 7000 at 40,50", "message 10998". Buttons are found on the cover's own map,
// never at fixed coordinates.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bitmap/DIBitmap.h"
#include "content/ContentFiles.h"
#include "core/Exception.h"
#include "core/MessageBoxProvider.h"
#include "core/ResourceID.h"
#include "cover/ColorCodedSkin.h"
#include "cover/ColorCodedSkinAppearance.h"
#include "cover/CoverManager.h"
#include "cover/CoverMainWindowInfo.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/MainWindowKeyFunc.h"
#include "settings/AppSettings.h"
#include "ui/Clipboard.h"
#include "ui/DialogInfo.h"
#include "ui/MainUIHost.h"
#include "ui/MainUIManager.h"
#include "ui/MenuInfo.h"
#include "ui/UIController.h"
#include "ui/WindowPosition.h"
#include "UITaskFixture.h"

namespace mainuitest {

using uitest::Log;

// Declared ahead because the recorders keep a reference to the test. Functions that use its
// members are defined after the class, where it is complete.
class MainUITest;

// Names the map item of a color by its identifier in the current cover and the
// state image by its number in the manager's current skin.
class RecordingAppearance : public ColorCodedSkinAppearance {
public:
    RecordingAppearance(Log& log, MainUITest& test, const SkinAppearanceOptions& options)
        : log(log), test(test), options(options)
    {
        // Registers the object for as long as it exists. The fixture expects the set to be empty
        // once the manager is gone.
        live.insert(this);
    }
    ~RecordingAppearance() override { live.erase(this); }

    bool InitBuffer(int width, int height) override
    {
        log.push_back("init " + std::to_string(width) + "x" + std::to_string(height));
        // No buffer is made and success is reported, since the drawing calls only write to the
        // log.
        return true;
    }
    void SetTransparentRegion(const DIBitmap&, const ColorValue& color) override
    {
        // Throws before logging, so a failed region leaves no entry.
        if (failRegion)
            throw MemoryException::GetInstance();
        log.push_back("region " + ItemOf(color));
    }
    void ClearTransparentRegion() override { log.push_back("no region"); }
    void CopyPart(const SurfacePoint&, const DIBitmap&, const DIBitmap& image, const ColorValue& color,
                  const SurfaceRect&) override
    {
        std::string item = ItemOf(color);
        // Drawing the display's background wipes the old digits, so the collected glyphs start
        // again here and end up as the text now visible.
        if (item == "display")
            glyphs.clear();
        log.push_back("draw " + item + " " + StateOf(image));
    }
    void BlendPart(const SurfacePoint&, const DIBitmap&, const DIBitmap& imageA, const DIBitmap& imageB,
                   const ColorValue& color, const SurfaceRect&, int level) override
    {
        // The entry gives the item, the two state images separated by a slash, and the blend
        // level.
        log.push_back("blend " + ItemOf(color) + " " + StateOf(imageA) + "/" + StateOf(imageB) + " " +
                      std::to_string(level));
    }
    // Glyphs come from the last character leftwards, so each goes in front.
    void CopyColorKeyed(const SurfacePoint&, const DIBitmap&, const SurfaceRect& source,
                        const ColorValue&) override
    {
        static const char glyphNames[] = "0123456789ABCDEF.-";
        // The glyph's place in the font image tells which character it is: with a width of 10, a
        // left edge of 160 gives index 16, the point. A width of 0 skips the division and gives
        // "?".
        int index = glyphWidth > 0 ? source.left / glyphWidth : -1;
        glyphs.insert(glyphs.begin(), index >= 0 && index < 18 ? glyphNames[index] : '?');
    }
    void CopyWhole(const SurfacePoint&, const DIBitmap& image, const SurfaceRect&) override
    {
        log.push_back("paint " + StateOf(image));
    }

    std::string ItemOf(const ColorValue& color) const;
    std::string StateOf(const DIBitmap& image) const;

    // Shared by all appearances in the process, so one left over from a test would also show up in
    // the next.
    static std::set<const RecordingAppearance*> live;

    Log& log;
    MainUITest& test;
    SkinAppearanceOptions options;
    // Filled in by CreateSkinAppearance from the cover's font; at 0 each glyph is recorded as "?".
    int glyphWidth = 0;
    // The glyphs drawn since the display was last cleared, left to right.
    std::string glyphs;
    bool failRegion = false;
};

// Records every effect on the window; the capture and timer counts are those
// of the task tests' controller.
class RecordingController : public uitest::RecordingController {
public:
    RecordingController(Log& log, MainUITest& test) : uitest::RecordingController(log), test(test)
    {
        // Starts away from the screen's origin, so window and screen coordinates differ and a
        // mix-up of the two shows in a test.
        windowBounds = SurfaceRect{300, 200, 300, 200};
    }

    ColorCodedSkinAppearance* CreateSkinAppearance(const SkinAppearanceOptions& options) override;
    void DisposeSkinAppearance(ColorCodedSkinAppearance* appearance) override
    {
        // The address must still be in the live set, which an appearance leaves when it is
        // destroyed, so disposing of one that is already gone is reported.
        EXPECT_EQ(1u, RecordingAppearance::live.count(static_cast<RecordingAppearance*>(appearance)))
            << "disposed an appearance that is not alive";
        uitest::RecordingController::DisposeSkinAppearance(appearance);
    }
    void GetMouseScreenPosition(SurfacePoint& position) override
    {
        // Tests set the mouse relative to the window. Adding the window's corner gives the screen
        // position, so it follows when the window moves.
        position = SurfacePoint{mouse.x + windowBounds.left, mouse.y + windowBounds.top};
    }
    void MoveWindowTo(const SurfacePoint& position) override
    {
        uitest::RecordingController::MoveWindowTo(position);
        // The far edges are computed from the old left and top, so these two are overwritten last.
        // The other order would lose the window's size.
        windowBounds.right = WindowPosition::Offset(position.x, windowBounds.right, windowBounds.left);
        windowBounds.bottom = WindowPosition::Offset(position.y, windowBounds.bottom, windowBounds.top);
        windowBounds.left = position.x;
        windowBounds.top = position.y;
    }
    void ShowUI() override { log.push_back("show"); }
    void HideUI() override { log.push_back("hide"); }
    void MinimizeUI() override { log.push_back("minimize"); }
    // MinimizeUI only logs and leaves this flag alone, so a test that needs a minimized window
    // sets it. RestoreUI clears it.
    bool IsUIMinimized() override { return minimized; }
    void RestoreUI() override
    {
        minimized = false;
        log.push_back("restore");
    }
    void ShowContextMenu(MenuInfo& menu) override;
    void ShowDialog(DialogInfo& dialog) override { log.push_back("dialog " + std::to_string(dialog.GetDialogID())); }
    void RedrawUI() override
    {
        // Throws before the redraw is recorded, so the log shows no redraw that failed.
        if (failRedraw)
            throw MemoryException::GetInstance();
        uitest::RecordingController::RedrawUI();
    }
    // Returns at once and records the time asked for, so tests of delays don't have to wait.
    void Wait(int milliseconds) override { log.push_back("wait " + std::to_string(milliseconds)); }
    void SetToolTipText(const std::string& text) override { log.push_back("tooltip " + text); }
    void SetAlwaysOnTop(bool onTop) override { log.push_back(onTop ? "on top" : "not on top"); }

    MainUITest& test;
    bool minimized = false;
    bool failAppearance = false;
    // Appearances made from now on fail to take a transparent region.
    bool failRegions = false;
    bool failRedraw = false;
    // What the last context menu showed for each of its commands.
    std::map<int, int> menuStates;
    // The same for the items of the Zoom submenu.
    std::map<int, int> zoomMenuStates;
    // One entry for each request, including those that then fail.
    std::vector<SkinAppearanceOptions> appearanceOptions;
};

// Serves as its own message box provider, so boxes land in the same log as the other host effects.
class RecordingHost : public MainUIHost, public MessageBoxProvider {
public:
    explicit RecordingHost(Log& log) : log(log) {}

    AppSettings& GetAppSettings() override { return settings; }
    CoverManager& GetCoverManager() override { return covers; }
    MessageBoxProvider& GetMessageBoxProvider() override { return *this; }
    // Only the fact that something was reported is logged, not which exception it was.
    void ReportException(ExceptionHolder<>) override { log.push_back("report exception"); }
    void ShowCoverBrowser(bool show) override
    {
        // Remembers the state, so IsCoverBrowserVisible answers in line with the last call.
        coverBrowserVisible = show;
        log.push_back(show ? "show cover browser" : "hide cover browser");
    }
    bool IsCoverBrowserVisible() override { return coverBrowserVisible; }
    Clipboard* GetClipboard() override { return clipboard; }

    int DoMessageBox(int messageID, int buttons, int alert, int defaultButton) override
    {
        // The numbers after the message ID are buttons, alert and default button, in that order.
        log.push_back("message " + std::to_string(messageID) + " " + std::to_string(buttons) + " " +
                      std::to_string(alert) + " " + std::to_string(defaultButton));
        return kResultOK;
    }
    int DoMessageBox(const char* text, int, int, int) override
    {
        log.push_back(std::string("message ") + text);
        return kResultOK;
    }

    Log& log;
    AppSettings settings;
    CoverManager covers;
    bool coverBrowserVisible = false;
    // Null until a test supplies one. The host doesn't own it and never deletes it.
    Clipboard* clipboard = nullptr;
};

inline std::string CoverDefPath(const char* cover)
{
    return ContentFiles::CoverFolder(cover).Append("CoverDef.xml").GetString();
}

// A manager made as the main window makes it, over the default cover. After the
// manager is gone every capture, timer and appearance must have been given back.
class MainUITest : public testing::Test {
protected:
    MainUITest() : controller(log, *this), host(log)
    {
        // Gives each test the same default settings to start from.
        host.settings.ResetToDefaults();
        // The cover has to be loaded before the manager asks for an appearance, because
        // CreateSkinAppearance reads the font width from the current cover.
        host.covers.Load(CoverDefPath("default"), 0);
        // Stored in the member before Attach and Create, since drawing calls made during them look
        // up the skin through this pointer.
        manager = new MainUIManager(host);
        manager->Attach(&controller, &keys);
        manager->Create();
        // Drops the entries from starting up, so a test sees only what it causes itself.
        log.clear();
    }
    ~MainUITest() override
    {
        // Deleted first, while the controller and host still exist, so the checks below see what
        // the manager gave back.
        delete manager;
        EXPECT_EQ(0, controller.captureDepth);
        for (const auto& timer : controller.timerDepth)
            EXPECT_EQ(0, timer.second) << "timer " << timer.first;
        EXPECT_TRUE(RecordingAppearance::live.empty()) << RecordingAppearance::live.size() << " appearances left";
    }

public:
    // Looked up on each call, so it follows when a test loads another cover. Public because the
    // recorders use it too.
    const CoverMainWindowInfo& Window() const { return *host.covers.GetCurrentMainWindowInfo(); }
    ColorCodedSkin* Skin() const { return manager->GetSkin(); }

protected:
    RecordingAppearance& Appearance() const
    {
        // The cast holds because the controller makes only RecordingAppearance objects. The
        // manager must have an appearance at this point.
        return *static_cast<RecordingAppearance*>(manager->GetSkinAppearance());
    }

    // A pixel of the map item, found on the skin's own map.
    SurfacePoint PointOnItem(int mapIndex) const
    {
        SurfaceRect rect;
        // The part's rectangle alone is not enough: a pixel inside it can belong to another item.
        // So it is searched row by row, right and bottom edges included, until the hit test names
        // this item.
        if (mapIndex >= 0 && Skin()->GetPartRect(mapIndex, rect)) {
            for (int y = rect.top; y <= rect.bottom && y >= 0; ++y) {
                for (int x = rect.left; x <= rect.right && x >= 0; ++x) {
                    if (Skin()->HitTest(SurfacePoint{x, y}) == mapIndex)
                        return SurfacePoint{x, y};
                }
            }
        }
        // Records a failure and returns a point off the window; the test itself runs on.
        ADD_FAILURE() << "map item " << mapIndex << " cannot be hit";
        return SurfacePoint{-1, -1};
    }
    SurfacePoint PointOnButton(int buttonNumber) const
    {
        return PointOnItem(Window().GetButtonInfo(buttonNumber)->GetMapIndex());
    }
    SurfacePoint PointOnDisplay() const { return PointOnItem(Window().GetDisplayInfo()->GetMapIndex()); }

    void MoveTo(const SurfacePoint& point)
    {
        // OnMouseMove takes no position, so the controller's has to be set before the call.
        controller.mouse = point;
        manager->OnMouseMove();
    }
    void Click(int buttonNumber)
    {
        // Moves there first, so the manager has seen the pointer over the button before it is
        // pressed.
        MoveTo(PointOnButton(buttonNumber));
        manager->OnButton1Down();
        manager->OnButton1Up();
    }
    // Buttons by the names their map items have: "btn7 btnPlus btn1 btnEqual".
    void ClickAll(const std::string& items)
    {
        std::istringstream words(items);
        std::string word;
        while (words >> word) {
            // Goes from name to map index to button number. Both lookups give -1 if nothing is
            // found, and a map item need not be a button, so each is checked.
            int mapIndex = Window().FindMapItemIndex(word);
            ASSERT_NE(-1, mapIndex) << word;
            int number = Window().FindButtonNumber(mapIndex);
            ASSERT_NE(-1, number) << word;
            Click(number);
        }
    }
    // The display text without its leading blanks.
    std::string Shown() const
    {
        const std::string& text = manager->GetDisplayText();
        size_t first = text.find_first_not_of(' ');
        // A display of nothing but blanks gives an empty string; "   42" gives "42".
        return first == std::string::npos ? std::string() : text.substr(first);
    }
    // The log entries that start with one of the prefixes, the log starting afresh.
    Log Take(const std::vector<std::string>& prefixes)
    {
        Log kept;
        for (const std::string& entry : log) {
            for (const std::string& prefix : prefixes) {
                // Compares only the start of the entry, so "draw btn1" also takes "draw btn12 3".
                // Add the blank after the name to mean one item.
                if (entry.compare(0, prefix.size(), prefix) == 0) {
                    kept.push_back(entry);
                    // Stops at the first match, so an entry that fits two prefixes is kept once.
                    break;
                }
            }
        }
        // Entries that matched nothing are dropped as well, so look for everything of interest in
        // one call.
        log.clear();
        return kept;
    }
    // Changes only the cover manager's current cover. The UI manager is not called here.
    void LoadCover(const char* cover) { host.covers.Load(CoverDefPath(cover), 0); }

    // Declared first because the controller and the host keep references to it from their
    // construction on.
    Log log;
    RecordingController controller;
    RecordingHost host;
    KeyMappingManager keys;
    MainUIManager* manager;
};

// Being inline, it stays a single set even when several test sources include this header.
inline std::set<const RecordingAppearance*> RecordingAppearance::live;

inline std::string RecordingAppearance::ItemOf(const ColorValue& color) const
{
    const CoverMainWindowInfo& window = test.Window();
    // Searches from the last item to the first, so if two items share a color the later one gives
    // the name. An unknown color gives "?".
    for (int i = window.GetMapItemCount() - 1; i >= 0; --i) {
        if (window.GetMapItem(i)->color == color)
            return window.GetMapItem(i)->id;
    }
    return "?";
}

inline std::string RecordingAppearance::StateOf(const DIBitmap& image) const
{
    ColorCodedSkin* skin = test.Skin();
    for (int state = 0; skin && state < CoverMainWindowInfo::StateCount; ++state) {
        // Compares addresses, not pixels: only the skin's own bitmaps get a number, and a copy, or
        // an image drawn while there is no skin, gives "?".
        if (skin->GetStateBitmap(state) == &image)
            return std::to_string(state);
    }
    return "?";
}

inline ColorCodedSkinAppearance* RecordingController::CreateSkinAppearance(const SkinAppearanceOptions& options)
{
    // Kept before the possible failure, so a test can see what was asked for even when nothing was
    // created.
    appearanceOptions.push_back(options);
    if (failAppearance)
        throw MemoryException::GetInstance();
    log.push_back("create appearance");
    RecordingAppearance* appearance = new RecordingAppearance(log, test, options);
    appearance->glyphWidth = test.Window().GetFontInfo()->GetWidth();
    // Copied at creation, so changing the flag later doesn't affect appearances that already
    // exist.
    appearance->failRegion = failRegions;
    return appearance;
}

inline void RecordingController::ShowContextMenu(MenuInfo& menu)
{
    SurfacePoint position;
    menu.GetMenuPosition(position);
    log.push_back("menu " + std::to_string(menu.GetMenuID()) + " at " + std::to_string(position.x) + "," +
                  std::to_string(position.y));
    // Emptied first, so the map describes this menu alone and not the one before.
    menuStates.clear();
    // Reads each command from first to last, both included, so it relies on the IDs in this range
    // being consecutive.
    for (int command = IDM_ABOUT_VEMORA; command <= IDM_RADIX_BINARY; ++command)
        menuStates[command] = menu.GetMenuItemState(command);
    // Kept apart from the other states, so a test can check the Zoom items on their own.
    zoomMenuStates.clear();
    for (int command = IDM_ZOOM_AUTO; command <= IDM_ZOOM_300; ++command)
        zoomMenuStates[command] = menu.GetMenuItemState(command);
}

}  // namespace mainuitest
