#include "CaptionModel.h"

#include "ModelSupport.h"

CCaptionModel::CCaptionModel(bool closeBox, bool minimize, bool collapse, long closeBoxSize,
                             long minimizeSize, long collapseSize, long top, long bottom,
                             long right, long left, bool vertical)
    : m_top(top),
      m_bottom(bottom),
      m_left(left),
      m_right(right),
      m_closeBox(closeBox),
      m_minimize(minimize),
      m_collapse(collapse),
      m_closeBoxSize(closeBoxSize),
      m_minimizeSize(minimizeSize),
      m_collapseSize(collapseSize),
      m_vertical(vertical)
{
}

CCaptionModel* CCaptionModel::BuildModelFromNode(TiXmlElement* element, bool transposed)
{
    using keyglass::ReadLong;
    CAtlStringA direction;
    const bool vertical =
        SUCCEEDED(CXMLElementReader::GetTextAttributeFromNode(element, "Direction", direction)) &&
        direction.CompareNoCase("Vertical") == 0;
    return new CCaptionModel(ReadLong(element, "CloseBox", 0) != 0,
                             ReadLong(element, "Minimize", 0) != 0,
                             ReadLong(element, "Collapse", 0) != 0,
                             ReadLong(element, "CloseBoxSize", 0),
                             ReadLong(element, "MinimizeSize", 0),
                             ReadLong(element, "CollapseSize", 0), ReadLong(element, "Top", 0),
                             ReadLong(element, "Bottom", 0), ReadLong(element, "Right", 0),
                             ReadLong(element, "Left", 0), vertical != transposed);
}

CRect CCaptionModel::GetRect() const
{
    return CRect(static_cast<int>(m_left), static_cast<int>(m_top), static_cast<int>(m_right),
                 static_cast<int>(m_bottom));
}

void CCaptionModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"Caption";
}

void CCaptionModel::AddPropertiesToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    if (m_closeBox) {
        AppendAttribute(text, "CloseBox", 1L);
        AppendAttribute(text, "CloseBoxSize", m_closeBoxSize);
    }
    if (m_collapse) {
        AppendAttribute(text, "Collapse", 1L);
        AppendAttribute(text, "CollapseSize", m_collapseSize);
    }
    if (m_minimize) {
        AppendAttribute(text, "Minimize", 1L);
        AppendAttribute(text, "MinimizeSize", m_minimizeSize);
    }
    AppendAttribute(text, "Direction", CAtlString(m_vertical ? L"Vertical" : L"Horizontal"));
}
