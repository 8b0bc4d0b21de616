// The compiled-in string tables: lookup, and the two languages against each
// other and against the texts the user must see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextsTestSupport.h"
#include "core/ResourceID.h"
#include "core/TextTable.h"

namespace {

using TextsTest::BothLanguages;
using TextsTest::IDsOf;
using TextsTest::Placeholders;

// Pins down lookup on a small hand-made table, then holds the Japanese and English tables to it
// and to each other. The cross-checks build up: which IDs exist and in what order, which
// placeholders each text carries, and last the exact wording of chosen texts. Placeholders, the
// reader those checks lean on, has a test of its own. TextOf turns a null from Find into
// "<missing>", so no std::string is built from a null pointer and an absent text is visible in the
// failure. The tests share no state and can run in any order.
std::string TextOf(const TextTable& table, int id)
{
    const char* text = table.Find(id);
    return text ? text : "<missing>";
}

TEST(TextTableTest, FindsEveryIDItHoldsAndNoOther)
{
    // The IDs ascend with gaps and one adjacent pair, so the misses below can fall before the
    // first (2, -1), inside a gap (4, 12) and past the last (41).
    const TextTableEntry entries[] = {{3, "three"}, {10, "ten"}, {11, "eleven"}, {40, "forty"}};
    const TextTable table = {entries, 4};
    const struct {
        int id;
        const char* expected;
    } cases[] = {{3, "three"}, {10, "ten"}, {11, "eleven"}, {40, "forty"}, {2, nullptr},
                 {4, nullptr}, {12, nullptr}, {41, nullptr}, {-1, nullptr}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        const char* found = table.Find(row.id);
        if (row.expected)
            EXPECT_STREQ(row.expected, found);
        else
            EXPECT_EQ(nullptr, found);
    }
    // The array still starts with ID 3, so a lookup that read an entry before checking the count
    // would find it here.
    const TextTable empty = {entries, 0};
    EXPECT_EQ(nullptr, empty.Find(3));
}

TEST(TextTableTest, EveryEntryOfTheGeneratedTablesIsFoundByItsID)
{
    for (const auto& language : BothLanguages()) {
        SCOPED_TRACE(language.name);
        // An empty table would let the loop below pass without checking anything.
        ASSERT_GT(language.texts.count, 0u);
        for (std::size_t i = 0; i < language.texts.count; ++i) {
            const TextTableEntry& entry = language.texts.entries[i];
            SCOPED_TRACE(entry.id);
            // Find gives one text per ID, so two entries that shared an ID but not a text would
            // fail here for one of them.
            EXPECT_EQ(entry.text, language.texts.Find(entry.id));
            EXPECT_TRUE(TextsTest::IsUTF8(entry.text));
        }
    }
}

TEST(TextTableTest, BothLanguagesHaveTheSameStringsButTheLanguagePackNotices)
{
    std::vector<int> japanese = IDsOf(JapaneseTexts());
    std::vector<int> english = IDsOf(EnglishTexts());
    std::vector<int> notices = {IDS_LANGPACK_COMMAND_LINE_FAILED, IDS_LANGPACK_SETTING_FAILED};
    // Guards the iterator arithmetic below: stepping back two from the end of a shorter vector is
    // undefined.
    ASSERT_GE(japanese.size(), notices.size());
    // The notices must be the last two Japanese entries, in this order, because the next line
    // drops them by position.
    EXPECT_EQ(notices, std::vector<int>(japanese.end() - 2, japanese.end()));
    japanese.resize(japanese.size() - 2);
    // The vectors keep table order, so this demands the same IDs in the same sequence, not just
    // the same set.
    EXPECT_EQ(japanese, english);
    EXPECT_EQ(nullptr, EnglishTexts().Find(IDS_LANGPACK_COMMAND_LINE_FAILED));
    EXPECT_EQ(nullptr, EnglishTexts().Find(IDS_LANGPACK_SETTING_FAILED));

    // The names, labels and key functions have no gaps.
    for (int id = IDS_APP_NAME; id <= IDS_COPY_SUFFIX; ++id)
        EXPECT_NE(nullptr, EnglishTexts().Find(id)) << id;
    for (int function = 0; function <= 30; ++function)
        EXPECT_NE(nullptr, EnglishTexts().Find(IDS_FUNCTION_BASE + function)) << function;
    // Offsets 0 to 30 are the 31 functions, so 31 is the first that must have no text.
    EXPECT_EQ(nullptr, EnglishTexts().Find(IDS_FUNCTION_BASE + 31));
}

TEST(TextTableTest, TranslationsFillTheSamePlaceholders)
{
    for (std::size_t i = 0; i < EnglishTexts().count; ++i) {
        const TextTableEntry& entry = EnglishTexts().entries[i];
        SCOPED_TRACE(entry.id);
        std::vector<std::string> english = Placeholders(entry.text);
        // A missing translation reads as "<missing>", which has no placeholders, so it fails here
        // only where the English text has some. The comparison of IDs above catches the rest.
        EXPECT_EQ(english, Placeholders(TextOf(JapaneseTexts(), entry.id)));
        for (const std::string& placeholder : english) {
            // Both languages could be "broken" alike and still compare equal. That word has no
            // colon, so find gives npos, adding 1 wraps to 0, and the whole word is taken as the
            // conversion and refused.
            std::string conversion = placeholder.substr(placeholder.find(':') + 1);
            EXPECT_TRUE(conversion == "s" || conversion == "d") << placeholder;
        }
    }
    // Fixed answers for real texts, since a reader that found nothing anywhere would pass the
    // loop. The last one is a text that English lacks and the loop never visits.
    EXPECT_EQ(std::vector<std::string>({"0:s", "1:s"}), Placeholders(TextOf(JapaneseTexts(), IDS_PATH_NOT_RELATIVE)));
    EXPECT_EQ(std::vector<std::string>({"0:d", "1:d"}), Placeholders(TextOf(EnglishTexts(), IDS_POSITION_SUFFIX)));
    EXPECT_EQ(std::vector<std::string>(), Placeholders(TextOf(JapaneseTexts(), IDS_LANGPACK_SETTING_FAILED)));
}

TEST(TextTableTest, PlaceholderReaderSeesBrokenAndLiteralPercents)
{
    // The reader takes "1:d", skips the doubled percent after 100, then takes "0:s"; sorting puts
    // "0:s" first.
    EXPECT_EQ(std::vector<std::string>({"0:s", "1:d"}), Placeholders("%1:d% of 100%% in %0:s%"));
    // The only percent has no partner, so nothing lies inside it and no colon is found.
    EXPECT_EQ(std::vector<std::string>({"broken"}), Placeholders("Rate: 5%"));
    // This one does close, but "0s" has no colon; reading stops there with a single "broken".
    EXPECT_EQ(std::vector<std::string>({"broken"}), Placeholders("%0s% and more"));
}

TEST(TextTableTest, TextsAreExactlyTheOnesTheUserReads)
{
    const struct {
        const TextTable& table;
        int id;
        const char* text;
    } cases[] = {
        {EnglishTexts(), IDS_APP_NAME, "Vemora"},
        {EnglishTexts(), IDS_COLUMN_DESCRIPTION, "Description"},
        {EnglishTexts(), IDS_COPY_SUFFIX, " (Copy)"},
        {EnglishTexts(), IDS_FUNCTION_A, "A Button"},
        {EnglishTexts(), IDS_FUNCTION_BACKSPACE, "BackSpace"},
        {EnglishTexts(), IDS_FUNCTION_TIMES, "× Button"},
        {EnglishTexts(), IDS_FUNCTION_DIVIDE, "÷ Button"},
        {EnglishTexts(), IDS_FUNCTION_CLOSE, "Close"},
        {EnglishTexts(), IDS_KEYMAP_IN_USE,
         "Active keymap: \"%0:s%\"\n\nHint:\nTo delete this keymap, select another keymap\n"
         "and close this window by clicking [OK]."},
        {EnglishTexts(), IDS_CONFIRM_DELETE_KEYMAP, "Are you sure you want to delete the keymap \"%0:s%\"?"},
        {EnglishTexts(), IDS_INVALID_LANGUAGE_SELECTION, "Invalid language selection. Please, choose a valid language."},
        {EnglishTexts(), IDS_SETTINGS_SAVE_FAILED, "An error ocurred. The settings were not saved."},
        {EnglishTexts(), IDS_ERROR_OCCURRED, "An error ocurred."},
        {EnglishTexts(), IDS_POSITION_SUFFIX, " [Line:%0:d%, Column:%1:d%]"},
        {EnglishTexts(), IDS_XML_ERROR, "Error during analysis of XML file.\n"},
        {EnglishTexts(), IDS_XML_MISSING_ATTRIBUTE, "Attribute \"%1:s%\" not specified for tag \"%0:s%\"."},
        {EnglishTexts(), IDS_COVERDEF_UNSUPPORTED_VERSION,
         "Cover definition file version \"%0:s%\" not supported. \nTo use this cover, please use the latest "
         "Vemora release with support for this version."},
        {EnglishTexts(), IDS_SKIN_ERROR, "An unspecified error has ocurred during processing of cover information."},
        {EnglishTexts(), IDS_FILE_NAME_SUFFIX, "\nFilename: %0:s%"},
        {EnglishTexts(), IDS_FILE_SHARING_VIOLATION, "File busy. This files is being used by another program."},
        {EnglishTexts(), IDS_OUT_OF_MEMORY, "Unsufficient memory."},
        {EnglishTexts(), IDS_PATH_NOT_RELATIVE,
         "Cannot express\npath \"%0:s%\"\nas a relative path from \npath \"%1:s%\"."},
        {EnglishTexts(), IDS_UI_DIALOG_FAILED, "Unable to display dialog box. \nDialog ID: %0:d%"},
        {JapaneseTexts(), IDS_APP_NAME, "Vemora"},
        {JapaneseTexts(), IDS_COPY_SUFFIX, " (コピー)"},
        {JapaneseTexts(), IDS_FUNCTION_POINT, "小数点"},
        {JapaneseTexts(), IDS_FUNCTION_EQUAL, "＝ ボタン"},
        {JapaneseTexts(), IDS_FUNCTION_MINUS, "－ ボタン"},
        {JapaneseTexts(), IDS_FUNCTION_TIMES, "× ボタン"},
        {JapaneseTexts(), IDS_FUNCTION_HEX, "16 進"},
        {JapaneseTexts(), IDS_DISCARD_CHANGES, "行った変更をすべて破棄します。よろしいですか？"},
        {JapaneseTexts(), IDS_KEYMAP_IN_USE,
         "キーマップ \"%0:s%\" は現在使用中のため削除できません。\n\nヒント：\nこのキーマップを削除するには、"
         "いったん他のキーマップを選択して\n[OK] ボタンでこのダイアログを閉じてください。"},
        {JapaneseTexts(), IDS_ERROR_OCCURRED, "処理中にエラーが発生しました。"},
        {JapaneseTexts(), IDS_POSITION_SUFFIX, " [行：%0:d%, 列：%1:d%]"},
        {JapaneseTexts(), IDS_XML_INVALID_PARENT, "タグ \"%0:s%\" は タグ \"%1:s%\" の子要素になることはできません。"},
        {JapaneseTexts(), IDS_COVERDEF_VALIDATION_FAILED, "有効なカバー定義ファイルではありません。\n（%0:s%）"},
        {JapaneseTexts(), IDS_FILE_NAME_SUFFIX, "\nファイル名: %0:s%"},
        {JapaneseTexts(), IDS_FILE_SHARING_VIOLATION, "他のプログラムがこのファイルを使用中です。"},
        {JapaneseTexts(), IDS_PATH_NOT_RELATIVE, "パス \"%0:s%\" を\nパス \"%1:s%\" からの\n相対パスで表すことができません。"},
        {JapaneseTexts(), IDS_UI_MENU_FAILED, "メニューを表示できませんでした。\nメニューID: %0:d%"},
        {JapaneseTexts(), IDS_LANGPACK_COMMAND_LINE_FAILED,
         "Failed to load a language file which is specified\nin the command-line parameter.\nThis parameter is "
         "ignored.\n\nコマンドラインパラメータで指定された言語ファイルが\n読み込めませんでした。\n"
         "このパラメータは無視します。"},
        {JapaneseTexts(), IDS_LANGPACK_SETTING_FAILED,
         "Failed to load a language file which is specified in your settings.\n\n"
         "設定に保存された言語ファイルが読み込めませんでした。"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        // Compares characters, so line breaks and the space before a "\n" count too. A missing ID
        // shows as "<missing>" and fails.
        EXPECT_EQ(row.text, TextOf(row.table, row.id));
    }
}

}  // namespace
