/*
 * Keeps an element's attributes in a vector, found by linear search on the name. Insertions go
 * through SetAttributeImpl, which keeps names unique and sets the owner element. Detaching clears
 * that owner again, because an attribute that still has one refuses Release.
 */
#include <cstring>
#include <new>

#include "xml/MirelleDOMImpl.h"

namespace MirelleDOMImpl {

MRDAttrNodeMapImpl::~MRDAttrNodeMapImpl()
{
    // The list is emptied first, so the map no longer refers to an attribute while it is being
    // destroyed. The owner must be cleared before Release, which throws while IsAttached is true.
    std::vector<MRDAttrImpl*> released;
    released.swap(attributes);
    for (MRDAttrImpl* attribute : released) {
        attribute->SetOwnerElement(nullptr);
        attribute->Release();
    }
}

MRDAttr* MRDAttrNodeMapImpl::GetNamedItem(const char* name) const
{
    if (!name)
        return nullptr;
    for (MRDAttrImpl* attribute : attributes) {
        if (attribute->Name() == name)
            return attribute;
    }
    return nullptr;
}

MRDAttr* MRDAttrNodeMapImpl::SetNamedItem(MRDNode* node)
{
    if (!node || node->GetNodeType() != MRDAttributeNode)
        throw new MRDException(MRDHierarchyRequestError);
    return SetAttributeImpl(static_cast<MRDAttr*>(node));
}

MRDAttr* MRDAttrNodeMapImpl::SetAttributeImpl(MRDAttr* attribute)
{
    MRDAttrImpl* impl = AttrImplOf(attribute);
    if (!impl || attribute->GetOwnerDocument() != ownerElement->GetOwnerDocument())
        throw new MRDException(MRDWrongDocumentError);
    // An attribute already on an element is refused, even if it is this one, so the search below
    // cannot find impl itself.
    if (impl->GetOwnerElement())
        throw new MRDException(MRDInUseAttributeError);
    try {
        // Room first, so that lack of memory changes nothing; grown geometrically.
        if (attributes.size() == attributes.capacity())
            attributes.reserve(attributes.empty() ? 4 : attributes.size() * 2);
    } catch (std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    MRDAttrImpl* replaced = nullptr;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if ((*it)->Name() == impl->Name()) {
            replaced = *it;
            attributes.erase(it);
            replaced->SetOwnerElement(nullptr);
            break;
        }
    }
    // A replacement moves to the end: putting a new a into [a, b, c] gives [b, c, a]. The reserve
    // above keeps this push_back from allocating.
    attributes.push_back(impl);
    impl->SetOwnerElement(ownerElement);
    return replaced;
}

MRDAttr* MRDAttrNodeMapImpl::RemoveNamedItem(const char* name)
{
    MRDAttr* attribute = GetNamedItem(name);
    if (attribute)
        Detach(static_cast<MRDAttrImpl*>(attribute));
    return attribute;
}

void MRDAttrNodeMapImpl::Detach(MRDAttrImpl* attribute)
{
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (*it == attribute) {
            attributes.erase(it);
            attribute->SetOwnerElement(nullptr);
            return;
        }
    }
}

MRDAttr* MRDAttrNodeMapImpl::Item(unsigned index) const
{
    return index < attributes.size() ? attributes[index] : nullptr;
}

}  // namespace MirelleDOMImpl
