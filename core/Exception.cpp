/*
 * Holds the constructors, fixed technical texts and disposal shared by several exception families.
 * Objects are released through Delete, which frees ordinary exceptions but leaves the single
 * static MemoryException alone. Null strings given to the constructors here are stored as empty
 * ones, so building a message from them needs no further check.
 */
#include "core/Exception.h"

#include <cstdio>

#include "core/ComponentExceptions.h"
#include "core/CoverDefException.h"
#include "core/FileException.h"
#include "core/XMLParseException.h"

Exception::Exception() = default;

Exception::Exception(Exception* inner) : inner(inner) {}

Exception::~Exception() = default;

const char* Exception::GetErrorMessage() const
{
    // The misspelling is the text users and translations know.
    return "Error has occured.";
}

// Valid only for objects created with new; the pointer must not be used afterwards.
void Exception::Delete()
{
    delete this;
}

MemoryException* MemoryException::GetInstance()
{
    // A static object needs no heap allocation of its own at the moment memory has run out.
    static MemoryException instance;
    return &instance;
}

const char* MemoryException::GetErrorMessage() const
{
    return "Out of memory.";
}

// Empty because the instance is static and shared by every caller of GetInstance; deleting it
// would be undefined behaviour.
void MemoryException::Delete() {}

FileException::FileException(const char* fileName) : fileName(fileName ? fileName : "") {}

FileException::FileException(const char* fileName, Exception* inner)
    : Exception(inner), fileName(fileName ? fileName : "")
{
}

// -1 for both means that no position is known, which the diagnostics test before printing one.
XMLParseException::XMLParseException() : line(-1), column(-1) {}

XMLParseException::XMLParseException(int line, int column) : line(line), column(column) {}

XMLParseException::XMLParseException(int line, int column, const char* message)
    : line(line), column(column), message(message ? message : "")
{
}

XMLParseException::XMLParseException(Exception* inner) : Exception(inner), line(-1), column(-1) {}

namespace XMLParseExceptions {

MissingAttribute::MissingAttribute(int line, int column, const char* tagName, const char* attributeName)
    : XMLParseException(line, column),
      tagName(tagName ? tagName : ""),
      attributeName(attributeName ? attributeName : "")
{
    char text[128];
    // The text is cut at 127 characters, so long names may be shortened in the message but stay
    // whole in the members. The members are read through this because the parameters of the same
    // names hide them and may be null.
    std::snprintf(text, sizeof text, "The tag <%s> must have \"%s\" attribute.", this->tagName.c_str(),
                  this->attributeName.c_str());
    SetMessage(text);
}

NoMatchStartTag::NoMatchStartTag(int line, int column, const char* tagName, const char* message)
    : XMLParseException(line, column, message), tagName(tagName ? tagName : "")
{
}

InvalidParentEntity::InvalidParentEntity(int line, int column, const char* tagName,
                                         const char* parentTagName, const char* message)
    : XMLParseException(line, column, message),
      tagName(tagName ? tagName : ""),
      parentTagName(parentTagName ? parentTagName : "")
{
}

UnknownTag::UnknownTag(int line, int column, const char* tagName, const char* message)
    : XMLParseException(line, column, message), tagName(tagName ? tagName : "")
{
}

}  // namespace XMLParseExceptions

const char* MessageFormatException::GetErrorMessage() const
{
    return "Message format error.";
}

const char* KeyMappingsExceptions::LoadFailed::GetErrorMessage() const
{
    return "Failed to load a key-mappings file.";
}

const char* KeyMappingsExceptions::NotReady::GetErrorMessage() const
{
    return "Key-mappings is not ready yet.";
}

const char* LangFileExceptions::LoadFailed::GetErrorMessage() const
{
    return "Failed to load a language file.";
}
