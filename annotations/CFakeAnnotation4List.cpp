#include "CFakeAnnotation4List.h"

#include "CAnnProp.h"
#include "IAnnotation4Base.h"

HRESULT CFakeAnnotation4List::QueryInterface(const _GUID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == UUID_IAnnotation4List) {
        *out = static_cast<IAnnotation4List*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CFakeAnnotation4List::Release()
{
    const long count = --m_refCount;
    if (count == 0)
        delete this;
    return ULONG(count);
}

CComPtr<IAnnotation4Base> CFakeAnnotation4List::GetSubAnnotationByIndex(unsigned index)
{
    if (index >= m_items.GetCount())
        return CComPtr<IAnnotation4Base>();
    return m_items[index];
}

unsigned CFakeAnnotation4List::GetIndexForAnnotation(IAnnotation4Base* a)
{
    for (unsigned i = 0; i < m_items.GetCount(); ++i)
        if (m_items[i] == a)
            return i;
    return unsigned(-1);
}

HRESULT CFakeAnnotation4List::RemoveAnnotation(IAnnotation4Base* a)
{
    const unsigned index = GetIndexForAnnotation(a);
    if (index == unsigned(-1))
        return S_FALSE;
    m_items.RemoveAt(index);
    return S_OK;
}

HRESULT CFakeAnnotation4List::FindSubAnnWithSnapInfo(CComPtr<IAnnotation4Base>& out)
{
    for (unsigned i = 0; i < m_items.GetCount(); ++i) {
        CStringProp hint(23);
        if (m_items[i]->GetProperty(&hint) == S_OK) {
            out = m_items[i];
            break;
        }
    }
    return S_OK;
}

HRESULT CFakeAnnotation4List::InsertAnnotation(IAnnotation4Base* a, int index)
{
    if (!a)
        return E_INVALIDARG;
    if (index < 0 || unsigned(index) >= m_items.GetCount())
        m_items.Add(CComPtr<IAnnotation4Base>(a));
    else
        m_items.InsertAt(unsigned(index), CComPtr<IAnnotation4Base>(a));
    return S_OK;
}

HRESULT CFakeAnnotation4List::InsertAnnotations(IAnnotation4List* other)
{
    if (other)
        for (unsigned i = 0; i < other->GetCount(); ++i)
            InsertAnnotation(other->GetSubAnnotationByIndex(i), -1);
    return S_OK;
}

HRESULT CFakeAnnotation4List::RemoveAll()
{
    m_items.RemoveAll();
    return S_OK;
}
