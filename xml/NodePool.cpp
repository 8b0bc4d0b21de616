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
// The list itself is plain data, never destroyed, so that a document released
// during the thread's exit still finds it; the closer empties it at that exit.
struct BlockCache {
    void* first;
    size_t count;
    bool closed;
};
const size_t MaxCachedBlocks = 256;
thread_local BlockCache blockCache = {nullptr, 0, false};

void* TakeCachedBlock()
{
    void* block = blockCache.first;
    if (block) {
        blockCache.first = *static_cast<void**>(block);
        --blockCache.count;
    }
    return block;
}

struct BlockCacheCloser {
    ~BlockCacheCloser()
    {
        blockCache.closed = true;
        while (void* block = TakeCachedBlock())
            std::free(block);
    }
};
thread_local BlockCacheCloser blockCacheCloser;

bool KeepBlock(void* block)
{
    if (blockCache.closed || blockCache.count >= MaxCachedBlocks)
        return false;
    static_cast<void>(&blockCacheCloser);  // makes sure the cache is emptied at thread exit
    *static_cast<void**>(block) = blockCache.first;
    blockCache.first = block;
    ++blockCache.count;
    return true;
}

}  // namespace

NodePool::NodePool() : freeLists(), blocks(nullptr), blockCursor(nullptr), blockLeft(0) {}

NodePool::~NodePool()
{
    while (blocks) {
        void* next = *static_cast<void**>(blocks);
        if (!KeepBlock(blocks))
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
        void* block = TakeCachedBlock();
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
