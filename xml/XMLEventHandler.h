#pragma once
// The receiver of the events of one parse. Strings arrive as UTF-8 whatever the
// file's own encoding, with entity and character references resolved.
// Processing instructions, declarations and document types produce no events.

class XMLParser;

class XMLEventHandler {
public:
    virtual ~XMLEventHandler() {}
    virtual void StartDocument(XMLParser* parser) = 0;
    // attributes: name and value strings alternating, ended by a null entry, in document order.
    virtual void StartElement(const char* name, const char** attributes) = 0;
    virtual void EndElement(const char* name) = 0;
    // Not NUL-terminated; one run of text may arrive in several pieces.
    virtual void CharacterData(const char* bytes, int length) = 0;
    virtual void Comment(const char* text) = 0;
};
