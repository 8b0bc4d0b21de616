#pragma once
// A thin wrapper around the expat event parser: one parser for one buffer, fed
// once with the final flag, forwarding the events to an XMLEventHandler. It
// never fetches external entities and registers no DTD callbacks. An exception
// raised by the handler stops the parse and reaches the caller of ParseBuffer
// unchanged; it never unwinds through expat.
#include "core/Exception.h"

struct XML_ParserStruct;
class XMLEventHandler;

class XMLParser {
public:
    XMLParser();
    virtual ~XMLParser();

    // Makes the expat parser (the input encoding is detected from the data).
    void Create();
    // The handler is borrowed; it receives StartDocument at once when the parser exists.
    void SetEventHandler(XMLEventHandler* handler);
    // The parser's own input buffer of at least length bytes; the memory exception when none can be had.
    void* GetBuffer(int length);
    // Parses length bytes written into the buffer. Raises XMLParseException for
    // bad input, or whatever the handler raised.
    void ParseBuffer(int length, bool final);
    // Line from 1, column from 0.
    int GetCurrentLineNumber() const;
    int GetCurrentColumnNumber() const;

    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

private:
    static void OnStartElement(void* userData, const char* name, const char** attributes);
    static void OnEndElement(void* userData, const char* name);
    static void OnCharacterData(void* userData, const char* bytes, int length);
    static void OnComment(void* userData, const char* text);
    // Stops the parse and keeps the handler's first exception for ParseBuffer.
    void KeepError(ExceptionHolder<> error);

    XML_ParserStruct* parser;
    XMLEventHandler* handler;
    ExceptionHolder<> pendingError;
};
