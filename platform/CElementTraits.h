#pragma once
// Element traits of the containers: how elements enter them, how ranges are copied and moved, and, for
// the key types of the hash map, how keys are hashed and compared.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "CAtlString.h"

// Range operations shared by every element type.
template <typename T>
class CElementTraitsBase
{
public:
    // Arithmetic types enter by value, every other type (pointers and enumerations included) by
    // constant reference.
    typedef typename std::conditional<std::is_arithmetic<T>::value, T, const T&>::type INARGTYPE;
    typedef T& OUTARGTYPE;

    // Assigns source[i] to destination[i], i ascending.
    static void CopyElements(T* destination, const T* source, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            destination[i] = source[i];
    }

    // Moves count elements bitwise (the ranges may overlap); the source range becomes raw memory.
    static void RelocateElements(T* destination, T* source, size_t count) noexcept
    {
        if (count != 0)
            std::memmove(static_cast<void*>(destination), static_cast<const void*>(source), count * sizeof(T));
    }
};

// Traits of an element type; the key types of the hash map add HashElement and ElementsEqual.
template <typename T>
class CElementTraits : public CElementTraitsBase<T>
{
};

// Integral keys hash to their value taken as 32 bits (signed ones sign-extended first).
template <typename T>
class CIntegralKeyTraits : public CElementTraitsBase<T>
{
public:
    static uint32_t HashElement(T key) noexcept
    {
        return static_cast<uint32_t>(static_cast<typename std::conditional<std::is_signed<T>::value, int64_t,
                                                                           uint64_t>::type>(key));
    }
    static bool ElementsEqual(T left, T right) noexcept { return left == right; }
};

template <>
class CElementTraits<short> : public CIntegralKeyTraits<short>
{
};

template <>
class CElementTraits<int> : public CIntegralKeyTraits<int>
{
};

template <>
class CElementTraits<unsigned long> : public CIntegralKeyTraits<unsigned long>
{
};

// Pointer keys hash to their address.
template <typename T>
class CElementTraits<T*> : public CElementTraitsBase<T*>
{
public:
    static uint32_t HashElement(T* key) noexcept
    {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
    }
    static bool ElementsEqual(T* left, T* right) noexcept { return left == right; }
};

// Text keys: h = h x 33 + c over every character of the length (embedded zeros included), modulo 2^32;
// equal when the texts compare equal.
template <>
class CElementTraits<CAtlString> : public CElementTraitsBase<CAtlString>
{
public:
    static uint32_t HashElement(const CAtlString& key) noexcept
    {
        const wchar_t* text = key.GetString();
        uint32_t hash = 0;
        for (int i = 0; i < key.GetLength(); ++i)
            hash = hash * 33u + static_cast<uint32_t>(text[i]);
        return hash;
    }
    static bool ElementsEqual(const CAtlString& left, const CAtlString& right) { return left == right; }
};
