#pragma once
// The arithmetic of a pocket calculator with a fixed display width: the number
// being typed, one pending operator, and the four operations in decimal (double)
// or in hexadecimal, octal and binary (unsigned 32-bit, wrapping). Every shown
// result is rounded to its display form and later operations continue from it.
// It knows nothing of covers, keys or buttons; all output goes to a CalcDisplay.
#include <cstdint>

class CalcDisplay;

class CalcCore {
public:
    enum Radix { Decimal = 0, Hexadecimal = 1, Octal = 2, Binary = 3 };
    enum Operator { OpNone = 0, OpEqual = 1, OpPlus = 2, OpMinus = 3, OpTimes = 4, OpDivide = 5 };
    // 0-15 are the digits 0-9 and A-F. The radix codes run binary to hexadecimal,
    // unlike the cover buttons and key functions.
    enum InputCode {
        InputDigit0 = 0,
        InputDigitF = 15,
        InputPoint = 16,
        InputClear = 17,
        InputBackSpace = 18,
        InputEqual = 19,
        InputPlus = 20,
        InputMinus = 21,
        InputTimes = 22,
        InputDivide = 23,
        InputNegate = 24,
        InputBinary = 25,
        InputOctal = 26,
        InputDecimal = 27,
        InputHexadecimal = 28,
    };

    CalcCore();
    virtual ~CalcCore();

    // Attaches the display (not owned), clamps the width to 2..32 cells and starts
    // afresh in decimal mode. Called again whenever the display width may change.
    bool Init(CalcDisplay* display, unsigned digits);
    // Codes outside 0..28 are ignored, and so is everything but clear after an error.
    void Input(InputCode code);
    // The display width in cells, as clamped by Init.
    unsigned GetDigits() const { return digits; }

private:
    // Decimal mode uses the double; the integer radixes use only the 32-bit part.
    union Value {
        double real;
        uint32_t integer;
    };

    unsigned MaxEntryLength() const;
    bool IsDecimal() const { return radix == Decimal; }
    Value Zero() const;
    void Refresh();
    Value ParseValue(const char* text) const;
    void FormatValue(Value value, char* out) const;
    void FormatInteger(uint32_t value, char* out) const;
    void FormatDecimal(double value, char* out) const;
    void CheckRange(Value value) const;
    void Compute();
    void ShowResult();
    void LoadEntry(Value value);
    void ClearEntry();
    void EndPendingEqual();

    void EnterDigit(int digit);
    void EnterPoint();
    void Clear();
    void BackSpace();
    void Equal();
    void SetOperator(Operator op);
    void Negate();
    void ChangeRadix(Radix newRadix);

    CalcDisplay* display;
    uint32_t digits;
    char entry[36];
    uint32_t entryLength;
    bool pointEntered;
    bool errorState;
    Radix radix;
    Value accumulator;
    Value currentValue;
    Operator pendingOperator;
};
