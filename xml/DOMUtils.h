#pragma once
// Helpers through which the readers and writers of the program's XML formats use
// the tree: visitors and finders, a small path language, a text reader, the
// re-indenting formatter and the writer. They never raise for a missing node.
// None of them recurses along the depth of the tree.
#include <string>
#include <vector>

#include "xml/MRDNode.h"

class WinFile;

namespace DOMUtils {

typedef std::vector<MRDNode*> NodeList;

class NodeVisitor {
public:
    virtual ~NodeVisitor() {}
    // True to go on to the next node, false to stop.
    virtual bool Visit(MRDNode* node) = 0;
};

// Finds the countdown-th node whose name matches.
class SingleNodeFinder : public NodeVisitor {
public:
    // name is borrowed and must outlive the finder.
    SingleNodeFinder(const char* name, bool ignoreCase, int countdown = 1);
    bool Visit(MRDNode* node) override;
    MRDNode* GetFoundNode() const { return foundNode; }

private:
    const char* name;
    bool ignoreCase;
    int countdown;
    MRDNode* foundNode;
};

// Appends every node whose name matches to a list the caller owns.
class MultipleNodeFinder : public NodeVisitor {
public:
    MultipleNodeFinder(const char* name, bool ignoreCase, NodeList& list);
    bool Visit(MRDNode* node) override;

private:
    const char* name;
    bool ignoreCase;
    NodeList& list;
};

// Decides, per element, how FormatElement re-indents it.
class NodeFormatDirector {
public:
    enum {
        KeepContent = 1,  // text children are not tidied, child elements get no breaks
        InlineText = 2    // text children force no line breaks
    };
    virtual ~NodeFormatDirector() {}
    // 1 puts the child element on a line of its own, one level deeper.
    virtual int LineBreakBefore(MRDElement* childElement) = 0;
    virtual int GetContentFlags(MRDElement* element) = 0;
    // Written once per indentation level.
    virtual const char* GetIndentUnit() = 0;
};

// Walk the node's children (or attributes) in order; false when a visit stopped the walk.
bool VisitChildren(MRDNode* node, NodeVisitor& visitor);
bool VisitAttributes(MRDNode* node, NodeVisitor& visitor);

// The first element among node and its following siblings whose name matches.
MRDElement* FindElement(MRDNode* node, const char* name, bool ignoreCase);
// The value of the first attribute whose name matches ignoring case; empty when none.
void GetAttributeValue(MRDNode* node, const char* name, std::string& value);
// The node's text; unless raw, each text node with its whitespace tidied.
void GetTextContent(MRDNode* node, bool raw, std::string& text);

// Paths: steps separated by "/", a leading "/" starting at the document; a step is
// a name, "@name", "text()", "comment()", "." or "..", optionally followed by "[n]".
MRDNode* SelectSingleNode(MRDNode* start, const char* path, bool ignoreCase);
void SelectNodes(MRDNode* start, const char* path, bool ignoreCase, NodeList& list);

// Re-indent in place, adding, changing and releasing text nodes.
void FormatDocument(MRDDocument* document, NodeFormatDirector& director);
void FormatElement(MRDElement* element, NodeFormatDirector& director, int depth);

// Writes the document as UTF-8 with CR LF line ends; passes on the file's exceptions.
void WriteOutAsXML(const MRDDocument* document, WinFile& file);
// The same bytes into a string.
void WriteOutAsXML(const MRDDocument* document, std::string& output);

}  // namespace DOMUtils

// Finds the first text node.
class FirstTextNodeFinder : public DOMUtils::NodeVisitor {
public:
    FirstTextNodeFinder() : foundNode(nullptr) {}
    bool Visit(MRDNode* node) override;
    MRDText* GetFoundNode() const { return foundNode; }

private:
    MRDText* foundNode;
};
