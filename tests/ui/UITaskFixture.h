/*
 * Builds a complete cover in memory and runs a UIManager on it, with the window and the drawing
 * surface replaced by recorders. FixtureUIManager loads the cover in its constructor and has
 * helpers that configure a task and hand it over to be started. What the tasks then do reaches
 * RecordingController, RecordingAppearance or the manager's own overrides, which append to one Log
 * owned by TaskTest. Tests set the controller's fields to place the mouse, call the manager and
 * compare the log. The recorders hold the log by reference, so it must outlive them.
 */
#pragma once
// A tiny cover for the task tests, a recording controller and a UI manager that
// starts tasks as the main window does, so each test reads as the sequence of
// effects it expects: "draw 1 state 2", "capture+", "click 1", ...
//
// The map is 8 x 4 pixels: columns 0-3 are button 1 (map index 1), columns 4-5
// button 2 (map index 2), columns 6-7 the cover background (map index 0).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bitmap/DIBitmap.h"
#include "bitmap/DIBitmapStore.h"
#include "cover/ColorCodedSkin.h"
#include "cover/ColorCodedSkinAppearance.h"
#include "ui/ButtonUITask.h"
#include "ui/ButtonUITaskEventHandler.h"
#include "ui/MouseHoverUITask.h"
#include "ui/MovingUITask.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"

namespace uitest {

typedef std::vector<std::string> Log;

const ColorValue BackgroundColor(255, 255, 255);
const ColorValue Button1Color(255, 0, 0);
const ColorValue Button2Color(0, 255, 0);
const int MapWidth = 8;
const int MapHeight = 4;

const SurfacePoint OnButton1{1, 2};
const SurfacePoint OnButton2{5, 0};
const SurfacePoint OnBackground{7, 3};
// The row is a valid one; only the negative column puts this point outside.
const SurfacePoint OffWindow{-3, 1};

// A 24-bit bottom-up bitmap written field by field, so the skin reads it as it
// would read a BMP file.
inline DIBitmap* MakeBitmap(int width, int height, ColorValue (*pixel)(int x, int y, int tag), int tag)
{
    // The size of a plain BMP info header; a 24-bit image needs no palette after it.
    const size_t infoSize = 40;
    // BMP rows are padded to a multiple of four bytes. The fixture's 8 pixels take 24 bytes, so
    // its rows have no padding and the 4 rows take 96 bytes.
    size_t stride = DIBitmap::Stride(width, 24);
    size_t bitsSize = stride * height;
    // Zeroed memory matters: header fields not written below stay 0, which for the compression
    // field means uncompressed. Neither buffer is freed here, as both are handed to the bitmap by
    // Attach.
    unsigned char* info = static_cast<unsigned char*>(std::calloc(1, infoSize));
    unsigned char* bits = static_cast<unsigned char*>(std::calloc(1, bitsSize));
    // Writes the lowest byte first, as BMP headers are little-endian whatever the machine: 40
    // becomes the bytes 40, 0, 0, 0.
    auto put32 = [info](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            info[offset + i] = static_cast<unsigned char>(value >> (8 * i));
        }
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(width));
    // A positive height is what marks the rows as stored bottom-up.
    put32(8, static_cast<uint32_t>(height));
    // Planes and bit count are two-byte fields; their high bytes are already 0.
    info[12] = 1;   // planes
    info[14] = 24;  // bits per pixel
    put32(20, static_cast<uint32_t>(bitsSize));
    for (int y = 0; y < height; ++y) {
        // Turns the top-down y into the bottom-up row: with height 4, y = 0 starts at byte 72 and
        // y = 3 at byte 0.
        unsigned char* row = bits + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            ColorValue c = pixel(x, y, tag);
            // BMP pixels are stored blue first, red last.
            row[3 * x] = c.blue;
            row[3 * x + 1] = c.green;
            row[3 * x + 2] = c.red;
        }
    }
    DIBitmap* bitmap = new DIBitmap();
    bitmap->Attach(info, infoSize, bits, bitsSize);
    return bitmap;
}

// Only the column decides. The three colors must be the ones LoadCover enters in its color map, or
// a pixel would belong to no map item.
inline ColorValue MapPixel(int x, int, int)
{
    return x < 4 ? Button1Color : x < 6 ? Button2Color : BackgroundColor;
}

// Gives each state image its own flat shade of red. The highest tag in use is 11, giving 220; from
// 13 on the product would no longer fit a byte.
inline ColorValue FlatPixel(int, int, int tag)
{
    return ColorValue(static_cast<unsigned char>(tag * 20), 0, 0);
}

