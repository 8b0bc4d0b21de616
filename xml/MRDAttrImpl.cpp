#include "xml/MirelleDOMImpl.h"

namespace MirelleDOMImpl {

MRDAttrImpl::MRDAttrImpl(MRDDocumentImpl* ownerDocument, const char* name)
    : MRDNodeImpl<MRDAttr>(ownerDocument), name(name ? name : "")
{
}

void MRDAttrImpl::GetNodeValue(std::string& value) const
{
    value.clear();
    for (MRDNode* child = treeNode.firstChild; child; child = child->GetNextSibling()) {
        if (child->GetNodeType() == MRDTextNode)
            value += static_cast<MRDTextImpl*>(child)->Data();
    }
}

void MRDAttrImpl::SetNodeValue(const char* value)
{
    // Made first, so that lack of memory leaves the old value in place.
    MRDText* text = ownerDocument->CreateTextNode(value);
    while (MRDNode* child = treeNode.firstChild) {
        RemoveChild(child);
        child->Release();
    }
    AppendChild(text);
}

bool MRDAttrImpl::AcceptsChild(MRDNode* child, MRDNode*) const
{
    int type = child->GetNodeType();
    return type == MRDTextNode || type == MRDEntityReferenceNode;
}

MRDNode* MRDAttrImpl::CloneNode(bool) const
{
    MRDAttr* clone = ownerDocument->CreateAttribute(name.c_str());
    try {
        for (MRDNode* child = treeNode.firstChild; child; child = child->GetNextSibling()) {
            MRDNode* copy = child->CloneNode(true);
            try {
                clone->AppendChild(copy);
            } catch (...) {
                copy->Release();
                throw;
            }
        }
    } catch (...) {
        clone->Release();
        throw;
    }
    return clone;
}

}  // namespace MirelleDOMImpl
