#pragma once
// The arguments of a message template: each one a number or a text. Templates
// come from language packs, which are outside data, so the formatter needs to
// know each argument's kind to refuse a placeholder that does not fit it; a bare
// variable argument list would leave a wrong "%s" free to read an int as a pointer.
#include <cstddef>
#include <type_traits>

class MessageArg {
public:
    enum Kind { Number, Text };

    MessageArg() : MessageArg(0) {}
    MessageArg(int number) : kind(Number), number(number), text(nullptr) {}
    // A null text is taken as the empty one. The text is borrowed.
    MessageArg(const char* text) : kind(Text), number(0), text(text ? text : "") {}

    Kind GetKind() const { return kind; }
    int GetNumber() const { return number; }
    const char* GetText() const { return text; }

private:
    Kind kind;
    int number;
    const char* text;
};

// The few arguments of one message, written as a braced list where a template is
// filled: provider.FormatMessageText(out, IDS_POSITION_SUFFIX, {line, column}).
// Held by value, so it never outlives a list it was made from; the texts stay borrowed.
class MessageArgs {
public:
    enum { Capacity = 4 };

    MessageArgs() : count(0) {}
    template <class... Values,
              class = std::enable_if_t<(sizeof...(Values) > 0) &&
                                       (std::is_convertible_v<const Values&, MessageArg> && ...)>>
    MessageArgs(const Values&... values) : args{MessageArg(values)...}, count(sizeof...(Values))
    {
        static_assert(sizeof...(Values) <= Capacity, "a message takes at most four arguments");
    }

    // Past Capacity the argument is dropped, so a placeholder for it is refused
    // like any other placeholder without an argument.
    void Add(const MessageArg& arg)
    {
        if (count < Capacity)
            args[count++] = arg;
    }

    std::size_t GetCount() const { return count; }
    const MessageArg& operator[](std::size_t index) const { return args[index]; }

private:
    MessageArg args[Capacity];
    std::size_t count;
};
