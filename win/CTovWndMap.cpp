#include "win/CTovWndMap.h"

#include <cstdint>
#include <new>

CTovWndMap::CTovWndMap() : buckets() {}

CTovWndMap::~CTovWndMap()
{
    for (Node*& head : buckets) {
        while (head) {
            Node* next = head->next;
            delete head;
            head = next;
        }
    }
}

CTovWndMap& CTovWndMap::GetInstance()
{
    static CTovWndMap instance;
    return instance;
}

int CTovWndMap::BucketOf(HWND window)
{
    // Handle values tend to be even, so the lowest bit would leave half the buckets empty.
    return int((reinterpret_cast<uintptr_t>(window) >> 1) & 0xFF);
}

bool CTovWndMap::Add(HWND window, CTovWnd* object)
{
    Node*& head = buckets[BucketOf(window)];
    Node* node = new (std::nothrow) Node{window, object, head};
    if (!node)
        return false;
    head = node;
    return true;
}

CTovWnd* CTovWndMap::Find(HWND window) const
{
    for (Node* node = buckets[BucketOf(window)]; node; node = node->next)
        if (node->window == window)
            return node->object;
    return nullptr;
}

CTovWnd* CTovWndMap::Remove(HWND window)
{
    for (Node** link = &buckets[BucketOf(window)]; *link; link = &(*link)->next) {
        Node* node = *link;
        if (node->window == window) {
            CTovWnd* object = node->object;
            *link = node->next;
            delete node;
            return object;
        }
    }
    return nullptr;
}
