#pragma once
// What the calculator engine tells its display. The engine calls these
// synchronously from Init and Input; it never asks the display anything.

class CalcDisplay {
public:
    virtual ~CalcDisplay() {}
    // Exactly as many characters as the engine's display width, right-aligned,
    // drawn from space, 0-9, A-F, "." and "-".
    virtual void SetDisplayText(const char* text) = 0;
    // A CalcCore::Operator value; 0 is also sent after equals.
    virtual void SetOperatorState(int op) = 0;
    // A CalcCore::Radix value.
    virtual void SetRadixState(int radix) = 0;
    // 0 when the error state is cleared, else 1 (division by zero) or 2 (overflow).
    virtual void SetErrorState(int code) = 0;
};
