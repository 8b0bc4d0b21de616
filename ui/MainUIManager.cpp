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
#include "keymap/MainWindowKeyFunc.h"
#include "settings/AppSettings.h"
#include "ui/CoverFace.h"
#include "ui/MainUIHost.h"
#include "ui/SkinAppearanceOptions.h"
#include "ui/UIController.h"
#include "ui/WindowPosition.h"

namespace {

// Gives an appearance back to the controller unless someone took it.
class AppearanceHolder {
public:
    AppearanceHolder(UIController& controller, ColorCodedSkinAppearance* appearance)
        : controller(controller), appearance(appearance) {}
    ~AppearanceHolder()
    {
        if (appearance)
            controller.DisposeSkinAppearance(appearance);
    }
    ColorCodedSkinAppearance* Get() const { return appearance; }
    ColorCodedSkinAppearance* Release()
    {
        ColorCodedSkinAppearance* taken = appearance;
        appearance = nullptr;
        return taken;
    }

    AppearanceHolder(const AppearanceHolder&) = delete;
    AppearanceHolder& operator=(const AppearanceHolder&) = delete;

private:
    UIController& controller;
    ColorCodedSkinAppearance* appearance;
};

}  // namespace

MainUIManager::MainUIManager(MainUIHost& host) : host(host), displayRadix(CalcCore::Decimal), listening(false) {}

MainUIManager::~MainUIManager()
{
    MainUIManager::ClearSkin();
    if (listening)
        host.GetCoverManager().RemoveCoverChangeEventHandler(this);
}

void MainUIManager::Create()
{
    ClearSkin();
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
        settings.SetLastMainWindowX(WindowPosition::Offset(bounds.left, basePoint.x));
        settings.SetLastMainWindowY(WindowPosition::Offset(bounds.top, basePoint.y));
    }
    SaveSettings();
    host.GetCoverManager().RemoveCoverChangeEventHandler(this);
    listening = false;
    ClearSkin();
}

void MainUIManager::SaveSettings()
{
    try {
        host.GetAppSettings().Save();
    } catch (Exception* e) {
        host.GetMessageBoxProvider().DoMessageBox(IDS_SETTINGS_SAVE_FAILED, MessageBoxProvider::kButtonsOK,
                                                  MessageBoxProvider::kAlertWarning,
                                                  MessageBoxProvider::kDefaultFirst);
        e->Delete();
    }
}

void MainUIManager::ClearSkin()
{
    UIManager::ClearSkin();
    face.reset();
}

void MainUIManager::LoadCover()
{
    UIController& controller = *uiController;
    if (controller.IsUIMinimized())
        controller.RestoreUI();
    controller.HideUI();
    try {
        CoverManager& covers = host.GetCoverManager();
        const CoverMainWindowInfo* info = covers.GetCurrentMainWindowInfo();
        if (!info)
            throw new ColorCodedSkinException();
        // Everything of the new face exists before anything of the shown one goes,
        // so a failure on the way leaves the shown face as it was.
        std::unique_ptr<CoverFace> newFace(new CoverFace(*info));
        std::unique_ptr<ColorCodedSkin> newSkin(
            CoverSkinBuilder::Build(GetDirectoryPart(covers.GetCoverDefPath()), *info));
        int newZoom = WantedZoom();
        AppearanceHolder newAppearance(controller,
                                       controller.CreateSkinAppearance(AppearanceOptions(*newFace, newZoom)));
        try {
            newSkin->SetAppearance(newAppearance.Get());
            ApplyTransparentRegion(*newSkin, *newFace);
        } catch (Exception*) {
            // The new surface has already given the window its size and shape.
            newSkin.reset();
            controller.DisposeSkinAppearance(newAppearance.Release());
            RestoreShownFace();
            throw;
        }
        // Running tasks hold map indices of the old cover, so they end with it.
        ClearSkin();
        skin = newSkin.release();
        skinAppearance = newAppearance.Release();
        face = std::move(newFace);
        zoom = newZoom;
        // The item under the mouse and its tooltip belonged to the old cover.
        SetHoverItem(-1);
        SetBasePoint(WindowBasePoint(face->GetBasePoint(), zoom));
    } catch (Exception*) {
        controller.ShowUI();
        throw;
    }
    controller.ShowUI();
    RedrawAll();
    InitCalcCore();
}

