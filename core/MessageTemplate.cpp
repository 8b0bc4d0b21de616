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

// The arguments are formatted twice, joined once by each of these bytes. Both
// outputs are equal byte for byte except where the joints are, so an argument
// that itself contains either byte cannot be mistaken for a joint.
const char FirstJoint = '\x1e';
const char SecondJoint = '\x1f';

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

// Formats into a buffer that starts at 1024 bytes on the stack and doubles on
// the heap until the whole output fits.
std::string FormatArguments(const std::string& format, va_list args, const char* templateText)
{
    char stackBuffer[1024];
    std::unique_ptr<char[]> heapBuffer;
    char* buffer = stackBuffer;
    size_t size = sizeof stackBuffer;
    for (;;) {
        std::memset(buffer, 0, size);
        va_list attempt;
        va_copy(attempt, args);
        int written = std::vsnprintf(buffer, size, format.c_str(), attempt);
        va_end(attempt);
        if (written < 0)
            throw new MessageFormatException(templateText);
        if (static_cast<size_t>(written) < size && buffer[size - 1] == '\0')
            return std::string(buffer);
        if (size > static_cast<size_t>(INT_MAX) / 2)
            throw MemoryException::GetInstance();
        size *= 2;
        heapBuffer.reset(new (std::nothrow) char[size]);
        if (!heapBuffer)
            throw MemoryException::GetInstance();
        buffer = heapBuffer.get();
    }
}

}  // namespace

void FormatMessageTemplate(std::string& out, const char* templateText, va_list args)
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

    std::string firstFormat;
    std::string secondFormat;
    int used = 0;
    for (auto found = placeholders.find(0); found != placeholders.end(); found = placeholders.find(++used)) {
        firstFormat += '%' + found->second.conversion + FirstJoint;
        secondFormat += '%' + found->second.conversion + SecondJoint;
    }
    if (used == 0) {
        out = work;
        return;
    }

    std::string first = FormatArguments(firstFormat, args, templateText);
    std::string second = FormatArguments(secondFormat, args, templateText);
    size_t length = first.size() < second.size() ? first.size() : second.size();

    size_t pieceStart = 0;
    int piece = 0;
    for (size_t i = 0; i <= length && piece < used; ++i) {
        bool joint = i < length && first[i] == FirstJoint && second[i] == SecondJoint;
        if (!joint && i < length)
            continue;
        // The text runs out early only when an argument formatted to a NUL.
        if (!joint && i == pieceStart)
            break;
        Placeholder& target = placeholders[piece];
        std::string value = first.substr(pieceStart, i - pieceStart);
        work.replace(target.position, target.length, value);
        for (auto& entry : placeholders) {
            if (entry.second.position > target.position)
                entry.second.position += value.size() - target.length;
        }
        pieceStart = i + 1;
        ++piece;
        if (!joint)
            break;
    }
    out = work;
}
