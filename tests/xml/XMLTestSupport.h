#pragma once
// Small helpers shared by the XML tests: documents that end themselves, and the
// code of an MRDException raised by a piece of code (0 when none was raised).
#include <string>

#include "core/ComponentExceptions.h"
#include "xml/MRDNode.h"
#include "xml/MirelleDOMImpl.h"
#include "xml/NodeHolder.h"
#include "xml/XMLDocumentLoader.h"

inline NodeHolder<MRDDocument> NewDocument()
{
    return NodeHolder<MRDDocument>(MirelleDOMImpl::CreateDocument());
}

inline NodeHolder<MRDDocument> Parse(const std::string& text)
{
    return XMLDocumentLoader::LoadBuffer(text.data(), static_cast<unsigned>(text.size()));
}

template <class F>
int MRDCodeOf(F action)
{
    try {
        action();
    } catch (MRDException* error) {
        int code = error->GetCode();
        error->Delete();
        return code;
    }
    return 0;
}

inline std::string NameOf(const MRDNode* node)
{
    std::string name;
    if (node)
        node->GetNodeName(name);
    return name;
}

inline std::string ValueOf(const MRDNode* node)
{
    std::string value;
    if (node)
        node->GetNodeValue(value);
    return value;
}

// The children of a node as one line, "name" for elements and "#text:data" for text.
inline std::string ChildrenOf(const MRDNode* node)
{
    std::string line;
    for (MRDNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!line.empty())
            line += ' ';
        line += NameOf(child);
        if (child->GetNodeType() != MRDElementNode)
            line += ":" + ValueOf(child);
    }
    return line;
}
