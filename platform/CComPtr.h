#pragma once
// Interface-pointer holders: CComPtr keeps one reference to an interface, CComQIPtr assigns
// through QueryInterface. Both are polymorphic (every member is virtual). No locking: counting
// is the objects' own business.

#include "Unknwn.h"

#include <functional>

// AddRef on q (when not null), then Release on the old *pp (when not null), then *pp = q.
// Returns q. Adding before releasing makes self-assignment safe.
IUnknown* AtlComPtrAssign(IUnknown** pp, IUnknown* q);

// Sets *pp to what q answers for iid (null when q is null or lacks it), then releases the old
// *pp. Returns the new *pp.
IUnknown* AtlComQIPtrAssign(IUnknown** pp, IUnknown* q, const _GUID& iid);

template <class T>
class CComPtr
{
public:
    CComPtr() : p(nullptr) {}
    CComPtr(T* q) : p(q) { AddRefHeld(); }
    CComPtr(const CComPtr& o) : p(o.p) { AddRefHeld(); }
    virtual ~CComPtr() { ReleaseHeld(); }

    // Empties the holder first, then releases the old object.
    virtual void Release() { ReleaseHeld(); }

    virtual operator T*() const { return p; }
    virtual T& operator*() const { return *p; }
    // The address of the held pointer, for out-parameters; the holder should be empty.
    virtual T** operator&() { return &p; }
    virtual T* operator->() const { return p; }

    // Stores q as given (no interface query): the caller hands an object of interface T.
    virtual T* operator=(IUnknown* q) { return Assign(q); }
    virtual T* operator=(const CComPtr& o) { return Assign(o.p); }

    virtual bool operator!() const { return p == nullptr; }
    virtual bool operator<(T* q) const { return std::less<T*>()(p, q); }
    virtual bool operator==(T* q) const { return p == q; }

    // Whether the held object and q are the same object, decided by their IUnknown answers.
    virtual bool IsEqualObject(IUnknown* q)
    {
        if (!p || !q)
            return !p && !q;
        CComPtr<IUnknown> mine = Identity(p);
        CComPtr<IUnknown> theirs = Identity(q);
        return mine.p == theirs.p;
    }

    // Releases the held object and takes q without AddRef.
    virtual void Attach(T* q)
    {
        ReleaseHeld();
        p = q;
    }
    // Hands the held pointer over without Release and empties the holder.
    virtual T* Detach()
    {
        T* held = p;
        p = nullptr;
        return held;
    }
    // *out = p with a reference added; E_POINTER for a null out.
    virtual HRESULT CopyTo(T** out)
    {
        if (!out)
            return E_POINTER;
        *out = p;
        AddRefHeld();
        return S_OK;
    }

    T* p;

private:
    T* Assign(IUnknown* q)
    {
        IUnknown* held = p;
        AtlComPtrAssign(&held, q);
        p = static_cast<T*>(held);
        return p;
    }
    void AddRefHeld()
    {
        if (p)
            p->AddRef();
    }
    void ReleaseHeld()
    {
        T* held = p;
        p = nullptr;
        if (held)
            held->Release();
    }
    static CComPtr<IUnknown> Identity(IUnknown* object)
    {
        void* answer = nullptr;
        object->QueryInterface(IID_IUnknown, &answer);
        CComPtr<IUnknown> identity;
        identity.Attach(static_cast<IUnknown*>(answer));
        return identity;
    }
};

// A CComPtr whose assignment from IUnknown* keeps what the object answers for *piid.
template <class T, const _GUID* piid>
class CComQIPtr : public CComPtr<T>
{
public:
    CComQIPtr() = default;
    CComQIPtr(const CComQIPtr& o) = default;
    // Holds what q answers for *piid.
    CComQIPtr(IUnknown* q) { operator=(q); }
    ~CComQIPtr() override = default;

    T* operator=(IUnknown* q) override
    {
        IUnknown* held = this->p;
        AtlComQIPtrAssign(&held, q, *piid);
        this->p = static_cast<T*>(held);
        return this->p;
    }
    // Copies from a holder of the same interface add a reference, with no query.
    using CComPtr<T>::operator=;
    CComQIPtr& operator=(const CComQIPtr& o) = default;
};
