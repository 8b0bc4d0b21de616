#pragma once
// The main window's face for screen readers: answers WM_GETOBJECT for the
// client area with an IAccessible object that translates every question onto
// the AccessibleFace model, and raises the WinEvents readers listen to when the
// display, the radix or the cover changes. An object a reader still holds
// after the window or the cover went answers CO_E_OBJNOTCONNECTED.
#include <windows.h>

#include <memory>

#include "ui/FaceChangeListener.h"

class AccessibleFace;
class MainUIHost;
class MainUIManager;
class UIMessageSource;

class WinAccessibleFace : public FaceChangeListener {
public:
    // Listens to the manager until destroyed; window, manager, texts and host
    // are borrowed and must outlive it.
    WinAccessibleFace(HWND window, MainUIManager& manager, UIMessageSource& texts, MainUIHost& host);
    // Stops listening; objects handed out answer "gone" from now on.
    ~WinAccessibleFace() override;

    // The answer to WM_GETOBJECT; false when the message is not for the client
    // object (the system's default answer then applies).
    bool AnswerGetObject(WPARAM wParam, LPARAM lParam, LRESULT& result);

    void DisplayChanged() override;
    void RadixChanged() override;
    void CoverChanged() override;

    WinAccessibleFace(const WinAccessibleFace&) = delete;
    WinAccessibleFace& operator=(const WinAccessibleFace&) = delete;

private:
    HWND window;
    MainUIManager& manager;
    MainUIHost& host;
    std::shared_ptr<AccessibleFace> face;
};
