#pragma once
// Doubly linked list whose nodes come from blocks and return to a free list; a position is a node's
// address. Elements never move in memory. Not copyable.

#include <new>

#include "AtlAllocation.h"
#include "AtlPosition.h"
#include "CElementTraits.h"

template <typename E, class ETraits = CElementTraits<E>>
class CAtlList
{
public:
    typedef typename ETraits::INARGTYPE INARGTYPE;

    explicit CAtlList(unsigned blockSize = 10) noexcept : m_nodes(blockSize) {}
    ~CAtlList() { RemoveAll(); }
    CAtlList(const CAtlList&) = delete;
    CAtlList& operator=(const CAtlList&) = delete;

    unsigned GetCount() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }

    // Insertions return the new node's position and throw std::bad_alloc when no node block can be
    // allocated (the list is then unchanged).
    POSITION AddToHead(INARGTYPE element) { return Link(NewNodeOrThrow(element, nullptr, m_head)); }
    POSITION AddToTail(INARGTYPE element) { return Link(NewNodeOrThrow(element, m_tail, nullptr)); }
    // Inserts before the node at position; a null position inserts at the head.
    POSITION InsertBefore(POSITION position, INARGTYPE element);

    // The head; the successor of a position is its node's next, null after the tail.
    POSITION GetFirstPosition() const noexcept { return m_head; }
    // The element at a non-null position.
    E& GetAt(POSITION position) noexcept { return static_cast<CNode*>(position)->m_element; }
    const E& GetAt(POSITION position) const noexcept { return static_cast<const CNode*>(position)->m_element; }
    // The element at a non-null position, moving position to its successor.
    E& GetNext(POSITION& position) noexcept
    {
        CNode* node = static_cast<CNode*>(position);
        position = node->m_next;
        return node->m_element;
    }

    // Destroys every element and releases all blocks.
    void RemoveAll() noexcept;

protected:
    class CNode : public __POSITION
    {
    public:
        CNode(CNode* previous, CNode* next, INARGTYPE element) : m_next(next), m_prev(previous), m_element(element)
        {
        }
        CNode* m_next;
        CNode* m_prev;
        E m_element;
    };

    // Takes a free node holding a copy of the element, with the given links, and counts it; the
    // neighbours are not touched. Null when no block can be allocated.
    CNode* NewNode(INARGTYPE element, CNode* previous, CNode* next);

    CNode* m_head = nullptr;
    CNode* m_tail = nullptr;
    unsigned m_count = 0;
    CAtlNodePool<CNode> m_nodes;

private:
    CNode* NewNodeOrThrow(INARGTYPE element, CNode* previous, CNode* next)
    {
        CNode* node = NewNode(element, previous, next);
        if (node == nullptr)
            throw std::bad_alloc();
        return node;
    }
    // Points the new node's neighbours (or the head and tail) at it.
    CNode* Link(CNode* node) noexcept
    {
        (node->m_prev != nullptr ? node->m_prev->m_next : m_head) = node;
        (node->m_next != nullptr ? node->m_next->m_prev : m_tail) = node;
        return node;
    }
};

template <typename E, class ETraits>
POSITION CAtlList<E, ETraits>::InsertBefore(POSITION position, INARGTYPE element)
{
    if (position == nullptr)
        return AddToHead(element);
    CNode* next = static_cast<CNode*>(position);
    return Link(NewNodeOrThrow(element, next->m_prev, next));
}

template <typename E, class ETraits>
typename CAtlList<E, ETraits>::CNode* CAtlList<E, ETraits>::NewNode(INARGTYPE element, CNode* previous, CNode* next)
{
    CNode* node = m_nodes.Take();
    if (node == nullptr)
        return nullptr;
    try {
        ::new (static_cast<void*>(node)) CNode(previous, next, element);
    } catch (...) {
        m_nodes.Give(node);
        throw;
    }
    ++m_count;
    return node;
}

template <typename E, class ETraits>
void CAtlList<E, ETraits>::RemoveAll() noexcept
{
    while (m_count > 0) {
        CNode* node = m_head;
        m_head = node->m_next;
        node->~CNode();
        m_nodes.Give(node);
        --m_count;
    }
    m_head = nullptr;
    m_tail = nullptr;
    m_nodes.ReleaseAll();
}
