// The keymaps shipped with the program load through the real loaders, bind every
// key to a function, bind no key twice, and put the operators on the keys that
// carry them on each layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "content/ContentFiles.h"
#include "core/ButtonNumber.h"
#include "core/Exception.h"
#include "keymap/KeyEventParameter.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/KeyMappings.h"
#include "keymap/MainWindowKeyFunc.h"

namespace {

const int kShift = 1;
const int kCtrl = 2;

// The constructor does the whole load: it reads the file and resolves its function names to
// numbers. An exception ends up as text in failure and may leave document and manager partly
// filled, so a test asserts that failure is empty before it uses either.
struct LoadedKeymap {
    KeyMappings document;
    KeyMappingManager manager;
    std::string failure;

    explicit LoadedKeymap(const char* file) {
        try {
            document.Load(ContentFiles::KeymapFile(file));
            MainWindowKeyFunc functions;
            manager.Import(document, "MainWindow", functions);
        } catch (Exception* e) {
            failure = ContentFiles::Describe(e);
        }
    }
};

class CollectKeys : public KeyMappingManager::KeyVisitor {
public:
    bool Visit(const KeyEventParameter& key) override {
        keys.push_back(key);
        return true;
    }
    std::vector<KeyEventParameter> keys;
};

class ShippedKeymap : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedKeymap, LoadsForWindowsWithATitle) {
    LoadedKeymap keymap(GetParam());
    ASSERT_EQ("", keymap.failure);
    std::string target, title;
    ASSERT_TRUE(keymap.document.GetPlatformTarget(target));
    EXPECT_EQ("Windows", target);
    ASSERT_TRUE(keymap.document.GetTitle(title));
    EXPECT_GE(title.size(), 8u) << title;
}

TEST_P(ShippedKeymap, EveryBindingIsCompleteKnownAndUnique) {
    LoadedKeymap keymap(GetParam());
    ASSERT_EQ("", keymap.failure);
    MainWindowKeyFunc functions;
    Enumerator<KeyMappingItem>* items = keymap.document.CreateItemEnumerator("MainWindow");
    ASSERT_NE(nullptr, items);
    // Maps a key, as code and modifier bits, to the name of the function bound to it. Code "BB"
    // with modifier bits 1 gives (187, 1), and a later item with the same pair is reported with
    // the name stored here.
    std::map<std::pair<unsigned long, int>, std::string> seen;
    int count = 0;
    while (items->MoveNext()) {
        KeyMappingItem* item = items->GetCurrent();
        std::string code, modifiers, function;
        ASSERT_TRUE(item->GetCode(code) && item->GetModifiers(modifiers) && item->GetFunction(function))
            << "binding " << count << " lacks an attribute";
        SCOPED_TRACE("code " + code + ", " + modifiers + ", " + function);
        ++count;
        EXPECT_NE(-1, functions.NameToFunc(function.c_str()));
        char* end = nullptr;
        // The code is read as hexadecimal, so "BB" becomes 187. An empty string yields 0 and fails
        // value > 0, "B!" stops at the "!" and fails the test of end, and "1FF" is 511, more than
        // one byte holds.
        unsigned long value = std::strtoul(code.c_str(), &end, 16);
        EXPECT_TRUE(*end == '\0' && value > 0 && value < 0x100) << "not a virtual-key code";
        // Written back the way the program writes it, so a misspelt word cannot pass silently.
        int bits = KeyMappingManager::ParseModifiers(modifiers.c_str());
        std::string canonical;
        KeyMappingManager::FormatModifiers(bits, canonical);
        // The comparison is exact, so the order, case and separators of the words count as well as
        // their spelling.
        EXPECT_EQ(canonical, modifiers);
        // Bits above the low three are dropped, so two items that differ in those alone count as
        // the same key.
        auto key = std::make_pair(value, bits & 7);
        auto it = seen.find(key);
        EXPECT_TRUE(it == seen.end()) << "also bound to " << (it == seen.end() ? "" : it->second);
        seen[key] = function;
    }
    delete items;
    // Without a lower bound, an enumeration that yielded nothing would let the checks inside the
    // loop pass.
    EXPECT_GT(count, 40);

    // Everything that was read made it into the table, and nothing became -1.
    CollectKeys unknown;
    // An unknown function name has the number -1, so bindings with such a name would be listed
    // here.
    keymap.manager.VisitKeys(-1, unknown);
    EXPECT_TRUE(unknown.keys.empty());
    int bound = 0;
    // Adds up the keys of functions 0 to Count - 1. If 60 items were read and one got lost on the
    // way into the table, bound ends at 59 and the comparison after the loop fails.
    for (int function = 0; function < ButtonNumber::Count; ++function) {
        CollectKeys keys;
        keymap.manager.VisitKeys(function, keys);
        bound += static_cast<int>(keys.keys.size());
        // Minimize and close are left to the system's own keys (Alt+F4 and the window menu).
        if (function != ButtonNumber::Minimize && function != ButtonNumber::Close) {
            EXPECT_FALSE(keys.keys.empty()) << "function " << function << " has no key";
        }
    }
    EXPECT_EQ(count, bound);
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedKeymap, ::testing::Values("UsQWERTY.vmkxw", "JapaneseJIS.vmkxw"));

