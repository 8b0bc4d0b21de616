/*
 * Drives the calculator's copy and paste keys through the manager's OnKeyDown, with an in-memory
 * clipboard plugged into the host. A test types on the buttons, presses a shortcut, then compares
 * the display or the log. The clipboard writes into the fixture's own log, so a copy shows up
 * there as a "clipboard ..." entry. A false result from a key press means the key was consumed,
 * true that it goes on to the platform.
 */
#include "MainUIFixture.h"

#include "core/ComponentExceptions.h"
#include "support/ExpectRaises.h"

namespace mainuitest {
namespace {

const int kCtrl = KeyEventParameter::ModifierCtrl;
const int kShift = KeyEventParameter::ModifierShift;
const int kInsert = 0x2D;
const KeyEventParameter kCopy('C', kCtrl);
const KeyEventParameter kPaste('V', kCtrl);

// Holds one text, or none; logs what is written and can refuse to open.
class RecordingClipboard : public Clipboard {
public:
    explicit RecordingClipboard(Log& log) : log(log) {}

    bool GetText(std::string& value) override
    {
        // Thrown as a pointer to a heap object, so a handler has to catch it by pointer. This
        // comes before the check for text, so a failing clipboard throws even when empty.
        if (fail)
            throw new UIControllerExceptions::ClipboardFailed();
        // The caller's string is left untouched when there is no text.
        if (!hasText)
            return false;
        value = text;
        return true;
    }
    void SetText(const std::string& value) override
    {
        // Throws before the log and the stored text change, so a failed write leaves both as they
        // were.
        if (fail)
            throw new UIControllerExceptions::ClipboardFailed();
        log.push_back("clipboard " + value);
        text = value;
        hasText = true;
    }
    // Fills the clipboard without logging and regardless of fail, so "clipboard" entries in the
    // log come from SetText alone.
    void Hold(const std::string& value)
    {
        text = value;
        hasText = true;
    }

    Log& log;
    std::string text;
    bool hasText = false;
    bool fail = false;
};

class MainUIClipboardTest : public MainUITest {
protected:
    // The base class is constructed first, so log and host already exist here.
    MainUIClipboardTest() : clipboard(log) { host.clipboard = &clipboard; }

    // Presses a key and tells whether the platform was given it.
    bool Press(const KeyEventParameter& key) { return manager->OnKeyDown(&key); }
    void Paste(const std::string& text)
    {
        clipboard.Hold(text);
        EXPECT_FALSE(Press(kPaste));
    }

