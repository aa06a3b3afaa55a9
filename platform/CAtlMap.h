#pragma once
// Hash map: nodes chained in a table of bins whose size comes from a list of primes, grown and shrunk by
// load thresholds; nodes come from blocks and return to a free list. Keys and values never move in
// memory, so a reference to a value stays valid until its node is removed. Not copyable.

#include <cstdint>
#include <new>

#include "AtlAllocation.h"
#include "AtlPosition.h"
#include "CElementTraits.h"

// The first prime of the bin-count table that is not smaller than estimate; estimate itself past the
// table's end.
unsigned AtlPickPrimeBinCount(unsigned estimate) noexcept;
// value truncated toward zero to an unsigned 32-bit number (0 below 0, the maximum above it).
unsigned AtlTruncateToUnsigned(long double value) noexcept;

template <typename K, typename V, class KTraits = CElementTraits<K>, class VTraits = CElementTraits<V>>
class CAtlMap
{
public:
    typedef typename KTraits::INARGTYPE KINARGTYPE;
    typedef typename KTraits::OUTARGTYPE KOUTARGTYPE;
    typedef typename VTraits::INARGTYPE VINARGTYPE;
    typedef typename VTraits::OUTARGTYPE VOUTARGTYPE;

    // A key and its value, as handed out by Lookup and GetNext; its address is the entry's position.
    class CPair : public __POSITION
    {
    public:
        const K m_key;
        V m_value;

    protected:
        // The value is default-initialised: left unset for numbers, pointers and enumerations.
        explicit CPair(KINARGTYPE key) : m_key(key) {}
    };

    explicit CAtlMap(unsigned bins = 17, float optimalLoad = 0.75f, float lowLoad = 0.25f, float highLoad = 2.25f,
                     unsigned blockSize = 10) noexcept;
    ~CAtlMap() { RemoveAll(); }
    CAtlMap(const CAtlMap&) = delete;
    CAtlMap& operator=(const CAtlMap&) = delete;

    unsigned GetCount() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }

    // Sets the key's value, adding a node when the key is absent; the node's position. Throws
    // std::bad_alloc when no node or bin array can be allocated.
    POSITION SetAt(KINARGTYPE key, VINARGTYPE value);
    // The key's value, adding a node with a default value first when the key is absent. Throws
    // std::bad_alloc when no node or bin array can be allocated.
    V& operator[](KINARGTYPE key);
    // True and the value copied out when the key is present; false and value untouched otherwise.
    bool Lookup(KINARGTYPE key, VOUTARGTYPE value) const;
    // The key's pair, or null.
    CPair* Lookup(KINARGTYPE key) { return Find(key); }
    const CPair* Lookup(KINARGTYPE key) const { return Find(key); }
    // Removes the key's node; false when the key is absent.
    bool RemoveKey(KINARGTYPE key) noexcept;
    // Removes every node and releases the bin array and blocks; the bin count stays.
    void RemoveAll() noexcept;

    // Walks in bin order, within a bin newest first. Null when the map is empty.
    POSITION GetFirstPosition() const noexcept;
    // The pair at position (null for a null position), moving position to the next entry or null.
    CPair* GetNext(POSITION& position) noexcept;
    // The value at a non-null position, moving position on.
    V& GetNextValue(POSITION& position) noexcept { return NextNode(position)->m_value; }
    // Copies out key and value at a non-null position, moving position on.
    void GetNextAssoc(POSITION& position, KOUTARGTYPE key, VOUTARGTYPE value) const;

    // Sets the bin count of an empty map and, when allocate is set, allocates the bins. False, with the
    // old bin count, when the bins cannot be allocated, bins is 0 or the map holds nodes.
    bool InitHashTable(unsigned bins, bool allocate = true);
    // Moves every node into a table of the given size (0: the size that suits the count); keeps the
    // table when the new bins cannot be allocated.
    void Rehash(unsigned bins = 0);
    // The bin count for a number of nodes.
    unsigned PickSize(unsigned count) const noexcept;

protected:
    class CNode : public CPair
    {
    public:
        CNode(KINARGTYPE key, uint32_t hash) : CPair(key), m_hash(hash) {}
        CNode* m_next = nullptr;
        uint32_t m_hash;
    };

    // The key's node or null; bin and hash are set in any case, previous to the node before it in its bin.
    CNode* GetNode(KINARGTYPE key, unsigned& bin, uint32_t& hash, CNode*& previous) const;
    // NewNode, allocating the bins first when there are none; null when that or the node fails.
    CNode* CreateNode(KINARGTYPE key, unsigned bin, uint32_t hash);
    // Builds a node at the head of its bin and grows the table past the threshold; null when no block
    // can be allocated.
    CNode* NewNode(KINARGTYPE key, unsigned bin, uint32_t hash);
    // Destroys an unlinked node and returns it to the free list; shrinks the table below the threshold
    // and releases the blocks when the map becomes empty.
    void FreeNode(CNode* node) noexcept;

    CNode** m_bins = nullptr;
    unsigned m_count = 0;
    unsigned m_binCount;
    float m_optimalLoad;
    float m_lowLoad;
    float m_highLoad;
    unsigned m_growThreshold = 0;
    unsigned m_shrinkThreshold = 0;
    // While above 0, the table is never resized.
    int m_lockCount = 0;
    CAtlNodePool<CNode> m_nodes;