struct NaturalKey {
    const char* keymap;
    int code;
    int modifiers;
    int function;   // -1: the key must stay unbound there
    const char* why;
};

// Windows virtual-key codes as plain constants. windows.h defines the same names as macros, so
// including it above would break these declarations. Letters and top-row digits need no constant,
// as their codes equal their ASCII characters.
const int VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_BACK = 0x08, VK_DELETE = 0x2E;
const int VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78;
const int VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
          VK_DIVIDE = 0x6F;
const int VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF;

const char* const US = "UsQWERTY.vmkxw";
const char* const JIS = "JapaneseJIS.vmkxw";

// What a code means depends on the layout. VK_OEM_PLUS is the = key on the US keyboard and gives
// Equal bare and Plus with Shift; on JIS it is the ; key, unbound when bare and Plus with Shift.
// The -1 rows catch a binding carried over from the other layout.
const NaturalKey kNaturalKeys[] = {
    {US, VK_OEM_PLUS, 0, ButtonNumber::Equal, "the = key"},
    {US, VK_OEM_PLUS, kShift, ButtonNumber::Plus, "Shift+= types +"},
    {US, VK_OEM_MINUS, 0, ButtonNumber::Minus, "the - key"},
    {US, '8', kShift, ButtonNumber::Times, "Shift+8 types *"},
    {US, VK_OEM_2, 0, ButtonNumber::Div, "the / key"},
    {US, VK_OEM_PERIOD, 0, ButtonNumber::Point, "the . key"},
    {US, VK_OEM_1, kShift, -1, "Shift+; types : on a US keyboard"},
    {US, VK_OEM_MINUS, kShift, -1, "Shift+- types _ on a US keyboard"},
    {JIS, VK_OEM_PLUS, kShift, ButtonNumber::Plus, "Shift+; types + on JIS"},
    {JIS, VK_OEM_1, kShift, ButtonNumber::Times, "Shift+: types * on JIS"},
    {JIS, VK_OEM_MINUS, kShift, ButtonNumber::Equal, "Shift+- types = on JIS"},
    {JIS, VK_OEM_MINUS, 0, ButtonNumber::Minus, "the - key"},
    {JIS, VK_OEM_2, 0, ButtonNumber::Div, "the / key"},
    {JIS, VK_OEM_PERIOD, 0, ButtonNumber::Point, "the . key"},
    {JIS, VK_OEM_PLUS, 0, -1, "the ; key types ; on JIS, not ="},
    {JIS, '8', kShift, -1, "Shift+8 types ( on JIS"},
};

TEST(ShippedKeymapLayouts, OperatorsSitOnTheKeysThatCarryThem) {
    for (const NaturalKey& k : kNaturalKeys) {
        SCOPED_TRACE(std::string(k.keymap) + ": " + k.why);
        LoadedKeymap keymap(k.keymap);
        ASSERT_EQ("", keymap.failure);
        // FindFunction answers -1 for a key without a binding, which is what the -1 rows compare
        // with.
        EXPECT_EQ(k.function, keymap.manager.FindFunction(KeyEventParameter(k.code, k.modifiers)));
    }
}

TEST(ShippedKeymapLayouts, BothLayoutsShareTheLayoutFreeKeys) {
    struct Common {
        int code, modifiers, function;
    };
    // The function numbers of the hexadecimal digits equal their values: 10 for A, 15 for F, here
    // with Shift held. Ctrl+C has to find nothing.
    std::vector<Common> common = {
        {VK_RETURN, 0, ButtonNumber::Equal},    {VK_ESCAPE, 0, ButtonNumber::Clear},
        {VK_DELETE, 0, ButtonNumber::Clear},    {VK_BACK, 0, ButtonNumber::BackSpace},
        {VK_F9, 0, ButtonNumber::Negate},       {VK_F5, 0, ButtonNumber::Hex},
        {VK_F6, 0, ButtonNumber::Dec},          {VK_F7, 0, ButtonNumber::Oct},
        {VK_F8, 0, ButtonNumber::Bin},          {VK_ADD, 0, ButtonNumber::Plus},
        {VK_SUBTRACT, 0, ButtonNumber::Minus},  {VK_MULTIPLY, 0, ButtonNumber::Times},
        {VK_DIVIDE, 0, ButtonNumber::Div},      {VK_DECIMAL, 0, ButtonNumber::Point},
        {'A', 0, 10}, {'F', kShift, 15}, {'C', kCtrl, -1},
    };
    // Adds two rows per digit, one for the top row and one for the number pad: 5 gives the codes
    // 0x35 and 0x65, both bound to function 5.
    for (int digit = 0; digit < 10; ++digit) {
        common.push_back({'0' + digit, 0, digit});
        common.push_back({VK_NUMPAD0 + digit, 0, digit});
    }
    for (const char* file : {US, JIS}) {
        LoadedKeymap keymap(file);
        ASSERT_EQ("", keymap.failure);
        for (const Common& c : common) {
            SCOPED_TRACE(std::string(file) + ": code " + std::to_string(c.code) + " modifiers " +
                         std::to_string(c.modifiers));
            EXPECT_EQ(c.function, keymap.manager.FindFunction(KeyEventParameter(c.code, c.modifiers)));
        }
    }
}

}  // namespace
