#include "CoAnnotationQuestion.h"

#include <cctype>
#include <string>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CFontInfoProp.h"
#include "CTextHelper.h"
#include "CXMLElementReader.h"
#include "IZENTAXMLWriter.h"

namespace {

// Empty, or exactly one element and nothing else.
bool IsOneWellFormedElement(const CAtlStringA& text)
{
    if (text.GetLength() == 0)
        return true;
    // Wrapped, so that text or markup around the element shows as a further node.
    const std::string wrapped = std::string("<m>") + text.GetString() + "</m>";
    TiXmlDocument document;
    // The parser stops silently at text after the root: a text that closes the wrapper early
    // leaves such a rest.
    const char* rest = document.Parse(wrapped.c_str());
    while (rest && *rest && std::isspace(static_cast<unsigned char>(*rest)))
        ++rest;
    if (rest && *rest)
        return false;
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root || root->NextSibling())
        return false;
    const TiXmlNode* only = root->FirstChild();
    return only && only->ToElement() && !only->NextSibling();
}

}  // namespace

CoAnnotationQuestion::CoAnnotationQuestion(ANNOTATION_TYPE type, ITempFileManager* manager)
    : CCompoundAnnotation(manager), m_nAnnotationType(type)
{
}

CoAnnotationQuestion::~CoAnnotationQuestion() = default;

HRESULT CoAnnotationQuestion::QueryInterface(const _GUID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == UUID_IAnnotation4List) {
        *out = static_cast<IAnnotation4List*>(this);
        AddRef();
        return S_OK;
    }
    return CAnnotationBase::QueryInterface(iid, out);
}

HRESULT CoAnnotationQuestion::CreateNewChoice(const CAtlString& labelText, const CFontInfo* labelFont, int labelWidth,
                                              const CAtlString& bodyText, const CFontInfo* bodyFont, int bodyWidth,
                                              const CAtlStringA&)
{
    CComPtr<IAnnotation4Base> label =
        CTextHelper::CreateTextAnnotation(labelText, labelFont, nullptr, labelWidth, 1000, true);
    CComPtr<IAnnotation4Base> body = CTextHelper::CreateTextAnnotation(
        bodyText.IsEmpty() ? CAtlString(L" ") : bodyText, bodyFont, nullptr, bodyWidth, 1000, true);
    if (!label || !body)
        return E_FAIL;
    float left = 0, top = 0, right = 0, bottom = 0;
    body->get_RawPosition(&left, &top, &right, &bottom);
    body->put_RawPosition(left + float(labelWidth), top, right + float(labelWidth), bottom);
    m_subAnnotations.RemoveAll();
    m_subAnnotations.Add(label);
    m_subAnnotations.Add(body);
    m_lLabelWidth = labelWidth;
    CCompoundAnnotation::RecalculateBoundingRect();
    return S_OK;
}

CComPtr<IAnnotation4Base> CoAnnotationQuestion::GetSubAnnotationByIndex(unsigned index)
{
    if (index > 1 || index >= m_subAnnotations.GetCount())
        return CComPtr<IAnnotation4Base>();
    return m_subAnnotations[index];
}

unsigned CoAnnotationQuestion::GetIndexForAnnotation(IAnnotation4Base* a)
{
    return m_subAnnotations.GetCount() > 1 && a && m_subAnnotations[1] == a ? 1 : 0;
}

HRESULT CoAnnotationQuestion::InsertAnnotation(IAnnotation4Base* a, int index)
{
    if (!a || index < 0 || index > 1 || unsigned(index) >= m_subAnnotations.GetCount())
        return E_INVALIDARG;
    if (index == 1) {
        float labelLeft = 0, top = 0, right = 0, bottom = 0;
        m_subAnnotations[0]->get_RawPosition(&labelLeft, &top, &right, &bottom);
        float newLeft = 0;
        a->get_RawPosition(&newLeft, &top, &right, &bottom);
        CFloatProp scaling(32, 1.0f);
        m_subAnnotations[1]->GetProperty(&scaling);
        m_subAnnotations[0]->OffsetBoundingRect(newLeft - float(m_lLabelWidth) * scaling.m_value - labelLeft, 0);
    }
    m_subAnnotations[unsigned(index)] = a;
    CCompoundAnnotation::RecalculateBoundingRect();
    return S_OK;
}

