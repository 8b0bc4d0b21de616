/*
 * Presents the cover as a flat list of children for assistive software: first the buttons present
 * on it, in the key editor's order, then the display. The list is built afresh from the manager at
 * each lookup, so a child is only an index, and another cover can give that index to another
 * button. AccessibleFaceLink guards against this by remembering the cover generation and returning
 * null once it differs. Places are converted through the zoom, from cover to window in GetLocation
 * and back in HitTest.
 */
#include "ui/AccessibleFace.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "core/ButtonNumber.h"
#include "core/CoverZoom.h"
#include "core/ResourceID.h"
#include "core/TextEncoding.h"
#include "core/TextTable.h"
#include "cover/ColorCodedSkin.h"
#include "keymap/MainWindowKeyFunc.h"
#include "ui/ClipboardText.h"
#include "ui/MainUIManager.h"
#include "ui/UIMessageSource.h"

namespace {

struct ChildEntry {
    // -1 for the display.
    int buttonNumber;
    int mapIndex;
};

std::vector<ChildEntry> ListChildren(MainUIManager& manager)
{
    std::vector<ChildEntry> children;
    // A function of -1 ends the table. Buttons missing from the cover are left out, so the indexes
    // run without gaps.
    for (int row = 0; KeyFunc::kEditorOrder[row].function != -1; ++row) {
        int number = KeyFunc::kEditorOrder[row].function;
        int mapIndex = manager.GetButtonMapIndex(number);
        if (mapIndex != -1)
            children.push_back(ChildEntry{number, mapIndex});
    }
    int display = manager.GetDisplayMapIndex();
    // The display must stay last, because GetDisplayChild looks only at the final entry.
    if (display != -1)
        children.push_back(ChildEntry{-1, display});
    return children;
}

bool IsRadixButton(int number)
{
    return number >= ButtonNumber::Hex && number <= ButtonNumber::Bin;
}

// Twice the centre, so that halves stay whole.
SurfacePoint DoubleCentre(const SurfaceRect& rect)
{
    // A rectangle from 10 to 13 has its centre at 11.5, kept here as 23.
    return SurfacePoint{rect.left + rect.right, rect.top + rect.bottom};
}

}  // namespace

AccessibleFace::AccessibleFace(MainUIManager& manager, UIMessageSource& texts) : manager(manager), texts(texts) {}

unsigned AccessibleFace::GetCoverGeneration() const
{
    return manager.GetCoverGeneration();
}

int AccessibleFace::GetChildCount() const
{
    return static_cast<int>(ListChildren(manager).size());
}

// Returns -1 for the display and for an index out of range alike. Callers that must tell them
// apart also ask MapIndexOf, which gives -1 only for the latter.
int AccessibleFace::GetButtonNumber(int child) const
{
    std::vector<ChildEntry> children = ListChildren(manager);
    if (child < 0 || child >= static_cast<int>(children.size()))
        return -1;
    return children[child].buttonNumber;
}

int AccessibleFace::MapIndexOf(int child) const
{
    std::vector<ChildEntry> children = ListChildren(manager);
    if (child < 0 || child >= static_cast<int>(children.size()))
        return -1;
    return children[child].mapIndex;
}

int AccessibleFace::GetDisplayChild() const
{
    std::vector<ChildEntry> children = ListChildren(manager);
    return !children.empty() && children.back().buttonNumber == -1 ? static_cast<int>(children.size()) - 1 : -1;
}

bool AccessibleFace::GetRole(int child, Role& role) const
{
    if (MapIndexOf(child) == -1)
        return false;
    int number = GetButtonNumber(child);
    role = number == -1 ? RoleStaticText : IsRadixButton(number) ? RoleRadioButton : RolePushButton;
    return true;
}

std::string AccessibleFace::Text(int id) const
{
    std::string text;
    texts.LoadMessageText(id, text);
    // The loaded text is in the user-interface code page and is converted below. The built-in
    // English one is returned as it is, and an identifier found in neither gives an empty string.
    if (text.empty()) {
        const char* english = EnglishTexts().Find(id);
        return english ? english : "";
    }
    std::string utf8;
    MultiByteToUTF8String(utf8, text.c_str());
    return utf8;
}

std::string AccessibleFace::GetName(int child) const
{
    int mapIndex = MapIndexOf(child);
    if (mapIndex == -1)
        return std::string();
    int number = GetButtonNumber(child);
    if (number == -1)
        return Text(IDS_ACCESSIBLE_DISPLAY);
    std::string tip;
    // The cover's own tooltip comes first; without one the button gets the general name of its
    // function, whose text identifiers follow the button numbers.
    if (manager.FindToolTip(mapIndex, tip) && !tip.empty())
        return tip;
    return Text(IDS_FUNCTION_BASE + number);
}

int AccessibleFace::GetState(int child) const
{
    int mapIndex = MapIndexOf(child);
    int number = GetButtonNumber(child);
    if (mapIndex == -1 || number == -1)
        return 0;
    int buttonState = manager.GetButtonState(number);
    int state = 0;
    if (buttonState & UIManager::ButtonDisabled)
        state |= StateUnavailable;
    if (buttonState & UIManager::ButtonChecked)
        state |= StateChecked;
    // A grayed button shows no highlight under the mouse.
    if (!(state & StateUnavailable) && manager.GetHoverItem() == mapIndex)
        state |= StateHot;
    if (manager.GetPressedButton() == number)
        state |= StatePressed;
    return state;
}

