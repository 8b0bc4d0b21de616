#include "core/MessageTemplate.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "core/ComponentExceptions.h"
#include "core/MultiByteText.h"

namespace {

struct Placeholder {
    std::string conversion;
    size_t position;  // of the opening "%" in the working text
    size_t length;    // both "%" included
};

enum Takes { TakesText, TakesInt, TakesUnsigned };

// The conversions a template may use, what each hands to printf and the flags
// whose meaning is defined for it.
struct ConversionRule {
    char conversion;
    Takes takes;
    const char* flags;
};

const ConversionRule conversionRules[] = {
    {'s', TakesText, "-"},
    {'d', TakesInt, "-+ 0"},
    {'i', TakesInt, "-+ 0"},
    {'u', TakesUnsigned, "-+ 0"},
    {'x', TakesUnsigned, "-+ #0"},
    {'X', TakesUnsigned, "-+ #0"},
};

// So that a pack cannot ask for a field of a billion blanks.
const size_t MaxFieldDigits = 3;

// The end of a run of at most MaxFieldDigits digits starting at at, or npos
// when the run is longer.
size_t SkipField(const std::string& conversion, size_t at, size_t end)
{
    size_t start = at;
    while (at < end && conversion[at] >= '0' && conversion[at] <= '9')
        ++at;
    return at - start <= MaxFieldDigits ? at : std::string::npos;
}

// The rule the whole conversion text obeys with an argument of this kind, or null.
const ConversionRule* MatchConversion(const std::string& conversion, MessageArg::Kind kind)
{
    if (conversion.empty())
        return nullptr;
    const ConversionRule* rule = nullptr;
    for (const ConversionRule& candidate : conversionRules) {
        if (candidate.conversion == conversion.back())
            rule = &candidate;
    }
    if (!rule || (rule->takes == TakesText) != (kind == MessageArg::Text))
        return nullptr;
    size_t end = conversion.size() - 1;
    size_t at = 0;
    while (at < end && std::strchr(rule->flags, conversion[at]))
        ++at;
    // A width starting with 0 would be read as the 0 flag, which "s" does not allow.
    if (at < end && conversion[at] == '0')
        return nullptr;
    at = SkipField(conversion, at, end);
    if (at < end && conversion[at] == '.')
        at = SkipField(conversion, at + 1, end);
    return at == end ? rule : nullptr;
}

int ReadIndex(const char* begin, const char* end)
{
    // atoi rules without its undefined overflow: out-of-range values saturate.
    std::string digits(begin, end);
    long value = std::strtol(digits.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Formats into a buffer of 1024 bytes on the stack, or one on the heap as large
// as the output when that does not fit.
template <class Value>
std::string Print(const std::string& format, Value value, const char* templateText)
{
    char stackBuffer[1024];
    int written = std::snprintf(stackBuffer, sizeof stackBuffer, format.c_str(), value);
    if (written < 0)
        throw new MessageFormatException(templateText);
    size_t length = static_cast<size_t>(written);
    if (length < sizeof stackBuffer)
        return std::string(stackBuffer, length);
    std::unique_ptr<char[]> heapBuffer(new (std::nothrow) char[length + 1]);
    if (!heapBuffer)
        throw MemoryException::GetInstance();
    std::snprintf(heapBuffer.get(), length + 1, format.c_str(), value);
    return std::string(heapBuffer.get(), length);
}

std::string FormatArgument(const std::string& conversion, const MessageArg& arg, const char* templateText)
{
    const ConversionRule* rule = MatchConversion(conversion, arg.GetKind());
    if (!rule)
        throw new MessageFormatException(templateText);
    std::string format = '%' + conversion;
    switch (rule->takes) {
    case TakesText:
        return Print(format, arg.GetText(), templateText);
    case TakesInt:
        return Print(format, arg.GetNumber(), templateText);
    case TakesUnsigned:
        break;
    }
    return Print(format, static_cast<unsigned>(arg.GetNumber()), templateText);
}

}  // namespace

void FormatMessageTemplate(std::string& out, const char* templateText, MessageArgs args)
{
    if (!templateText)
        templateText = "";
    std::string work(templateText);
    std::map<int, Placeholder> placeholders;

    size_t scan = 0;
    for (;;) {
        const char* text = work.c_str();
        const char* open = FindMultiByteChar(text + scan, '%');
        if (!open)
            break;
        size_t openPosition = static_cast<size_t>(open - text);
        if (open[1] == '%') {
            work.erase(openPosition, 1);
            scan = openPosition + 1;
            continue;
        }
        const char* colon = FindMultiByteChar(open + 1, ':');
        if (!colon)
            throw new MessageFormatException(templateText);
        const char* close = FindMultiByteChar(colon + 1, '%');
        if (!close)
            throw new MessageFormatException(templateText);
        Placeholder& placeholder = placeholders[ReadIndex(open + 1, colon)];
        placeholder.conversion.assign(colon + 1, close);
        placeholder.position = openPosition;
        placeholder.length = static_cast<size_t>(close - open) + 1;
        scan = static_cast<size_t>(close - text) + 1;
    }

    // Each argument is formatted on its own, so its kind is checked against its
    // own conversion and no joining byte can be confused with argument text.
    for (int index = 0; placeholders.count(index); ++index) {
        if (static_cast<size_t>(index) >= args.GetCount())
            throw new MessageFormatException(templateText);
        Placeholder& target = placeholders[index];
        std::string value = FormatArgument(target.conversion, args[index], templateText);
        work.replace(target.position, target.length, value);
        for (auto& entry : placeholders) {
            if (entry.second.position > target.position)
                entry.second.position += value.size() - target.length;
        }
    }
    out = work;
}