SkinAppearanceOptions MainUIManager::AppearanceOptions(const CoverFace& newFace, int newZoom)
{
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
    if (host.GetAppSettings().GetMainWindowZoom() == CoverZoom::Auto)
        ApplyZoom(suggested);
}

void MainUIManager::ApplyZoom(const SurfacePoint* windowLeftTop)
{
    if (!uiController || !skin || !face)
        return;
    int newZoom = WantedZoom();
    if (newZoom == zoom)
        return;
    UIController& controller = *uiController;
    AppearanceHolder newAppearance(controller, controller.CreateSkinAppearance(AppearanceOptions(*face, newZoom)));
    try {
        skin->SetAppearance(newAppearance.Get());
        ApplyTransparentRegion(*skin, *face);
    } catch (Exception*) {
        // The skin goes back to the shown appearance before the new one is given back.
        RestoreShownFace();
        throw;
    }
    ColorCodedSkinAppearance* shown = skinAppearance;
    skinAppearance = newAppearance.Release();
    controller.DisposeSkinAppearance(shown);
    zoom = newZoom;
    SurfacePoint newBasePoint = WindowBasePoint(face->GetBasePoint(), zoom);
    if (windowLeftTop) {
        basePoint = newBasePoint;
        controller.MoveWindowTo(*windowLeftTop);
    } else {
        SetBasePoint(newBasePoint);
    }
    RedrawAll();
}

void MainUIManager::ApplyTransparentRegion(ColorCodedSkin& target, const CoverFace& targetFace)
{
    ColorValue color;
    if (targetFace.GetTransparentColor(color))
        target.SetTransparentRegion(color);
    else
        target.ClearTransparentRegion();
}

void MainUIManager::RestoreShownFace()
{
    if (!skin || !face)
        return;
    // The failure that brought us here is the one reported; a second one while
    // putting the old face back would only hide it.
    try {
        skin->SetAppearance(skinAppearance);
        ApplyTransparentRegion(*skin, *face);
        RedrawAll();
    } catch (Exception* e) {
        e->Delete();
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
    SurfacePoint position{WindowPosition::Offset(old.x, bounds.left, point.x),
                          WindowPosition::Offset(old.y, bounds.top, point.y)};
    uiController->MoveWindowTo(position);
}

void MainUIManager::InitCalcCore()
{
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
    if (skin) {
        bool active = IsActive();
        skin->PaintWhole(active ? 0 : 1);
        for (int number = 0; number < ButtonNumber::Count; ++number) {
            int mapIndex = GetButtonMapIndex(number);
            if (mapIndex == -1)
                continue;
            int state = GetButtonState(number);
            if (state & ButtonDisabled)
                skin->DrawPart(mapIndex, active ? 3 : 4);
            else if (state & ButtonChecked)
                skin->DrawPart(mapIndex, active ? 5 : 6);
        }
    }
    DrawDisplay(displayText);
}

void MainUIManager::DrawDisplay(const std::string& text)
{
    if (skin && face)
        SkinDisplayText::Draw(*skin, face->GetDisplayMapIndex(), face->GetFont(), text, IsActive());
}

void MainUIManager::SetDisplayText(const char* text)
{
    std::string shown(text ? text : "");
    DrawDisplay(shown);
    displayText.swap(shown);
}

void MainUIManager::SetOperatorState(int) {}

void MainUIManager::SetRadixState(int radix)
{
    if (radix == displayRadix)
        return;
    displayRadix = radix;
    RedrawAll();
}

void MainUIManager::SetErrorState(int)
{
    std::string dashes(calcCore.GetDigits(), '-');
    DrawDisplay(dashes);
    displayText.swap(dashes);
}
