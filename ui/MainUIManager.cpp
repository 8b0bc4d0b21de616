/*
 * Builds the face of the current cover, puts it in place of the shown one, and paints the display
 * text and button states on it. LoadCover runs BuildFace, RedrawAll and InitCalcCore in that
 * order, because the engine's digit count is read from the new skin. The engine answers through
 * SetDisplayText, SetRadixState and SetErrorState, which draw first and then tell the face
 * listener. Skin, appearance, face and zoom describe one face and are replaced together, after the
 * steps that may fail. The base point ties the window to the screen, so a cover or zoom change
 * resizes the window around it.
 */
#include "ui/MainUIManager.h"

#include <string>

#include "core/ButtonNumber.h"
#include "core/ComponentExceptions.h"
#include "core/CoverZoom.h"
#include "core/MessageBoxProvider.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverManager.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/SkinDisplayText.h"
#include "cover/WindowState.h"
#include "keymap/MainWindowKeyFunc.h"
#include "settings/AppSettings.h"
#include "ui/CoverFace.h"
#include "ui/FaceChangeListener.h"
#include "ui/MainUIHost.h"
#include "ui/SkinAppearanceOptions.h"
#include "ui/UIController.h"
#include "ui/WindowPosition.h"

MainUIManager::MainUIManager(MainUIHost& host)
    : host(host),
      displayRadix(CalcCore::Decimal),
      listening(false),
      showingError(false),
      coverGeneration(0),
      faceListener(nullptr)
{
}

MainUIManager::~MainUIManager()
{
    // Virtual calls in a destructor stop at this class, and the qualified name says so.
    MainUIManager::ClearSkin();
    if (listening)
        host.GetCoverManager().RemoveCoverChangeEventHandler(this);
}

void MainUIManager::Create()
{
    ClearSkin();
    // Listening starts only after the cover has loaded. If LoadCover throws, no handler is
    // registered and the destructor has nothing to remove.
    LoadCover();
    host.GetCoverManager().AddCoverChangeEventHandler(this);
    listening = true;
}

void MainUIManager::Destroy()
{
    AppSettings& settings = host.GetAppSettings();
    if (uiController) {
        SurfaceRect bounds;
        uiController->GetWindowBounds(bounds);
        // The position is stored through the base point, not as the bare window corner, so it does
        // not depend on where a cover has its base point. Without a controller the stored position
        // stays as it was.
        settings.SetLastMainWindowX(WindowPosition::Offset(bounds.left, basePoint.x));
        settings.SetLastMainWindowY(WindowPosition::Offset(bounds.top, basePoint.y));
    }
    SaveSettings();
    host.GetCoverManager().RemoveCoverChangeEventHandler(this);
    // Keeps the destructor from removing the handler a second time.
    listening = false;
    ClearSkin();
}

void MainUIManager::SaveSettings()
{
    try {
        host.GetAppSettings().Save();
    } catch (Exception* e) {
        // The holder takes over the exception, so a failed save ends here with a warning and the
        // caller carries on.
        ExceptionHolder<> ended(e);
        host.GetMessageBoxProvider().DoMessageBox(IDS_SETTINGS_SAVE_FAILED, MessageBoxProvider::kButtonsOK,
                                                  MessageBoxProvider::kAlertWarning,
                                                  MessageBoxProvider::kDefaultFirst);
    }
}

void MainUIManager::ClearSkin()
{
    // The base class goes first, so the face is still there for anything called while the skin and
    // its tasks end. Afterwards the lookups by button or map item give -1 or false.
    UIManager::ClearSkin();
    face.reset();
}

void MainUIManager::LoadCover()
{
    // If this throws, neither the repaint nor the engine's restart happens, and the calculation
    // stays on the old face.
    BuildFace();
    RedrawAll();
    InitCalcCore();
}

