/*
 * Evaluates the path language one step at a time. StartAt settles the starting node, then ReadStep
 * cuts off a step and the matching finder is run over children or attributes. SelectSingleNode
 * follows a single branch and takes the first match where no index is written; SelectNodes carries
 * a whole list from step to step and takes every match there.
 */
#include <climits>
#include <cstring>

#include "xml/DOMUtils.h"

namespace DOMUtils {

namespace {

struct PathStep {
    std::string name;
    // Counted from 1; 0 means that the step has no index.
    int index = 0;
    bool attribute = false;
};

// Reads the step at path and returns where the rest of the path begins.
const char* ReadStep(const char* path, PathStep& step)
{
    const char* end = std::strchr(path, '/');
    if (!end)
        end = path + std::strlen(path);
    // The search stops at the step's end, so a bracket in a later step is not taken for this
    // one's.
    const char* bracket = static_cast<const char*>(std::memchr(path, '[', static_cast<size_t>(end - path)));
    // "item[12]/x" gives the name "item" and the index 12, and the rest begins at "x".
    step.name.assign(path, bracket ? bracket : end);
    step.index = 0;
    if (bracket) {
        // Leading digits only, like atoi; the closing bracket is not checked.
        for (const char* digit = bracket + 1; digit < end && *digit >= '0' && *digit <= '9'; ++digit)
            step.index = step.index > (INT_MAX - 9) / 10 ? INT_MAX : step.index * 10 + (*digit - '0');
    }
    // The tree names these nodes "#text" and "#comment", so after this they are found by name like
    // elements.
    if (step.name == "text()")
        step.name = "#text";
    else if (step.name == "comment()")
        step.name = "#comment";
    // The mark is removed so that the name compares equal to the attribute's own.
    step.attribute = !step.name.empty() && step.name[0] == '@';
    if (step.attribute)
        step.name.erase(0, 1);
    return *end == '/' ? end + 1 : end;
}

// Applies a leading "/" and returns the rest of the path.
const char* StartAt(MRDNode*& current, const char* path)
{
    if (*path != '/')
        return path;
    // A document is already the starting point and is left as it is.
    if (current && current->GetNodeType() != MRDDocumentNode)
        current = current->GetOwnerDocument();
    return path + 1;
}

}  // namespace

MRDNode* SelectSingleNode(MRDNode* start, const char* path, bool ignoreCase)
{
    MRDNode* current = start;
    if (!path)
        return current;
    path = StartAt(current, path);
    PathStep step;
    // A step without a match makes current null, which ends the loop and is also the result.
    while (current && *path) {
        path = ReadStep(path, step);
        int index = step.index > 0 ? step.index : 1;
        if (!step.attribute && step.name == ".")
            continue;
        if (!step.attribute && step.name == "..") {
            current = current->GetParentNode();
            continue;
        }
        SingleNodeFinder finder(step.name.c_str(), ignoreCase, index);
        if (step.attribute)
            VisitAttributes(current, finder);
        else
            VisitChildren(current, finder);
        current = finder.GetFoundNode();
    }
    return current;
}

void SelectNodes(MRDNode* start, const char* path, bool ignoreCase, NodeList& list)
{
    list.clear();
    MRDNode* current = start;
    if (!path)
        return;
    path = StartAt(current, path);
    // A path that is empty or just "/" selects nothing here, whereas SelectSingleNode returns the
    // starting node for it.
    if (!*path || !current)
        return;
    // Step by step over all branches at once; expanding each level in order keeps
    // the results grouped branch by branch.
    NodeList level(1, current);
    NodeList next;
    PathStep step;
    while (*path && !level.empty()) {
        path = ReadStep(path, step);
        next.clear();
        for (MRDNode* node : level) {
            if (!step.attribute && step.name == ".") {
                next.push_back(node);
            } else if (!step.attribute && step.name == "..") {
                // The top of a tree has no parent and drops out. Siblings each add their common
                // parent, so it can be listed more than once.
                if (node->GetParentNode())
                    next.push_back(node->GetParentNode());
            } else if (step.index == 0) {
                MultipleNodeFinder finder(step.name.c_str(), ignoreCase, next);
                if (step.attribute)
                    VisitAttributes(node, finder);
                else
                    VisitChildren(node, finder);
            } else {
                // The index counts within each branch: "a/b[2]" gives the second b of every a, not
                // the second b overall.
                SingleNodeFinder finder(step.name.c_str(), ignoreCase, step.index);
                if (step.attribute)
                    VisitAttributes(node, finder);
                else
                    VisitChildren(node, finder);
                if (finder.GetFoundNode())
                    next.push_back(finder.GetFoundNode());
            }
        }
        level.swap(next);
    }
    // If a step matched nothing, level is empty here and so is the result.
    list.swap(level);
}

}  // namespace DOMUtils
