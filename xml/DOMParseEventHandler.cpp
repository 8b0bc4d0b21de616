#include "xml/DOMParseEventHandler.h"

#include <new>

#include "xml/MirelleDOMImpl.h"
#include "xml/XMLParser.h"

DOMParseEventHandler::DOMParseEventHandler() : document(nullptr), currentNode(nullptr), parser(nullptr) {}

DOMParseEventHandler::~DOMParseEventHandler()
{
    if (document)
        document->Release();
}

void DOMParseEventHandler::StartDocument(XMLParser* parser)
{
    if (document) {
        document->Release();
        document = nullptr;
        currentNode = nullptr;
    }
    document = MirelleDOMImpl::CreateDocument();
    currentNode = document;
    this->parser = parser;
}

void DOMParseEventHandler::StampPosition(MRDNode* node) const
{
    node->SetLineNumber(parser ? parser->GetCurrentLineNumber() : -1);
    node->SetColumnNumber(parser ? parser->GetCurrentColumnNumber() : -1);
}

void DOMParseEventHandler::StartElement(const char* name, const char** attributes)
{
    if (!currentNode)
        return;
    MRDElement* element = document->CreateElement(name);
    try {
        StampPosition(element);
        for (const char** pair = attributes; pair && pair[0]; pair += 2) {
            element->SetAttribute(pair[0], pair[1]);
            MRDAttr* attribute = element->GetAttributeNode(pair[0]);
            if (attribute) {
                attribute->SetLineNumber(element->GetLineNumber());
                attribute->SetColumnNumber(element->GetColumnNumber());
            }
        }
        currentNode->AppendChild(element);
    } catch (...) {
        element->Release();
        throw;
    }
    currentNode = element;
}

void DOMParseEventHandler::EndElement(const char*)
{
    if (currentNode && currentNode != document)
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
        if (last && last->GetNodeType() == MRDTextNode) {
            static_cast<MirelleDOMImpl::MRDTextImpl*>(static_cast<MRDText*>(last))->AppendBytes(bytes, size);
            return;
        }
    } catch (std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    MRDText* text = document->CreateTextNode("");
    try {
        static_cast<MirelleDOMImpl::MRDTextImpl*>(text)->AppendBytes(bytes, size);
        StampPosition(text);
        currentNode->AppendChild(text);
    } catch (std::bad_alloc&) {
        text->Release();
        throw MemoryException::GetInstance();
    } catch (...) {
        text->Release();
        throw;
    }
}

void DOMParseEventHandler::Comment(const char* text)
{
    if (!currentNode)
        return;
    MRDComment* comment = document->CreateComment(text);
    try {
        StampPosition(comment);
        currentNode->AppendChild(comment);
    } catch (...) {
        comment->Release();
        throw;
    }
}

MRDDocument* DOMParseEventHandler::TakeDocument()
{
    MRDDocument* taken = document;
    document = nullptr;
    currentNode = nullptr;
    return taken;
}
