#include "CoAnnotationMetafile.h"

#include "CAnnProp.h"
#include "IZENTAXMLWriter.h"

namespace {
// Fill colour and fill settings: kept by the picture-fill regions only.
bool IsFillProperty(tag_PROPERTYID id)
{
    return id == 1 || id == 79;
}

// Transparency and the shapes' pick and hatch states: given to every part.
bool IsPartProperty(tag_PROPERTYID id)
{
    return id == 3 || (id >= 52 && id <= 56) || id == 58;
}
}  // namespace

CoAnnotationMetafile::CoAnnotationMetafile(ITempFileManager* manager) : CCompoundAnnotation(manager) {}

bool CoAnnotationMetafile::IsPictureFillRegion(IAnnotation4Base* part)
{
    CBoolProp region(35, false);
    return part->GetProperty(&region) == S_OK && region.m_value;
}

HRESULT CoAnnotationMetafile::PutProperty(const CAnnProp& p)
{
    if (p.m_id == 0)
        return E_NOTIMPL;
    if (IsFillProperty(p.m_id) || IsPartProperty(p.m_id)) {
        for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
            if (IsPartProperty(p.m_id) || IsPictureFillRegion(m_subAnnotations[i]))
                m_subAnnotations[i]->PutProperty(p);
        return S_OK;
    }
    return CAnnotationBase::PutProperty(p);
}

HRESULT CoAnnotationMetafile::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    if (p->m_id == 0)
        return E_NOTIMPL;
    if (IsFillProperty(p->m_id)) {
        for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
            if (IsPictureFillRegion(m_subAnnotations[i]))
                return m_subAnnotations[i]->GetProperty(p);
        return E_NOTIMPL;
    }
    if (p->m_id == 3)
        return m_subAnnotations.IsEmpty() ? E_NOTIMPL : m_subAnnotations[0]->GetProperty(p);
    return CCompoundAnnotation::GetProperty(p);
}

HRESULT CoAnnotationMetafile::LoadFromXML(TiXmlElement* e)
{
    HRESULT hr = CCompoundAnnotation::LoadFromXML(e);
    if (FAILED(hr))
        return hr;
    for (unsigned i = m_subAnnotations.GetCount(); i-- > 0;) {
        float l = 0, t = 0, r = 0, b = 0;
        m_subAnnotations[i]->get_RawPosition(&l, &t, &r, &b);
        if (l == r && t == b) {
            m_subAnnotations[i] = nullptr;
            m_subAnnotations.RemoveAt(i);
        }
    }
    RecalculateBoundingRect();
    return hr;
}

HRESULT CoAnnotationMetafile::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (!w)
        return E_INVALIDARG;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    WriteStartLinkTagIfNeeded(mode, w, page);
    w->startElement("g");
    w->WriteTextAttribute("class", "metafile");
    AddAttributes(mode, w);
    const HRESULT hr = SaveSubAnnotationsToXML(mode, w);
    w->endElement("g");
    WriteEndLinkTagIfNeeded(mode, w, page);
    return hr;
}
