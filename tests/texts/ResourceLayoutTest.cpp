// The context menu and the dialog templates of both languages, as the resource
// scripts give them: one structure in two languages, with the styles the
// dialogs' code relies on.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "TextsTestSupport.h"
#include "core/ResourceID.h"
#include "core/ResourceLayout.h"

namespace {

using TextsTest::BothLanguages;

// depth, kind and command of every menu line: "1:40001", "1:-", "1:>" (a popup).
std::vector<std::string> MenuShape(const ResourceLayout& layout)
{
    std::vector<std::string> shape;
    for (std::size_t i = 0; i < layout.menuCount; ++i) {
        const MenuEntry& entry = layout.menu[i];
        // The id of a popup or separator is left out of the shape, so the order test says nothing
        // about what those entries carry there. A command at depth 2 with id 40010 becomes
        // "2:40010", a separator at depth 1 becomes "1:-".
        std::string what = entry.kind == MenuEntryKind::Popup     ? ">"
                         : entry.kind == MenuEntryKind::Separator ? "-"
                                                                  : std::to_string(entry.id);
        shape.push_back(std::to_string(entry.depth) + ":" + what);
    }
    return shape;
}

// The ids stay in table order and duplicates are kept, so comparing two of these lists checks the
// tab order and the number of controls as well. IDC_STATIC turns up several times in one dialog.
std::vector<int> ControlIDs(const DialogLayout& dialog)
{
    std::vector<int> ids;
    for (std::size_t i = 0; i < dialog.controlCount; ++i)
        ids.push_back(dialog.controls[i].id);
    return ids;
}

TEST(ResourceLayoutTest, MenuHoldsTheCommandsInTheirOrder)
{
    // The tree is written flat, depth first. The depth alone shows where a popup ends: the four
    // radix items at depth 2 belong to the "1:>" before them, and the return to "1:" closes it.
    const std::vector<std::string> expected = {
        "0:>",
        "1:" + std::to_string(IDM_COVER_BROWSER), "1:-",
        "1:>",
        "2:" + std::to_string(IDM_RADIX_HEX), "2:" + std::to_string(IDM_RADIX_DECIMAL),
        "2:" + std::to_string(IDM_RADIX_OCTAL), "2:" + std::to_string(IDM_RADIX_BINARY),
        "1:" + std::to_string(IDM_ALWAYS_ON_TOP), "1:" + std::to_string(IDM_LOCK_POSITION), "1:-",
        "1:" + std::to_string(IDM_PREFERENCES), "1:" + std::to_string(IDM_ABOUT_COVER),
        "1:" + std::to_string(IDM_ABOUT_VEMORA), "1:-",
        "1:" + std::to_string(IDM_MINIMIZE), "1:" + std::to_string(IDM_CLOSE),
    };
    for (const auto& language : BothLanguages()) {
        SCOPED_TRACE(language.name);
        EXPECT_EQ(IDR_MAIN_CONTEXT_MENU, language.layout.menuId);
        EXPECT_EQ(expected, MenuShape(language.layout));
    }
}

TEST(ResourceLayoutTest, EveryMenuItemHasOneMnemonic)
{
    for (const auto& language : BothLanguages()) {
        SCOPED_TRACE(language.name);
        // The walk starts at 1 because entry 0 is the popup at depth 0 that holds the whole menu;
        // it needs no mnemonic.
        for (std::size_t i = 1; i < language.layout.menuCount; ++i) {
            const MenuEntry& entry = language.layout.menu[i];
            if (entry.kind == MenuEntryKind::Separator)
                continue;
            std::string text = entry.text;
            SCOPED_TRACE(text);
            std::size_t mark = text.find('&');
            // This must stop the test, because the next checks use mark + 1. With npos that sum
            // wraps to 0, and they would then look at the start of the text and report something
            // misleading.
            ASSERT_NE(std::string::npos, mark);
            // A doubled "&&", which Windows draws as one plain ampersand, also counts as a second
            // mark here, so a menu text cannot hold a literal ampersand and pass.
            EXPECT_EQ(std::string::npos, text.find('&', mark + 1));
            // An ampersand at the very end has no letter to mark. For "Close&" mark is 5 and the
            // size 6, so 6 < 6 fails.
            EXPECT_LT(mark + 1, text.size());
        }
    }
}

// The letter after the single "&" of a text, upper case; 0 for none.
char Mnemonic(const char* text)
{
    // Testing at[0] first keeps an empty text from being read past its terminator, and testing
    // at[1] makes a trailing "&" count as no mnemonic. Going byte by byte is fine for the Japanese
    // UTF-8 texts, since no byte of a multibyte character equals "&": "閉じる(&C)" gives 'C'.
    for (const char* at = text; at[0] && at[1]; ++at) {
        if (at[0] != '&')
            continue;
        // "&&" is a literal ampersand. This step and the one in the loop header together pass both
        // characters; otherwise the second "&" of "R&&D" would be taken for a mark and 'D' for its
        // mnemonic.
        if (at[1] == '&') {
            ++at;
            continue;
        }
        // The cast is needed because toupper is undefined for negative values other than EOF, and
        // a UTF-8 lead byte after the mark is negative where char is signed.
        return char(std::toupper(static_cast<unsigned char>(at[1])));
    }
    return 0;
}

TEST(ResourceLayoutTest, EachMenuLevelHasEveryMnemonicOnce)
{
    for (const auto& language : BothLanguages()) {
        SCOPED_TRACE(language.name);
        // The letters in use at each depth since the popup that opened it.
        std::vector<std::string> seen(8);
        for (std::size_t i = 1; i < language.layout.menuCount; ++i) {
            const MenuEntry& entry = language.layout.menu[i];
            if (entry.kind == MenuEntryKind::Separator)
                continue;
            char letter = Mnemonic(entry.text);
            // Letters have to differ only among entries that are open together. The depth is used
            // as an index into eight slots, and a popup also touches the slot below its own, so
            // popups may go no deeper than 6.
            std::string& level = seen[entry.depth];
            EXPECT_EQ(std::string::npos, level.find(letter)) << entry.text << " repeats &" << letter;
            level += letter;
            // A popup starts a fresh set for its children and leaves its own level alone. The
            // radix popup at depth 1 empties slot 2, its four items fill it, and the next depth 1
            // item is again compared with the letters collected before the popup.
            if (entry.kind == MenuEntryKind::Popup)
                seen[entry.depth + 1].clear();
        }
    }
}

// Alt and the letter of a label moves the focus to the next control of the tab
// order, which must be the field the label names; no letter may stand for two
// controls of one dialog.
TEST(ResourceLayoutTest, DialogMnemonicsAreOnceEachAndLeadToAControl)
{
    // These are the Win32 values of SS_NOPREFIX and WS_TABSTOP, written as numbers because
    // windows.h is not included here.
    const std::uint32_t kNoPrefix = 0x80;
    const std::uint32_t kTabStop = 0x10000;
    for (const auto& language : BothLanguages()) {
        SCOPED_TRACE(language.name);
        for (std::size_t d = 0; d < language.layout.dialogCount; ++d) {
            const DialogLayout& dialog = language.layout.dialogs[d];
            SCOPED_TRACE(dialog.id);
            std::string letters;
            for (std::size_t c = 0; c < dialog.controlCount; ++c) {
                const DialogControl& control = dialog.controls[c];
                std::string className = control.className;
                bool isStatic = className == "STATIC";
                if (isStatic && (control.style & kNoPrefix))
                    continue;
                char letter = Mnemonic(control.text);
                if (!letter)
                    continue;
                SCOPED_TRACE(control.text);
                EXPECT_EQ(std::string::npos, letters.find(letter)) << "&" << letter << " twice";
                letters += letter;
                // A button with a letter is itself the target, so the search for a following field
                // is for static labels. Group boxes have the class BUTTON too and leave here, with
                // their letter already recorded.
                if (!isStatic)
                    continue;
                // The dialog manager gives the focus to the next tab stop.
                std::size_t next = c + 1;
                // Labels in between have no tab stop bit and are passed over. From "Cover &Edge
                // Smoothing:" the walk skips the low label (0x50020002) and stops at the slider
                // (0x50010001).
                while (next < dialog.controlCount && !(dialog.controls[next].style & kTabStop))
                    ++next;
                // A label after the last tab stop leaves next equal to controlCount, so the test
                // has to stop before that index is used.
                ASSERT_LT(next, dialog.controlCount) << "no control takes the focus after the label";
                std::string nextClass = dialog.controls[next].className;
                EXPECT_NE("BUTTON", nextClass) << "the label leads to a button, which has a letter of its own";
            }
        }
    }
}

TEST(ResourceLayoutTest, BothLanguagesHaveTheSameDialogsAndControls)
{
    const ResourceLayout& japanese = JapaneseLayout();
    const ResourceLayout& english = EnglishLayout();
    // Both counts are asserted because the loop below indexes the two dialog arrays with the same
    // d.
    ASSERT_EQ(5u, english.dialogCount);
    ASSERT_EQ(japanese.dialogCount, english.dialogCount);
    for (std::size_t d = 0; d < english.dialogCount; ++d) {
        const DialogLayout& en = english.dialogs[d];
        const DialogLayout& ja = japanese.dialogs[d];
        SCOPED_TRACE(en.id);
        // Dialog ids run without a gap from IDD_ABOUT in table order. A new dialog needs the next
        // id and a place at the matching position in both languages, and the count above has to
        // follow.
        EXPECT_EQ(IDD_ABOUT + static_cast<int>(d), en.id);
        EXPECT_EQ(en.id, ja.id);
        EXPECT_EQ(en.style, ja.style);
        // Heights are left out of the comparison because they differ between the languages: the
        // cover browser is 196 units high in English and 195 in Japanese, the preferences 238 and
        // 230.
        EXPECT_EQ(en.width, ja.width);
        EXPECT_EQ(ControlIDs(en), ControlIDs(ja));
        // The id lists were compared without stopping the test, so the arrays may still differ in
        // length here; the double bound keeps both reads inside.
        for (std::size_t c = 0; c < en.controlCount && c < ja.controlCount; ++c) {
            SCOPED_TRACE(c);
            // Wrapping one side in std::string compares the characters; two plain const char
            // pointers would be compared by address.
            EXPECT_EQ(std::string(en.controls[c].className), ja.controls[c].className);
            EXPECT_EQ(en.controls[c].style, ja.controls[c].style);
            EXPECT_EQ(en.controls[c].extendedStyle, ja.controls[c].extendedStyle);
        }
        EXPECT_STREQ("MS Shell Dlg", en.fontFace);
        EXPECT_EQ(8, en.fontSize);
        EXPECT_STREQ("MS UI Gothic", ja.fontFace);
        EXPECT_EQ(9, ja.fontSize);
    }
    // The lookup must give null for an unknown id. The ids just below the first dialog and just
    // above the last one are the nearest misses.
    EXPECT_EQ(nullptr, english.FindDialog(IDD_ABOUT - 1));
    EXPECT_EQ(nullptr, english.FindDialog(IDD_EDIT_KEYMAP + 1));
}

// One row stands for one control and applies to both languages, so it holds no text and no
// position; those are checked by the captions test further down.
struct ExpectedControl {
    // The dialog is repeated in each row although the rows are grouped by it, so that a control
    // gained or lost by one dialog is reported where the rows start to belong to another.
    int dialog;
    int id;
    const char* className;
    std::uint32_t style;
    std::uint32_t extendedStyle;
};

// Every control in tab order, with the style its dialog's code relies on.
const ExpectedControl expectedControls[] = {
    {IDD_ABOUT, IDC_DIALOG_OK, "BUTTON", 0x50010001u, 0u},
    {IDD_ABOUT, IDC_ABOUT_PICTURE, "STATIC", 0x50000A0Eu, 0u},
    {IDD_ABOUT, IDC_ABOUT_PRODUCT, "STATIC", 0x50020000u, 0u},
    {IDD_ABOUT, IDC_ABOUT_VERSION, "STATIC", 0x50020000u, 0u},
    {IDD_ABOUT, IDC_ABOUT_COPYRIGHT, "STATIC", 0x50020080u, 0u},
    {IDD_COVER_BROWSER, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_COVER_BROWSER, IDC_COVER_LIST, "SysListView32", 0x5081880Du, 0x200u},
    {IDD_COVER_BROWSER, IDC_COVER_REFRESH, "BUTTON", 0x50030000u, 0u},
    {IDD_COVER_BROWSER, IDC_COVER_APPLY, "BUTTON", 0x50030000u, 0u},
    {IDD_COVER_BROWSER, IDC_DIALOG_CLOSE, "BUTTON", 0x50010000u, 0u},
    {IDD_COVER_BROWSER, IDC_COVER_REMOVE, "BUTTON", 0x50010000u, 0u},
    {IDD_ABOUT_COVER, IDC_DIALOG_OK, "BUTTON", 0x50010001u, 0u},
    {IDD_ABOUT_COVER, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_ABOUT_COVER, IDC_COVER_NAME, "EDIT", 0x50010880u, 0u},
    {IDD_ABOUT_COVER, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_ABOUT_COVER, IDC_COVER_DESCRIPTION, "EDIT", 0x50010880u, 0u},
    {IDD_ABOUT_COVER, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_ABOUT_COVER, IDC_COVER_AUTHOR, "EDIT", 0x50B108C4u, 0u},
    {IDD_PREFERENCES, IDC_STATIC, "BUTTON", 0x50000007u, 0u},
    {IDD_PREFERENCES, IDC_OPACITY_LABEL, "STATIC", 0x50020000u, 0u},
    {IDD_PREFERENCES, IDC_OPACITY_LOW_LABEL, "STATIC", 0x50020002u, 0u},
    {IDD_PREFERENCES, IDC_OPACITY_SLIDER, "msctls_trackbar32", 0x50010001u, 0u},
    {IDD_PREFERENCES, IDC_OPACITY_HIGH_LABEL, "STATIC", 0x50020000u, 0u},
    {IDD_PREFERENCES, IDC_EDGE_LABEL, "STATIC", 0x50020000u, 0u},
    {IDD_PREFERENCES, IDC_EDGE_LOW_LABEL, "STATIC", 0x50020002u, 0u},
    {IDD_PREFERENCES, IDC_EDGE_SLIDER, "msctls_trackbar32", 0x50010001u, 0u},
    {IDD_PREFERENCES, IDC_EDGE_HIGH_LABEL, "STATIC", 0x50020000u, 0u},
    {IDD_PREFERENCES, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_PREFERENCES, IDC_STATIC, "BUTTON", 0x50000007u, 0u},
    {IDD_PREFERENCES, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_PREFERENCES, IDC_LANGUAGE_COMBO, "COMBOBOX", 0x50210103u, 0u},
    {IDD_PREFERENCES, IDC_STATIC, "STATIC", 0x50000000u, 0u},
    {IDD_PREFERENCES, IDC_STATIC, "BUTTON", 0x50000007u, 0u},
    {IDD_PREFERENCES, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_PREFERENCES, IDC_KEYMAP_COMBO, "COMBOBOX", 0x50210003u, 0u},
    {IDD_PREFERENCES, IDC_KEYMAP_EDIT, "BUTTON", 0x50030000u, 0u},
    {IDD_PREFERENCES, IDC_KEYMAP_DUPLICATE, "BUTTON", 0x50010000u, 0u},
    {IDD_PREFERENCES, IDC_KEYMAP_DELETE, "BUTTON", 0x50010000u, 0u},
    {IDD_PREFERENCES, IDC_DIALOG_OK, "BUTTON", 0x50030001u, 0u},
    {IDD_PREFERENCES, IDC_DIALOG_CANCEL, "BUTTON", 0x50010000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_KEYMAP_NAME, "EDIT", 0x50810080u, 0u},
    {IDD_EDIT_KEYMAP, IDC_STATIC, "BUTTON", 0x50000007u, 0u},
    {IDD_EDIT_KEYMAP, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_FUNCTION_LIST, "LISTBOX", 0x50A10101u, 0u},
    {IDD_EDIT_KEYMAP, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_CURRENT_KEY_LIST, "LISTBOX", 0x50A10101u, 0u},
    {IDD_EDIT_KEYMAP, IDC_REMOVE_KEY, "BUTTON", 0x50030000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_STATIC, "BUTTON", 0x50000007u, 0u},
    {IDD_EDIT_KEYMAP, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_KEY_CAPTURE, "EDIT", 0x50810080u, 0u},
    {IDD_EDIT_KEYMAP, IDC_STATIC, "STATIC", 0x50020000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_ASSIGNED_FUNCTION, "EDIT", 0x50810880u, 0u},
    {IDD_EDIT_KEYMAP, IDC_ASSIGN_KEY, "BUTTON", 0x50030000u, 0u},
    {IDD_EDIT_KEYMAP, IDC_DIALOG_OK, "BUTTON", 0x50030001u, 0u},
    {IDD_EDIT_KEYMAP, IDC_DIALOG_CANCEL, "BUTTON", 0x50010000u, 0u},
};

TEST(ResourceLayoutTest, ControlsHaveTheirClassesAndStylesInTabOrder)
{
    for (const auto& language : BothLanguages()) {
        SCOPED_TRACE(language.name);
        // The index runs on across the dialogs instead of restarting: the about box uses rows 0 to
        // 4, the cover browser 5 to 10, the cover's about box starts at 11. Rows must therefore
        // follow the dialog order of the layouts as well as the tab order.
        std::size_t next = 0;
        for (std::size_t d = 0; d < language.layout.dialogCount; ++d) {
            const DialogLayout& dialog = language.layout.dialogs[d];
            SCOPED_TRACE(dialog.id);
            // The cover browser's frame differs from that of the other four dialogs in a single
            // bit, 0x00020000.
            std::uint32_t frame = dialog.id == IDD_COVER_BROWSER ? 0x80CA00C0u : 0x80C800C0u;
            EXPECT_EQ(frame, dialog.style);
            for (std::size_t c = 0; c < dialog.controlCount; ++c, ++next) {
                SCOPED_TRACE(c);
                // More controls than rows would read past the table, so this ends the test at
                // once. The opposite case, rows left over, is caught by the count after the loop.
                ASSERT_LT(next, std::size(expectedControls));
                const ExpectedControl& expected = expectedControls[next];
                const DialogControl& control = dialog.controls[c];
                EXPECT_EQ(expected.dialog, dialog.id);
                EXPECT_EQ(expected.id, control.id);
                EXPECT_STREQ(expected.className, control.className);
                EXPECT_EQ(expected.style, control.style);
                EXPECT_EQ(expected.extendedStyle, control.extendedStyle);
            }
        }
        // All 56 rows must be used up. Without this check a layout that lost its last controls
        // would still pass.
        EXPECT_EQ(std::size(expectedControls), next);
    }
}

TEST(ResourceLayoutTest, CaptionsTextsAndPlacesOfEachLanguage)
{
    // A spot check of values that may differ by language: one row names a dialog or one of its
    // controls, with its text and its place in dialog units.
    struct Expected {
        const ResourceLayout& layout;
        int dialog;
        int control;  // 0: the dialog itself
        // IDC_STATIC is shared by many controls, so the id alone does not pick one. Index 2 with
        // IDC_STATIC in the English about-cover dialog means its third static, "Cover Author
        // Info:".
        int index;    // among the controls of that ID
        const char* text;
        // For a row that stands for a dialog, x and y are fillers; just the width and height are
        // compared.
        int x, y, width, height;
    };
    const Expected cases[] = {
        {EnglishLayout(), IDD_ABOUT, 0, 0, "About Vemora", 0, 0, 270, 82},
        {JapaneseLayout(), IDD_ABOUT, 0, 0, "About Vemora", 0, 0, 270, 82},
        {EnglishLayout(), IDD_COVER_BROWSER, 0, 0, "Cover Browser - Vemora", 0, 0, 226, 196},
        {JapaneseLayout(), IDD_COVER_BROWSER, 0, 0, "カバーブラウザ - Vemora", 0, 0, 226, 195},
        {EnglishLayout(), IDD_PREFERENCES, 0, 0, "Preferences", 0, 0, 223, 238},
        {JapaneseLayout(), IDD_PREFERENCES, 0, 0, "設定", 0, 0, 223, 230},
        {JapaneseLayout(), IDD_EDIT_KEYMAP, 0, 0, "キーマップの編集", 0, 0, 283, 210},
        {EnglishLayout(), IDD_ABOUT, IDC_ABOUT_PICTURE, 0, "", 7, 7, 48, 48},
        {JapaneseLayout(), IDD_ABOUT, IDC_ABOUT_PICTURE, 0, "#129", 7, 7, 48, 48},
        {EnglishLayout(), IDD_ABOUT, IDC_ABOUT_VERSION, 0, "Version ", 60, 24, 203, 8},
        {EnglishLayout(), IDD_COVER_BROWSER, IDC_STATIC, 0, "&Select Cover:", 7, 7, 101, 8},
        {JapaneseLayout(), IDD_COVER_BROWSER, IDC_STATIC, 0, "登録されているカバーの一覧(&L):", 7, 7, 101, 8},
        {JapaneseLayout(), IDD_COVER_BROWSER, IDC_DIALOG_CLOSE, 0, "閉じる(&C)", 169, 174, 50, 14},
        {EnglishLayout(), IDD_COVER_BROWSER, IDC_COVER_REMOVE, 0, "Re&move", 61, 174, 50, 14},
        {JapaneseLayout(), IDD_COVER_BROWSER, IDC_COVER_REMOVE, 0, "削除(&D)", 61, 174, 50, 14},
        {EnglishLayout(), IDD_ABOUT_COVER, IDC_STATIC, 0, "Name:", 7, 7, 43, 8},
        {JapaneseLayout(), IDD_ABOUT_COVER, IDC_STATIC, 0, "名前:", 7, 7, 22, 8},
        {JapaneseLayout(), IDD_ABOUT_COVER, IDC_COVER_NAME, 0, "", 36, 7, 144, 12},
        {EnglishLayout(), IDD_ABOUT_COVER, IDC_STATIC, 2, "Cover Author Info:", 7, 35, 72, 8},
        {EnglishLayout(), IDD_PREFERENCES, IDC_EDGE_LABEL, 0, "Cover &Edge Smoothing:", 15, 48, 84, 8},
        {JapaneseLayout(), IDD_PREFERENCES, IDC_EDGE_LABEL, 0, "カバー境界のなめらかさ(&E):", 15, 49, 84, 8},
        {EnglishLayout(), IDD_PREFERENCES, IDC_STATIC, 1,
         "You can set Opacity and Cover Edge Smoothing only on Windows 2000, Windows XP or Windows Vista.",
         23, 70, 185, 24},
        {JapaneseLayout(), IDD_PREFERENCES, IDC_STATIC, 2, "言語", 7, 99, 209, 48},
        {EnglishLayout(), IDD_PREFERENCES, IDC_STATIC, 4,
         "Change of language will take effect after you restart Vemora application.", 24, 131, 184, 16},
        {JapaneseLayout(), IDD_PREFERENCES, IDC_KEYMAP_COMBO, 0, "", 66, 163, 142, 110},
        {EnglishLayout(), IDD_PREFERENCES, IDC_KEYMAP_EDIT, 0, "Ed&it", 50, 191, 50, 14},
        {JapaneseLayout(), IDD_PREFERENCES, IDC_DIALOG_CANCEL, 0, "キャンセル", 166, 209, 50, 14},
        {EnglishLayout(), IDD_EDIT_KEYMAP, IDC_STATIC, 0, "Keymap &name:", 7, 10, 57, 8},
        {JapaneseLayout(), IDD_EDIT_KEYMAP, IDC_ASSIGN_KEY, 0, "割り当て(&A)", 117, 51, 50, 14},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.dialog) + " " + std::to_string(row.control) + " " + row.text);
        const DialogLayout* dialog = row.layout.FindDialog(row.dialog);
        ASSERT_NE(nullptr, dialog);
        // Control id 0 is reserved for the dialog itself, so a real control with that id could not
        // be checked by this table.
        if (row.control == 0) {
            EXPECT_STREQ(row.text, dialog->caption);
            EXPECT_EQ(row.width, dialog->width);
            EXPECT_EQ(row.height, dialog->height);
            continue;
        }
        const DialogControl* found = nullptr;
        // The count goes up just for controls with the wanted id, because && skips the second half
        // for others. With index 2 the first two matches compare 0 and 1 and fail, and the third
        // compares 2 and is taken.
        for (std::size_t c = 0, seen = 0; c < dialog->controlCount && !found; ++c) {
            if (dialog->controls[c].id == row.control && static_cast<int>(seen++) == row.index)
                found = &dialog->controls[c];
        }
        // A wrong id or an index beyond the matches leaves the pointer null, and the checks below
        // read through it.
        ASSERT_NE(nullptr, found);
        EXPECT_STREQ(row.text, found->text);
        EXPECT_EQ(row.x, found->x);
        EXPECT_EQ(row.y, found->y);
        EXPECT_EQ(row.width, found->width);
        EXPECT_EQ(row.height, found->height);
    }
}

}  // namespace