void MainUIManager::CoverDefChanged()
{
    SurfaceRect bounds{0, 0, 0, 0};
    if (uiController)
        uiController->GetWindowBounds(bounds);
    // The copy must be taken before LoadCover, which restarts the engine. It replaces the copy of
    // any earlier change and stays available when LoadCover throws.
    calculationBeforeChange.reset(
        new Calculation{calcCore, displayRadix, displayText, SurfacePoint{bounds.left, bounds.top}});
    LoadCover();
}

void MainUIManager::CoverDefRestored()
{
    // Moving the copy out empties the member, so one change is given back at most once. A second
    // call would only rebuild the face.
    std::unique_ptr<Calculation> kept = std::move(calculationBeforeChange);
    BuildFace();
    // The face is the one the calculation was shown on, so its width still fits.
    if (kept) {
        calcCore = kept->core;
        displayRadix = kept->radix;
        displayText = kept->text;
        // Moving by base points is clamped near the integer limits, so moving
        // there and back need not end where it began.
        if (uiController)
            uiController->MoveWindowTo(kept->windowPosition);
    }
    RedrawAll();
}

void MainUIManager::BuildFace()
{
    UIController& controller = *uiController;
    if (controller.IsUIMinimized())
        controller.RestoreUI();
    // The window stays hidden during the exchange; both the normal path and the outer catch show
    // it again.
    controller.HideUI();
    try {
        CoverManager& covers = host.GetCoverManager();
        const CoverMainWindowInfo* info = covers.GetCurrentMainWindowInfo();
        if (!info)
            throw new ColorCodedSkinException();
        // Everything of the new face exists before anything of the shown one goes,
        // so a failure on the way leaves the shown face as it was.
        std::unique_ptr<CoverFace> newFace(new CoverFace(*info));
        std::unique_ptr<ColorCodedSkin> newSkin =
            CoverSkinBuilder::Build(GetDirectoryPart(covers.GetCoverDefPath()), *info);
        // Kept in a local until the exchange succeeds, since the zoom member must go on describing
        // the shown face.
        int newZoom = WantedZoom();
        SkinAppearanceHolder newAppearance =
            CreateHeldSkinAppearance(controller, AppearanceOptions(*newFace, newZoom));
        try {
            newSkin->SetAppearance(newAppearance.get());
            ApplyTransparentRegion(*newSkin, *newFace);
        } catch (Exception*) {
            // The new surface has already given the window its size and shape.
            newSkin.reset();
            newAppearance.reset();
            RestoreShownFace();
            throw;
        }
        // Running tasks hold map indices of the old cover, so they end with it.
        ClearSkin();
        // The skin uses the appearance through a plain pointer, so both are handed over together.
        SetSkin(std::move(newSkin), std::move(newAppearance));
        face = std::move(newFace);
        zoom = newZoom;
        // The item under the mouse and its tooltip belonged to the old cover.
        SetHoverItem(-1);
        // Runs after the new face and zoom are set, because the point is scaled by that zoom. The
        // old base point is still in basePoint and tells how far to move.
        SetBasePoint(WindowBasePoint(face->GetBasePoint(), zoom));
    } catch (Exception*) {
        controller.ShowUI();
        throw;
    }
    controller.ShowUI();
    // Readers hold children of the face that just went.
    ++coverGeneration;
    // Told before the callers repaint or touch the engine, so a listener that reads the display
    // text here still gets the text from before the change.
    if (faceListener)
        faceListener->CoverChanged();
}

SkinAppearanceOptions MainUIManager::AppearanceOptions(const CoverFace& newFace, int newZoom)
{
    // The zoom is a parameter because the appearance is made before the zoom member changes.
    AppSettings& settings = host.GetAppSettings();
    SkinAppearanceOptions options =
        SkinAppearanceOptions::Make(newFace.IsUsedAgainstAlpha(), newFace.GetEdgeSmoothing(),
                                    settings.GetMainWindowEdgeSmoothing(), settings.GetMainWindowOpacity());
    options.zoom = newZoom;
    return options;
}

