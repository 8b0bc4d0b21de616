#pragma once
// Owns one detached DOM node, or none, and releases it when the holder ends or is
// reset, unless release() has handed the node over first. It guards a node from
// its creation until a tree, a field or the caller takes it. Linking the node into
// a tree hands nothing over, so release() follows the link; a node still linked
// when its holder ends is left to its tree and document, as Release refuses it.
// The names follow std::unique_ptr on purpose: holder.release() hands the node
// over, while holder->Release() would destroy it behind the holder's back.
#include <type_traits>

#include "xml/MRDNode.h"

template <class Node>
class NodeHolder {
    static_assert(std::is_base_of<MRDNode, Node>::value, "NodeHolder holds DOM nodes only");

public:
    NodeHolder() = default;
    // Takes ownership of node (may be null).
    explicit NodeHolder(Node* node) : node(node) {}
    NodeHolder(NodeHolder&& other) noexcept : node(other.release()) {}
    NodeHolder& operator=(NodeHolder&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    // Releases the node it still holds.
    ~NodeHolder() { ReleaseNode(node); }

    Node* get() const { return node; }
    Node* operator->() const { return node; }
    explicit operator bool() const { return node != nullptr; }

    // Hands the node over to the caller and holds nothing.
    Node* release() noexcept
    {
        Node* taken = node;
        node = nullptr;
        return taken;
    }
    // Releases the node held so far and takes ownership of replacement.
    void reset(Node* replacement = nullptr) noexcept
    {
        Node* old = node;
        node = replacement;
        if (old != replacement)
            ReleaseNode(old);
    }

    NodeHolder(const NodeHolder&) = delete;
    NodeHolder& operator=(const NodeHolder&) = delete;

private:
    static void ReleaseNode(Node* node) noexcept
    {
        if (!node)
            return;
        try {
            node->Release();
        } catch (Exception* refusal) {
            // Refused only for an attached node, which its tree still owns.
            ExceptionHolder<> ended(refusal);
        }
    }

    Node* node = nullptr;
};
