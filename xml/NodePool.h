#pragma once
// Memory for the nodes of one document: blocks carved into equal slots, one free
// list per slot size; the blocks go with the pool (a few are kept for the next
// document of the thread). Reading a file creates tens of thousands of small
// nodes, and one heap allocation each dominated the parse. It knows nothing of
// the objects it holds: their owners construct and destroy them. Under
// AddressSanitizer every slot is a heap block of its own, so misuse is caught.
#include <cstddef>

namespace MirelleDOMImpl {

class NodePool {
public:
    NodePool();
    ~NodePool();

    // Raw memory for an object of size bytes; the memory exception when there is none.
    void* Allocate(size_t size);
    // Takes back memory from Allocate with the same size.
    void Free(void* memory, size_t size);

    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static const size_t Granule = 16;
    static const size_t ClassCount = 16;  // slots up to 256 bytes; larger ones go to the heap
    static const size_t BlockSize = 32 * 1024;

    FreeSlot* freeLists[ClassCount];
    void* blocks;       // chain of blocks, the first word of each points to the next
    char* blockCursor;  // unused space of the newest block
    size_t blockLeft;
};

}  // namespace MirelleDOMImpl
