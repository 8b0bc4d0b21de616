/*
 * Re-indents a tree by changing its text nodes. Entering an element first strips its old layout
 * whitespace, then its children are walked and breaks are put before them as the director asks,
 * and a last break places the end tag. Each open element has a Frame on a stack; a child's frame
 * is finished and popped before its parent's walk goes on.
 */
#include <cstring>
#include <vector>

#include "xml/DOMUtils.h"
#include "xml/NodeHolder.h"

namespace DOMUtils {

namespace {

// Gives a newline followed by the unit once per level: two spaces at level 2 give a newline and
// four spaces. Level 0 gives the bare newline.
std::string BreakText(const char* unit, int levels)
{
    std::string text = "\n";
    size_t unitLength = std::strlen(unit);
    if (unitLength == 0 || levels <= 0)
        return text;
    text.reserve(1 + unitLength * static_cast<size_t>(levels));
    for (int i = 0; i < levels; ++i)
        text.append(unit, unitLength);
    return text;
}

void InsertBreakBefore(MRDNode* child, const char* unit, int levels)
{
    std::string text = BreakText(unit, levels);
    MRDNode* previous = child->GetPreviousSibling();
    // A break joins a text node already in front of the child, so "foo" becomes "foo" plus the
    // break and no second text node appears beside it.
    if (previous && previous->GetNodeType() == MRDTextNode) {
        static_cast<MRDText*>(previous)->AppendData(text.c_str());
        return;
    }
    NodeHolder<MRDText> node(child->GetOwnerDocument()->CreateTextNode(text.c_str()));
    child->GetParentNode()->InsertBefore(node.get(), child);
    // InsertBefore has put the node in the tree, so the holder must let go or the node would be
    // released twice.
    node.release();
}

// Puts the end tag on its own line. The level is the element's own depth, one less than that of
// its children.
void AppendEndBreak(MRDElement* element, const char* unit, int levels)
{
    std::string text = BreakText(unit, levels);
    MRDNode* last = element->GetLastChild();
    if (last && last->GetNodeType() == MRDTextNode) {
        static_cast<MRDText*>(last)->AppendData(text.c_str());
        return;
    }
    NodeHolder<MRDText> node(element->GetOwnerDocument()->CreateTextNode(text.c_str()));
    element->AppendChild(node.get());
    node.release();
}

void TidyTextChildren(MRDElement* element)
{
    std::string tidy;
    for (MRDNode* child = element->GetFirstChild(); child;) {
        // Read before the child may be removed and released below.
        MRDNode* next = child->GetNextSibling();
        if (child->GetNodeType() == MRDTextNode) {
            GetTextContent(child, false, tidy);
            // A node of whitespace alone is old layout; left in place, it would add to the new
            // breaks.
            if (tidy.empty()) {
                element->RemoveChild(child);
                child->Release();
            } else {
                child->SetNodeValue(tidy.c_str());
            }
        }
        child = next;
    }
}

// One element being formatted: what the recursive form would keep in its frame.
struct Frame {
    MRDElement* element;
    int depth;
    int flags;
    // Borrowed from the director, so the string must stay valid until this element is finished.
    const char* unit;
    // The child to handle next, read ahead so that text inserted before the current child is not
    // visited.
    MRDNode* next;
    // Set once a child was given a line of its own; the end tag then needs one too.
    bool broke;
    // The child being formatted that still needs its break, or null when it gets none.
    MRDElement* breakAfterFormatting;
};

void Enter(std::vector<Frame>& stack, MRDElement* element, NodeFormatDirector& director, int depth)
{
    Frame frame;
    frame.element = element;
    frame.depth = depth;
    frame.unit = director.GetIndentUnit();
    frame.flags = director.GetContentFlags(element);
    // Tidying comes before the first child is read, because it may release that child.
    if (!(frame.flags & NodeFormatDirector::KeepContent))
        TidyTextChildren(element);
    frame.next = element->GetFirstChild();
    frame.broke = false;
    frame.breakAfterFormatting = nullptr;
    stack.push_back(frame);
}

}  // namespace

void FormatDocument(MRDDocument* document, NodeFormatDirector& director)
{
    MRDElement* root = document ? document->GetDocumentElement() : nullptr;
    if (root)
        FormatElement(root, director, 0);
}

void FormatElement(MRDElement* element, NodeFormatDirector& director, int depth)
{
    if (!element)
        return;
    // An explicit stack instead of recursion, so that a deep tree cannot exhaust
    // the program's stack; the director sees its calls in the recursive order.
    std::vector<Frame> stack;
    Enter(stack, element, director, depth);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (!frame.next) {
            // An element without breaks, such as one holding only inline text, keeps its end tag
            // on the same line.
            if (frame.broke)
                AppendEndBreak(frame.element, frame.unit, frame.depth);
            MRDElement* done = frame.element;
            stack.pop_back();
            // The frame now on top is the parent's. The break before the child is inserted only
            // now, after all the director's calls for that child's subtree.
            if (!stack.empty() && stack.back().breakAfterFormatting == done) {
                stack.back().breakAfterFormatting = nullptr;
                InsertBreakBefore(done, stack.back().unit, stack.back().depth + 1);
            }
            continue;
        }
        MRDNode* child = frame.next;
        frame.next = child->GetNextSibling();
        bool keep = (frame.flags & NodeFormatDirector::KeepContent) != 0;
        switch (child->GetNodeType()) {
        case MRDElementNode: {
            MRDElement* childElement = static_cast<MRDElement*>(child);
            // The director is not asked when content is kept, since no answer could add a break
            // there.
            bool breaks = !keep && director.LineBreakBefore(childElement) == 1;
            if (breaks)
                frame.broke = true;
            frame.breakAfterFormatting = breaks ? childElement : nullptr;
            // A child that stays on its parent's line also keeps its parent's depth, so anything
            // broken inside it is indented from that line.
            int childDepth = breaks ? frame.depth + 1 : frame.depth;
            // The push may move the stack's storage, so every change to the frame has to be made
            // before this call.
            Enter(stack, childElement, director, childDepth);  // frame is invalid from here
            break;
        }
        case MRDTextNode:
            if (!keep && !(frame.flags & NodeFormatDirector::InlineText)) {
                frame.broke = true;
                InsertBreakBefore(child, frame.unit, frame.depth + 1);
            }
            break;
        default:
            break;
        }
    }
}

}  // namespace DOMUtils
