#pragma once
// The platform-independent brain of the main window: builds the skin of the
// current cover and rebuilds it when the cover changes, turns mouse events into
// button, hover and moving tasks, keys into key functions and button clicks into
// calculator inputs, draws the engine's display on the cover and grays or checks
// buttons by radix, and serves the context menu and the dialogs of the main
// window. The window owns it and lends it a UIController; everything else comes
// through the MainUIHost. It never touches the platform itself.
#include <memory>
#include <string>

#include "calc/CalcCore.h"
#include "calc/CalcDisplay.h"
#include "cover/CoverChangeEventHandler.h"
#include "ui/ButtonUITaskEventHandler.h"
#include "ui/UIManager.h"

class Clipboard;
class ColorCodedSkin;
class CoverFace;
class FaceChangeListener;
class MainUIHost;
class MouseHoverUITask;
struct SkinAppearanceOptions;

class MainUIManager : public UIManager,
                      public ButtonUITaskEventHandler,
                      public CalcDisplay,
                      public CoverChangeEventHandler {
public:
    // The host is borrowed and must outlive the manager.
    explicit MainUIManager(MainUIHost& host);
    // Clears the skin, and stops listening to cover changes if Destroy did not.
    ~MainUIManager() override;

    // Builds the skin of the current cover and listens to cover changes.
    void Create() override;
    // Saves the window position and the settings (a failure to save is shown and
    // otherwise ignored), stops listening to cover changes and clears the skin.
    void Destroy() override;
    int GetButtonMapIndex(int buttonNumber) override;
    int GetButtonState(int buttonNumber) override;
    void OnMouseMove() override;
    void OnButton1Down() override;
    void OnButton2Down() override;
    // Shift+F10 or the context-menu key: the menu opens at the window's
    // top-left corner, since the mouse may be anywhere.
    void OnContextMenuKey();
    void OnUIActivated() override;
    // False when the key ran a function (or was bound to a disabled one), or
    // copied or pasted: the clipboard's keys act only when no function is bound
    // to them. Failures pass to the caller: keys come from the message loop's
    // filter, whose guard reports them.
    bool OnKeyDown(const KeyEventParameter* param) override;
    void SetHoverItem(int mapIndex) override;
    // Also forgets the cover facts the skin was drawn with.
    void ClearSkin() override;
    // Rebuilds the skin for the cover manager's current cover and starts the
    // calculation afresh. A failure leaves the face that was shown, whole, and
    // passes on.
    void LoadCover() override;

    void ButtonClicked(int buttonNumber) override;

    void SetDisplayText(const char* text) override;
    void SetOperatorState(int op) override;
    void SetRadixState(int radix) override;
    void SetErrorState(int code) override;

    // Keeps the calculation, so that a change some handler refuses can give it back.
    void CoverDefChanged() override;
    void CurrentCoverChanged() override { LoadCover(); }
    // Rebuilds the previous face and puts the kept calculation back on it, where
    // the window stood.
    void CoverDefRestored() override;

    // The context menu's commands (IDM_*): false for any other ID.
    bool DoCommand(int commandID);
    // MenuInfo::ItemState flags of a context-menu command.
    int GetMenuItemState(int commandID);
    void ShowAboutDialog();
    void ShowAboutCurrentCoverDialog();
    void ShowPreferencesDialog();
    void ToggleCoverBrowser();
    void ToggleAlwaysOnTop();
    void ToggleLockPosition();
    // A CalcCore::Radix value.
    void SetRadix(int radix);
    // A CoverZoom step or CoverZoom::Auto: stored and saved at once (a failure
    // to save is shown), and the face takes its new size keeping its base point.
    void SetZoomSetting(int setting);
    // The window's screen has another DPI now. With the automatic zoom the face
    // is rebuilt at the zoom of that DPI and the window goes to suggested, the
    // left-top the system proposes (null: the base point stays put).
    void ScreenDpiChanged(const SurfacePoint* suggested);

    // Moves the window so that the screen position of the base point (in window
    // pixels) stays put.
    void SetBasePoint(const SurfacePoint& point);
    // A cover's base point in window pixels at a zoom.
    static SurfacePoint WindowBasePoint(const SurfacePoint& coverPoint, int atZoom);

    int GetDisplayRadix() const { return displayRadix; }
    const std::string& GetDisplayText() const { return displayText; }
    // Whether the display shows the error dashes rather than a number.
    bool IsShowingError() const { return showingError; }

    // Presses the button as its key does (flashed, then clicked); false, doing
    // nothing, for a disabled button or one the cover lacks.
    bool PressButton(int buttonNumber);
    // The button whose press is shown pressed now, or -1.
    int GetPressedButton() const;
    // The button of a map item as a click finds it, or -1.
    int FindButtonNumber(int mapIndex) const;
    // -1 without a cover or a display.
    int GetDisplayMapIndex() const;
    // The UTF-8 tooltip of the map item; false when it has none.
    bool FindToolTip(int mapIndex, std::string& text) const;
    // Counts the covers loaded, so what was learnt of one cover can tell it is stale.
    unsigned GetCoverGeneration() const { return coverGeneration; }
    // Borrowed; null stops the telling. It must stay alive while it is set.
    void SetFaceChangeListener(FaceChangeListener* listener) { faceListener = listener; }

    // How long a key shows its cover button pressed.
    static const int kKeyFlashMilliseconds = 100;

private:
    struct CommandEntry;
    static const CommandEntry commands[];

    // The radix a radix button stands for, or -1.
    static int RadixOfButton(int buttonNumber);

    void RedrawAll();
    void DrawDisplay(const std::string& text);
    void InitCalcCore();
    bool IsActive();
    bool IsChecked(int buttonNumber);
    bool IsTaskHoldingTheMouse() const;
    // The button under the mouse (or -1), and the map item hit (or -1).
    int ButtonUnderMouse(int& mapIndex);
    MouseHoverUITask* FindHoverTask(int mapIndex) const;
    void CancelHoverTasks(int mapIndex);
    void FlashButton(int buttonNumber);
    // Copies or pastes for the clipboard's keys; false for any other key, and
    // when there is no clipboard.
    bool HandleClipboardKey(const KeyEventParameter& key);
    void CopyDisplay(Clipboard& clipboard);
    // A text the engine cannot take whole changes nothing.
    void PasteNumber(Clipboard& clipboard);
    SkinAppearanceOptions AppearanceOptions(const CoverFace& newFace, int newZoom);
    // The zoom the setting and the screen ask for.
    int WantedZoom();
    // Gives the shown skin a new appearance when the wanted zoom differs from
    // the shown one; the calculation and the tasks carry on.
    void ApplyZoom(const SurfacePoint* windowLeftTop);
    void SaveSettings();
    void ApplyTransparentRegion(ColorCodedSkin& target, const CoverFace& targetFace);
    void RestoreShownFace();
    // LoadCover without starting the calculation afresh.
    void BuildFace();

    // The calculation and the window's place as they stood before a cover change.
    struct Calculation {
        CalcCore core;
        int radix;
        std::string text;
        SurfacePoint windowPosition;
    };

    MainUIHost& host;
    CalcCore calcCore;
    int displayRadix;
    std::string displayText;
    // The facts of the cover the current skin was built from; null with no skin.
    std::unique_ptr<CoverFace> face;
    // Kept from the last cover change for a refusal to give back; null before one.
    std::unique_ptr<Calculation> calculationBeforeChange;
    bool listening;
    bool showingError;
    unsigned coverGeneration;
    FaceChangeListener* faceListener;
};
