/*
 * Supplies the name-matching visitors, the walks over children and attributes that drive them, and
 * the text reader. A walk hands each node to Visit and stops as soon as that returns false, so a
 * finder ends the search by itself and then holds its result. GetAttributeValue is such a pair at
 * work: a SingleNodeFinder run over the attributes, whose found node gives the value.
 */
#include "xml/DOMUtils.h"

#include "xml/ExpandingBuffer.h"
#include "xml/NameMatch.h"

namespace DOMUtils {

namespace {

bool NodeNameMatches(MRDNode* node, const char* name, bool ignoreCase)
{
    std::string nodeName;
    node->GetNodeName(nodeName);
    return NamesMatch(nodeName.data(), nodeName.size(), name, ignoreCase);
}

bool IsWhitespace(char c)
{
    // Carriage return is deliberately kept: it is data, not layout.
    return c == ' ' || c == '\t' || c == '\n';
}

// Drops leading and trailing whitespace and turns each run between words into one space: " a \n b
// " becomes "a b". Each call tidies its data alone and puts no space before what text already
// holds, so the nodes "a " and "b" together give "ab".
void AppendTidied(const std::string& data, std::string& text)
{
    ExpandingBuffer<unsigned char> buffer(64, 32);
    const char* p = data.data();
    const char* end = p + data.size();
    while (p < end) {
        while (p < end && IsWhitespace(*p))
            ++p;
        if (p == end)
            break;
        const char* word = p;
        while (p < end && !IsWhitespace(*p))
            ++p;
        // The space goes before every word but the first, so none is left at the end.
        if (buffer.GetSize())
            buffer.Append(reinterpret_cast<const unsigned char*>(" "), 1);
        buffer.Append(reinterpret_cast<const unsigned char*>(word), static_cast<size_t>(p - word));
    }
    text.append(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

void AppendTextOf(MRDNode* textNode, bool raw, std::string& text)
{
    std::string data;
    textNode->GetNodeValue(data);
    if (raw)
        text += data;
    else
        AppendTidied(data, text);
}

}  // namespace

SingleNodeFinder::SingleNodeFinder(const char* name, bool ignoreCase, int countdown)
    : name(name), ignoreCase(ignoreCase), countdown(countdown), foundNode(nullptr)
{
}

bool SingleNodeFinder::Visit(MRDNode* node)
{
    if (!NodeNameMatches(node, name, ignoreCase))
        return true;
    // With a countdown of 2 the first match lowers it to 1 and the walk goes on; the second lowers
    // it to 0 and is kept. A countdown of 0 or less takes the first match.
    if (--countdown > 0)
        return true;
    foundNode = node;
    return false;
}

MultipleNodeFinder::MultipleNodeFinder(const char* name, bool ignoreCase, NodeList& list)
    : name(name), ignoreCase(ignoreCase), list(list)
{
}

bool MultipleNodeFinder::Visit(MRDNode* node)
{
    if (NodeNameMatches(node, name, ignoreCase))
        list.push_back(node);
    return true;
}

bool VisitChildren(MRDNode* node, NodeVisitor& visitor)
{
    if (!node)
        return true;
    for (MRDNode* child = node->GetFirstChild(); child;) {
        // Fetched first, so that a visitor may detach the node it is given.
        MRDNode* next = child->GetNextSibling();
        if (!visitor.Visit(child))
            return false;
        child = next;
    }
    return true;
}

bool VisitAttributes(MRDNode* node, NodeVisitor& visitor)
{
    MRDNamedNodeMap* attributes = node ? node->GetAttributes() : nullptr;
    if (!attributes)
        return true;
    // The length is read again on each round, so the bound follows a map that changes during the
    // walk.
    for (unsigned i = 0; i < attributes->GetLength(); ++i) {
        if (!visitor.Visit(attributes->Item(i)))
            return false;
    }
    return true;
}

MRDElement* FindElement(MRDNode* node, const char* name, bool ignoreCase)
{
    for (; node; node = node->GetNextSibling()) {
        // The type test comes first, so a node of another kind is passed over even when its name
        // matches.
        if (node->GetNodeType() == MRDElementNode && NodeNameMatches(node, name, ignoreCase))
            return static_cast<MRDElement*>(node);
    }
    return nullptr;
}

void GetAttributeValue(MRDNode* node, const char* name, std::string& value)
{
    // Cleared before the search, so a missing attribute or a null node leaves an empty string and
    // not the caller's old text.
    value.clear();
    SingleNodeFinder finder(name, true);
    VisitAttributes(node, finder);
    if (finder.GetFoundNode())
        finder.GetFoundNode()->GetNodeValue(value);
}

void GetTextContent(MRDNode* node, bool raw, std::string& text)
{
    text.clear();
    if (!node)
        return;
    // A text node is its own content; the walk below starts at the first child and would find
    // nothing.
    if (node->GetNodeType() == MRDTextNode) {
        AppendTextOf(node, raw, text);
        return;
    }
    // Every text node below, in document order, walked without recursion.
    MRDNode* current = node->GetFirstChild();
    while (current) {
        if (current->GetNodeType() == MRDTextNode)
            AppendTextOf(current, raw, text);
        if (current->GetFirstChild()) {
            current = current->GetFirstChild();
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor with a next sibling. Reaching the
        // starting node ends the walk, and testing for it first keeps the walk out of that node's
        // own siblings. For "<b>x</b>y" it climbs from x to b and goes on to y.
        while (current != node && !current->GetNextSibling())
            current = current->GetParentNode();
        current = current == node ? nullptr : current->GetNextSibling();
    }
}

}  // namespace DOMUtils

bool FirstTextNodeFinder::Visit(MRDNode* node)
{
    if (node->GetNodeType() != MRDTextNode)
        return true;
    // The type test above is what makes this cast valid.
    foundNode = static_cast<MRDText*>(node);
    return false;
}
