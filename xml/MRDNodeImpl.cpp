#include <new>
#include <typeinfo>

#include "xml/MirelleDOMImpl.h"

namespace MirelleDOMImpl {

namespace {

[[noreturn]] void Refuse(int code)
{
    throw new MRDException(code);
}

MRDTreeNode* TreeOfParent(MRDTreeNode* tree)
{
    return tree->parent ? TreeNodeOf(tree->parent) : nullptr;
}

// Joins the neighbours of a linked node and clears its links.
void Unlink(MRDTreeNode* tree)
{
    MRDTreeNode* parentTree = TreeOfParent(tree);
    if (tree->previousSibling)
        TreeNodeOf(tree->previousSibling)->nextSibling = tree->nextSibling;
    else if (parentTree)
        parentTree->firstChild = tree->nextSibling;
    if (tree->nextSibling)
        TreeNodeOf(tree->nextSibling)->previousSibling = tree->previousSibling;
    else if (parentTree)
        parentTree->lastChild = tree->previousSibling;
    tree->parent = nullptr;
    tree->previousSibling = nullptr;
    tree->nextSibling = nullptr;
}

// Links a checked node under parentTree before refTree (at the end when null).
void LinkBefore(MRDTreeNode* parentTree, MRDTreeNode* newTree, MRDTreeNode* refTree)
{
    if (newTree->parent)
        Unlink(newTree);
    MRDNode* newChild = newTree->owner;
    newTree->parent = parentTree->owner;
    if (refTree) {
        newTree->nextSibling = refTree->owner;
        newTree->previousSibling = refTree->previousSibling;
        if (refTree->previousSibling)
            TreeNodeOf(refTree->previousSibling)->nextSibling = newChild;
        else
            parentTree->firstChild = newChild;
        refTree->previousSibling = newChild;
    } else {
        newTree->previousSibling = parentTree->lastChild;
        if (parentTree->lastChild)
            TreeNodeOf(parentTree->lastChild)->nextSibling = newChild;
        else
            parentTree->firstChild = newChild;
        parentTree->lastChild = newChild;
    }
}

// A node may not become a child of itself or of one of its descendants; a cycle
// would make every walk of the tree endless. Only a node with children can be an
// ancestor, so appending fresh leaves never climbs.
void CheckNotAncestor(const MRDNode* parent, MRDTreeNode* newTree)
{
    if (newTree->owner == parent)
        Refuse(MRDHierarchyRequestError);
    if (!newTree->firstChild)
        return;
    for (const MRDNode* node = parent->GetParentNode(); node; node = node->GetParentNode()) {
        if (node == newTree->owner)
            Refuse(MRDHierarchyRequestError);
    }
}

}  // namespace

namespace {

// The node as the implementation class of its kind when it is exactly that class.
// Cheaper than a cross-cast to MRDTreeNodeAccessor, which walks the class graph
// and compares type names; every tree operation needs it.
template <class Impl>
Impl* ExactlyOf(const MRDNode* node)
{
    if (typeid(*node) != typeid(Impl))
        return nullptr;
    return static_cast<Impl*>(const_cast<MRDNode*>(node));
}

}  // namespace

MRDTreeNode* TreeNodeOf(const MRDNode* node)
{
    switch (node->GetNodeType()) {
    case MRDElementNode:
        if (MRDElementImpl* element = ExactlyOf<MRDElementImpl>(node))
            return element->Links();
        break;
    case MRDTextNode:
        if (MRDTextImpl* text = ExactlyOf<MRDTextImpl>(node))
            return text->Links();
        break;
    case MRDCommentNode:
        if (MRDCommentImpl* comment = ExactlyOf<MRDCommentImpl>(node))
            return comment->Links();
        break;
    case MRDAttributeNode:
        if (MRDAttrImpl* attribute = ExactlyOf<MRDAttrImpl>(node))
            return attribute->Links();
        break;
    case MRDDocumentNode:
        if (MRDDocumentImpl* document = ExactlyOf<MRDDocumentImpl>(node))
            return document->Links();
        break;
    default:
        break;
    }
    // Any other implementation of the interfaces has no links in our trees.
    return nullptr;
}

MRDAttrImpl* AttrImplOf(const MRDNode* node)
{
    return node->GetNodeType() == MRDAttributeNode ? ExactlyOf<MRDAttrImpl>(node) : nullptr;
}

void DestroySubtree(MRDNode* root)
{
    MRDDocumentImpl* document = static_cast<MRDDocumentImpl*>(root->GetOwnerDocument());
    // Descend to a leaf, destroy it, go on with its next sibling or back to its
    // parent: no recursion, so a tree of any depth is destroyed on a small stack.
    // Always the first child goes, so the parent's first-child link is all that
    // must stay right; the previous-sibling links of the doomed are never read.
    MRDTreeNode* rootTree = TreeNodeOf(root);
    MRDTreeNode* tree = rootTree;
    for (;;) {
        if (tree->firstChild) {
            tree = TreeNodeOf(tree->firstChild);
            continue;
        }
        if (tree == rootTree) {
            document->Destroy(tree);
            return;
        }
        MRDTreeNode* parentTree = TreeNodeOf(tree->parent);
        MRDNode* next = tree->nextSibling;
        parentTree->firstChild = next;
        if (!next)
            parentTree->lastChild = nullptr;
        document->Destroy(tree);
        tree = next ? TreeNodeOf(next) : parentTree;
    }
}

template <class Interface>
MRDNodeImpl<Interface>::MRDNodeImpl(MRDDocumentImpl* ownerDocument)
    : treeNode(this), ownerDocument(ownerDocument)
{
}

template <class Interface>
MRDDocument* MRDNodeImpl<Interface>::GetOwnerDocument() const
{
    return ownerDocument;
}

template <class Interface>
MRDNode* MRDNodeImpl<Interface>::InsertBefore(MRDNode* newChild, MRDNode* refChild)
{
    if (!newChild || !AcceptsChild(newChild, nullptr))
        Refuse(MRDHierarchyRequestError);
    if (newChild == refChild)
        return newChild;
    MRDTreeNode* newTree = TreeNodeOf(newChild);
    if (!newTree || newChild->GetOwnerDocument() != GetHomeDocument())
        Refuse(MRDWrongDocumentError);
    MRDTreeNode* refTree = nullptr;
    if (refChild) {
        refTree = TreeNodeOf(refChild);
        if (!refTree || refTree->parent != this)
            Refuse(MRDNotFoundError);
    }
    CheckNotAncestor(this, newTree);
    LinkBefore(&treeNode, newTree, refTree);
    return newChild;
}

template <class Interface>
MRDNode* MRDNodeImpl<Interface>::AppendChild(MRDNode* newChild)
{
    return InsertBefore(newChild, nullptr);
}

template <class Interface>
MRDNode* MRDNodeImpl<Interface>::RemoveChild(MRDNode* oldChild)
{
    MRDTreeNode* oldTree = oldChild ? TreeNodeOf(oldChild) : nullptr;
    if (!oldTree || oldTree->parent != this)
        Refuse(MRDNotFoundError);
    Unlink(oldTree);
    return oldChild;
}

template <class Interface>
MRDNode* MRDNodeImpl<Interface>::ReplaceChild(MRDNode* newChild, MRDNode* oldChild)
{
    if (!newChild || !AcceptsChild(newChild, oldChild))
        Refuse(MRDHierarchyRequestError);
    MRDTreeNode* newTree = TreeNodeOf(newChild);
    if (!newTree || newChild->GetOwnerDocument() != GetHomeDocument())
        Refuse(MRDWrongDocumentError);
    MRDTreeNode* oldTree = oldChild ? TreeNodeOf(oldChild) : nullptr;
    if (!oldTree || oldTree->parent != this)
        Refuse(MRDNotFoundError);
    CheckNotAncestor(this, newTree);
    MRDNode* next = oldTree->nextSibling;
    Unlink(oldTree);
    // When the new child was the old one's next sibling it already stands in place.
    if (next != newChild)
        LinkBefore(&treeNode, newTree, next ? TreeNodeOf(next) : nullptr);
    return oldChild;
}

template <class Interface>
void MRDNodeImpl<Interface>::Release()
{
    if (IsAttached())
        Refuse(MRDInvalidAccessError);
    DestroySubtree(this);
}

template class MRDNodeImpl<MRDAttr>;
template class MRDNodeImpl<MRDText>;
template class MRDNodeImpl<MRDComment>;
template class MRDNodeImpl<MRDElement>;
template class MRDNodeImpl<MRDDocument>;

}  // namespace MirelleDOMImpl
