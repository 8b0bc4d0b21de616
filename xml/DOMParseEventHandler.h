#pragma once
// Builds a document from the events of one parse and stamps every node with the
// line and column where the parser was when the node began. It keeps text exactly
// as written; tidying whitespace is for the readers of each format.
#include "xml/NodeHolder.h"
#include "xml/XMLEventHandler.h"

class DOMParseEventHandler : public XMLEventHandler {
public:
    DOMParseEventHandler();

    void StartDocument(XMLParser* parser) override;
    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;
    void CharacterData(const char* bytes, int length) override;
    void Comment(const char* text) override;

    // The built document, now owned by the caller (ended with Release); null when none.
    MRDDocument* TakeDocument();

    DOMParseEventHandler(const DOMParseEventHandler&) = delete;
    DOMParseEventHandler& operator=(const DOMParseEventHandler&) = delete;

private:
    void StampPosition(MRDNode* node) const;

    // Released with the handler unless it was taken.
    NodeHolder<MRDDocument> document;
    MRDNode* currentNode;
    XMLParser* parser;
};
