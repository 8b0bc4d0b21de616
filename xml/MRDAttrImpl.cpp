/*
 * Implements an attribute whose value is not stored as a string but lives in its child nodes.
 * Reading joins the text children, writing replaces all children with one text node, and cloning
 * copies them one by one.
 */
#include "xml/MirelleDOMImpl.h"
#include "xml/NodeHolder.h"

namespace MirelleDOMImpl {

MRDAttrImpl::MRDAttrImpl(MRDDocumentImpl* ownerDocument, const char* name)
    : MRDNodeImpl<MRDAttr>(ownerDocument), name(name ? name : "")
{
}

void MRDAttrImpl::GetNodeValue(std::string& value) const
{
    value.clear();
    for (MRDNode* child = treeNode.firstChild; child; child = child->GetNextSibling()) {
        // Entity reference children are accepted but add nothing to the value.
        if (child->GetNodeType() == MRDTextNode)
            value += static_cast<MRDTextImpl*>(child)->Data();
    }
}

void MRDAttrImpl::SetNodeValue(const char* value)
{
    // Made first, so that lack of memory leaves the old value in place.
    NodeHolder<MRDText> text(ownerDocument->CreateTextNode(value));
    while (MRDNode* child = treeNode.firstChild) {
        RemoveChild(child);
        // RemoveChild only detaches the node; this ends it.
        child->Release();
    }
    AppendChild(text.get());
    text.release();
}

bool MRDAttrImpl::AcceptsChild(MRDNode* child, MRDNode*) const
{
    int type = child->GetNodeType();
    return type == MRDTextNode || type == MRDEntityReferenceNode;
}

// The depth argument is ignored: the children are the value, so a copy without them would be
// empty.
MRDNode* MRDAttrImpl::CloneNode(bool) const
{
    NodeHolder<MRDAttr> clone(ownerDocument->CreateAttribute(name.c_str()));
    for (MRDNode* child = treeNode.firstChild; child; child = child->GetNextSibling()) {
        NodeHolder<MRDNode> copy(child->CloneNode(true));
        clone->AppendChild(copy.get());
        copy.release();
    }
    return clone.release();
}

}  // namespace MirelleDOMImpl
