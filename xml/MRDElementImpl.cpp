#include "xml/MirelleDOMImpl.h"

namespace MirelleDOMImpl {

MRDElementImpl::MRDElementImpl(MRDDocumentImpl* ownerDocument, const char* tagName)
    : MRDNodeImpl<MRDElement>(ownerDocument), tagName(tagName ? tagName : ""), attributes(this)
{
}

void MRDElementImpl::SetNodeValue(const char*)
{
    throw new MRDException(MRDNoModificationAllowedError);
}

MRDNamedNodeMap* MRDElementImpl::GetAttributes() const
{
    return const_cast<MRDAttrNodeMapImpl*>(&attributes);
}

bool MRDElementImpl::AcceptsChild(MRDNode* child, MRDNode*) const
{
    switch (child->GetNodeType()) {
    case MRDElementNode:
    case MRDTextNode:
    case MRDCDataSectionNode:
    case MRDEntityReferenceNode:
    case MRDProcessingInstructionNode:
    case MRDCommentNode:
        return true;
    default:
        return false;
    }
}

void MRDElementImpl::GetAttribute(const char* name, std::string& value) const
{
    MRDAttr* attribute = attributes.GetNamedItem(name);
    if (attribute)
        attribute->GetNodeValue(value);
    else
        value.clear();
}

void MRDElementImpl::SetAttribute(const char* name, const char* value)
{
    MRDAttr* attribute = attributes.GetNamedItem(name);
    if (attribute) {
        attribute->SetNodeValue(value);
        return;
    }
    attribute = ownerDocument->CreateAttribute(name);
    try {
        attribute->SetNodeValue(value);
        attributes.SetAttributeImpl(attribute);
    } catch (...) {
        attribute->Release();
        throw;
    }
}

void MRDElementImpl::RemoveAttribute(const char* name)
{
    MRDAttr* attribute = attributes.RemoveNamedItem(name);
    if (attribute)
        attribute->Release();
}

MRDAttr* MRDElementImpl::GetAttributeNode(const char* name) const
{
    return attributes.GetNamedItem(name);
}

MRDAttr* MRDElementImpl::SetAttributeNode(MRDAttr* attribute)
{
    if (!attribute)
        throw new MRDException(MRDHierarchyRequestError);
    return attributes.SetAttributeImpl(attribute);
}

MRDAttr* MRDElementImpl::RemoveAttributeNode(MRDAttr* attribute)
{
    if (!attribute)
        throw new MRDException(MRDNotFoundError);
    MRDAttrImpl* impl = AttrImplOf(attribute);
    if (!impl || attributes.GetNamedItem(impl->Name().c_str()) != attribute)
        throw new MRDException(MRDNotFoundError);
    attributes.Detach(impl);
    return attribute;
}

MRDElementImpl* MRDElementImpl::CloneShallow() const
{
    MRDElementImpl* clone = static_cast<MRDElementImpl*>(ownerDocument->CreateElement(tagName.c_str()));
    try {
        for (unsigned i = 0; i < attributes.GetLength(); ++i) {
            MRDAttr* copy = static_cast<MRDAttr*>(attributes.Item(i)->CloneNode(true));
            try {
                clone->attributes.SetAttributeImpl(copy);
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

MRDNode* MRDElementImpl::CloneNode(bool deep) const
{
    MRDElementImpl* root = CloneShallow();
    if (!deep)
        return root;
    try {
        // A pre-order walk of the source with the copy's parent kept in step, so
        // that a deep tree is copied on a small stack.
        MRDNode* target = root;
        const MRDNode* source = treeNode.firstChild;
        while (source) {
            MRDNode* copy = source->GetNodeType() == MRDElementNode
                                ? static_cast<const MRDElementImpl*>(source)->CloneShallow()
                                : source->CloneNode(false);
            try {
                target->AppendChild(copy);
            } catch (...) {
                copy->Release();
                throw;
            }
            if (source->GetFirstChild()) {
                target = copy;
                source = source->GetFirstChild();
                continue;
            }
            while (source != this && !source->GetNextSibling()) {
                source = source->GetParentNode();
                target = target->GetParentNode();
            }
            source = source == this ? nullptr : source->GetNextSibling();
        }
    } catch (...) {
        root->Release();
        throw;
    }
    return root;
}

}  // namespace MirelleDOMImpl