// Owns the bitmaps passed to Keep, which returns the same pointer so that creating and registering
// fit in one expression.
class FixtureStore : public DIBitmapStore {
public:
    // The deletion must happen here: when the base destructor runs, this override and its vector
    // are already gone.
    ~FixtureStore() override { DeleteAllBitmaps(); }
    DIBitmap* Keep(DIBitmap* bitmap)
    {
        bitmaps.push_back(bitmap);
        return bitmap;
    }
    void DeleteAllBitmaps() override
    {
        for (DIBitmap* bitmap : bitmaps) {
            delete bitmap;
        }
        // Without this the destructor would delete the same bitmaps a second time after an earlier
        // call.
        bitmaps.clear();
    }

private:
    std::vector<DIBitmap*> bitmaps;
};

// Names what the skin asks it to draw: the map item by its color, the state by
// which state image it was given.
class RecordingAppearance : public ColorCodedSkinAppearance {
public:
    // Both are kept by reference, so entries that LoadCover adds to the map later are seen too,
    // and both must outlive this object.
    RecordingAppearance(Log& log, const std::map<const DIBitmap*, int>& states) : log(log), states(states) {}

    // Reports success without a buffer, since nothing is really drawn.
    bool InitBuffer(int, int) override { return true; }
    void SetTransparentRegion(const DIBitmap&, const ColorValue&) override {}
    void ClearTransparentRegion() override {}
    void CopyPart(const SurfacePoint&, const DIBitmap&, const DIBitmap& image, const ColorValue& color,
                  const SurfaceRect&) override
    {
        // The color gives the item and the image's address the state: Button1Color with the third
        // state image logs "draw 1 state 2".
        log.push_back("draw " + Item(color) + " state " + State(image));
    }
    void BlendPart(const SurfacePoint&, const DIBitmap&, const DIBitmap& imageA, const DIBitmap& imageB,
                   const ColorValue& color, const SurfaceRect&, int level) override
    {
        // Logs both images and the blend level, for example "blend 1 0/1 3" for button 1 between
        // states 0 and 1 at level 3.
        log.push_back("blend " + Item(color) + " " + State(imageA) + "/" + State(imageB) + " " +
                      std::to_string(level));
    }
    void CopyColorKeyed(const SurfacePoint&, const DIBitmap&, const SurfaceRect&, const ColorValue&) override {}
    void CopyWhole(const SurfacePoint&, const DIBitmap& image, const SurfaceRect&) override
    {
        // A whole copy has no color to pick an item by, so the entry names just the state.
        log.push_back("paint state " + State(image));
    }

private:
    static std::string Item(const ColorValue& color)
    {
        // An unknown color gives "?", which shows up in the compared log instead of stopping the
        // test.
        return color == Button1Color ? "1" : color == Button2Color ? "2" : color == BackgroundColor ? "0" : "?";
    }
    std::string State(const DIBitmap& image) const
    {
        // Looks the image up by address, not by content. It uses find because the map is const and
        // a missing image must not be added.
        std::map<const DIBitmap*, int>::const_iterator found = states.find(&image);
        return found == states.end() ? "?" : std::to_string(found->second);
    }

    Log& log;
    const std::map<const DIBitmap*, int>& states;
};

// Records every effect on the window and keeps the capture and timer counts.
class RecordingController : public UIController {
public:
    explicit RecordingController(Log& log) : log(log) {}

