#pragma once
// The one implementation of the DOM interfaces. Every node is created by its
// document and stays registered there until it is destroyed, whether or not it
// is linked into the tree; releasing the document destroys whatever is left.
// Callers see only the interfaces of MRDNode.h and start from CreateDocument.
#include <string>
#include <vector>

#include "xml/MRDNode.h"
#include "xml/NodePool.h"

namespace MirelleDOMImpl {

class MRDDocumentImpl;

// The tree links of one node, embedded in it. The two registry links chain the
// document's registry through its nodes, so registering never allocates.
class MRDTreeNode {
public:
    explicit MRDTreeNode(MRDNode* owner) : owner(owner) {}
    virtual ~MRDTreeNode() {}

    MRDNode* const owner;
    MRDNode* parent = nullptr;
    MRDNode* firstChild = nullptr;
    MRDNode* lastChild = nullptr;
    MRDNode* previousSibling = nullptr;
    MRDNode* nextSibling = nullptr;

    MRDTreeNode* registryPrevious = nullptr;
    MRDTreeNode* registryNext = nullptr;

    MRDTreeNode(const MRDTreeNode&) = delete;
    MRDTreeNode& operator=(const MRDTreeNode&) = delete;
};

class MRDTreeNodeAccessor {
public:
    virtual ~MRDTreeNodeAccessor() {}
    virtual MRDTreeNode* GetTreeNode() = 0;
};

class MRDAttrImpl;

// The tree links of any node, or null for a node that is not one of ours.
MRDTreeNode* TreeNodeOf(const MRDNode* node);
// The node as our attribute class, or null.
MRDAttrImpl* AttrImplOf(const MRDNode* node);

// What all five node classes share: links, owner document, source position and
// the generic tree operations. Kind-specific rules come from the virtuals below.
template <class Interface>
class MRDNodeImpl : public Interface, public MRDTreeNodeAccessor {
public:
    MRDNode* GetParentNode() const override { return treeNode.parent; }
    MRDNode* GetFirstChild() const override { return treeNode.firstChild; }
    MRDNode* GetLastChild() const override { return treeNode.lastChild; }
    MRDNode* GetPreviousSibling() const override { return treeNode.previousSibling; }
    MRDNode* GetNextSibling() const override { return treeNode.nextSibling; }
    MRDNamedNodeMap* GetAttributes() const override { return nullptr; }
    MRDDocument* GetOwnerDocument() const override;
    MRDNode* InsertBefore(MRDNode* newChild, MRDNode* refChild) override;
    MRDNode* ReplaceChild(MRDNode* newChild, MRDNode* oldChild) override;
    MRDNode* RemoveChild(MRDNode* oldChild) override;
    MRDNode* AppendChild(MRDNode* newChild) override;
    bool HasChildNodes() const override { return treeNode.firstChild != nullptr; }
    void Release() override;
    void SetLineNumber(int line) override { this->line = line; }
    void SetColumnNumber(int column) override { this->column = column; }
    int GetLineNumber() const override { return line; }
    int GetColumnNumber() const override { return column; }

    MRDTreeNode* GetTreeNode() override { return &treeNode; }
    MRDTreeNode* Links() { return &treeNode; }

    // The document whose nodes may be linked under this one.
    virtual MRDDocumentImpl* GetHomeDocument() const { return ownerDocument; }
    // Whether a child of this type may be linked here; replacing says it is for ReplaceChild.
    virtual bool AcceptsChild(MRDNode* child, MRDNode* replacing) const = 0;
    // True while the node may not be released on its own.
    virtual bool IsAttached() const { return treeNode.parent != nullptr; }

protected:
    // ownerDocument is null only for the document itself.
    explicit MRDNodeImpl(MRDDocumentImpl* ownerDocument);

    MRDTreeNode treeNode;
    MRDDocumentImpl* ownerDocument;
    int line = -1;
    int column = -1;
};

class MRDAttrImpl final : public MRDNodeImpl<MRDAttr> {
public:
    MRDAttrImpl(MRDDocumentImpl* ownerDocument, const char* name);

    void GetNodeName(std::string& name) const override { name = this->name; }
    void GetNodeValue(std::string& value) const override;
    void SetNodeValue(const char* value) override;
    int GetNodeType() const override { return MRDAttributeNode; }
    MRDNode* CloneNode(bool deep) const override;

    void GetName(std::string& name) const override { name = this->name; }
    bool GetSpecified() const override { return true; }
    void GetValue(std::string& value) const override { GetNodeValue(value); }
    void SetValue(const char* value) override { SetNodeValue(value); }
    MRDElement* GetOwnerElement() const override { return ownerElement; }

    bool AcceptsChild(MRDNode* child, MRDNode* replacing) const override;
    bool IsAttached() const override { return ownerElement != nullptr || treeNode.parent != nullptr; }

    const std::string& Name() const { return name; }
    void SetOwnerElement(MRDElement* element) { ownerElement = element; }

private:
    MRDElement* ownerElement = nullptr;
    std::string name;
};

// Text and comment nodes differ only in their type and name.
template <class Interface, int Type>
class MRDCharacterDataImpl : public MRDNodeImpl<Interface> {
public:
    MRDCharacterDataImpl(MRDDocumentImpl* ownerDocument, const char* data);

