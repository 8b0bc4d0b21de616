/*
 * Turns parser events into a tree by keeping currentNode at the innermost open element.
 * StartDocument must come first, since the other events do nothing while currentNode is null;
 * StartElement moves it down, EndElement moves it back up, and text and comments are appended to
 * it. New nodes sit in a NodeHolder until the tree has taken them, so an exception on the way does
 * not leak them.
 */
#include "xml/DOMParseEventHandler.h"

#include <new>

#include "xml/MirelleDOMImpl.h"
#include "xml/XMLParser.h"

DOMParseEventHandler::DOMParseEventHandler() : currentNode(nullptr), parser(nullptr) {}

void DOMParseEventHandler::StartDocument(XMLParser* parser)
{
    // The old document goes first, so that a failed creation leaves none behind.
    currentNode = nullptr;
    document.reset();
    document.reset(MirelleDOMImpl::CreateDocument());
    currentNode = document.get();
    this->parser = parser;
}

void DOMParseEventHandler::StampPosition(MRDNode* node) const
{
    // Without a parser the position is recorded as -1.
    node->SetLineNumber(parser ? parser->GetCurrentLineNumber() : -1);
    node->SetColumnNumber(parser ? parser->GetCurrentColumnNumber() : -1);
}

void DOMParseEventHandler::StartElement(const char* name, const char** attributes)
{
    if (!currentNode)
        return;
    NodeHolder<MRDElement> element(document->CreateElement(name));
    StampPosition(element.get());
    // The array alternates names and values and ends at a null name; a null array means no
    // attributes.
    for (const char** pair = attributes; pair && pair[0]; pair += 2) {
        element->SetAttribute(pair[0], pair[1]);
        MRDAttr* attribute = element->GetAttributeNode(pair[0]);
        if (attribute) {
            attribute->SetLineNumber(element->GetLineNumber());
            attribute->SetColumnNumber(element->GetColumnNumber());
        }
    }
    currentNode->AppendChild(element.get());
    // Released only after AppendChild has succeeded; from here the tree owns the element and
    // currentNode merely points to it.
    currentNode = element.release();
}

void DOMParseEventHandler::EndElement(const char*)
{
    // The document is the top, so a surplus end event leaves currentNode there instead of climbing
    // to null.
    if (currentNode && currentNode != document.get())
        currentNode = currentNode->GetParentNode();
}

void DOMParseEventHandler::CharacterData(const char* bytes, int length)
{
    if (!currentNode || length <= 0)
        return;
    // The document and its text nodes are this module's own classes, so the bytes
    // go straight into the node's data: no NUL-terminated copy, no length count.
    size_t size = static_cast<size_t>(length);
    MRDNode* last = currentNode->GetLastChild();
    try {
        // Text that arrives in pieces is joined: "ab" then "cd" gives one node "abcd", which keeps
        // the position of its first piece.
        if (last && last->GetNodeType() == MRDTextNode) {
            static_cast<MirelleDOMImpl::MRDTextImpl*>(static_cast<MRDText*>(last))->AppendBytes(bytes, size);
            return;
        }
    } catch (std::bad_alloc&) {
        // Callers get the program's own exception type instead of the standard library's.
        throw MemoryException::GetInstance();
    }
    NodeHolder<MRDText> text(document->CreateTextNode(""));
    try {
        static_cast<MirelleDOMImpl::MRDTextImpl*>(text.get())->AppendBytes(bytes, size);
        StampPosition(text.get());
        currentNode->AppendChild(text.get());
    } catch (std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    text.release();
}

void DOMParseEventHandler::Comment(const char* text)
{
    if (!currentNode)
        return;
    NodeHolder<MRDComment> comment(document->CreateComment(text));
    StampPosition(comment.get());
    currentNode->AppendChild(comment.get());
    comment.release();
}

MRDDocument* DOMParseEventHandler::TakeDocument()
{
    // Clearing the pointer makes later events harmless to a tree the caller now owns, until
    // StartDocument begins another.
    currentNode = nullptr;
    return document.release();
}
