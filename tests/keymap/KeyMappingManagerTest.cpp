/*
 * Checks how modifier texts become bit masks and back, and how a table of function-and-key records
 * is searched, walked and edited. Shift is 1, ctrl 2 and alt 4; higher bits count neither in
 * written texts nor in matches. The walks hand the table a small visitor whose return value says
 * whether to go on, and the tests then look at what the visitor noted or at what is left in the
 * table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keymap/KeyMappingManager.h"

namespace {

TEST(KeyMappingManagerTest, ModifierTextsAreReadWordByWord)
{
    // Words match whole and in lower case, empty pieces between plus signs are skipped and unknown
    // words add nothing: "ctrl++alt" gives 2 + 4 = 6, but "Ctrl" and "ctrl " with its trailing
    // blank give 0. A repeated word sets its bit again, so "alt+alt" stays 4.
    const struct {
        const char* text;
        int32_t modifiers;
    } cases[] = {
        {"shift+ctrl", 3},
        {"ctrl+shift+alt", 7},
        {"none", 0},
        {"", 0},
        {"Ctrl", 0},
        {"ctrl++alt", 6},
        {"+alt+", 4},
        {"ctrl+none", 2},
        {"ctrl ", 0},
        {"alt+alt", 4},
        {"shiftctrl", 0},
        {"shift+", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.modifiers, KeyMappingManager::ParseModifiers(c.text));
    }
}

TEST(KeyMappingManagerTest, ModifierTextsAreWrittenInCtrlShiftAltOrder)
{
    const struct {
        int32_t modifiers;
        const char* text;
    } cases[] = {
        {0, "none"},
        {1, "shift"},
        {2, "ctrl"},
        {3, "ctrl+shift"},
        {4, "alt"},
        {5, "shift+alt"},
        {6, "ctrl+alt"},
        {7, "ctrl+shift+alt"},
        {8, "none"},     // bits above the three are not written
        {8 + 4, "alt"},
    };
    // Starts filled and is reused by each case, so a formatter that appended instead of replacing
    // would fail at once.
    std::string text = "stale";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers);
        KeyMappingManager::FormatModifiers(c.modifiers, text);
        EXPECT_EQ(c.text, text);
        // The round trip keeps the low three bits: 12 & 7 is 4, written as "alt" and read back as
        // 4.
        EXPECT_EQ(c.modifiers & 7, KeyMappingManager::ParseModifiers(text.c_str()));
    }
}

TEST(KeyMappingManagerTest, FindFunctionComparesTheCodeAndTheLowThreeModifierBits)
{
    KeyMappingManager keys;
    keys.AddKey(10, KeyEventParameter(0x41, 8 | 2));  // ctrl+A, with a stray bit
    keys.AddKey(11, KeyEventParameter(0x41, 0));
    keys.AddKey(12, KeyEventParameter(0x41, 0));      // same key again, later in the table

    EXPECT_EQ(10, keys.FindFunction(KeyEventParameter(0x41, 2)));
    // The stray bits differ on the two sides, 18 here and 10 in the table, yet both masked with 7
    // give 2.
    EXPECT_EQ(10, keys.FindFunction(KeyEventParameter(0x41, 2 | 16)));
    // Of two records with the same key, the earlier one in the table wins.
    EXPECT_EQ(11, keys.FindFunction(KeyEventParameter(0x41, 0)));
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x41, 1)));
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x42, 0)));

    keys.Clear();
    EXPECT_EQ(-1, keys.FindFunction(KeyEventParameter(0x41, 0)));
}

// Notes each code before deciding, so the key that stops the walk is recorded too: with stopAfter
// 2, two codes are held. The default of 100 exceeds the tables used here and lets a walk reach its
// end.
class RecordingVisitor : public KeyMappingManager::KeyVisitor {
public:
    explicit RecordingVisitor(size_t stopAfter = 100) : stopAfter(stopAfter) {}
    bool Visit(const KeyEventParameter& key) override
    {
        codes.push_back(key.GetCode());
        return codes.size() < stopAfter;
    }
    std::vector<int32_t> codes;
    size_t stopAfter;
};

TEST(KeyMappingManagerTest, VisitKeysWalksOneFunctionInTableOrderUntilStopped)
{
    KeyMappingManager keys;
    keys.AddKey(1, KeyEventParameter(0x31, 0));
    keys.AddKey(2, KeyEventParameter(0x32, 0));
    keys.AddKey(1, KeyEventParameter(0x61, 0));
    keys.AddKey(1, KeyEventParameter(0x62, 0));

    RecordingVisitor all;
    EXPECT_TRUE(keys.VisitKeys(1, all));
    EXPECT_EQ((std::vector<int32_t>{0x31, 0x61, 0x62}), all.codes);

    RecordingVisitor stopping(2);
    EXPECT_FALSE(keys.VisitKeys(1, stopping));
    EXPECT_EQ((std::vector<int32_t>{0x31, 0x61}), stopping.codes);

    RecordingVisitor none;
    // True means that no visitor stopped the walk, which also holds for a function without keys.
    EXPECT_TRUE(keys.VisitKeys(5, none));
    EXPECT_TRUE(none.codes.empty());
}

// The editor removes a key by passing a record of the table itself.
class RemovingVisitor : public KeyMappingManager::KeyVisitor {
public:
    explicit RemovingVisitor(KeyMappingManager& keys) : keys(keys) {}
    bool Visit(const KeyEventParameter& key) override
    {
        // The key refers to a record inside the table, so RemoveKey must still compare correctly
        // while records are being taken out.
        keys.RemoveKey(1, key);
        return false;  // the table changed; the walk must not go on
    }
    KeyMappingManager& keys;
};

TEST(KeyMappingManagerTest, RemoveKeyTakesEveryMatchOfTheFunctionAndAcceptsATableRecord)
{
    KeyMappingManager keys;
    keys.AddKey(1, KeyEventParameter(0x41, 2));
    keys.AddKey(2, KeyEventParameter(0x41, 2));
    keys.AddKey(1, KeyEventParameter(0x41, 2 | 8));
    keys.AddKey(1, KeyEventParameter(0x42, 2));

    RemovingVisitor remover(keys);
    keys.VisitKeys(1, remover);

    RecordingVisitor left;
    keys.VisitKeys(1, left);
    // Both 0x41 records of function 1 go, since 2 and 2 | 8 are equal in the low three bits.
    // Function 2 keeps its record of the same key.
    EXPECT_EQ((std::vector<int32_t>{0x42}), left.codes);
    EXPECT_EQ(2, keys.FindFunction(KeyEventParameter(0x41, 2)));
}

}  // namespace