    void GetNodeName(std::string& name) const override;
    void GetNodeValue(std::string& value) const override { value = data; }
    void SetNodeValue(const char* value) override { data = value ? value : ""; }
    int GetNodeType() const override { return Type; }
    MRDNode* CloneNode(bool deep) const override;

    void GetData(std::string& data) const override { data = this->data; }
    void SetData(const char* data) override { SetNodeValue(data); }
    void AppendData(const char* data) override
    {
        if (data)
            this->data += data;
    }

    bool AcceptsChild(MRDNode*, MRDNode*) const override { return false; }

    const std::string& Data() const { return data; }
    void AppendBytes(const char* bytes, size_t length) { data.append(bytes, length); }

private:
    std::string data;
};

class MRDTextImpl final : public MRDCharacterDataImpl<MRDText, MRDTextNode> {
public:
    using MRDCharacterDataImpl::MRDCharacterDataImpl;
};

class MRDCommentImpl final : public MRDCharacterDataImpl<MRDComment, MRDCommentNode> {
public:
    using MRDCharacterDataImpl::MRDCharacterDataImpl;
};

class MRDAttrNodeMapImpl : public MRDNamedNodeMap {
public:
    MRDAttrNodeMapImpl(MRDElement* ownerElement) : ownerElement(ownerElement) {}
    // Clears the owner element of every attribute in the map and releases it.
    ~MRDAttrNodeMapImpl() override;

    MRDAttr* GetNamedItem(const char* name) const override;
    MRDAttr* SetNamedItem(MRDNode* node) override;
    MRDAttr* RemoveNamedItem(const char* name) override;
    MRDAttr* Item(unsigned index) const override;
    unsigned GetLength() const override { return static_cast<unsigned>(attributes.size()); }

    // SetNamedItem without the type check.
    MRDAttr* SetAttributeImpl(MRDAttr* attribute);
    // Takes the attribute out of the list and clears its owner element.
    void Detach(MRDAttrImpl* attribute);

private:
    MRDElement* ownerElement;
    std::vector<MRDAttrImpl*> attributes;
};

class MRDElementImpl final : public MRDNodeImpl<MRDElement> {
public:
    MRDElementImpl(MRDDocumentImpl* ownerDocument, const char* tagName);

    void GetNodeName(std::string& name) const override { name = tagName; }
    void GetNodeValue(std::string& value) const override { value.clear(); }
    void SetNodeValue(const char* value) override;
    int GetNodeType() const override { return MRDElementNode; }
    MRDNamedNodeMap* GetAttributes() const override;
    MRDNode* CloneNode(bool deep) const override;

    void GetTagName(std::string& tagName) const override { tagName = this->tagName; }
    void GetAttribute(const char* name, std::string& value) const override;
    void SetAttribute(const char* name, const char* value) override;
    void RemoveAttribute(const char* name) override;
    MRDAttr* GetAttributeNode(const char* name) const override;
    MRDAttr* SetAttributeNode(MRDAttr* attribute) override;
    MRDAttr* RemoveAttributeNode(MRDAttr* attribute) override;

    bool AcceptsChild(MRDNode* child, MRDNode* replacing) const override;

    const std::string& TagName() const { return tagName; }
    // A copy of this element and its attributes, without children.
    MRDElementImpl* CloneShallow() const;

private:
    std::string tagName;
    MRDAttrNodeMapImpl attributes;
};

class MRDDocumentImpl final : public MRDNodeImpl<MRDDocument> {
public:
    MRDDocumentImpl();

    void GetNodeName(std::string& name) const override { name = "#document"; }
    void GetNodeValue(std::string& value) const override { value.clear(); }
    void SetNodeValue(const char* value) override;
    int GetNodeType() const override { return MRDDocumentNode; }
    MRDNode* CloneNode(bool deep) const override;
    // Destroys every node this document created that still exists, then itself.
    void Release() override;

    MRDElement* GetDocumentElement() const override;
    MRDElement* CreateElement(const char* tagName) override;
    MRDText* CreateTextNode(const char* data) override;
    MRDComment* CreateComment(const char* data) override;
    MRDAttr* CreateAttribute(const char* name) override;

    MRDDocumentImpl* GetHomeDocument() const override { return const_cast<MRDDocumentImpl*>(this); }
    bool AcceptsChild(MRDNode* child, MRDNode* replacing) const override;

    // Makes a node of this document in its pool and registers it; the registry owns it from now on.
    template <class Node, class Arg>
    Node* MakeNode(Arg arg);
    // Takes the node out of the registry and destroys it.
    void Destroy(MRDTreeNode* node);

private:
    ~MRDDocumentImpl() override = default;
    template <class Node>
    void DestroyAs(MRDNode* node);

    NodePool pool;
    MRDTreeNode* registryFirst = nullptr;
};

// Destroys a detached node and everything under it, without recursion.
void DestroySubtree(MRDNode* root);

// A new empty document; the caller ends it with Release.
MRDDocument* CreateDocument();

}  // namespace MirelleDOMImpl
