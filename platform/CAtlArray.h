#pragma once
// Growable array: elements side by side in one malloc'd buffer, built and destroyed in place, moved
// bitwise. Indexes and counts are unsigned 32-bit. Not copyable; use Copy and Append.

#include <cstdlib>
#include <exception>
#include <functional>
#include <new>

#include "AtlAllocation.h"
#include "CElementTraits.h"

template <typename E, class ETraits = CElementTraits<E>>
class CAtlArray
{
public:
    typedef typename ETraits::INARGTYPE INARGTYPE;
    typedef typename ETraits::OUTARGTYPE OUTARGTYPE;

    CAtlArray() noexcept = default;
    // Destroys the elements in ascending order and frees the buffer.
    ~CAtlArray() noexcept;
    CAtlArray(const CAtlArray&) = delete;
    CAtlArray& operator=(const CAtlArray&) = delete;

    unsigned GetCount() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }

    // Sets the number of elements: new slots are default-constructed, removed ones destroyed; 0 frees
    // the buffer. A growBy other than -1 is stored first. False, with the elements unchanged, when the
    // buffer cannot grow.
    bool SetCount(unsigned count, int growBy = -1);

    // Appends a copy of the element (which may be an element of this array); its index, or 0 when the
    // buffer cannot grow.
    unsigned Add(INARGTYPE element);
    // Appends one default-constructed element; returns the old count, also when nothing was added.
    unsigned Add()
    {
        const unsigned index = m_count;
        if (index != UINT32_MAX)
            SetCount(index + 1, -1);
        return index;
    }

    // Inserts count copies of the element before index; past the end, the gap is default-constructed.
    // Throws std::bad_alloc, with the array unchanged, when the buffer cannot grow.
    void InsertAt(unsigned index, INARGTYPE element, unsigned count = 1);
    // Removes count elements from index; a range reaching past the end is ignored.
    void RemoveAt(unsigned index, unsigned count = 1);
    // Destroys every element and frees the buffer.
    void RemoveAll() noexcept { SetCount(0, -1); }

    // Makes this array an element-wise copy of source; throws std::bad_alloc, with the array unchanged,
    // when the buffer cannot grow.
    void Copy(const CAtlArray& source);
    // Appends copies of the source's elements; returns the index of the first one. Throws std::bad_alloc,
    // with the array unchanged, when the buffer cannot grow.
    unsigned Append(const CAtlArray& source);

    // The element at index; throws std::exception when index >= count.
    E& GetAt(unsigned index) { return m_elements[CheckedIndex(index)]; }
    const E& GetAt(unsigned index) const { return m_elements[CheckedIndex(index)]; }
    E& operator[](unsigned index) { return GetAt(index); }
    const E& operator[](unsigned index) const { return GetAt(index); }
    // Assigns the element to slot index; ignored when index >= count.
    void SetAt(unsigned index, INARGTYPE element);

    // The buffer; null while the array owns none.
    E* GetData() noexcept { return m_elements; }
    const E* GetData() const noexcept { return m_elements; }

    // Makes room for at least count elements; false, with the array unchanged, when it cannot.
    bool GrowBuffer(unsigned count);
    // Default-constructs count elements in ascending order; when one throws, those already built are
    // destroyed in descending order and the exception passes on.
    static void CallConstructors(E* elements, unsigned count);
    // Destroys count elements in ascending order.
    static void CallDestructors(E* elements, unsigned count) noexcept;

protected:
    E* m_elements = nullptr;
    unsigned m_count = 0;
    unsigned m_capacity = 0;
    int m_growBy = 0;

private:
    unsigned CheckedIndex(unsigned index) const
    {
        if (index >= m_count)
            throw std::exception();
        return index;
    }
    bool IsOwnElement(const E& element) const noexcept
    {
        const std::less<const E*> before;
        return !before(&element, m_elements) && before(&element, m_elements + m_count);
    }
    unsigned AddCopy(const E& element);
    void InsertCopies(unsigned index, const E& element, unsigned count);
    // SetCount(count), throwing std::bad_alloc when the count cannot be reached.
    void Resize(uint64_t count);
    bool Reallocate(uint64_t capacity);
};

template <typename E, class ETraits>
CAtlArray<E, ETraits>::~CAtlArray() noexcept
{
    CallDestructors(m_elements, m_count);
    std::free(m_elements);
}

template <typename E, class ETraits>
bool CAtlArray<E, ETraits>::SetCount(unsigned count, int growBy)
{
    if (growBy != -1)
        m_growBy = growBy;
    if (count == 0) {
        CallDestructors(m_elements, m_count);
        std::free(m_elements);
        m_elements = nullptr;
        m_count = 0;
        m_capacity = 0;
        return true;
    }
    if (count > m_capacity && !GrowBuffer(count))
        return false;
    if (count > m_count)
        CallConstructors(m_elements + m_count, count - m_count);
    else
        CallDestructors(m_elements + count, m_count - count);
    m_count = count;
    return true;
}

