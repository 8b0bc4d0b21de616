#pragma once
// What a screen reader finds on the main window: one child for every button of
// the cover, in the keymap editor's order of functions, and the display last.
// Each child has a role, a name, states, a place and, for the display, the
// number as copying it gives it; a hit test and navigation over them; and the
// default action, which presses a button as its key does. Everything is read
// from the main UI manager when asked, so the children follow a cover change.
// Texts are UTF-8, so a cover's tooltips reach the reader whole whatever the
// system's code page. It knows no accessibility API: the platform translates
// its answers.
#include <memory>
#include <string>

#include "bitmap/SurfaceGeometry.h"

class MainUIManager;
class UIMessageSource;

class AccessibleFace {
public:
    enum Role { RolePushButton, RoleRadioButton, RoleStaticText };
    // Flags of GetState.
    enum State {
        StateUnavailable = 1,
        StateHot = 2,
        StatePressed = 4,
        StateChecked = 8,
    };
    enum Direction { NextChild, PreviousChild, FirstChild, LastChild, Up, Down, Left, Right };
    // Answers of HitTest and Navigate besides a child index.
    static constexpr int kSelf = -1;
    static constexpr int kNone = -2;

    // Both are borrowed; the manager must outlive the face, or the face be
    // dropped first.
    AccessibleFace(MainUIManager& manager, UIMessageSource& texts);

    int GetChildCount() const;
    // -1 for an index that is no child or the display; else the button number.
    int GetButtonNumber(int child) const;
    // The index of the display child, or -1 when the cover has none.
    int GetDisplayChild() const;
    // Indices run from 0; a child that does not exist gives false or empty.
    bool GetRole(int child, Role& role) const;
    // The cover's tooltip for a button, else the function's name; "Display".
    std::string GetName(int child) const;
    int GetState(int child) const;
    // Window coordinates of the child's map pixels, right and bottom inclusive.
    bool GetLocation(int child, SurfaceRect& rect) const;
    // The display's number as copying gives it ("3", "-12.5"), or the word
    // for the error; false for a button.
    bool GetValue(int child, std::string& value) const;
    // "Press" for a button, empty for the display.
    std::string GetDefaultActionName(int child) const;
    // Presses the button as a click would; false for the display, a disabled
    // button or no child.
    bool DoDefaultAction(int child);
    // The child under a window point as a click finds it, kSelf elsewhere on
    // the window, kNone outside it.
    int HitTest(const SurfacePoint& point) const;
    // From a child (or kSelf for the first and last child); kNone when there
    // is no such neighbour.
    int Navigate(int from, Direction direction) const;

    // Which cover the answers are about (MainUIManager::GetCoverGeneration).
    unsigned GetCoverGeneration() const;

    AccessibleFace(const AccessibleFace&) = delete;
    AccessibleFace& operator=(const AccessibleFace&) = delete;

private:
    int MapIndexOf(int child) const;
    // The text of the language in use, or the English one when the language
    // has none (a pack made before the text existed); UTF-8.
    std::string Text(int id) const;
    int SpatialNeighbour(int from, Direction direction) const;

    MainUIManager& manager;
    UIMessageSource& texts;
};

// What an accessibility object a reader holds keeps of the face: it answers
// only while the window and the cover it was made for are still there, so a
// reader that holds it longer gets "gone" instead of a freed face.
class AccessibleFaceLink {
public:
    AccessibleFaceLink() : generation(0) {}
    explicit AccessibleFaceLink(const std::shared_ptr<AccessibleFace>& face);
    // Null once the face is gone or shows another cover.
    AccessibleFace* Get() const;

private:
    std::weak_ptr<AccessibleFace> face;
    unsigned generation;
};