private:
    CNode* Find(KINARGTYPE key) const
    {
        unsigned bin;
        uint32_t hash;
        CNode* previous;
        return GetNode(key, bin, hash, previous);
    }
    CNode* FindOrCreate(KINARGTYPE key);
    CNode* NextNode(POSITION& position) const noexcept;
    CNode* FirstNodeFrom(unsigned bin) const noexcept;
    static CNode** AllocateBins(unsigned bins) noexcept;
    void SetThresholds() noexcept;
};

template <typename K, typename V, class KTraits, class VTraits>
CAtlMap<K, V, KTraits, VTraits>::CAtlMap(unsigned bins, float optimalLoad, float lowLoad, float highLoad,
                                         unsigned blockSize) noexcept
    : m_binCount(bins != 0 ? bins : AtlPickPrimeBinCount(0)),
      m_optimalLoad(optimalLoad),
      m_lowLoad(lowLoad),
      m_highLoad(highLoad),
      m_nodes(blockSize)
{
    SetThresholds();
}

template <typename K, typename V, class KTraits, class VTraits>
POSITION CAtlMap<K, V, KTraits, VTraits>::SetAt(KINARGTYPE key, VINARGTYPE value)
{
    CNode* node = FindOrCreate(key);
    node->m_value = value;
    return node;
}