bool AccessibleFace::GetLocation(int child, SurfaceRect& rect) const
{
    int mapIndex = MapIndexOf(child);
    ColorCodedSkin* skin = manager.GetSkin();
    SurfaceRect part;
    if (mapIndex == -1 || !skin || !skin->GetPartRect(mapIndex, part) || part.left < 0)
        return false;
    // The window shows each cover pixel as the window pixels that map back to it.
    int zoom = manager.GetZoom();
    // Both corners are inclusive. If the edge after the part's last column falls at 40, the right
    // side is 39.
    rect = SurfaceRect{CoverZoom::WindowEdge(part.left, zoom), CoverZoom::WindowEdge(part.top, zoom),
                       CoverZoom::WindowEdge(part.right + 1, zoom) - 1, CoverZoom::WindowEdge(part.bottom + 1, zoom) - 1};
    return true;
}

bool AccessibleFace::GetValue(int child, std::string& value) const
{
    if (MapIndexOf(child) == -1 || GetButtonNumber(child) != -1)
        return false;
    value.clear();
    // While an error is shown the value is a fixed text, so the display's contents are not read
    // out as a number.
    if (manager.IsShowingError())
        value = Text(IDS_ACCESSIBLE_ERROR);
    else
        ClipboardText::MakeCopyText(manager.GetDisplayText(), value);
    return true;
}

std::string AccessibleFace::GetDefaultActionName(int child) const
{
    if (MapIndexOf(child) == -1 || GetButtonNumber(child) == -1)
        return std::string();
    return Text(IDS_ACCESSIBLE_PRESS);
}

bool AccessibleFace::DoDefaultAction(int child)
{
    // The display and an unknown child both give -1 and are refused here; for a button the manager
    // decides whether it can be pressed.
    int number = GetButtonNumber(child);
    return number != -1 && manager.PressButton(number);
}

int AccessibleFace::HitTest(const SurfacePoint& windowPoint) const
{
    ColorCodedSkin* skin = manager.GetSkin();
    int zoom = manager.GetZoom();
    SurfacePoint point{CoverZoom::ToCover(windowPoint.x, zoom), CoverZoom::ToCover(windowPoint.y, zoom)};
    // A point off the cover is kNone, while one on the cover but on no item is kSelf. The test
    // also keeps the skin from being asked about a pixel it does not have.
    if (!skin || point.x < 0 || point.y < 0 || point.x >= skin->GetWidth() || point.y >= skin->GetHeight())
        return kNone;
    int mapIndex = skin->HitTest(point);
    if (mapIndex == -1)
        return kSelf;
    // The button a click there presses, so the reader and the mouse agree even
    // where one map item carries two buttons.
    int number = manager.FindButtonNumber(mapIndex);
    std::vector<ChildEntry> children = ListChildren(manager);
    for (size_t i = 0; i < children.size(); ++i) {
        const ChildEntry& entry = children[i];
        // When the item carries no button the number is -1, which matches the display's entry.
        if (entry.mapIndex == mapIndex && (entry.buttonNumber == number || (number == -1 && entry.buttonNumber == -1)))
            return static_cast<int>(i);
    }
    return kSelf;
}

int AccessibleFace::Navigate(int from, Direction direction) const
{
    // Stepping does not wrap: with five children, the next after 4 is kNone. First and last child
    // are answered only from the face itself, and the remaining directions go by position.
    int count = GetChildCount();
    switch (direction) {
    case FirstChild:
        return from == kSelf && count > 0 ? 0 : kNone;
    case LastChild:
        return from == kSelf && count > 0 ? count - 1 : kNone;
    case NextChild:
        return from >= 0 && from + 1 < count ? from + 1 : kNone;
    case PreviousChild:
        return from > 0 && from < count ? from - 1 : kNone;
    default:
        return from >= 0 && from < count ? SpatialNeighbour(from, direction) : kNone;
    }
}

int AccessibleFace::SpatialNeighbour(int from, Direction direction) const
{
    SurfaceRect origin;
    if (!GetLocation(from, origin))
        return kNone;
    SurfacePoint start = DoubleCentre(origin);
    int best = kNone;
    long bestScore = LONG_MAX;
    for (int child = 0; child < GetChildCount(); ++child) {
        SurfaceRect rect;
        if (child == from || !GetLocation(child, rect))
            continue;
        SurfacePoint centre = DoubleCentre(rect);
        long along = 0;
        long across = 0;
        // Window y grows downwards, so going up means a smaller y. In each case along is positive
        // for a child lying in the wanted direction.
        switch (direction) {
        case Up: along = start.y - centre.y; across = centre.x - start.x; break;
        case Down: along = centre.y - start.y; across = centre.x - start.x; break;
        case Left: along = start.x - centre.x; across = centre.y - start.y; break;
        default: along = centre.x - start.x; across = centre.y - start.y; break;
        }
        if (along <= 0)
            continue;
        // The nearest in that direction, straying sideways counting double.
        long score = along + 2 * std::labs(across);
        if (score < bestScore) {
            bestScore = score;
            best = child;
        }
    }
    return best;
}

// Holds the face weakly, so a client that keeps the link does not keep the face alive. A null face
// is allowed and makes Get return null.
AccessibleFaceLink::AccessibleFaceLink(const std::shared_ptr<AccessibleFace>& face)
    : face(face), generation(face ? face->GetCoverGeneration() : 0)
{
}

AccessibleFace* AccessibleFaceLink::Get() const
{
    std::shared_ptr<AccessibleFace> held = face.lock();
    // The window owns the only strong reference and drops it with the manager,
    // so a face found here lives for the rest of the call.
    if (!held || held->GetCoverGeneration() != generation)
        return nullptr;
    return held.get();
}