int MainUIManager::WantedZoom()
{
    return CoverZoom::Resolve(host.GetAppSettings().GetMainWindowZoom(), uiController->GetScreenDpi());
}

void MainUIManager::SetZoomSetting(int setting)
{
    AppSettings& settings = host.GetAppSettings();
    int shown = settings.GetMainWindowZoom();
    // WantedZoom reads the setting, so it has to be stored before ApplyZoom. A value that is no
    // step becomes Auto. If ApplyZoom fails the former value returns, and nothing has been saved
    // yet.
    settings.SetMainWindowZoom(CoverZoom::IsStep(setting) ? setting : CoverZoom::Auto);
    try {
        ApplyZoom(nullptr);
    } catch (Exception*) {
        settings.SetMainWindowZoom(shown);
        throw;
    }
    SaveSettings();
}

void MainUIManager::ScreenDpiChanged(const SurfacePoint* suggested)
{
    // A fixed zoom does not depend on the DPI, so the window then keeps its size and place.
    if (host.GetAppSettings().GetMainWindowZoom() == CoverZoom::Auto)
        ApplyZoom(suggested);
}

void MainUIManager::ApplyZoom(const SurfacePoint* windowLeftTop)
{
    ColorCodedSkin* skin = GetSkin();
    if (!uiController || !skin || !face)
        return;
    int newZoom = WantedZoom();
    // An unchanged zoom ends here, before an appearance is made or the window moved.
    if (newZoom == zoom)
        return;
    UIController& controller = *uiController;
    SkinAppearanceHolder newAppearance = CreateHeldSkinAppearance(controller, AppearanceOptions(*face, newZoom));
    try {
        skin->SetAppearance(newAppearance.get());
        ApplyTransparentRegion(*skin, *face);
    } catch (Exception*) {
        // The skin goes back to the shown appearance before the new one is given back.
        RestoreShownFace();
        throw;
    }
    // The shown appearance goes back to the controller at once.
    ReplaceSkinAppearance(std::move(newAppearance));
    zoom = newZoom;
    SurfacePoint newBasePoint = WindowBasePoint(face->GetBasePoint(), zoom);
    if (windowLeftTop) {
        // The caller has chosen the corner, so the base point is stored directly; SetBasePoint
        // would move the window by its own reckoning.
        basePoint = newBasePoint;
        controller.MoveWindowTo(*windowLeftTop);
    } else {
        SetBasePoint(newBasePoint);
    }
    RedrawAll();
}

void MainUIManager::ApplyTransparentRegion(ColorCodedSkin& target, const CoverFace& targetFace)
{
    // The else branch matters when the previous cover had a transparent colour: its region is
    // cleared rather than left in force.
    ColorValue color;
    if (targetFace.GetTransparentColor(color))
        target.SetTransparentRegion(color);
    else
        target.ClearTransparentRegion();
}

void MainUIManager::RestoreShownFace()
{
    ColorCodedSkin* skin = GetSkin();
    if (!skin || !face)
        return;
    // The failure that brought us here is the one reported; a second one while
    // putting the old face back would only hide it.
    try {
        skin->SetAppearance(GetSkinAppearance());
        ApplyTransparentRegion(*skin, *face);
        RedrawAll();
    } catch (Exception* e) {
        // Ends only the second exception; the caller's bare throw then passes on the first.
        ExceptionHolder<> ended(e);
    }
}

SurfacePoint MainUIManager::WindowBasePoint(const SurfacePoint& coverPoint, int atZoom)
{
    return SurfacePoint{CoverZoom::WindowEdge(coverPoint.x, atZoom), CoverZoom::WindowEdge(coverPoint.y, atZoom)};
}

