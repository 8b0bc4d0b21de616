/*
 * Creates, registers and destroys the nodes of one document. The Create methods go through
 * MakeNode, which builds a node in the pool and puts it at the head of a doubly linked registry;
 * Destroy undoes both steps. Release first empties the tree, then works through the registry for
 * detached nodes, and finally deletes the document.
 */
#include <new>

#include "xml/MirelleDOMImpl.h"

namespace MirelleDOMImpl {

template <class Node, class Arg>
Node* MRDDocumentImpl::MakeNode(Arg arg)
{
    void* memory = pool.Allocate(sizeof(Node));
    Node* node;
    try {
        node = new (memory) Node(this, arg);
    } catch (const std::bad_alloc&) {
        pool.Free(memory, sizeof(Node));
        throw MemoryException::GetInstance();
    } catch (...) {
        // The node's own refusal reaches the caller as it was raised.
        pool.Free(memory, sizeof(Node));
        throw;
    }
    // Registration waits until the constructor has succeeded, so a failed node never appears in
    // the registry. New nodes go in front: creating A then B leaves B, A.
    MRDTreeNode* tree = node->Links();
    tree->registryPrevious = nullptr;
    tree->registryNext = registryFirst;
    if (registryFirst)
        registryFirst->registryPrevious = tree;
    registryFirst = tree;
    return node;
}

template <class Node>
void MRDDocumentImpl::DestroyAs(MRDNode* node)
{
    // Node must be the exact class MakeNode built, since sizeof(Node) has to match the size passed
    // to Allocate.
    Node* object = static_cast<Node*>(node);
    object->~Node();
    pool.Free(object, sizeof(Node));
}

MRDDocumentImpl::MRDDocumentImpl() : MRDNodeImpl<MRDDocument>(nullptr) {}

void MRDDocumentImpl::SetNodeValue(const char*)
{
    throw new MRDException(MRDNoModificationAllowedError);
}

MRDNode* MRDDocumentImpl::CloneNode(bool) const
{
    throw new MRDException(MRDNotSupportedError);
}

MRDElement* MRDDocumentImpl::GetDocumentElement() const
{
    for (MRDNode* child = treeNode.firstChild; child; child = child->GetNextSibling()) {
        if (child->GetNodeType() == MRDElementNode)
            return static_cast<MRDElement*>(child);
    }
    return nullptr;
}

// Comments and processing instructions may stand before and after the one element.
bool MRDDocumentImpl::AcceptsChild(MRDNode* child, MRDNode* replacing) const
{
    switch (child->GetNodeType()) {
    case MRDProcessingInstructionNode:
    case MRDCommentNode:
        return true;
    case MRDElementNode: {
        // An element is accepted when there is none yet, when it is the present one being moved,
        // or when it takes that one's place.
        MRDElement* element = GetDocumentElement();
        return !element || element == child || (replacing && element == replacing);
    }
    case MRDDocumentTypeNode:
        return replacing || !treeNode.firstChild || treeNode.firstChild == child;
    default:
        return false;
    }
}

MRDElement* MRDDocumentImpl::CreateElement(const char* tagName)
{
    return MakeNode<MRDElementImpl>(tagName);
}

MRDText* MRDDocumentImpl::CreateTextNode(const char* data)
{
    return MakeNode<MRDTextImpl>(data);
}

MRDComment* MRDDocumentImpl::CreateComment(const char* data)
{
    return MakeNode<MRDCommentImpl>(data);
}

MRDAttr* MRDDocumentImpl::CreateAttribute(const char* name)
{
    return MakeNode<MRDAttrImpl>(name);
}

void MRDDocumentImpl::Destroy(MRDTreeNode* node)
{
    // The links are embedded in the node, so the registry is repaired before the destructor runs.
    // An element's destructor re-enters Destroy for its attributes and needs a consistent list.
    if (node->registryPrevious)
        node->registryPrevious->registryNext = node->registryNext;
    else
        registryFirst = node->registryNext;
    if (node->registryNext)
        node->registryNext->registryPrevious = node->registryPrevious;
    node->registryPrevious = nullptr;
    node->registryNext = nullptr;
    MRDNode* owner = node->owner;
    switch (owner->GetNodeType()) {
    case MRDElementNode:
        DestroyAs<MRDElementImpl>(owner);
        break;
    case MRDAttributeNode:
        DestroyAs<MRDAttrImpl>(owner);
        break;
    case MRDTextNode:
        DestroyAs<MRDTextImpl>(owner);
        break;
    default:
        // The Create methods make four kinds, so what remains is a comment; a new kind needs its
        // own case to be freed with the right size.
        DestroyAs<MRDCommentImpl>(owner);
        break;
    }
}

void MRDDocumentImpl::Release()
{
    while (MRDNode* child = treeNode.firstChild) {
        RemoveChild(child);
        DestroySubtree(child);
    }
    // What is left is detached: take the top of whatever holds a registered node.
    while (registryFirst) {
        // For a detached element e with attribute x holding text t, starting at t climbs to x by
        // the parent link, then to e by the owner element. Destroying t alone would leave x linked
        // to a dead node. Each pass removes at least one node, so the loop ends.
        MRDNode* node = registryFirst->owner;
        for (;;) {
            if (node->GetNodeType() == MRDAttributeNode) {
                MRDElement* element = static_cast<MRDAttr*>(node)->GetOwnerElement();
                if (element) {
                    node = element;
                    continue;
                }
            }
            MRDNode* parent = node->GetParentNode();
            if (!parent)
                break;
            node = parent;
        }
        DestroySubtree(node);
    }
    delete this;
}

MRDDocument* CreateDocument()
{
    try {
        return new MRDDocumentImpl();
    } catch (std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
}

}  // namespace MirelleDOMImpl
