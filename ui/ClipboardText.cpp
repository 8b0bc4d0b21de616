#include "ui/ClipboardText.h"

#include <cstdlib>

#include "calc/CalcDisplay.h"
#include "calc/RadixTable.h"
#include "keymap/KeyEventParameter.h"

namespace ClipboardText {

namespace {

const int kKeyInsert = 0x2D;
const int kCtrl = KeyEventParameter::ModifierCtrl;
const int kShift = KeyEventParameter::ModifierShift;

struct ShortcutRow {
    KeyEventParameter key;
    Action action;
};
const ShortcutRow kShortcuts[] = {
    {KeyEventParameter('C', kCtrl), Copy},
    {KeyEventParameter(kKeyInsert, kCtrl), Copy},
    {KeyEventParameter('V', kCtrl), Paste},
    {KeyEventParameter(kKeyInsert, kShift), Paste},
};

using RadixRow = RadixTable::Row;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSeparator(char c)
{
    return c == ',' || c == '\'' || c == '_' || c == ' ' || c == '\t';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// 0 to 15, or -1 for a character that is no digit of any radix.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads the digits and the point of a pasted number, after its sign and
// prefix. Separators stand only between digits; in decimal they group the
// whole part in threes.
class DigitReader {
public:
    DigitReader(const RadixRow& radix, PastedNumber& number) : radix(radix), number(number) {}

    bool Read(char c)
    {
        if (IsSeparator(c))
            return Separator();
        if (c == '.')
            return Point();
        int value = DigitValue(c);
        if (value < 0 || static_cast<unsigned>(value) >= radix.base)
            return false;
        number.inputs.push_back(static_cast<CalcCore::InputCode>(value));
        number.digits += "0123456789ABCDEF"[value];
        lastWasDigit = true;
        ++groupDigits;
        ++digitCount;
        return true;
    }

    // Nothing may follow the point but digits, so only a whole number can end
    // in a separator.
    bool Finish() const { return digitCount > 0 && (pointSeen || (lastWasDigit && EndOfGroup())); }

private:
    bool Decimal() const { return radix.radix == CalcCore::Decimal; }

    bool EndOfGroup() const { return !Decimal() || !grouped || groupDigits == 3; }

    bool Separator()
    {
        if (!lastWasDigit || pointSeen || !EndOfGroup() || (Decimal() && !grouped && groupDigits > 3))
            return false;
        grouped = true;
        groupDigits = 0;
        lastWasDigit = false;
        return true;
    }

    bool Point()
    {
        if (!Decimal() || pointSeen || (grouped && (!lastWasDigit || !EndOfGroup())))
            return false;
        number.inputs.push_back(CalcCore::InputPoint);
        number.digits += '.';
        pointSeen = true;
        lastWasDigit = false;
        return true;
    }

    const RadixRow& radix;
    PastedNumber& number;
    bool lastWasDigit = false;
    bool pointSeen = false;
    bool grouped = false;
    int groupDigits = 0;
    int digitCount = 0;
};

// What a trial engine shows; it stands in for the real display.
class TrialDisplay : public CalcDisplay {
public:
    void SetDisplayText(const char* value) override { text = value; }
    void SetOperatorState(int) override {}
    void SetRadixState(int) override {}
    void SetErrorState(int code) override { failed = failed || code != 0; }

    std::string text;
    bool failed = false;
};

bool SameValue(const std::string& shown, const PastedNumber& number, const RadixRow& radix)
{
    if (radix.radix == CalcCore::Decimal) {
        double pasted = std::strtod(number.digits.c_str(), nullptr);
        return std::strtod(shown.c_str(), nullptr) == (number.negative ? -pasted : pasted);
    }
    unsigned long long pasted = std::strtoull(number.digits.c_str(), nullptr, radix.base);
    if (pasted > 0xFFFFFFFFull)
        return false;
    uint32_t value = static_cast<uint32_t>(pasted);
    if (number.negative)
        value = 0u - value;
    return std::strtoull(shown.c_str(), nullptr, radix.base) == value;
}

}  // namespace

Action FindAction(const KeyEventParameter& key)
{
    for (const ShortcutRow& row : kShortcuts) {
        if (row.key.IsSameKey(key))
            return row.action;
    }
    return NoAction;
}

bool MakeCopyText(const std::string& displayText, std::string& text)
{
    size_t first = displayText.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    std::string shown = displayText.substr(first);
    if (shown.back() == '.')
        shown.pop_back();
    size_t digitsAt = !shown.empty() && shown[0] == '-' ? 1 : 0;
    // A lone sign is what backspacing "-5" leaves; the engine reads it as 0.
    if (digitsAt == shown.size()) {
        if (digitsAt == 0)
            return false;
        text = "0";
        return true;
    }
    bool pointSeen = false;
    for (size_t i = digitsAt; i < shown.size(); ++i) {
        char c = shown[i];
        if (c == '.' && !pointSeen && i > digitsAt) {
            pointSeen = true;
            continue;
        }
        // The engine writes its digits in upper case only.
        if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'F'))
            return false;
    }
    text = shown;
    return true;
}

bool ParsePastedText(const std::string& text, int radix, PastedNumber& number)
{
    number = PastedNumber();
    const RadixRow& row = RadixTable::Of(radix);
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    size_t at = 0;
    while (at < end && IsBlank(text[at]))
        ++at;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at] == '-';
        ++at;
        while (at < end && IsBlank(text[at]))
            ++at;
    }
    if (row.prefix && at + 1 < end && text[at] == '0' && Lower(text[at + 1]) == row.prefix)
        at += 2;
    DigitReader reader(row, number);
    for (; at < end; ++at) {
        if (!reader.Read(text[at]))
            return false;
    }
    if (!reader.Finish())
        return false;
    if (number.negative)
        number.inputs.push_back(CalcCore::InputNegate);
    return true;
}

bool EngineTakesWhole(const PastedNumber& number, int radix, unsigned digits)
{
    const RadixRow& row = RadixTable::Of(radix);
    TrialDisplay display;
    CalcCore engine;
    engine.Init(&display, digits);
    engine.Input(row.input);
    for (CalcCore::InputCode input : number.inputs)
        engine.Input(input);
    std::string shown;
    return !display.failed && MakeCopyText(display.text, shown) && SameValue(shown, number, row);
}

}  // namespace ClipboardText
