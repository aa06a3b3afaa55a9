#pragma once
// Allocation helpers of the containers: the 32-bit cap on buffer sizes and the node blocks that the
// hash map and the list take their nodes from.

#include <cstddef>
#include <cstdint>

// Sets bytes to count x elementSize and returns true when that fits in 32 bits; false otherwise, so
// that an oversized request fails as an allocation failure does.
inline bool AtlByteSize(uint64_t count, size_t elementSize, size_t& bytes) noexcept
{
    if (elementSize != 0 && count > UINT32_MAX / elementSize)
        return false;
    bytes = static_cast<size_t>(count * elementSize);
    return true;
}

// One node block: a single malloc that starts with the link to the block allocated before it.
struct CAtlNodeBlock
{
    CAtlNodeBlock* m_previous;

    // Allocates room for nodeCount nodes of nodeSize bytes (aligned to nodeAlign) behind the link and
    // puts the block in front of the chain at head. Returns the first node slot, or null when the block
    // cannot be allocated (the chain is then unchanged).
    static void* Add(CAtlNodeBlock*& head, unsigned nodeCount, size_t nodeSize, size_t nodeAlign) noexcept;

    // Frees every block of the chain and sets head to null.
    static void FreeAll(CAtlNodeBlock*& head) noexcept;
};

// The node supply of one container: blocks of a fixed number of nodes and a list of free nodes linked
// through their m_next. Nodes handed out are raw memory; nodes given back must already be destroyed.
// Blocks are released only by ReleaseAll.
template <class Node>
class CAtlNodePool
{
public:
    explicit CAtlNodePool(unsigned blockSize) noexcept : m_blockSize(blockSize != 0 ? blockSize : 1) {}
    ~CAtlNodePool() { ReleaseAll(); }
    CAtlNodePool(const CAtlNodePool&) = delete;
    CAtlNodePool& operator=(const CAtlNodePool&) = delete;

    // A free node, allocating a new block when none is left; null when no block can be allocated.
    Node* Take() noexcept
    {
        if (m_freeNodes == nullptr && !AddBlock())
            return nullptr;
        Node* node = m_freeNodes;
        m_freeNodes = node->m_next;
        return node;
    }

    // Returns a destroyed node to the front of the free list.
    void Give(Node* node) noexcept
    {
        node->m_next = m_freeNodes;
        m_freeNodes = node;
    }

    // Frees every block; all nodes must have been given back or be abandoned.
    void ReleaseAll() noexcept
    {
        CAtlNodeBlock::FreeAll(m_blocks);
        m_freeNodes = nullptr;
    }

    // Number of blocks currently allocated.
    unsigned GetBlockCount() const noexcept
    {
        unsigned count = 0;
        for (const CAtlNodeBlock* block = m_blocks; block != nullptr; block = block->m_previous)
            ++count;
        return count;
    }

private:
    unsigned m_blockSize;
    CAtlNodeBlock* m_blocks = nullptr;
    Node* m_freeNodes = nullptr;

    // Pushes the nodes of a new block from the last to the first, so they leave in ascending address order.
    bool AddBlock() noexcept
    {
        void* raw = CAtlNodeBlock::Add(m_blocks, m_blockSize, sizeof(Node), alignof(Node));
        if (raw == nullptr)
            return false;
        Node* nodes = static_cast<Node*>(raw);
        for (unsigned i = m_blockSize; i-- > 0;)
            Give(nodes + i);
        return true;
    }
};
