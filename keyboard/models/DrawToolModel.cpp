#include "DrawToolModel.h"

#include "CXMLAnnotationHelper.h"
#include "LayoutModel.h"
#include "ModelSupport.h"

#include <string>

namespace {

// What the layout writer declares on its root; a tool's annotation is read without it.
const std::string kLayoutNamespaceDeclaration =
    std::string(" xmlns=\"") + CLayoutModel::XAML_NAMESPACE + "\"";

bool CarriesAnnotation(unsigned toolID)
{
    return toolID != 104 && toolID != 106;
}

// The annotation's XML as the annotation saves it; false, the text untouched, when it cannot.
bool SaveAnnotationXML(IAnnotation4Base* annotation, CAtlString& xml)
{
    CAtlStringA text;
    if (FAILED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(annotation, text, XSAVE_NORMAL)))
        return false;
    xml = CAtlString(text);
    return true;
}

}  // namespace

CDrawToolModel::CDrawToolModel(int size, unsigned toolID, CAtlString annotationXML)
    : CToolModel(TYPE_DRAW, size, 0), m_toolID(toolID), m_annotationXML(annotationXML)
{
    if (CarriesAnnotation(toolID))
        SetToolAnnotationFromCAtlString(annotationXML);
}

CDrawToolModel* CDrawToolModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    int size = 0;
    GetPropertiesFromNode(element, &size, nullptr, nullptr);
    const unsigned toolID = static_cast<unsigned>(keyglass::ReadLong(element, "ToolID", 0));
    CAtlStringA xml;
    if (TiXmlElement* child = CXMLElementReader::GetFirstNonEmptyChild(element)) {
        CXMLElementReader::GetNodeXML(child, xml);
        xml.Replace(kLayoutNamespaceDeclaration.c_str(), "");
    }
    return new CDrawToolModel(size, toolID, CAtlString(xml));
}

CAtlString CDrawToolModel::GetCAtlStringFromToolModel()
{
    return m_annotationXML;
}

bool CDrawToolModel::SetToolAnnotation(CComPtr<IAnnotation4Base> annotation)
{
    if (!annotation)
        return false;
    m_annotation = annotation;
    SaveAnnotationXML(m_annotation, m_annotationXML);
    return true;
}

int CDrawToolModel::SetToolAnnotationFromCAtlString(CAtlString xml)
{
    m_annotationXML = xml;
    m_annotation.Release();
    const CAtlStringA utf8(xml);
    IAnnotation4Base* made = nullptr;
    const HRESULT hr =
        CXMLAnnotationHelper::CreateAnnotationFromXMLText(utf8.GetString(), nullptr, &made);
    if (SUCCEEDED(hr))
        m_annotation.Attach(made);
    return hr;
}

void CDrawToolModel::UpdateAnnotDescription()
{
    if (m_annotation)
        SaveAnnotationXML(m_annotation, m_annotationXML);
}

bool CDrawToolModel::IsHighlighter()
{
    return m_toolID == 111 && m_annotation && m_annotation->GetAnnotationType() == ANNOTATION_HILIGHTER;
}

void CDrawToolModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"DrawTool";
}

void CDrawToolModel::AddPropertiesToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    CToolModel::AddPropertiesToXML(text);
    AppendAttribute(text, "ToolID", static_cast<long>(m_toolID));
}

void CDrawToolModel::AddItemsToXML(CAtlString* text)
{
    if (text != nullptr)
        *text = *text + L"\n" + m_annotationXML + L"\n";
}

void CDrawToolModel::Print() {}
