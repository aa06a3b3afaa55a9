#pragma once
// Holder of one counted object (see ObjectIntf).

#include <utility>

template <class T>
class CSmartPointer {
public:
    CSmartPointer() = default;
    CSmartPointer(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddReference();
    }
    CSmartPointer(const CSmartPointer& other) : CSmartPointer(other.m_object) {}
    CSmartPointer(CSmartPointer&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // Takes over a reference the caller has counted already.
    static CSmartPointer Adopt(T* object)
    {
        CSmartPointer held;
        held.m_object = object;
        return held;
    }
    ~CSmartPointer()
    {
        if (m_object)
            m_object->ReleaseReference();
    }

    // Adds a reference to the new object before releasing the old one, so assigning the held
    // object changes nothing.
    CSmartPointer& operator=(T* object)
    {
        if (object)
            object->AddReference();
        T* old = std::exchange(m_object, object);
        if (old)
            old->ReleaseReference();
        return *this;
    }
    CSmartPointer& operator=(const CSmartPointer& other) { return *this = other.m_object; }
    CSmartPointer& operator=(CSmartPointer&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            if (old)
                old->ReleaseReference();
        }
        return *this;
    }

    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};
