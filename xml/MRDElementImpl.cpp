/*
 * Implements elements: attribute access by name or node, and copying. The embedded map stores the
 * attributes; the methods here decide whether one is changed in place, released or handed back.
 * Cloning copies one element with its attributes at a time and links the copies while walking the
 * source tree.
 */
#include "xml/MirelleDOMImpl.h"
#include "xml/NodeHolder.h"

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
        // An existing attribute keeps its node and its position; only its value changes.
        attribute->SetNodeValue(value);
        return;
    }
    // The value is set before the attribute is linked, so a failure there leaves the element
    // unchanged. The holder gives up the node only after the map has accepted it.
    NodeHolder<MRDAttr> created(ownerDocument->CreateAttribute(name));
    created->SetNodeValue(value);
    attributes.SetAttributeImpl(created.get());
    created.release();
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
    // SetAttributeImpl reads the node's type through the pointer, so null must be stopped here.
    if (!attribute)
        throw new MRDException(MRDHierarchyRequestError);
    return attributes.SetAttributeImpl(attribute);
}

MRDAttr* MRDElementImpl::RemoveAttributeNode(MRDAttr* attribute)
{
    if (!attribute)
        throw new MRDException(MRDNotFoundError);
    MRDAttrImpl* impl = AttrImplOf(attribute);
    // Names are unique in the map, so a lookup by name and a pointer comparison prove that this
    // very node is attached here; a same-named attribute of another element is refused.
    if (!impl || attributes.GetNamedItem(impl->Name().c_str()) != attribute)
        throw new MRDException(MRDNotFoundError);
    attributes.Detach(impl);
    return attribute;
}

MRDElementImpl* MRDElementImpl::CloneShallow() const
{
    NodeHolder<MRDElementImpl> clone(static_cast<MRDElementImpl*>(ownerDocument->CreateElement(tagName.c_str())));
    for (unsigned i = 0; i < attributes.GetLength(); ++i) {
        // The copy is deep because an attribute's value is held in its text children.
        NodeHolder<MRDAttr> copy(static_cast<MRDAttr*>(attributes.Item(i)->CloneNode(true)));
        clone->attributes.SetAttributeImpl(copy.get());
        copy.release();
    }
    return clone.release();
}

MRDNode* MRDElementImpl::CloneNode(bool deep) const
{
    NodeHolder<MRDElementImpl> root(CloneShallow());
    if (!deep)
        return root.release();
    // A pre-order walk of the source with the copy's parent kept in step, so
    // that a deep tree is copied on a small stack.
    MRDNode* target = root.get();
    const MRDNode* source = treeNode.firstChild;
    while (source) {
        NodeHolder<MRDNode> copy(source->GetNodeType() == MRDElementNode
                                     ? static_cast<const MRDElementImpl*>(source)->CloneShallow()
                                     : source->CloneNode(false));
        target->AppendChild(copy.get());
        MRDNode* linked = copy.release();
        if (source->GetFirstChild()) {
            target = linked;
            source = source->GetFirstChild();
            continue;
        }
        // In a(b(c), d), after c the source climbs to b and the target from b's copy to a's, then
        // d follows. Testing for this first keeps the walk away from siblings of the cloned
        // element; the target is null by then, but the loop ends without using it.
        while (source != this && !source->GetNextSibling()) {
            source = source->GetParentNode();
            target = target->GetParentNode();
        }
        source = source == this ? nullptr : source->GetNextSibling();
    }
    return root.release();
}

}  // namespace MirelleDOMImpl
