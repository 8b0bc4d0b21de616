/*
 * Checks the translation between the program's message box codes and the flags and button numbers
 * of the system's message box. FromCodes combines a button set, an icon and a default button into
 * one value, and ToResult turns the pressed button back into a result code. Unknown codes are
 * accepted in both directions and have a defined outcome.
 */
#include <gtest/gtest.h>

#include "core/MessageBoxFlags.h"
#include "core/MessageBoxProvider.h"

namespace {

using namespace MessageBoxFlags;
typedef MessageBoxProvider P;

TEST(MessageBoxFlagsTest, CodesBecomeButtonIconAndDefaultFlags)
{
    // The default button is given by meaning but set by place: Cancel is the second button of
    // OK/Cancel and the third of Yes/No/Cancel. If the set lacks the wanted button, no default
    // flag is added. The rows with OK and an icon expect the icon flag alone, so OK and the first
    // button as default add no bits.
    struct Case {
        const char* sentence;
        int buttons;
        int alert;
        int defaultButton;
        unsigned flags;
    } cases[] = {
        {"OK with no icon", P::kButtonsOK, 0, P::kDefaultFirst, ButtonsOK},
        {"an unknown button set shows OK", 7, 0, P::kDefaultFirst, ButtonsOK},
        {"a negative button set shows OK", -1, 0, P::kDefaultFirst, ButtonsOK},
        {"OK/Cancel with information", P::kButtonsOKCancel, P::kAlertInformation, P::kDefaultFirst,
         ButtonsOKCancel | IconInformation},
        {"alert 2 is information too", P::kButtonsOK, P::kAlertInformation2, P::kDefaultFirst, IconInformation},
        {"a warning shows the exclamation", P::kButtonsOK, P::kAlertWarning, P::kDefaultFirst, IconExclamation},
        {"an error shows the error icon", P::kButtonsOK, P::kAlertError, P::kDefaultFirst, IconError},
        {"an unknown alert shows no icon", P::kButtonsOK, 5, P::kDefaultFirst, ButtonsOK},
        {"OK/Cancel defaulting to Cancel", P::kButtonsOKCancel, 0, P::kDefaultCancel, ButtonsOKCancel | DefaultSecond},
        {"Yes/No/Cancel defaulting to Cancel", P::kButtonsYesNoCancel, 0, P::kDefaultCancel,
         ButtonsYesNoCancel | DefaultThird},
        {"Yes/No has no Cancel to default to", P::kButtonsYesNo, 0, P::kDefaultCancel, ButtonsYesNo},
        {"Yes/No defaulting to No", P::kButtonsYesNo, P::kAlertWarning, P::kDefaultNo,
         ButtonsYesNo | IconExclamation | DefaultSecond},
        {"Yes/No/Cancel defaulting to No", P::kButtonsYesNoCancel, 0, P::kDefaultNo, ButtonsYesNoCancel | DefaultSecond},
        {"OK/Cancel has no No to default to", P::kButtonsOKCancel, 0, P::kDefaultNo, ButtonsOKCancel},
        {"OK alone has no Cancel to default to", P::kButtonsOK, 0, P::kDefaultCancel, ButtonsOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(c.flags, FromCodes(c.buttons, c.alert, c.defaultButton));
    }
}

TEST(MessageBoxFlagsTest, ThePressedButtonBecomesAResult)
{
    // The values 0, 3 and -1 stand for no button known here and give kResultOther, so a caller
    // does not mistake them for a choice.
    struct Case {
        int pressed;
        int result;
    } cases[] = {
        {PressedOK, P::kResultOK},   {PressedCancel, P::kResultCancel}, {PressedYes, P::kResultYes},
        {PressedNo, P::kResultNo},   {0, P::kResultOther},              {3, P::kResultOther},
        {-1, P::kResultOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        EXPECT_EQ(c.result, ToResult(c.pressed));
    }
}

}  // namespace