HRESULT CoAnnotationQuestion::AskSubAnnotation(unsigned index, CAnnProp* property)
{
    if (index >= m_subAnnotations.GetCount())
        return E_INVALIDARG;
    return m_subAnnotations[index]->GetProperty(property);
}

HRESULT CoAnnotationQuestion::PutProperty(const CAnnProp& p)
{
    switch (p.m_id) {
    case 3:
        for (unsigned i = 1; i < m_subAnnotations.GetCount(); ++i)
            m_subAnnotations[i]->PutProperty(p);
        return CAnnotationBase::PutProperty(p);
    case 74: {
        const CAtlStringA& metadata = static_cast<const CStringAProp&>(p).m_value;
        if (!IsOneWellFormedElement(metadata))
            return E_INVALIDARG;
        m_strVoteMetadata = metadata;
        return S_OK;
    }
    case 104: m_strProperty104 = static_cast<const CStringAProp&>(p).m_value; return S_OK;
    case 105: m_lLabelWidth = static_cast<const CLongProp&>(p).m_value; return S_OK;
    case 106:
        m_FontInfo = static_cast<const CFontInfoProp&>(p).m_font;
        return CAnnotationBase::PutProperty(p);
    default: return CAnnotationBase::PutProperty(p);
    }
}

HRESULT CoAnnotationQuestion::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 16:
    case 60: return CCompoundAnnotation::GetProperty(p);
    case 24: static_cast<CBoolProp*>(p)->m_value = false; return S_OK;
    case 29: return GetCombinedProperty(p);
    case 57:
        for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
            if (m_subAnnotations[i]->GetAnnotationType() == ANNOTATION_METAFILE)
                return 1;
        return S_OK;
    case 74:
        if (m_strVoteMetadata.GetLength() == 0)
            return E_NOTIMPL;
        static_cast<CStringAProp*>(p)->m_value = m_strVoteMetadata;
        return S_OK;
    case 92: return AskSubAnnotation(0, p);
    case 93: return AskSubAnnotation(1, p);
    case 104: static_cast<CStringAProp*>(p)->m_value = m_strProperty104; return S_OK;
    case 106: static_cast<CFontInfoProp*>(p)->m_font = m_FontInfo; return S_OK;
    default: return CAnnotationBase::GetProperty(p);
    }
}

HRESULT CoAnnotationQuestion::LoadFromXML(TiXmlElement* element)
{
    if (!element)
        return E_INVALIDARG;
    const char* width = element->Attribute("labelwidth");
    if (width && *width) {
        long value = 0;
        if (SUCCEEDED(CXMLElementReader::GetLongAttributeFromNode(element, "labelwidth", &value)))
            m_lLabelWidth = value;
    }
    if (TiXmlElement* metadata = element->FirstChildElement("votemetadata")) {
        m_strVoteMetadata = CAtlStringA();
        if (TiXmlElement* first = metadata->FirstChildElement())
            CXMLElementReader::GetNodeXML(first, m_strVoteMetadata);
    }
    const HRESULT loaded = CCompoundAnnotation::LoadFromXML(element);
    if (FAILED(loaded))
        return loaded;
    if (m_subAnnotations.GetCount() != 2)
        return E_INVALIDARG;
    return CCompoundAnnotation::RecalculateBoundingRect();
}

HRESULT CoAnnotationQuestion::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page)
{
    if (!writer)
        return E_INVALIDARG;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(writer);
    WriteStartLinkTagIfNeeded(mode, writer, page);
    writer->startElement("g");
    writer->WriteTextAttribute("class", m_nAnnotationType == ANNOTATION_QUESTION ? "question" : "questionchoice");
    writer->WriteLongAttribute("labelwidth", m_lLabelWidth);
    AddAttributes(mode, writer);
    if (m_strVoteMetadata.GetLength() != 0) {
        writer->startElement("votemetadata");
        writer->WriteElementContents(m_strVoteMetadata.GetString());
        writer->endElement("votemetadata");
    }
    SaveSubAnnotationsToXML(mode, writer);
    writer->endElement("g");
    WriteEndLinkTagIfNeeded(mode, writer, page);
    return S_OK;
}