template <typename E, class ETraits>
unsigned CAtlArray<E, ETraits>::Add(INARGTYPE element)
{
    // An element of this array would be read from a buffer that growth may have freed.
    if (m_count == m_capacity && IsOwnElement(element)) {
        const E copy(element);
        return AddCopy(copy);
    }
    return AddCopy(element);
}

template <typename E, class ETraits>
unsigned CAtlArray<E, ETraits>::AddCopy(const E& element)
{
    const unsigned index = m_count;
    if (index >= m_capacity && (index == UINT32_MAX || !GrowBuffer(index + 1)))
        return 0;
    ::new (static_cast<void*>(m_elements + index)) E(element);
    ++m_count;
    return index;
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::InsertAt(unsigned index, INARGTYPE element, unsigned count)
{
    // Moving the elements up would change what a reference into this array names.
    if (IsOwnElement(element)) {
        const E copy(element);
        InsertCopies(index, copy, count);
        return;
    }
    InsertCopies(index, element, count);
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::InsertCopies(unsigned index, const E& element, unsigned count)
{
    if (index >= m_count) {
        Resize(uint64_t{index} + count);
    } else {
        const unsigned old = m_count;
        Resize(uint64_t{old} + count);
        CallDestructors(m_elements + old, count);
        ETraits::RelocateElements(m_elements + index + count, m_elements + index, old - index);
        try {
            CallConstructors(m_elements + index, count);
        } catch (...) {
            ETraits::RelocateElements(m_elements + index, m_elements + index + count, old - index);
            m_count = old;
            throw;
        }
    }
    for (unsigned i = index; i < index + count; ++i)
        m_elements[i] = element;
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::RemoveAt(unsigned index, unsigned count)
{
    if (uint64_t{index} + count > m_count)
        return;
    CallDestructors(m_elements + index, count);
    const unsigned end = index + count;
    if (end < m_count)
        ETraits::RelocateElements(m_elements + index, m_elements + end, m_count - end);
    m_count -= count;
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::Copy(const CAtlArray& source)
{
    const unsigned count = source.m_count;
    Resize(count);
    ETraits::CopyElements(m_elements, source.m_elements, count);
}

template <typename E, class ETraits>
unsigned CAtlArray<E, ETraits>::Append(const CAtlArray& source)
{
    const unsigned old = m_count;
    const unsigned count = source.m_count;
    Resize(uint64_t{old} + count);
    // Read the source's buffer only now: appending an array to itself may have moved it.
    ETraits::CopyElements(m_elements + old, source.m_elements, count);
    return old;
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::SetAt(unsigned index, INARGTYPE element)
{
    if (index < m_count)
        m_elements[index] = element;
}

template <typename E, class ETraits>
bool CAtlArray<E, ETraits>::GrowBuffer(unsigned count)
{
    if (m_capacity >= count)
        return true;
    const uint64_t growBy = static_cast<unsigned>(m_growBy);
    if (m_elements == nullptr)
        return Reallocate(count > growBy ? count : growBy);
    uint64_t step = growBy;
    if (step == 0) {
        step = m_count / 8;
        if (step < 4)
            step = 4;
        else if (step > 1024)
            step = 1024;
    }
    const uint64_t capacity = m_capacity + step;
    return Reallocate(count > capacity ? count : capacity);
}

template <typename E, class ETraits>
bool CAtlArray<E, ETraits>::Reallocate(uint64_t capacity)
{
    size_t bytes = 0;
    if (!AtlByteSize(capacity, sizeof(E), bytes))
        return false;
    E* elements = static_cast<E*>(std::malloc(bytes));
    if (elements == nullptr)
        return false;
    ETraits::RelocateElements(elements, m_elements, m_count);
    std::free(m_elements);
    m_elements = elements;
    m_capacity = static_cast<unsigned>(capacity);
    return true;
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::Resize(uint64_t count)
{
    if (count > UINT32_MAX || !SetCount(static_cast<unsigned>(count), -1))
        throw std::bad_alloc();
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::CallConstructors(E* elements, unsigned count)
{
    unsigned built = 0;
    try {
        for (; built < count; ++built)
            ::new (static_cast<void*>(elements + built)) E;
    } catch (...) {
        while (built-- > 0)
            elements[built].~E();
        throw;
    }
}

template <typename E, class ETraits>
void CAtlArray<E, ETraits>::CallDestructors(E* elements, unsigned count) noexcept
{
    for (unsigned i = 0; i < count; ++i)
        elements[i].~E();
}