template <typename K, typename V, class KTraits, class VTraits>
V& CAtlMap<K, V, KTraits, VTraits>::operator[](KINARGTYPE key)
{
    return FindOrCreate(key)->m_value;
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CNode* CAtlMap<K, V, KTraits, VTraits>::FindOrCreate(KINARGTYPE key)
{
    unsigned bin;
    uint32_t hash;
    CNode* previous;
    CNode* node = GetNode(key, bin, hash, previous);
    if (node != nullptr)
        return node;
    node = CreateNode(key, bin, hash);
    if (node == nullptr)
        throw std::bad_alloc();
    return node;
}

template <typename K, typename V, class KTraits, class VTraits>
bool CAtlMap<K, V, KTraits, VTraits>::Lookup(KINARGTYPE key, VOUTARGTYPE value) const
{
    const CNode* node = Find(key);
    if (node == nullptr)
        return false;
    value = node->m_value;
    return true;
}

template <typename K, typename V, class KTraits, class VTraits>
bool CAtlMap<K, V, KTraits, VTraits>::RemoveKey(KINARGTYPE key) noexcept
{
    unsigned bin;
    uint32_t hash;
    CNode* previous;
    CNode* node = GetNode(key, bin, hash, previous);
    if (node == nullptr)
        return false;
    if (previous != nullptr)
        previous->m_next = node->m_next;
    else
        m_bins[node->m_hash % m_binCount] = node->m_next;
    FreeNode(node);
    return true;
}

template <typename K, typename V, class KTraits, class VTraits>
void CAtlMap<K, V, KTraits, VTraits>::RemoveAll() noexcept
{
    ++m_lockCount;
    for (unsigned bin = 0; m_bins != nullptr && bin < m_binCount; ++bin) {
        CNode* node = m_bins[bin];
        while (node != nullptr) {
            CNode* next = node->m_next;
            FreeNode(node);
            node = next;
        }
    }
    delete[] m_bins;
    m_bins = nullptr;
    m_count = 0;
    m_nodes.ReleaseAll();
    --m_lockCount;
}

template <typename K, typename V, class KTraits, class VTraits>
POSITION CAtlMap<K, V, KTraits, VTraits>::GetFirstPosition() const noexcept
{
    return m_count == 0 ? nullptr : FirstNodeFrom(0);
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CPair* CAtlMap<K, V, KTraits, VTraits>::GetNext(POSITION& position) noexcept
{
    return position == nullptr ? nullptr : NextNode(position);
}

template <typename K, typename V, class KTraits, class VTraits>
void CAtlMap<K, V, KTraits, VTraits>::GetNextAssoc(POSITION& position, KOUTARGTYPE key, VOUTARGTYPE value) const
{
    const CNode* node = NextNode(position);
    key = node->m_key;
    value = node->m_value;
}

template <typename K, typename V, class KTraits, class VTraits>
bool CAtlMap<K, V, KTraits, VTraits>::InitHashTable(unsigned bins, bool allocate)
{
    // Dropping the bins of a map that holds nodes would lose them.
    if (bins == 0 || m_count != 0)
        return false;
    delete[] m_bins;
    m_bins = nullptr;
    if (allocate) {
        m_bins = AllocateBins(bins);
        if (m_bins == nullptr)
            return false;
    }
    m_binCount = bins;
    SetThresholds();
    return true;
}

template <typename K, typename V, class KTraits, class VTraits>
void CAtlMap<K, V, KTraits, VTraits>::Rehash(unsigned bins)
{
    if (bins == 0)
        bins = PickSize(m_count);
    if (bins == m_binCount)
        return;
    if (m_bins == nullptr) {
        InitHashTable(bins, false);
        return;
    }
    CNode** newBins = AllocateBins(bins);
    if (newBins == nullptr)
        return;
    for (unsigned bin = 0; bin < m_binCount; ++bin) {
        CNode* node = m_bins[bin];
        while (node != nullptr) {
            CNode* next = node->m_next;
            const unsigned newBin = node->m_hash % bins;
            node->m_next = newBins[newBin];
            newBins[newBin] = node;
            node = next;
        }
    }
    delete[] m_bins;
    m_bins = newBins;
    m_binCount = bins;
    SetThresholds();
}

template <typename K, typename V, class KTraits, class VTraits>
unsigned CAtlMap<K, V, KTraits, VTraits>::PickSize(unsigned count) const noexcept
{
    return AtlPickPrimeBinCount(AtlTruncateToUnsigned(static_cast<long double>(count) / m_optimalLoad));
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CNode*
CAtlMap<K, V, KTraits, VTraits>::GetNode(KINARGTYPE key, unsigned& bin, uint32_t& hash, CNode*& previous) const
{
    hash = KTraits::HashElement(key);
    bin = hash % m_binCount;
    previous = nullptr;
    if (m_bins == nullptr)
        return nullptr;
    for (CNode* node = m_bins[bin]; node != nullptr; previous = node, node = node->m_next) {
        if (node->m_hash == hash && KTraits::ElementsEqual(node->m_key, key))
            return node;
    }
    return nullptr;
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CNode*
CAtlMap<K, V, KTraits, VTraits>::CreateNode(KINARGTYPE key, unsigned bin, uint32_t hash)
{
    if (m_bins == nullptr && !InitHashTable(m_binCount))
        return nullptr;
    return NewNode(key, bin, hash);
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CNode*
CAtlMap<K, V, KTraits, VTraits>::NewNode(KINARGTYPE key, unsigned bin, uint32_t hash)
{
    CNode* node = m_nodes.Take();
    if (node == nullptr)
        return nullptr;
    try {
        ::new (static_cast<void*>(node)) CNode(key, hash);
    } catch (...) {
        m_nodes.Give(node);
        if (m_count == 0)
            m_nodes.ReleaseAll();
        throw;
    }
    ++m_count;
    node->m_next = m_bins[bin];
    m_bins[bin] = node;
    if (m_count > m_growThreshold && m_lockCount == 0)
        Rehash(PickSize(m_count));
    return node;
}

template <typename K, typename V, class KTraits, class VTraits>
void CAtlMap<K, V, KTraits, VTraits>::FreeNode(CNode* node) noexcept
{
    node->~CNode();
    m_nodes.Give(node);
    --m_count;
    if (m_count < m_shrinkThreshold && m_lockCount == 0)
        Rehash(PickSize(m_count));
    if (m_count == 0)
        m_nodes.ReleaseAll();
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CNode*
CAtlMap<K, V, KTraits, VTraits>::NextNode(POSITION& position) const noexcept
{
    CNode* node = static_cast<CNode*>(position);
    position = node->m_next != nullptr ? node->m_next : FirstNodeFrom(node->m_hash % m_binCount + 1);
    return node;
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CNode*
CAtlMap<K, V, KTraits, VTraits>::FirstNodeFrom(unsigned bin) const noexcept
{
    for (; bin < m_binCount; ++bin) {
        if (m_bins[bin] != nullptr)
            return m_bins[bin];
    }
    return nullptr;
}

template <typename K, typename V, class KTraits, class VTraits>
typename CAtlMap<K, V, KTraits, VTraits>::CNode**
CAtlMap<K, V, KTraits, VTraits>::AllocateBins(unsigned bins) noexcept
{
    size_t bytes = 0;
    if (!AtlByteSize(bins, sizeof(CNode*), bytes))
        return nullptr;
    return new (std::nothrow) CNode*[bins]();
}

template <typename K, typename V, class KTraits, class VTraits>
void CAtlMap<K, V, KTraits, VTraits>::SetThresholds() noexcept
{
    m_growThreshold = AtlTruncateToUnsigned(static_cast<long double>(m_highLoad) * m_binCount);
    m_shrinkThreshold = AtlTruncateToUnsigned(static_cast<long double>(m_lowLoad) * m_binCount);
    if (m_shrinkThreshold < 17)
        m_shrinkThreshold = 0;
}
