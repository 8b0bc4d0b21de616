/*
 * Drives an expat parse and turns its C callbacks into calls on a borrowed event handler. Create
 * comes first, then GetBuffer, then ParseBuffer on the bytes written there; the handler may be set
 * before or after Create. The callbacks and ParseBuffer share pendingError: a callback stores an
 * exception in it, and ParseBuffer throws it once expat has returned.
 */
#include "xml/XMLParser.h"

#include <expat.h>

#include <new>
#include <utility>

#include "core/XMLParseException.h"
#include "xml/XMLEventHandler.h"

XMLParser::XMLParser() : parser(nullptr), handler(nullptr) {}

XMLParser::~XMLParser()
{
    if (parser)
        XML_ParserFree(parser);
}

void XMLParser::Create()
{
    // A second call starts over with a fresh expat parser but keeps the handler, which then gets
    // StartDocument again.
    if (parser)
        XML_ParserFree(parser);
    parser = XML_ParserCreate(nullptr);
    if (!parser)
        throw MemoryException::GetInstance();
    XML_SetElementHandler(parser, OnStartElement, OnEndElement);
    XML_SetCharacterDataHandler(parser, OnCharacterData);
    XML_SetCommentHandler(parser, OnComment);
    // The callbacks reach the handler through this object, so that they can stop
    // the parse and keep an error instead of throwing through expat's frames.
    XML_SetUserData(parser, this);
    if (handler)
        handler->StartDocument(this);
}

void XMLParser::SetEventHandler(XMLEventHandler* handler)
{
    // Null detaches the handler: a parse still checks the input, but its events are dropped.
    this->handler = handler;
    if (parser && handler)
        handler->StartDocument(this);
}

void* XMLParser::GetBuffer(int length)
{
    // A call before Create ends in the memory exception too.
    void* buffer = parser ? XML_GetBuffer(parser, length) : nullptr;
    if (!buffer)
        throw MemoryException::GetInstance();
    return buffer;
}

void XMLParser::ParseBuffer(int length, bool final)
{
    if (!parser)
        throw new XMLParseException();
    // length may be less than GetBuffer was asked for: an empty input requests 1 byte and parses
    // 0.
    XML_Status status = XML_ParseBuffer(parser, length, final ? XML_TRUE : XML_FALSE);
    // Checked before status, since a stopped parse also reports an error and expat's own "aborted"
    // would hide the handler's exception.
    if (pendingError)
        throw pendingError.release();
    if (status != XML_STATUS_OK) {
        throw new XMLParseException(GetCurrentLineNumber(), GetCurrentColumnNumber(),
                                    XML_ErrorString(XML_GetErrorCode(parser)));
    }
}

int XMLParser::GetCurrentLineNumber() const
{
    // During a callback this is the position of the current event, after a failure that of the
    // error.
    return parser ? static_cast<int>(XML_GetCurrentLineNumber(parser)) : -1;
}

int XMLParser::GetCurrentColumnNumber() const
{
    return parser ? static_cast<int>(XML_GetCurrentColumnNumber(parser)) : -1;
}

void XMLParser::KeepError(ExceptionHolder<> error)
{
    // A later error is dropped, as the first one is the cause. XML_FALSE makes the stop final, so
    // the parse cannot be resumed.
    if (!pendingError)
        pendingError = std::move(error);
    XML_StopParser(parser, XML_FALSE);
}

// Each callback stops at the first error: expat may still deliver an event or two
// after being stopped, and they must not build on a failed tree.
#define VEMORA_FORWARD_EVENT(call)                                                              \
    XMLParser* self = static_cast<XMLParser*>(userData);                                        \
    if (!self->handler || self->pendingError)                                                   \
        return;                                                                                 \
    try {                                                                                       \
        CatchException([&] { self->handler->call; },                                            \
                       [self](ExceptionHolder<> error) { self->KeepError(std::move(error)); }); \
    } catch (...) {                                                                             \
        Exception* unknown = new (std::nothrow) Exception();                                    \
        self->KeepError(ExceptionHolder<>(unknown ? unknown : MemoryException::GetInstance())); \
    }

void XMLParser::OnStartElement(void* userData, const char* name, const char** attributes)
{
    // The strings belong to expat and last only for this call, so a handler must copy what it
    // keeps.
    VEMORA_FORWARD_EVENT(StartElement(name, attributes))
}

void XMLParser::OnEndElement(void* userData, const char* name)
{
    VEMORA_FORWARD_EVENT(EndElement(name))
}

void XMLParser::OnCharacterData(void* userData, const char* bytes, int length)
{
    VEMORA_FORWARD_EVENT(CharacterData(bytes, length))
}

void XMLParser::OnComment(void* userData, const char* text)
{
    VEMORA_FORWARD_EVENT(Comment(text))
}

#undef VEMORA_FORWARD_EVENT
