#pragma once
// The interfaces of the in-memory XML tree: documents, elements, attributes, text
// and comments, after the W3C DOM Level 1 object model. Callers hold only these
// interface pointers; the nodes belong to the document that created them. There
// are no processing instructions, CDATA sections or entity nodes as objects, no
// child-node lists and no namespaces. Strings are UTF-8 bytes, never converted.
#include <string>

#include "core/ComponentExceptions.h"

class MRDNamedNodeMap;
class MRDDocument;
class MRDElement;
class MRDAttr;
class MRDText;
class MRDComment;

// Values of GetNodeType, numbered as in the W3C DOM.
enum MRDNodeType {
    MRDElementNode = 1,
    MRDAttributeNode = 2,
    MRDTextNode = 3,
    MRDCDataSectionNode = 4,
    MRDEntityReferenceNode = 5,
    MRDProcessingInstructionNode = 7,
    MRDCommentNode = 8,
    MRDDocumentNode = 9,
    MRDDocumentTypeNode = 10
};

// Codes carried by MRDException, numbered as in the W3C DOM.
enum MRDExceptionCode {
    MRDHierarchyRequestError = 3,
    MRDWrongDocumentError = 4,
    MRDNoModificationAllowedError = 7,
    MRDNotFoundError = 8,
    MRDNotSupportedError = 9,
    MRDInUseAttributeError = 10,
    MRDInvalidAccessError = 15
};

// String results are written into a string the caller passes; node results are
// borrowed (the document keeps owning them) unless said otherwise.
class MRDNode {
public:
    virtual ~MRDNode() {}
    virtual void GetNodeName(std::string& name) const = 0;
    virtual void GetNodeValue(std::string& value) const = 0;
    virtual void SetNodeValue(const char* value) = 0;
    virtual int GetNodeType() const = 0;
    virtual MRDNode* GetParentNode() const = 0;
    virtual MRDNode* GetFirstChild() const = 0;
    virtual MRDNode* GetLastChild() const = 0;
    virtual MRDNode* GetPreviousSibling() const = 0;
    virtual MRDNode* GetNextSibling() const = 0;
    // The element's attribute map; null for every other kind of node.
    virtual MRDNamedNodeMap* GetAttributes() const = 0;
    // Null for a document.
    virtual MRDDocument* GetOwnerDocument() const = 0;
    // refChild may be null (append). Returns newChild.
    virtual MRDNode* InsertBefore(MRDNode* newChild, MRDNode* refChild) = 0;
    // Returns oldChild, detached but still owned by the document.
    virtual MRDNode* ReplaceChild(MRDNode* newChild, MRDNode* oldChild) = 0;
    // Returns oldChild, detached but still owned by the document.
    virtual MRDNode* RemoveChild(MRDNode* oldChild) = 0;
    virtual MRDNode* AppendChild(MRDNode* newChild) = 0;
    virtual bool HasChildNodes() const = 0;
    // Returns a new detached node of the same document, without a source position.
    virtual MRDNode* CloneNode(bool deep) const = 0;
    // Destroys the node and everything under it; refused while it is attached.
    virtual void Release() = 0;
    virtual void SetLineNumber(int line) = 0;
    virtual void SetColumnNumber(int column) = 0;
    // -1 when the node did not come from a file.
    virtual int GetLineNumber() const = 0;
    virtual int GetColumnNumber() const = 0;
};

class MRDAttr : public MRDNode {
public:
    virtual void GetName(std::string& name) const = 0;
    virtual bool GetSpecified() const = 0;
    // The concatenated data of the attribute's text children.
    virtual void GetValue(std::string& value) const = 0;
    virtual void SetValue(const char* value) = 0;
    virtual MRDElement* GetOwnerElement() const = 0;
};

class MRDCharacterData : public MRDNode {
public:
    virtual void GetData(std::string& data) const = 0;
    virtual void SetData(const char* data) = 0;
    virtual void AppendData(const char* data) = 0;
};

class MRDText : public MRDCharacterData {};

class MRDComment : public MRDCharacterData {};

class MRDElement : public MRDNode {
public:
    virtual void GetTagName(std::string& tagName) const = 0;
    // The empty string when there is no such attribute.
    virtual void GetAttribute(const char* name, std::string& value) const = 0;
    virtual void SetAttribute(const char* name, const char* value) = 0;
    virtual void RemoveAttribute(const char* name) = 0;
    virtual MRDAttr* GetAttributeNode(const char* name) const = 0;
    // Returns the attribute of the same name that was replaced, or null.
    virtual MRDAttr* SetAttributeNode(MRDAttr* attribute) = 0;
    // Returns the attribute, detached but still owned by the document.
    virtual MRDAttr* RemoveAttributeNode(MRDAttr* attribute) = 0;
};

class MRDDocument : public MRDNode {
public:
    // The first element child, or null.
    virtual MRDElement* GetDocumentElement() const = 0;
    // Each creator returns a new, detached node owned by this document.
    virtual MRDElement* CreateElement(const char* tagName) = 0;
    virtual MRDText* CreateTextNode(const char* data) = 0;
    virtual MRDComment* CreateComment(const char* data) = 0;
    virtual MRDAttr* CreateAttribute(const char* name) = 0;
};

// An element's attributes in insertion order.
class MRDNamedNodeMap {
public:
    virtual ~MRDNamedNodeMap() {}
    virtual MRDAttr* GetNamedItem(const char* name) const = 0;
    // node must be an attribute. Returns the attribute of the same name it replaced, or null.
    virtual MRDAttr* SetNamedItem(MRDNode* node) = 0;
    // Returns the removed attribute (detached, still owned by the document) or null.
    virtual MRDAttr* RemoveNamedItem(const char* name) = 0;
    virtual MRDAttr* Item(unsigned index) const = 0;
    virtual unsigned GetLength() const = 0;
};
