#include "xml/NodePool.h"

#include <cstdlib>

#include "core/Exception.h"

namespace MirelleDOMImpl {

namespace {

const size_t BlockHeader = 16;  // the chain pointer, padded to keep slots aligned

// Blocks of released documents, kept for the next document of the same thread:
// memory handed back to the system would have to be faulted in again page by
// page, which cost more than building the tree when files are read one after
// another. Bounded, so that one huge file does not pin its memory for good.
class BlockCache {
public:
    static const size_t MaxBlocks = 256;

    ~BlockCache()
    {
        while (void* block = Take())
            std::free(block);
    }
    void* Take()
    {
        if (!first)
            return nullptr;
        void* block = first;
        first = *static_cast<void**>(block);
        --count;
        return block;
    }
    bool Keep(void* block)
    {
        if (count >= MaxBlocks)
            return false;
        *static_cast<void**>(block) = first;
        first = block;
        ++count;
        return true;
    }

private:
    void* first = nullptr;
    size_t count = 0;
};

thread_local BlockCache blockCache;

}  // namespace

NodePool::NodePool() : freeLists(), blocks(nullptr), blockCursor(nullptr), blockLeft(0) {}

NodePool::~NodePool()
{
    while (blocks) {
        void* next = *static_cast<void**>(blocks);
        if (!blockCache.Keep(blocks))
            std::free(blocks);
        blocks = next;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every node has its own heap block, so that a node used
// after its release or released twice is caught.
void* NodePool::Allocate(size_t size)
{
    void* memory = std::malloc(size ? size : 1);
    if (!memory)
        throw MemoryException::GetInstance();
    return memory;
}

void NodePool::Free(void* memory, size_t)
{
    std::free(memory);
}
#else
void* NodePool::Allocate(size_t size)
{
    size_t slotClass = (size + Granule - 1) / Granule;
    if (slotClass == 0 || slotClass > ClassCount) {
        void* memory = std::malloc(size ? size : 1);
        if (!memory)
            throw MemoryException::GetInstance();
        return memory;
    }
    FreeSlot*& list = freeLists[slotClass - 1];
    if (list) {
        FreeSlot* slot = list;
        list = slot->next;
        return slot;
    }
    size_t slotSize = slotClass * Granule;
    if (blockLeft < slotSize) {
        void* block = blockCache.Take();
        if (!block)
            block = std::malloc(BlockSize);
        if (!block)
            throw MemoryException::GetInstance();
        *static_cast<void**>(block) = blocks;
        blocks = block;
        blockCursor = static_cast<char*>(block) + BlockHeader;
        blockLeft = BlockSize - BlockHeader;
    }
    void* memory = blockCursor;
    blockCursor += slotSize;
    blockLeft -= slotSize;
    return memory;
}

void NodePool::Free(void* memory, size_t size)
{
    if (!memory)
        return;
    size_t slotClass = (size + Granule - 1) / Granule;
    if (slotClass == 0 || slotClass > ClassCount) {
        std::free(memory);
        return;
    }
    FreeSlot* slot = static_cast<FreeSlot*>(memory);
    slot->next = freeLists[slotClass - 1];
    freeLists[slotClass - 1] = slot;
}
#endif

}  // namespace MirelleDOMImpl
