#include "CDrawingTool.h"

#include "CAnnProp.h"
#include "CXMLAnnotationHelper.h"
#include "CXMLElementReader.h"
#include "IAnnotation4Base.h"
#include "CToolXmlDocument.h"

const DrawingToolPtr NULL_DRAWING_TOOL;

namespace {

const tag_PROPERTYID kWidthPropertyId = 2;

// A "polyline" root by the first of its kind attributes that is present (non-empty).
int PolylineToolType(TiXmlElement* root)
{
    long value = 0;
    if (SUCCEEDED(CXMLElementReader::GetLongAttributeFromNode(root, "hilighter", &value)))
        return value != 0 ? DTT_HIGHLIGHTER : DTT_PEN;
    if (SUCCEEDED(CXMLElementReader::GetLongAttributeFromNode(root, "shaperecognition", &value)))
        return DTT_SHAPE_RECOGNITION_PEN;
    if (SUCCEEDED(CXMLElementReader::GetLongAttributeFromNode(root, "glintpen", &value)))
        return DTT_GLINT_PEN;
    return DTT_PEN;
}

bool IsShapeRootName(const CAtlStringA& name)
{
    for (const char* shape : {"ellipse", "rect", "polygon", "path", "g", "line", "defs"}) {
        if (name == shape)
            return true;
    }
    return false;
}

int ClassifyToolXML(const CAtlStringA& toolXML)
{
    const CToolXmlDocument document(toolXML);
    TiXmlElement* root = document.Root();
    if (!root)
        return DTT_NONE;
    const CAtlStringA name = document.RootName();
    if (name == "eraser_tool")
        return DTT_ERASER;
    if (name == "polyline")
        return PolylineToolType(root);
    if (IsShapeRootName(name))
        return toolXML.Find("fancypen") >= 0 ? DTT_FANCY_PEN : DTT_SHAPE;
    return DTT_NONE;
}

}  // namespace

CDrawingTool::CDrawingTool(CAtlStringA toolXML) : m_strToolXML(toolXML), m_nToolType(ClassifyToolXML(toolXML)) {}

CDrawingTool::~CDrawingTool() = default;

bool CDrawingTool::IsDrawingTool() const
{
    switch (m_nToolType) {
    case DTT_PEN:
    case DTT_HIGHLIGHTER:
    case DTT_FANCY_PEN:
    case DTT_SHAPE:
    case DTT_SHAPE_RECOGNITION_PEN:
    case DTT_GLINT_PEN:
        return true;
    default:
        return false;
    }
}

HRESULT CDrawingTool::GetProperty(CAnnProp* prop)
{
    if (!prop)
        return E_INVALIDARG;
    if (prop->GetID() != kWidthPropertyId)
        return E_NOTIMPL;
    CLongProp* width = dynamic_cast<CLongProp*>(prop);
    if (!width)
        return E_INVALIDARG;
    if (m_nStrokeWidth == -1) {
        const CToolXmlDocument document(m_strToolXML);
        if (!document.Root())
            return E_FAIL;
        long read = 0;
        const HRESULT hr = CXMLElementReader::GetLongAttributeFromNode(document.Root(), "stroke-width", &read);
        if (FAILED(hr))
            return hr;
        m_nStrokeWidth = read;
    }
    width->m_value = m_nStrokeWidth;
    return S_OK;
}

CComPtr<IAnnotation4Base> CDrawingTool::CreateToolPrototype() const
{
    CComPtr<IAnnotation4Base> prototype;
    IAnnotation4Base* made = nullptr;
    if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(m_strToolXML.GetString(), nullptr, &made)))
        prototype.Attach(made);
    return prototype;
}