    ColorCodedSkinAppearance* CreateSkinAppearance(const SkinAppearanceOptions&) override { return nullptr; }
    void DisposeSkinAppearance(ColorCodedSkinAppearance* appearance) override
    {
        log.push_back("dispose appearance");
        // The controller takes over the appearance here, so the caller must not use or delete it
        // afterwards.
        delete appearance;
    }
    int GetScreenDpi() override { return screenDpi; }
    // Window and screen positions are separate fields; setting one does not move the other, so a
    // test must set each one its task reads.
    void GetMousePosition(SurfacePoint& position) override { position = mouse; }
    void GetMouseScreenPosition(SurfacePoint& position) override { position = screenMouse; }
    void GetWindowBounds(SurfaceRect& bounds) override { bounds = windowBounds; }
    void MoveWindowTo(const SurfacePoint& position) override
    {
        log.push_back("move to " + std::to_string(position.x) + "," + std::to_string(position.y));
    }
    void BeginMouseCapture() override
    {
        // The depth goes up and down with the captures now open, while capturesBegun only grows
        // and so tells how many were begun in total.
        ++captureDepth;
        ++capturesBegun;
        log.push_back("capture+");
    }
    void EndMouseCapture() override
    {
        // The expectation does not stop the test; the depth then drops below zero.
        EXPECT_GT(captureDepth, 0) << "capture ended that was not begun";
        --captureDepth;
        log.push_back("capture-");
    }
    void CloseUI() override { log.push_back("close"); }
    bool IsUIActive() override { return active; }
    void ShowUI() override {}
    void HideUI() override {}
    void MinimizeUI() override {}
    bool IsUIMinimized() override { return false; }
    void RestoreUI() override {}
    void ShowContextMenu(MenuInfo&) override {}
    void ShowDialog(DialogInfo&) override {}
    void RedrawUI() override { log.push_back("redraw"); }
    void Wait(int) override {}
    void SetToolTipText(const std::string&) override {}
    void SetAlwaysOnTop(bool) override {}
    void StartTimer(int index, int milliseconds) override
    {
        // The first use of an index creates its count at zero.
        ++timerDepth[index];
        log.push_back("timer+ " + std::to_string(index) + " " + std::to_string(milliseconds));
    }
    void StopTimer(int index) override
    {
        // An index that was never started also reads as zero here, so stopping it is reported as a
        // failure.
        EXPECT_GT(timerDepth[index], 0) << "timer stopped that was not started";
        --timerDepth[index];
        log.push_back("timer- " + std::to_string(index));
    }

    Log& log;
    SurfacePoint mouse{0, 0};
    SurfacePoint screenMouse{0, 0};
    int screenDpi = 96;
    // The window starts at the screen's origin and is exactly as large as the map.
    SurfaceRect windowBounds{0, 0, MapWidth, MapHeight};
    bool active = true;
    int captureDepth = 0;
    int capturesBegun = 0;
    std::map<int, int> timerDepth;
};

// Buttons 1 and 2 of the fixture cover; any other number has no map item. It
// starts tasks the way the main window's manager does.
class FixtureUIManager : public UIManager, public ButtonUITaskEventHandler {
public:
    FixtureUIManager(Log& log, RecordingController& controller) : log(log)
    {
        // Must come before LoadCover, which builds the appearance's disposer from uiController.
        Attach(&controller, nullptr);
        LoadCover();
    }

    void Create() override {}
    void LoadCover() override
    {
        std::unique_ptr<FixtureStore> store(new FixtureStore());
        DIBitmap* map = store->Keep(MakeBitmap(MapWidth, MapHeight, MapPixel, 0));
        std::unique_ptr<ColorCodedSkin::BitmapVector> stateBitmaps(new ColorCodedSkin::BitmapVector());
        // The keys are addresses of the previous cover's images, which mean nothing for the new
        // ones and might even be used again.
        states.clear();
        // Twelve images cover the highest state number the helpers below use, 11 for a checked
        // button's hover.
        for (int state = 0; state < 12; ++state) {
            DIBitmap* image = store->Keep(MakeBitmap(MapWidth, MapHeight, FlatPixel, state));
            stateBitmaps->push_back(image);
            // Lets RecordingAppearance turn an image back into its state number.
            states[image] = state;
        }
        std::unique_ptr<ColorCodedSkin::BitmapVector> fonts(new ColorCodedSkin::BitmapVector());
        std::unique_ptr<ColorCodedSkin::ColorMap> colors(new ColorCodedSkin::ColorMap());
        (*colors)[BackgroundColor] = 0;
        (*colors)[Button1Color] = 1;
        (*colors)[Button2Color] = 2;
        std::unique_ptr<ColorCodedSkin> newSkin(new ColorCodedSkin());
        // The plain map and image pointers stay valid, because moving the unique_ptr passes on the
        // store without moving the bitmaps.
        newSkin->Init(std::move(store), map, std::move(stateBitmaps), std::move(fonts), std::move(colors));
        // Made here, since the recording controller makes none, and given back to it.
        SkinAppearanceHolder appearance(new RecordingAppearance(log, states), SkinAppearanceDisposer{uiController});
        // The skin gets a plain pointer while the holder keeps ownership; it must be read before
        // the holder is moved away in the next call.
        newSkin->SetAppearance(appearance.get());
        SetSkin(std::move(newSkin), std::move(appearance));
    }
    int GetButtonMapIndex(int buttonNumber) override
    {
        // The map indexes match those LoadCover gives the colors; -1 means that the button has no
        // item on the map.
        return buttonNumber == 1 ? 1 : buttonNumber == 2 ? 2 : -1;
    }
    int GetButtonState(int buttonNumber) override
    {
        // A button whose state no test has set is in state 0, and asking does not add an entry.
        std::map<int, int>::const_iterator found = buttonStates.find(buttonNumber);
        return found == buttonStates.end() ? 0 : found->second;
    }
    void ButtonClicked(int buttonNumber) override
    {
        // Logged before the throw, so a test can see that the click arrived even when the handler
        // fails.
        log.push_back("click " + std::to_string(buttonNumber));
        if (throwOnClick) {
            throw 1;
        }
    }
    void SetHoverItem(int mapIndex) override
    {
        // Logs the call and then lets the base class do its work, so GetHoverItem still answers
        // correctly.
        log.push_back("hover item " + std::to_string(mapIndex));
        UIManager::SetHoverItem(mapIndex);
    }