    RecordingClipboard clipboard;
};

TEST_F(MainUIClipboardTest, TheFourShortcutsCopyAndPasteAndAreNotPassedOn)
{
    // The display reads "42." after this, but the copied text drops the closing point.
    ClickAll("btn4 btn2");
    EXPECT_FALSE(Press(kCopy));
    EXPECT_FALSE(Press(KeyEventParameter(kInsert, kCtrl)));
    EXPECT_EQ(Log({"clipboard 42", "clipboard 42"}), Take({"clipboard"}));

    clipboard.Hold("7");
    EXPECT_FALSE(Press(kPaste));
    EXPECT_EQ("7.", Shown());
    // Replaces the 7 pasted before; appending would show "79.".
    clipboard.Hold("9");
    EXPECT_FALSE(Press(KeyEventParameter(kInsert, kShift)));
    EXPECT_EQ("9.", Shown());
    EXPECT_EQ("9.", Appearance().glyphs) << "what the cover's font shows";

    // Modifiers must match exactly: Shift added to Ctrl+C makes it a key that is passed on.
    EXPECT_TRUE(Press(KeyEventParameter('C', kCtrl | kShift))) << "another key";
    EXPECT_EQ(Log(), Take({"clipboard"}));
}

// Per radix, what the display shows after typing on the buttons and then
// pasting a text; a refused paste leaves what was typed.
TEST_F(MainUIClipboardTest, PastedTextsTypeTheirNumberInTheRadix)
{
    // Whole decimal numbers show a closing point, the other radixes do not. Grouped " 1,234,567 "
    // is accepted but "1,5" is refused. Hex "-1" wraps to the 32-bit FFFFFFFF, and the nine digits
    // of "123456789" are too many there.
    const struct {
        const char* buttons;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {"btnDec", "12.5", "12.5"},
        {"btnDec", " 1,234,567 ", "1234567."},
        {"btnDec", "-42", "-42."},
        {"btnDec", "+0.25", "0.25"},
        {"btnDec", ".5", "0.5"},
        {"btnDec", "1e5", "0."},
        {"btnDec", "NaN", "0."},
        {"btnDec", "0x", "0."},
        {"btnDec", "1,5", "0."},
        {"btnDec", "123456789012345", "0."},
        {"btnDec btn3", "1.2.3", "3."},
        {"btnDec btn3", "12a", "3."},
        // The pasted number replaces what was being typed.
        {"btnDec btn3", "4", "4."},
        {"btnDec btn3 btnPoint btn1", "-8", "-8."},
        {"btnHex", "0xff", "FF"},
        {"btnHex", "DEAD_BEEF", "DEADBEEF"},
        {"btnHex", "-1", "FFFFFFFF"},
        {"btnHex", "1.5", "0"},
        {"btnHex", "123456789", "0"},
        {"btnOct", "0o17", "17"},
        {"btnOct", "18", "0"},
        {"btnBin", "0b1010 1010", "10101010"},
        {"btnBin", "0b102", "0"},
        {"btnBin btn1", "0x1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.buttons) + " then \"" + c.pasted + "\"");
        // Resets both number and radix, so a row does not inherit hex or binary from the one
        // before.
        ClickAll("btnClear btnDec");
        ClickAll(c.buttons);
        Paste(c.pasted);
        EXPECT_EQ(c.shown, Shown());
    }
}

TEST_F(MainUIClipboardTest, APasteKeepsThePendingOperation)
{
    // With 5 + 9 typed, pasting 3 replaces the 9 and gives 8. After 5 × 2 = 10, the pasted 3
    // replaces the result, so adding 1 gives 4.
    const struct {
        const char* before;
        const char* pasted;
        const char* after;
        const char* shown;
    } cases[] = {
        {"btn5 btnPlus", "3", "btnEqual", "8."},
        {"btn5 btnPlus btn9", "3", "btnEqual", "8."},
        {"btn5 btnTimes btn2 btnEqual", "3", "btnPlus btn1 btnEqual", "4."},
        // Refused: the operation goes on with what was typed.
        {"btn5 btnPlus btn9", "three", "btnEqual", "14."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " \"" + c.pasted + "\" " + c.after);
        ClickAll("btnClear");
        ClickAll(c.before);
        Paste(c.pasted);
        ClickAll(c.after);
        EXPECT_EQ(c.shown, Shown());
    }
}

TEST_F(MainUIClipboardTest, CopyTakesTheShownNumberOfEachRadix)
{
    // Trailing zeros typed by the user survive ("1.50"), and hex 3 - 5 is copied as the wrapped
    // FFFFFFFE. Dividing by zero leaves nothing to copy, yet the key is still consumed.
    const struct {
        const char* buttons;
        const char* copied;  // null: nothing is copied
    } cases[] = {
        {"", "0"},
        {"btn1 btn2 btnEqual", "12"},
        {"btn5 btnNegate", "-5"},
        {"btn2 btnDiv btn3 btnEqual", "0.6666666666667"},
        {"btn1 btnPoint btn5 btn0", "1.50"},
        {"btnHex btn3 btnMinus btn5 btnEqual", "FFFFFFFE"},
        {"btnOct btn7 btn7", "77"},
        {"btnBin btn1 btn0", "10"},
        {"btn1 btnDiv btn0 btnEqual", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        ClickAll("btnClear btnDec");
        ClickAll(c.buttons);
        // Drops what the clicks logged, so the comparison covers this key press alone.
        log.clear();
        EXPECT_FALSE(Press(kCopy));
        EXPECT_EQ(c.copied ? Log({std::string("clipboard ") + c.copied}) : Log(), Take({"clipboard"}));
    }
}

TEST_F(MainUIClipboardTest, ACopiedNumberPastesBackToTheSameDisplay)
{
    const char* const calculations[] = {"btn2 btnDiv btn3 btnEqual", "btn7 btnNegate", "btnHex btnA btnNegate",
                                        "btnBin btn1 btn1 btn0"};
    for (const char* buttons : calculations) {
        SCOPED_TRACE(buttons);
        ClickAll("btnClear btnDec");
        ClickAll(buttons);
        // Read before the clear below, which wipes the display.
        std::string shown = Shown();
        EXPECT_FALSE(Press(kCopy));
        // Leaves the radix alone, which the hex row needs: A negated is copied as FFFFFFF6, which
        // is no decimal number.
        ClickAll("btnClear");
        EXPECT_FALSE(Press(kPaste));
        EXPECT_EQ(shown, Shown());
    }
}

TEST_F(MainUIClipboardTest, InTheErrorStateAPasteTypesNothing)
{
    ClickAll("btn1 btnDiv btn0 btnEqual");
    Paste("5");
    EXPECT_EQ(std::string(32, '-'), Shown());
    // Showing "0." after the clear proves that the refused 5 was not kept for later.
    ClickAll("btnClear");
    EXPECT_EQ("0.", Shown());
}

TEST_F(MainUIClipboardTest, ABindingOfTheKeymapComesFirst)
{
    // Binds Ctrl+C to button 7 and Shift+Insert to button 8, so these presses type "78." instead
    // of using the clipboard.
    keys.AddKey(7, kCopy);
    keys.AddKey(8, KeyEventParameter(kInsert, kShift));
    clipboard.Hold("3");
    EXPECT_FALSE(Press(kCopy));
    EXPECT_FALSE(Press(KeyEventParameter(kInsert, kShift)));
    EXPECT_EQ("78.", Shown());
    EXPECT_EQ(Log(), Take({"clipboard"}));
    EXPECT_FALSE(Press(kPaste)) << "an unbound shortcut still pastes";
    EXPECT_EQ("3.", Shown());
}

TEST_F(MainUIClipboardTest, WithoutAClipboardOrItsTextTheKeysChangeNothing)
{
    ClickAll("btn6");
    // Nothing was put in the clipboard, so GetText returns false; the key counts as consumed all
    // the same.
    EXPECT_FALSE(Press(kPaste)) << "an empty clipboard";
    EXPECT_EQ("6.", Shown());

    // With no clipboard at all the shortcuts are no longer consumed, unlike with an empty one.
    host.clipboard = nullptr;
    EXPECT_TRUE(Press(kCopy)) << "passed on to the platform";
    EXPECT_TRUE(Press(kPaste));
    EXPECT_EQ("6.", Shown());
}

TEST_F(MainUIClipboardTest, AClipboardThatFailsPassesOnAndChangesNothing)
{
    ClickAll("btn6");
    clipboard.Hold("9");
    clipboard.fail = true;
    EXPECT_RAISES(UIControllerExceptions::ClipboardFailed, Press(kCopy));
    EXPECT_RAISES(UIControllerExceptions::ClipboardFailed, Press(kPaste));
    // The exception reaches the caller of OnKeyDown, with no report and no write logged.
    EXPECT_EQ(Log(), Take({"report", "clipboard"}));
    EXPECT_EQ("6.", Shown());
    // A copy that got through would have stored "6" here.
    EXPECT_EQ("9", clipboard.text);
}

}  // namespace
}  // namespace mainuitest
