/*
 * Checks how WinMessageBoxProvider turns its own button, alert and default codes into MessageBox
 * flags, and a button ID back into a result, without opening a window. RecordingProvider replaces
 * ShowBox, the last step, so the test can read what DoMessageBox passed to it. FakeTexts supplies
 * the message strings from a map, including the product name expected as the caption.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/ResourceID.h"
#include "core/UIMessageProvider.h"
#include "win/WinMessageBoxProvider.h"

namespace {

class FakeTexts : public UIMessageProvider {
public:
    void FormatMessageText(std::string& text, int messageID, MessageArgs args) override
    {
        FormatLoadedMessage(*this, text, messageID, args);
    }
    void LoadMessageText(int messageID, std::string& text) override
    {
        // An ID outside the map yields an empty string, so text from an earlier call cannot
        // linger.
        auto found = texts.find(messageID);
        text = found == texts.end() ? "" : found->second;
    }
    std::map<int, std::string> texts{{IDS_APP_NAME, "Vemora"}, {IDS_SETTINGS_SAVE_FAILED, "Failed to save settings."}};
};

// Shows nothing: records the box and answers as told.
class RecordingProvider : public WinMessageBoxProvider {
public:
    using WinMessageBoxProvider::WinMessageBoxProvider;
    int ShowBox(HWND owner, const char* text, const char* caption, UINT flags) override
    {
        shownOwner = owner;
        // A std::string cannot be assigned from a null pointer, so real strings must arrive here
        // even when the caller passed null.
        shownText = text;
        shownCaption = caption;
        shownFlags = flags;
        return answer;
    }
    HWND shownOwner = nullptr;
    std::string shownText;
    std::string shownCaption;
    // 0 would look like plain MB_OK, so the start value is one that no case expects.
    UINT shownFlags = 0xFFFF;
    int answer = IDOK;
};

TEST(WinMessageBoxProviderTest, CodesBecomeTheSystemFlagsAndTheAnswerComesBack)
{
    FakeTexts texts;
    HWND owner = reinterpret_cast<HWND>(0x1234);
    RecordingProvider provider(owner, texts);
    struct Case {
        const char* sentence;
        int buttons;
        int alert;
        // Code 1 means Cancel, so its flag depends on the button set: MB_DEFBUTTON2 for OK/Cancel,
        // MB_DEFBUTTON3 for Yes/No/Cancel, and none for Yes/No, which has no Cancel.
        int defaultButton;
        UINT flags;
        int answer;
        int result;
    } cases[] = {
        {"a warning with OK", 0, 3, -1, MB_OK | MB_ICONEXCLAMATION, IDOK, MessageBoxProvider::kResultOK},
        {"OK/Cancel defaulting to Cancel", 1, 1, 1, MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2, IDCANCEL,
         MessageBoxProvider::kResultCancel},
        {"Yes/No defaulting to No", 2, 4, 3, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2, IDNO,
         MessageBoxProvider::kResultNo},
        {"Yes/No with default 1 has no default flag", 2, 0, 1, MB_YESNO, IDYES, MessageBoxProvider::kResultYes},
        {"Yes/No/Cancel defaulting to Cancel", 3, 2, 1, MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, IDYES,
         MessageBoxProvider::kResultYes},
        {"a failed box answers other", 0, 0, -1, MB_OK, 0, MessageBoxProvider::kResultOther},
        {"an unexpected button answers other", 0, 0, -1, MB_OK, IDRETRY, MessageBoxProvider::kResultOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // ShowBox returns this value, so it must be set before DoMessageBox runs.
        provider.answer = c.answer;
        EXPECT_EQ(c.result, provider.DoMessageBox("text", c.buttons, c.alert, c.defaultButton));
        EXPECT_EQ(c.flags, provider.shownFlags);
        EXPECT_EQ("Vemora", provider.shownCaption);
        EXPECT_EQ(owner, provider.shownOwner);
    }
}

TEST(WinMessageBoxProviderTest, AMessageByIDShowsItsTextCaptionedWithTheProductName)
{
    FakeTexts texts;
    RecordingProvider provider(nullptr, texts);
    provider.DoMessageBox(IDS_SETTINGS_SAVE_FAILED, MessageBoxProvider::kButtonsOK, MessageBoxProvider::kAlertWarning,
                          MessageBoxProvider::kDefaultFirst);
    EXPECT_EQ("Failed to save settings.", provider.shownText);
    EXPECT_EQ("Vemora", provider.shownCaption);
    // Null text reaches the box as an empty string; shownText still held the earlier message, so
    // the check proves it was replaced.
    provider.DoMessageBox(static_cast<const char*>(nullptr), 0, 0, -1);
    EXPECT_EQ("", provider.shownText);
}

}  // namespace
