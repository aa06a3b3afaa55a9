#include "AtlAllocation.h"

#include <cstdlib>

namespace
{
// Offset of the first node behind the link, rounded up to the node alignment.
size_t NodeOffset(size_t nodeAlign)
{
    const size_t link = sizeof(CAtlNodeBlock);
    return (link + nodeAlign - 1) / nodeAlign * nodeAlign;
}
} // namespace

void* CAtlNodeBlock::Add(CAtlNodeBlock*& head, unsigned nodeCount, size_t nodeSize, size_t nodeAlign) noexcept
{
    const size_t offset = NodeOffset(nodeAlign);
    size_t nodeBytes = 0;
    if (!AtlByteSize(nodeCount, nodeSize, nodeBytes) || nodeBytes > UINT32_MAX - offset)
        return nullptr;
    auto* block = static_cast<CAtlNodeBlock*>(std::malloc(offset + nodeBytes));
    if (block == nullptr)
        return nullptr;
    block->m_previous = head;
    head = block;
    return reinterpret_cast<char*>(block) + offset;
}

void CAtlNodeBlock::FreeAll(CAtlNodeBlock*& head) noexcept
{
    while (head != nullptr) {
        CAtlNodeBlock* previous = head->m_previous;
        std::free(head);
        head = previous;
    }
}
