#include "CComPtr.h"

IUnknown* AtlComPtrAssign(IUnknown** pp, IUnknown* q)
{
    if (q)
        q->AddRef();
    IUnknown* old = *pp;
    *pp = q;
    if (old)
        old->Release();
    return q;
}

IUnknown* AtlComQIPtrAssign(IUnknown** pp, IUnknown* q, const _GUID& iid)
{
    IUnknown* old = *pp;
    *pp = nullptr;
    if (q) {
        void* answer = nullptr;
        q->QueryInterface(iid, &answer);
        *pp = static_cast<IUnknown*>(answer);
    }
    if (old)
        old->Release();
    return *pp;
}
