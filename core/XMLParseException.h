#pragma once
// Failures while reading an XML file, with the position where they were found.
// Line numbers count from 1 and columns from 0; -1 means unknown.
#include <string>

#include "core/Exception.h"

class XMLParseException : public Exception {
public:
    XMLParseException();
    XMLParseException(int line, int column);
    XMLParseException(int line, int column, const char* message);

    const char* GetErrorMessage() const override { return message.c_str(); }
    virtual int GetLineNumber() const { return line; }
    virtual int GetColumnNumber() const { return column; }

protected:
    // Takes ownership of inner; line and column are unknown.
    explicit XMLParseException(Exception* inner);
    void SetMessage(const std::string& text) { message = text; }

private:
    int line;
    int column;
    std::string message;
};

namespace XMLParseExceptions {

class MissingAttribute : public XMLParseException {
public:
    MissingAttribute(int line, int column, const char* tagName, const char* attributeName);

    virtual const char* GetTagName() const { return tagName.c_str(); }
    virtual const char* GetAttributeName() const { return attributeName.c_str(); }

private:
    std::string tagName;
    std::string attributeName;
};

// The next three are recognised by the error messages but raised by no reader.
class NoMatchStartTag : public XMLParseException {
public:
    NoMatchStartTag(int line, int column, const char* tagName, const char* message = "");
    virtual const char* GetTagName() const { return tagName.c_str(); }

private:
    std::string tagName;
};

class InvalidParentEntity : public XMLParseException {
public:
    InvalidParentEntity(int line, int column, const char* tagName, const char* parentTagName,
                        const char* message = "");
    virtual const char* GetTagName() const { return tagName.c_str(); }
    virtual const char* GetParentTagName() const { return parentTagName.c_str(); }

private:
    std::string tagName;
    std::string parentTagName;
};

class UnknownTag : public XMLParseException {
public:
    UnknownTag(int line, int column, const char* tagName, const char* message = "");
    virtual const char* GetTagName() const { return tagName.c_str(); }

private:
    std::string tagName;
};

}  // namespace XMLParseExceptions
