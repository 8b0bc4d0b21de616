// The accessibility model of the main window over the software window and the
// shipped covers: children, names, states, places, values, hit tests,
// navigation, the default action, and what a held link answers after the
// cover or the window went.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "MainUIFixture.h"
#include "core/ButtonNumber.h"
#include "core/CoverZoom.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "core/TextEncoding.h"
#include "core/TextTable.h"
#include "cover/CoverTestSupport.h"
#include "keymap/MainWindowKeyFunc.h"
#include "support/ScratchFiles.h"
#include "ui/AccessibleFace.h"
#include "ui/FaceChangeListener.h"
#include "ui/SoftwareMainWindow.h"
#include "ui/UIMessageSource.h"

namespace {

using mainuitest::CoverDefPath;
using mainuitest::Log;
using mainuitest::RecordingHost;

// The texts of one language as the program loads them, in the system's code
// page; IDs from `lackingFrom` on are missing, as in a pack made before they existed.
class TableTexts : public UIMessageSource {
public:
    // The default limit is the largest 32-bit int, so every smaller ID is looked up and nothing is
    // lacking. The table is kept by reference and must outlive this object.
    explicit TableTexts(const TextTable& table, int lackingFrom = 0x7fffffff) : table(table), lackingFrom(lackingFrom)
    {
    }
    void LoadMessageText(int messageID, std::string& text) override
    {
        // The limit itself already counts as missing. A missing text loads as an empty string,
        // whether the limit or the table lacks it.
        const char* found = messageID < lackingFrom ? table.Find(messageID) : nullptr;
        UTF8ToMultiByteString(text, found ? found : "");
    }
    void GenerateMessage(Exception*, std::string& message) override { message.clear(); }

private:
    const TextTable& table;
    int lackingFrom;
};

// A text of the language as the reader gets it: through the system's code page
// and back to UTF-8, so under Windows a code page without the characters loses them.
std::string ThroughCodePage(const char* utf8)
{
    // Names in Japanese are compared with this result instead of the literal, because TableTexts
    // sends its texts through the same code page. Characters lost there are then lost on both
    // sides.
    std::string narrow;
    UTF8ToMultiByteString(narrow, utf8);
    std::string back;
    MultiByteToUTF8String(back, narrow.c_str());
    return back;
}

// Keeps one word per notice, in the order they come. Tests clear the log just before the action
// they watch and mostly search it for a word, so further notices do no harm.
class RecordingListener : public FaceChangeListener {
public:
    void DisplayChanged() override { log.push_back("display"); }
    void RadixChanged() override { log.push_back("radix"); }
    void CoverChanged() override { log.push_back("cover"); }
    Log log;
};

// A copy of the default cover without the minimize button and without the
// tooltips of Equal and Negate.
std::string PlainerDefaultCover()
{
    std::string folder = CoverTest::MakeScratchFolder("accessible-plain-cover");
    // File by file: the folder exists already, which a whole-folder copy refuses on Windows.
    for (const auto& entry : std::filesystem::directory_iterator(ContentFiles::CoverFolder("default").GetString()))
        std::filesystem::copy_file(entry.path(), std::filesystem::path(folder) / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    std::string path = Path(folder).Append("CoverDef.xml").GetString();
    std::string text = ScratchFiles::ReadBytes(path);
    for (const char* line : {"<button class=\"Minimize\" mapId=\"btnMinimize\"/>",
                             "<tooltip mapId=\"btnEqual\" id=\"tipEqual\">Equals (Enter)</tooltip>",
                             "<tooltip mapId=\"btnNegate\" id=\"tipNegate\">Change sign (F9)</tooltip>"}) {
        // The lines must match the cover file character for character, so an edit to the default
        // cover can break this helper. A line not found is reported and skipped, since erase at
        // npos would throw.
        size_t at = text.find(line);
        EXPECT_NE(std::string::npos, at) << line;
        if (at != std::string::npos)
            text.erase(at, std::string(line).size());
    }
    // Only the scratch copy is changed; the shipped cover stays as it is for the other tests.
    ScratchFiles::WriteBytes(path, text);
    return path;
}

// Puts a face over a real window with a chosen cover. The host, texts and listener live for the
// whole test, while each Open replaces the window and the face. References taken from Manager() or
// its skin therefore end with the next Open and must be fetched again.
class AccessibleFaceTest : public testing::Test {
protected:
    AccessibleFaceTest() : host(hostLog), texts(EnglishTexts()) { Open("default"); }

    void Open(const char* cover) { OpenPath(CoverDefPath(cover)); }
    void OpenPath(const std::string& coverDef)
    {
        // The face works on the window's manager, so it goes first. Both are gone before the cover
        // loads, so the load meets no window of an earlier Open.
        face.reset();
        window.reset();
        // Keeps settings changed under an earlier window from reaching the next one in the same
        // test.
        host.settings.ResetToDefaults();
        host.covers.Load(coverDef, 0);
        window.reset(new SoftwareMainWindow(host, &keys, SurfacePoint{100, 50}));
        face = std::make_shared<AccessibleFace>(Manager(), texts);
        // The listener belongs to the manager, which is new with each window, so it has to be set
        // again every time.
        Manager().SetFaceChangeListener(&listener);
    }
    ~AccessibleFaceTest() override
    {
        // A test may have dropped the window already, and Manager() would then go through a null
        // pointer.
        if (window)
            Manager().SetFaceChangeListener(nullptr);
        face.reset();
        window.reset();
    }

    MainUIManager& Manager() { return window->GetManager(); }
    const CoverMainWindowInfo& Window() { return *host.covers.GetCurrentMainWindowInfo(); }

    int ChildOf(int buttonNumber)
    {
        // Searches by number because a child's position depends on which buttons the cover has.
        // The display answers to -1. A miss is reported but does not stop the test, which goes on
        // with -1 as the child.
        for (int child = 0; child < face->GetChildCount(); ++child)
            if (face->GetButtonNumber(child) == buttonNumber)
                return child;
        ADD_FAILURE() << "no child for button " << buttonNumber;
        return -1;
    }
    SurfacePoint CentreOf(int child)
    {
        // Starts at zero so that a failed GetLocation cannot leave the centre to be worked out
        // from uninitialised numbers.
        SurfaceRect rect{};
        EXPECT_TRUE(face->GetLocation(child, rect));
        return SurfacePoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void Press(const std::vector<int>& buttons)
    {
        // Goes through the default action, as a screen reader would, and not through the mouse. A
        // refused press is reported and the remaining buttons are still pressed.
        for (int number : buttons)
            EXPECT_TRUE(face->DoDefaultAction(ChildOf(number))) << "button " << number;
    }
    std::string Value()
    {
        std::string value;
        EXPECT_TRUE(face->GetValue(face->GetDisplayChild(), value));
        return value;
    }

    // Declared before the host because members are built in this order and the host's constructor
    // is given the log.
    Log hostLog;
    RecordingHost host;
    KeyMappingManager keys;
    TableTexts texts;
    RecordingListener listener;
    // Members are destroyed from the last up, so the face goes before the window, and the window
    // before the listener, keys and host it uses.
    std::unique_ptr<SoftwareMainWindow> window;
    std::shared_ptr<AccessibleFace> face;
};

TEST_F(AccessibleFaceTest, ChildrenAreTheCoversButtonsInTheEditorsOrderThenTheDisplay)
{
    std::vector<int> expected;
    // The list ends at the row whose function is -1. Taking it whole works because the default
    // cover has a button for each row.
    for (int row = 0; KeyFunc::kEditorOrder[row].function != -1; ++row)
        expected.push_back(KeyFunc::kEditorOrder[row].function);
    // This -1 is the number the face gives for the display, not the list's end mark.
    expected.push_back(-1);
    std::vector<int> numbers;
    for (int child = 0; child < face->GetChildCount(); ++child)
        numbers.push_back(face->GetButtonNumber(child));
    EXPECT_EQ(expected, numbers);
    EXPECT_EQ(face->GetChildCount() - 1, face->GetDisplayChild());

    for (int child = 0; child < face->GetChildCount(); ++child) {
        SCOPED_TRACE(child);
        int number = face->GetButtonNumber(child);
        // The display has no button info, so its place on the map comes from the display info.
        int mapIndex = number == -1 ? Window().GetDisplayInfo()->GetMapIndex()
                                    : Window().GetButtonInfo(number)->GetMapIndex();
        SurfaceRect expectedRect{};
        ASSERT_TRUE(Manager().GetSkin()->GetPartRect(mapIndex, expectedRect));
        SurfaceRect rect{};
        ASSERT_TRUE(face->GetLocation(child, rect));
        EXPECT_EQ(expectedRect.left, rect.left);
        EXPECT_EQ(expectedRect.top, rect.top);
        EXPECT_EQ(expectedRect.right, rect.right);
        EXPECT_EQ(expectedRect.bottom, rect.bottom);
        AccessibleFace::Role role;
        ASSERT_TRUE(face->GetRole(child, role));
        // The range test relies on the radix buttons having neighbouring numbers, with no other
        // button numbered between Hex and Bin.
        AccessibleFace::Role expectedRole = number == -1 ? AccessibleFace::RoleStaticText
                                            : number >= ButtonNumber::Hex && number <= ButtonNumber::Bin
                                                ? AccessibleFace::RoleRadioButton
                                                : AccessibleFace::RolePushButton;
        EXPECT_EQ(expectedRole, role);
        EXPECT_EQ(number == -1 ? "" : "Press", face->GetDefaultActionName(child));
    }
    AccessibleFace::Role role;
    // Valid children run from 0 to the count less one, so the count itself is the first that must
    // be refused.
    EXPECT_FALSE(face->GetRole(face->GetChildCount(), role));
    EXPECT_FALSE(face->GetRole(-1, role));
    EXPECT_EQ("", face->GetName(face->GetChildCount()));
}

TEST_F(AccessibleFaceTest, NamesAreTheTooltipsElseTheFunctionsTextsOfTheLanguage)
{
    // Equal and Negate have lost their tooltips in this cover and must fall back to the function
    // texts, "= Button" and "Negate". Digit1, Plus and Hex still show their tooltips.
    OpenPath(PlainerDefaultCover());
    const struct {
        int number;
        const char* name;
    } rows[] = {
        {ButtonNumber::Digit1, "Digit 1"},
        {ButtonNumber::Plus, "Add (+)"},
        {ButtonNumber::Equal, "= Button"},
        {ButtonNumber::Negate, "Negate"},
        {ButtonNumber::Hex, "Hexadecimal (F5)"},
        {-1, "Display"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.name, face->GetName(ChildOf(row.number)));
    }
    // The cover has no minimize button, so no child stands for one.
    for (int child = 0; child < face->GetChildCount(); ++child)
        EXPECT_NE(int(ButtonNumber::Minimize), face->GetButtonNumber(child));
    // The default cover has 31 buttons and the display. Without Minimize that leaves 30 buttons,
    // and the display makes 31.
    EXPECT_EQ(31, face->GetChildCount());

    TableTexts japanese(JapaneseTexts());
    // A second face over the same manager lists the same children, so numbers that ChildOf gets
    // from the first face hold for this one too.
    AccessibleFace inJapanese(Manager(), japanese);
    EXPECT_EQ(ThroughCodePage("＝ ボタン"), inJapanese.GetName(ChildOf(ButtonNumber::Equal)));
    EXPECT_EQ(ThroughCodePage("表示部"), inJapanese.GetName(inJapanese.GetDisplayChild()));
    EXPECT_EQ(ThroughCodePage("押す"), inJapanese.GetDefaultActionName(ChildOf(ButtonNumber::Digit1)));
}

TEST_F(AccessibleFaceTest, APackWithoutTheNewTextsReadsTheEnglishOnes)
{
    // The display's ID and those above it load as empty, although the table is Japanese. The face
    // has to supply English for them itself.
    TableTexts oldPack(JapaneseTexts(), IDS_ACCESSIBLE_DISPLAY);
    AccessibleFace withOldPack(Manager(), oldPack);
    int display = withOldPack.GetDisplayChild();
    EXPECT_EQ("Display", withOldPack.GetName(display));
    EXPECT_EQ("Press", withOldPack.GetDefaultActionName(0));
    // The presses go through the fixture's face, but both faces read one manager, so the division
    // by zero shows in the old pack's face as well.
    Press({ButtonNumber::Digit1, ButtonNumber::Div, ButtonNumber::Digit0, ButtonNumber::Equal});
    std::string value;
    ASSERT_TRUE(withOldPack.GetValue(display, value));
    EXPECT_EQ("Error", value);
}

TEST_F(AccessibleFaceTest, StatesFollowTheRadixAndEachChangeIsTold)
{
    struct Row {
        int radixButton;
        std::vector<int> unavailable;
    };
    // The digits' button numbers equal their values, so each row lists the digits its radix lacks:
    // octal keeps 0 to 7 and grays 8 to 15.
    const Row rows[] = {
        {ButtonNumber::Dec, {10, 11, 12, 13, 14, 15}},
        {ButtonNumber::Hex, {}},
        {ButtonNumber::Oct, {8, 9, 10, 11, 12, 13, 14, 15}},
        {ButtonNumber::Bin, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.radixButton);
        listener.log.clear();
        // The window opens in decimal, so the first row is checked as it stands. Nothing is
        // pressed for it, which is why no "radix" notice is asked of Dec below.
        if (!first)
            Press({row.radixButton});
        first = false;
        for (int child = 0; child < face->GetChildCount(); ++child) {
            int number = face->GetButtonNumber(child);
            bool unavailable = std::find(row.unavailable.begin(), row.unavailable.end(), number) != row.unavailable.end();
            bool checked = number == row.radixButton;
            int expected = (unavailable ? AccessibleFace::StateUnavailable : 0) |
                           (checked ? AccessibleFace::StateChecked : 0);
            // Compares the whole state, so a hot or pressed flag left over from the default action
            // would fail as well.
            EXPECT_EQ(expected, face->GetState(child)) << "button " << number;
        }
        if (row.radixButton != ButtonNumber::Dec) {
            EXPECT_NE(listener.log.end(), std::find(listener.log.begin(), listener.log.end(), "radix"));
        }
    }
    // A grayed button cannot be pressed by a reader either.
    EXPECT_FALSE(face->DoDefaultAction(ChildOf(ButtonNumber::Digit5)));
    // The display has no action in any radix, while Digit5 above is refused because the last row
    // left the window in binary.
    EXPECT_FALSE(face->DoDefaultAction(face->GetDisplayChild()));
}

TEST_F(AccessibleFaceTest, TheButtonUnderTheMouseIsHotAndPressedWhileHeldDown)
{
    int five = ChildOf(ButtonNumber::Digit5);
    SoftwareUIController& controller = window->GetController();
    // Setting the position alone tells the manager nothing; it takes notice at OnMouseMove, so the
    // two calls go together throughout.
    controller.SetMousePosition(CentreOf(five));
    Manager().OnMouseMove();
    EXPECT_EQ(AccessibleFace::StateHot, face->GetState(five));
    Manager().OnButton1Down();
    EXPECT_EQ(AccessibleFace::StateHot | AccessibleFace::StatePressed, face->GetState(five));
    // Dragged off the button, the press no longer shows.
    controller.SetMousePosition(CentreOf(ChildOf(ButtonNumber::Digit9)));
    Manager().OnMouseMove();
    // Masks out the one flag, so the test says nothing about whether the button is still
    // highlighted during the drag.
    EXPECT_EQ(0, face->GetState(five) & AccessibleFace::StatePressed);
    Manager().OnButton1Up();
    // The button came up over Digit9, but the press began on Digit5, so Digit9 must not look
    // pressed.
    EXPECT_EQ(0, face->GetState(ChildOf(ButtonNumber::Digit9)) & AccessibleFace::StatePressed);

    // A grayed button under the mouse is not highlighted.
    int a = ChildOf(ButtonNumber::DigitA);
    controller.SetMousePosition(CentreOf(a));
    Manager().OnMouseMove();
    // DigitA is grayed in decimal. The exact comparison is what rules out the hot flag.
    EXPECT_EQ(AccessibleFace::StateUnavailable, face->GetState(a));
}

TEST_F(AccessibleFaceTest, PressingGivesTheEngineWhatClicksGiveIt)
{
    const struct {
        std::vector<int> buttons;
        const char* value;
    } rows[] = {
        {{1, ButtonNumber::Plus, 2, ButtonNumber::Equal}, "3"},
        {{1, 2, ButtonNumber::Point, 5, ButtonNumber::Negate}, "-12.5"},
        {{ButtonNumber::Hex, ButtonNumber::DigitF, ButtonNumber::DigitF}, "FF"},
        {{7, ButtonNumber::Div, 0, ButtonNumber::Equal}, "Error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // A fresh window for each row, or the hexadecimal row would leave its radix and its "FF"
        // to the division after it.
        Open("default");
        listener.log.clear();
        Press(row.buttons);
        EXPECT_EQ(row.value, Value());
        EXPECT_NE(listener.log.end(), std::find(listener.log.begin(), listener.log.end(), "display"));
        // Copied now because the next Open destroys this manager.
        std::string pressed = Manager().GetDisplayText();

        // The same buttons clicked with the mouse end on the very same display.
        Open("default");
        SoftwareUIController& controller = window->GetController();
        for (int number : row.buttons) {
            // A click is position, move, down, up, in that order: the manager has to know which
            // button is under the mouse before it goes down.
            controller.SetMousePosition(CentreOf(ChildOf(number)));
            Manager().OnMouseMove();
            Manager().OnButton1Down();
            Manager().OnButton1Up();
        }
        EXPECT_EQ(pressed, Manager().GetDisplayText());
    }
}

TEST_F(AccessibleFaceTest, HitTestsAgreeWithTheMapAtEveryPoint)
{
    for (const char* cover : {"default", "graphite"}) {
        SCOPED_TRACE(cover);
        Open(cover);
        // Bound after Open, since each cover comes with a new window and so with another skin.
        ColorCodedSkin& skin = *Manager().GetSkin();
        std::map<int, int> childOfButton;
        for (int child = 0; child < face->GetChildCount(); ++child)
            childOfButton[face->GetButtonNumber(child)] = child;
        // Counts per cover and reports the first five only. One shifted button could otherwise
        // give a failure for each of its pixels.
        int mismatches = 0;
        for (int y = 0; y < skin.GetHeight(); ++y) {
            for (int x = 0; x < skin.GetWidth(); ++x) {
                SurfacePoint point{x, y};
                int mapIndex = skin.HitTest(point);
                int number = Manager().FindButtonNumber(mapIndex);
                int child = face->HitTest(point);
                // The map decides what is expected: a button's child, the display, or the face
                // itself for the bare cover. The at() throws if the map knows a button that no
                // child stands for.
                int expected = number != -1                                 ? childOfButton.at(number)
                               : mapIndex == Manager().GetDisplayMapIndex() ? face->GetDisplayChild()
                                                                            : AccessibleFace::kSelf;
                if (child != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "at " << x << "," << y << ": child " << child << ", map says " << expected;
            }
        }
        // Outside the window the answer is kNone, unlike kSelf on the bare cover. The row numbered
        // with the height is the first one below the face.
        EXPECT_EQ(AccessibleFace::kNone, face->HitTest(SurfacePoint{-1, 0}));
        EXPECT_EQ(AccessibleFace::kNone, face->HitTest(SurfacePoint{0, skin.GetHeight()}));
    }
}

// A zoomed face reported its children at their cover pixels and hit-tested
// window points as if they were cover pixels.
TEST_F(AccessibleFaceTest, AtEveryZoomPlacesAndHitsAreInWindowPixels)
{
    int child = ChildOf(7);
    SurfaceRect atFull{};
    ASSERT_TRUE(face->GetLocation(child, atFull));
    for (int zoom : {125, 150, 200, 300}) {
        SCOPED_TRACE(zoom);
        // The face stays the same while the zoom changes, so it must not keep places it worked out
        // earlier.
        Manager().SetZoomSetting(zoom);
        SurfaceRect rect{};
        ASSERT_TRUE(face->GetLocation(child, rect));
        EXPECT_EQ(CoverZoom::WindowEdge(atFull.left, zoom), rect.left);
        // The bottom is the last row inside the part, so the edge after it is scaled and one is
        // taken off. At 200, a bottom of 9 gives the edge 20 and so row 19; scaling 9 itself would
        // stop at 18.
        EXPECT_EQ(CoverZoom::WindowEdge(atFull.bottom + 1, zoom) - 1, rect.bottom);
        // Closes the circle: the centre of the zoomed place, in window pixels, must hit the child
        // it came from.
        EXPECT_EQ(child, face->HitTest(CentreOf(child)));
    }
}

TEST_F(AccessibleFaceTest, NavigationWalksTheListAndTheFace)
{
    int count = face->GetChildCount();
    EXPECT_EQ(0, face->Navigate(AccessibleFace::kSelf, AccessibleFace::FirstChild));
    EXPECT_EQ(count - 1, face->Navigate(AccessibleFace::kSelf, AccessibleFace::LastChild));
    EXPECT_EQ(1, face->Navigate(0, AccessibleFace::NextChild));
    // The walk stops at both ends of the list and does not wrap round.
    EXPECT_EQ(AccessibleFace::kNone, face->Navigate(count - 1, AccessibleFace::NextChild));
    EXPECT_EQ(count - 2, face->Navigate(count - 1, AccessibleFace::PreviousChild));
    EXPECT_EQ(AccessibleFace::kNone, face->Navigate(0, AccessibleFace::PreviousChild));
    // The count is no child, so there is nothing to walk on from.
    EXPECT_EQ(AccessibleFace::kNone, face->Navigate(count, AccessibleFace::NextChild));

    // Each neighbour on the face lies that way from where the walk started.
    const AccessibleFace::Direction ways[] = {AccessibleFace::Up, AccessibleFace::Down, AccessibleFace::Left,
                                              AccessibleFace::Right};
    int five = ChildOf(ButtonNumber::Digit5);
    SurfacePoint from = CentreOf(five);
    for (AccessibleFace::Direction way : ways) {
        SCOPED_TRACE(way);
        int next = face->Navigate(five, way);
        // CentreOf below needs a real child, and a negative answer is none.
        ASSERT_GE(next, 0);
        SurfacePoint to = CentreOf(next);
        // y grows downwards, so up means a smaller y. Only the axis of the walk is compared; the
        // neighbour may lie a little to the side.
        switch (way) {
        case AccessibleFace::Up: EXPECT_LT(to.y, from.y); break;
        case AccessibleFace::Down: EXPECT_GT(to.y, from.y); break;
        case AccessibleFace::Left: EXPECT_LT(to.x, from.x); break;
        default: EXPECT_GT(to.x, from.x); break;
        }
        // And the way back leads home.
        const AccessibleFace::Direction back[] = {AccessibleFace::Down, AccessibleFace::Up, AccessibleFace::Right,
                                                  AccessibleFace::Left};
        // The array holds the opposite of each direction and is indexed by the distance from Up.
        // This needs Up, Down, Left and Right to follow one another in the enum: Left is 2, which
        // picks Right.
        EXPECT_EQ(five, face->Navigate(next, back[way - AccessibleFace::Up]));
    }
}

TEST_F(AccessibleFaceTest, AHeldLinkAnswersGoneOnceTheCoverOrTheWindowWent)
{
    AccessibleFaceLink held(face);
    ASSERT_EQ(face.get(), held.Get());
    listener.log.clear();
    // Loads the new cover under the open window, unlike Open, which builds another one. The face
    // object survives, so the held link must go by the cover it was made under and not merely by
    // whether the face still exists.
    host.covers.Load(CoverDefPath("graphite"), 0);
    EXPECT_EQ(nullptr, held.Get());
    // The cover notice must come before any other. The test for an empty log comes first because
    // front() on an empty vector is undefined.
    EXPECT_EQ("cover", listener.log.empty() ? "" : listener.log.front());

    // A fresh link sees the new cover's buttons.
    AccessibleFaceLink fresh(face);
    ASSERT_EQ(face.get(), fresh.Get());
    // Asked again after the load, since the place of a button in the list depends on the cover.
    int equal = ChildOf(ButtonNumber::Equal);
    SurfaceRect rect{};
    ASSERT_TRUE(fresh.Get()->GetLocation(equal, rect));
    SurfaceRect map{};
    Manager().GetSkin()->GetPartRect(Window().GetButtonInfo(ButtonNumber::Equal)->GetMapIndex(), map);
    EXPECT_EQ(map.left, rect.left);
    EXPECT_EQ(map.bottom, rect.bottom);

    // Has to be done here while the window exists, because the fixture's destructor skips it once
    // the window is gone.
    Manager().SetFaceChangeListener(nullptr);
    face.reset();
    window.reset();
    EXPECT_EQ(nullptr, fresh.Get());
    // A link made without a face answers null just as one whose face has gone.
    EXPECT_EQ(nullptr, AccessibleFaceLink().Get());
}

}  // namespace
