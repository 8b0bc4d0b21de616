#pragma once
// The process-wide binding of window handles to their framework objects: 256
// buckets chosen by the handle's bits, each a short chain, so that the lookup
// every message makes stays constant-time. It owns its nodes, never the objects.
#include <windows.h>

class CTovWnd;

class CTovWndMap {
public:
    static const int BucketCount = 256;

    CTovWndMap();
    // Frees every node left.
    ~CTovWndMap();

    // The one map of the program.
    static CTovWndMap& GetInstance();

    // False when no node can be allocated. The newest binding of a handle is the one found.
    bool Add(HWND window, CTovWnd* object);
    // Null when the handle is not bound.
    CTovWnd* Find(HWND window) const;
    // Unlinks the handle's node (the rest of its chain stays) and returns its object, or null.
    CTovWnd* Remove(HWND window);

    static int BucketOf(HWND window);

    CTovWndMap(const CTovWndMap&) = delete;
    CTovWndMap& operator=(const CTovWndMap&) = delete;

private:
    struct Node {
        HWND window;
        CTovWnd* object;
        Node* next;
    };
    Node* buckets[BucketCount];
};
