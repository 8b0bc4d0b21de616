#pragma once
// Failures of reading a cover definition (with a position where one is known)
// and of checking the cover model after reading.
#include <string>

#include "core/XMLParseException.h"

class CoverDefParseException : public XMLParseException {
public:
    CoverDefParseException() = default;
    CoverDefParseException(int line, int column) : XMLParseException(line, column) {}

protected:
    explicit CoverDefParseException(Exception* inner) : XMLParseException(inner) {}
};

namespace CoverDefParseExceptions {

// Each of these carries the one text that was not understood, and no position.
#define VEMORA_COVERDEF_VALUE_EXCEPTION(Name, Getter)                       \
    class Name : public CoverDefParseException {                            \
    public:                                                                 \
        explicit Name(const char* value) : value(value ? value : "") {}     \
        const char* Getter() const { return value.c_str(); }               \
                                                                            \
    private:                                                                \
        std::string value;                                                  \
    };
VEMORA_COVERDEF_VALUE_EXCEPTION(UnknownID, GetID)
VEMORA_COVERDEF_VALUE_EXCEPTION(UnknownClass, GetClassText)
VEMORA_COVERDEF_VALUE_EXCEPTION(UnknownType, GetTypeText)
VEMORA_COVERDEF_VALUE_EXCEPTION(ColorStringNotUnderstood, GetColorString)
VEMORA_COVERDEF_VALUE_EXCEPTION(UnsupportedCoverDefVersion, GetVersion)
#undef VEMORA_COVERDEF_VALUE_EXCEPTION

class InvalidDocumentElement : public CoverDefParseException {
public:
    InvalidDocumentElement() = default;
    InvalidDocumentElement(int line, int column) : CoverDefParseException(line, column) {}
};

// Recognised by the error messages, raised by no reader.
class ValidationFailed : public CoverDefParseException {
public:
    // Takes ownership of inner (the validation failure), kept as the inner exception.
    explicit ValidationFailed(Exception* inner) : CoverDefParseException(inner) {}
};

}  // namespace CoverDefParseExceptions

class CoverDefValidateException : public Exception {
public:
    explicit CoverDefValidateException(const char* text) : text(text ? text : "") {}
    const char* GetErrorMessage() const override { return text.c_str(); }

private:
    std::string text;
};
