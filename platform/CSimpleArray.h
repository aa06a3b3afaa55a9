#pragma once
// Small array of numbers or pointers: a buffer from malloc/realloc that doubles when full. Elements are
// moved bitwise and never destroyed, so only trivially copyable types are allowed.

#include <cstdlib>
#include <type_traits>

#include "AtlAllocation.h"

// How CSimpleArray compares two elements.
template <typename T>
class CSimpleArrayEqualHelper
{
public:
    static bool IsEqual(const T& left, const T& right) { return left == right; }
};

template <typename T, class TEqual = CSimpleArrayEqualHelper<T>>
class CSimpleArray
{
    static_assert(std::is_trivially_copyable<T>::value, "CSimpleArray holds numbers and pointers only");

public:
    CSimpleArray() noexcept = default;
    ~CSimpleArray() { RemoveAll(); }
    CSimpleArray(const CSimpleArray&) = delete;
    CSimpleArray& operator=(const CSimpleArray&) = delete;

    int GetSize() const noexcept { return m_size; }
    T* GetData() noexcept { return m_data; }
    const T* GetData() const noexcept { return m_data; }
    // No bounds test: index must be below GetSize().
    T& operator[](int index) { return m_data[index]; }
    const T& operator[](int index) const { return m_data[index]; }

    // Appends the element, doubling the slots when full (1 slot first); false, with nothing added and
    // the old buffer kept, when the buffer cannot grow.
    bool Add(const T& element)
    {
        const T value = element; // element may live in the buffer that realloc moves
        if (m_size == m_allocSize && !Grow())
            return false;
        m_data[m_size++] = value;
        return true;
    }

    // Index of the first element equal to the given one, or -1.
    int Find(const T& element) const
    {
        for (int i = 0; i < m_size; ++i)
            if (TEqual::IsEqual(m_data[i], element))
                return i;
        return -1;
    }

    // Frees the buffer; both counts become 0.
    void RemoveAll() noexcept
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = 0;
        m_allocSize = 0;
    }

protected:
    T* m_data = nullptr;
    int m_size = 0;
    int m_allocSize = 0;

private:
    bool Grow()
    {
        const uint64_t slots = m_size == 0 ? 1 : uint64_t{static_cast<unsigned>(m_size)} * 2;
        size_t bytes = 0;
        if (slots > INT32_MAX || !AtlByteSize(slots, sizeof(T), bytes))
            return false;
        T* data = static_cast<T*>(std::realloc(m_data, bytes));
        if (data == nullptr)
            return false;
        m_data = data;
        m_allocSize = static_cast<int>(slots);
        return true;
    }
};
