#include "xml/DOMParseEventHandler.h"

#include <cstdlib>
#include <cstring>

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
    // Short pieces, the usual case, are copied without touching the heap.
    char local[1024];
    char* copy = local;
    if (length >= static_cast<int>(sizeof local)) {
        copy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
        if (!copy)
            throw MemoryException::GetInstance();
    }
    std::memcpy(copy, bytes, static_cast<size_t>(length));
    copy[length] = '\0';
    try {
        MRDNode* last = currentNode->GetLastChild();
        if (last && last->GetNodeType() == MRDTextNode) {
            static_cast<MRDText*>(last)->AppendData(copy);
        } else {
            MRDText* text = document->CreateTextNode(copy);
            try {
                StampPosition(text);
                currentNode->AppendChild(text);
            } catch (...) {
                text->Release();
                throw;
            }
        }
    } catch (...) {
        if (copy != local)
            std::free(copy);
        throw;
    }
    if (copy != local)
        std::free(copy);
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
