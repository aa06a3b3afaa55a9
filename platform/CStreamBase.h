#pragma once
// What every stream implementation shares: a plain (non-atomic) reference count that starts at
// 1, QueryInterface for IUnknown and IStream only, and E_NOTIMPL for every operation that the
// implementation does not override.

#include "IStream.h"

template <class Interface>
class CStreamBase : public Interface {
public:
    HRESULT QueryInterface(const _GUID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IStream) {
            *out = static_cast<IStream*>(this);
            this->AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_refCount); }
    ULONG Release() override
    {
        const int count = --m_refCount;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

    HRESULT Read(void*, unsigned long, unsigned long*) override { return E_NOTIMPL; }
    HRESULT Write(const void*, unsigned long, unsigned long*) override { return E_NOTIMPL; }
    HRESULT Seek(_LARGE_INTEGER, unsigned long, _ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT SetSize(_ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream*, _ULARGE_INTEGER, _ULARGE_INTEGER*, _ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT Commit(unsigned long) override { return E_NOTIMPL; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(_ULARGE_INTEGER, _ULARGE_INTEGER, unsigned long) override
    {
        return E_NOTIMPL;
    }
    HRESULT UnlockRegion(_ULARGE_INTEGER, _ULARGE_INTEGER, unsigned long) override
    {
        return E_NOTIMPL;
    }
    HRESULT Stat(tagSTATSTG*, unsigned long) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }

protected:
    CStreamBase() = default;
    CStreamBase(const CStreamBase&) = delete;
    CStreamBase& operator=(const CStreamBase&) = delete;

private:
    int m_refCount = 1;
};