    ButtonUITask* PressButton(int buttonNumber, bool checked = false)
    {
        std::unique_ptr<ButtonUITask> owned(new ButtonUITask());
        // AddTask takes the ownership, so the plain pointer is kept for the caller. It is valid
        // only as long as the manager holds the task.
        ButtonUITask* task = owned.get();
        task->SetUIManager(this);
        task->SetEventHandler(this);
        if (checked) {
            // Checked and unchecked buttons use separate image numbers, so the log tells which set
            // a task was given.
            task->SetStates(5, 6, 7);
        } else {
            task->SetStates(0, 1, 2);
        }
        task->SetButton(buttonNumber);
        // Comes last because adding starts the task, which by then needs its manager, handler,
        // states and button.
        AddTask(std::move(owned));
        return task;
    }
    MouseHoverUITask* Hover(int buttonNumber, int steps, bool checked = false)
    {
        std::unique_ptr<MouseHoverUITask> owned(new MouseHoverUITask());
        MouseHoverUITask* task = owned.get();
        task->SetUIManager(this);
        if (checked) {
            task->SetStates(5, 6, 10, 11);
        } else {
            // The first two are the same images PressButton uses for an unchecked button; 8 and 9
            // are used by hovering alone.
            task->SetStates(0, 1, 8, 9);
        }
        task->SetButton(buttonNumber, steps);
        AddTask(std::move(owned));
        return task;
    }
    MovingUITask* Drag()
    {
        std::unique_ptr<MovingUITask> owned(new MovingUITask());
        MovingUITask* task = owned.get();
        task->SetUIManager(this);
        AddTask(std::move(owned));
        return task;
    }
    int CountTasks(int type) const
    {
        std::vector<UITask*> found;
        FindTasks(type, found);
        return static_cast<int>(found.size());
    }

    Log& log;
    std::map<const DIBitmap*, int> states;
    std::map<int, int> buttonStates;
    bool throwOnClick = false;
};

// Owns the controller and the manager; after the manager is gone every capture
// and every timer begun must have been ended exactly once.
class TaskTest : public testing::Test {
protected:
    // Members are built in the order they are declared, log first, so the references passed on
    // here refer to finished objects.
    TaskTest() : controller(log), manager(new FixtureUIManager(log, controller)) {}
    ~TaskTest() override
    {
        // Deleted by hand before the checks, so that captures and timers ended by the manager's
        // destructor are counted while the controller and the log still exist.
        delete manager;
        EXPECT_EQ(0, controller.captureDepth);
        for (const auto& timer : controller.timerDepth) {
            EXPECT_EQ(0, timer.second) << "timer " << timer.first;
        }
    }

    // Moves the mouse and delivers the move; the log starts afresh.
    void MoveTo(const SurfacePoint& point)
    {
        controller.mouse = point;
        manager->OnMouseMove();
    }
    // Returns the entries since the last call and empties the log, leaving out the hover item
    // reports.
    Log Take()
    {
        Log taken;
        // Swapping empties the log in place, so the references held by the recorders stay valid.
        taken.swap(log);
        // The hover-item check of the base manager is not what these tests are about.
        Log kept;
        for (const std::string& entry : taken) {
            // The prefix is ten characters long. An entry shorter than that, such as "redraw",
            // simply compares as different and is kept.
            if (entry.compare(0, 10, "hover item") != 0) {
                kept.push_back(entry);
            }
        }
        return kept;
    }

    Log log;
    RecordingController controller;
    FixtureUIManager* manager;
};

}  // namespace uitest