void MainUIManager::SetBasePoint(const SurfacePoint& point)
{
    SurfacePoint old = basePoint;
    basePoint = point;
    if (!uiController)
        return;
    SurfaceRect bounds;
    uiController->GetWindowBounds(bounds);
    // With the window's left at 100, an old base x of 20 and a new one of 50, the window moves to
    // 70 and the base point stays at 120 on the screen.
    SurfacePoint position{WindowPosition::Offset(old.x, bounds.left, point.x),
                          WindowPosition::Offset(old.y, bounds.top, point.y)};
    uiController->MoveWindowTo(position);
}

void MainUIManager::InitCalcCore()
{
    ColorCodedSkin* skin = GetSkin();
    // Without a skin or face the engine gets 0 digits. The count also sets how many dashes an
    // error shows.
    int cells = skin && face ? SkinDisplayText::CountDigits(*skin, face->GetDisplayMapIndex(), face->GetFont()) : 0;
    calcCore.Init(this, static_cast<unsigned>(cells));
}

int MainUIManager::GetButtonMapIndex(int buttonNumber)
{
    return face ? face->GetButtonMapIndex(buttonNumber) : -1;
}

bool MainUIManager::IsActive()
{
    return uiController && uiController->IsUIActive();
}

void MainUIManager::RedrawAll()
{
    ColorCodedSkin* skin = GetSkin();
    if (skin) {
        bool active = IsActive();
        // The background covers everything, so it must come before the parts. Buttons in their
        // normal state are already in it, and only grayed or checked ones are drawn over it;
        // grayed wins when both flags are set.
        skin->PaintWhole(active ? WindowState::BackgroundActive : WindowState::BackgroundInactive);
        for (int number = 0; number < ButtonNumber::Count; ++number) {
            int mapIndex = GetButtonMapIndex(number);
            if (mapIndex == -1)
                continue;
            int state = GetButtonState(number);
            if (state & ButtonDisabled)
                skin->DrawPart(mapIndex, active ? WindowState::GrayedActive : WindowState::GrayedInactive);
            else if (state & ButtonChecked)
                skin->DrawPart(mapIndex, active ? WindowState::CheckedActive : WindowState::CheckedInactive);
        }
    }
    DrawDisplay(displayText);
}

void MainUIManager::DrawDisplay(const std::string& text)
{
    ColorCodedSkin* skin = GetSkin();
    if (skin && face)
        SkinDisplayText::Draw(*skin, face->GetDisplayMapIndex(), face->GetFont(), text, IsActive());
}

void MainUIManager::SetDisplayText(const char* text)
{
    // Null is shown as empty text. Drawing comes before the swap, so if it throws, the stored text
    // and error flag stay as they were.
    std::string shown(text ? text : "");
    DrawDisplay(shown);
    displayText.swap(shown);
    showingError = false;
    if (faceListener)
        faceListener->DisplayChanged();
}

// A pending operator changes nothing on the face.
void MainUIManager::SetOperatorState(int) {}

void MainUIManager::SetRadixState(int radix)
{
    if (radix == displayRadix)
        return;
    // Set before the redraw, because the buttons' gray and checked states follow the radix.
    displayRadix = radix;
    RedrawAll();
    if (faceListener)
        faceListener->RadixChanged();
}

void MainUIManager::SetErrorState(int)
{
    // One dash for each digit: an engine with 8 digits shows 8 dashes. The flag stays set until
    // the next SetDisplayText.
    std::string dashes(calcCore.GetDigits(), '-');
    DrawDisplay(dashes);
    displayText.swap(dashes);
    showingError = true;
    if (faceListener)
        faceListener->DisplayChanged();
}

int MainUIManager::GetDisplayMapIndex() const
{
    return face ? face->GetDisplayMapIndex() : -1;
}

int MainUIManager::FindButtonNumber(int mapIndex) const
{
    return face ? face->FindButtonNumber(mapIndex) : -1;
}

bool MainUIManager::FindToolTip(int mapIndex, std::string& text) const
{
    return face && face->FindToolTip(mapIndex, text);
}
