/*
 * Fills in a button's identifier and its tooltips from its class name. Digit classes get their
 * texts composed from the character, and the named classes take theirs from a fixed table.
 */
#include "tools/covergen/ButtonTexts.h"

namespace CoverGen {

namespace {

struct Tip {
    // Matched exactly against the class name, including upper and lower case.
    const char* buttonClass;
    const char* english;
    const char* japanese;
};

// The keys named are the ones both shipped keymaps bind.
const Tip kTips[] = {
    {"Point", "Decimal point (.)", "小数点 (.)"},
    {"Clear", "Clear all (Esc)", "すべてクリア (Esc)"},
    {"BackSpace", "Delete the last digit (Backspace)", "1 桁削除 (BackSpace)"},
    {"Equal", "Equals (Enter)", "イコール (Enter)"},
    {"Plus", "Add (+)", "足し算 (+)"},
    {"Minus", "Subtract (-)", "引き算 (-)"},
    {"Times", "Multiply (*)", "掛け算 (*)"},
    {"Div", "Divide (/)", "割り算 (/)"},
    {"Negate", "Change sign (F9)", "符号反転 (F9)"},
    {"Hex", "Hexadecimal (F5)", "16 進数 (F5)"},
    {"Dec", "Decimal (F6)", "10 進数 (F6)"},
    {"Oct", "Octal (F7)", "8 進数 (F7)"},
    {"Bin", "Binary (F8)", "2 進数 (F8)"},
    {"Minimize", "Minimize", "最小化"},
    {"Close", "Close", "閉じる"},
};

}  // namespace

CoverButton MakeButton(const std::string& buttonClass, const Rect& key, int kind, const std::string& label) {
    CoverButton b;
    b.buttonClass = buttonClass;
    b.mapID = "btn" + buttonClass;
    b.key = key;
    b.kind = kind;
    b.label = label;
    // One-character classes are the digit keys: "7" gives "Digit 7", and a character outside 0 to
    // 9, such as "A", gives "Hexadecimal digit A".
    if (buttonClass.size() == 1) {
        char c = buttonClass[0];
        if (c >= '0' && c <= '9') {
            b.tipEnglish = std::string("Digit ") + c;
            b.tipJapanese = std::string("数字 ") + c;
        } else {
            b.tipEnglish = std::string("Hexadecimal digit ") + c;
            b.tipJapanese = std::string("16 進数字 ") + c;
        }
    }
    // Runs after the digit texts, so a table entry would replace them. A longer class name that is
    // not in the table keeps empty tooltips.
    for (const Tip& t : kTips) {
        if (buttonClass == t.buttonClass) {
            b.tipEnglish = t.english;
            b.tipJapanese = t.japanese;
        }
    }
    return b;
}

}  // namespace CoverGen
