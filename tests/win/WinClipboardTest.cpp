/*
 * Checks the clipboard wrapper against the real system clipboard, with a second window in the same
 * process standing in for a foreign program. Test data goes in or comes out through that window by
 * direct system calls, so a mistake in WinClipboard cannot hide itself by being made in both
 * directions. The clipboard is one shared resource: Put and ReadPlainText close it before they
 * return, and a test that needs known contents writes them first.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "core/ComponentExceptions.h"
#include "support/ExpectRaises.h"
#include "win/WinClipboard.h"

namespace {

// Another program's side of the clipboard: a window of its own that puts a
// block of one format there, or holds the clipboard open.
class OtherProgram {
public:
    // A message-only window is never shown, yet it can own the clipboard as a visible one would.
    OtherProgram() : window(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~OtherProgram() { DestroyWindow(window); }

    void Put(UINT format, const void* bytes, size_t size)
    {
        ASSERT_TRUE(OpenClipboard(window));
        // Emptying drops every earlier format and makes this window the owner, so it must come
        // before SetClipboardData. With a size of 0 the clipboard stays empty.
        EmptyClipboard();
        if (size > 0) {
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
            std::memcpy(GlobalLock(memory), bytes, size);
            GlobalUnlock(memory);
            // Once this succeeds the system owns the block, which is why it is unlocked first and
            // not freed here.
            SetClipboardData(format, memory);
        }
        CloseClipboard();
    }
    std::string ReadPlainText()
    {
        std::string text;
        if (OpenClipboard(window)) {
            HANDLE data = GetClipboardData(CF_TEXT);
            if (const char* locked = data ? static_cast<const char*>(GlobalLock(data)) : nullptr) {
                text = locked;
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        return text;
    }

    HWND window;
};

TEST(WinClipboardTest, WrittenTextIsPlainTextOnTheClipboardAndStaysThere)
{
    OtherProgram other;
    {
        WinClipboard clipboard;
        clipboard.SetText("-12.5");
        std::string text;
        ASSERT_TRUE(clipboard.GetText(text));
        EXPECT_EQ("-12.5", text);
        clipboard.SetText("FF");
        EXPECT_EQ("FF", other.ReadPlainText());
    }
    EXPECT_EQ("FF", other.ReadPlainText()) << "after the clipboard object ended";
}

TEST(WinClipboardTest, TextOfOtherProgramsIsReadInEitherFormat)
{
    OtherProgram other;
    WinClipboard clipboard;
    std::string text;

    const wchar_t wide[] = L" 0x1F\r\n";
    other.Put(CF_UNICODETEXT, wide, sizeof wide);
    ASSERT_TRUE(clipboard.GetText(text));
    EXPECT_EQ(" 0x1F\r\n", text);

    const char narrow[] = "1,234";
    other.Put(CF_TEXT, narrow, sizeof narrow);
    ASSERT_TRUE(clipboard.GetText(text));
    EXPECT_EQ("1,234", text);
}

TEST(WinClipboardTest, AClipboardWithoutTextGivesNone)
{
    OtherProgram other;
    WinClipboard clipboard;
    std::string text = "untouched";
    // Size 0 skips the allocation and leaves no format at all; the picture below covers a
    // clipboard that has data but no text.
    other.Put(CF_TEXT, nullptr, 0);
    EXPECT_FALSE(clipboard.GetText(text));
    const char picture[] = "not text";
    other.Put(RegisterClipboardFormatA("VemoraTestPicture"), picture, sizeof picture);
    EXPECT_FALSE(clipboard.GetText(text));
    EXPECT_EQ("untouched", text);
}

TEST(WinClipboardTest, AClipboardHeldOpenByAnotherWindowFailsAndIsLeftAsItWas)
{
    OtherProgram other;
    const char narrow[] = "7";
    other.Put(CF_TEXT, narrow, sizeof narrow);
    WinClipboard clipboard;
    // Opening under another window's handle is enough to make the wrapper's own attempt fail, even
    // on the same thread.
    ASSERT_TRUE(OpenClipboard(other.window));
    std::string text;
    EXPECT_RAISES(UIControllerExceptions::ClipboardFailed, clipboard.GetText(text));
    EXPECT_RAISES(UIControllerExceptions::ClipboardFailed, clipboard.SetText("8"));
    CloseClipboard();
    EXPECT_EQ("7", other.ReadPlainText());
    // Every failed call closed what it opened: the clipboard is free again.
    clipboard.SetText("9");
    EXPECT_EQ("9", other.ReadPlainText());
}

}  // namespace
