#include "CTableCell.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CFontInfoProp.h"
#include "CTextPropertiesPtr.h"
#include "CXMLAnnotationHelper.h"
#include "SDImage.h"

bool IsWithinEdgeTolerance(float a, float b)
{
    return std::fabs(a - b) <= TABLE_EDGE_TOLERANCE;
}

bool LiesOnSpan(float value, float start, float end)
{
    return IsWithinEdgeTolerance(value, start) || IsWithinEdgeTolerance(value, end) || (start <= value && value <= end);
}

bool RangesTouch(float a0, float a1, float b0, float b1)
{
    return a0 <= b1 && b0 <= a1;
}

namespace {

// The separator at `position` spans both cell edge ends `a` and `b`.
bool FitsSeperator(const CSeperator& s, float position, float a, float b)
{
    const boost::shared_ptr<CSeperator> first = s.GetStartSeperator();
    const boost::shared_ptr<CSeperator> second = s.GetEndSeperator();
    if (!first || !second || !IsWithinEdgeTolerance(position, s.GetPosition()))
        return false;
    const float start = first->GetPosition(), end = second->GetPosition();
    return LiesOnSpan(a, start, end) && LiesOnSpan(b, start, end);
}
}  // namespace

CTableCell::CTableCell(boost::shared_ptr<CVerticalSeperator> left, boost::shared_ptr<CHorizontalSeperator> top,
                       boost::shared_ptr<CVerticalSeperator> right, boost::shared_ptr<CHorizontalSeperator> bottom)
    : m_pTop(std::move(top)), m_pBottom(std::move(bottom)), m_pLeft(std::move(left)), m_pRight(std::move(right))
{
    SetBoundingBoxBySeperator();
}

CTableCell::CTableCell(float x1, float y1, float x2, float y2)
    : m_fX(std::min(x1, x2)), m_fY(std::min(y1, y2))
{
    m_fWidth = std::max(x1, x2) - m_fX;
    m_fHeight = std::max(y1, y2) - m_fY;
}

CTableCell::~CTableCell() = default;

void CTableCell::SetBoundingBoxBySeperator()
{
    if (!HasAllLinks())
        return;
    const float l = m_pLeft->GetPosition(), r = m_pRight->GetPosition();
    const float t = m_pTop->GetPosition(), b = m_pBottom->GetPosition();
    m_fX = std::min(l, r);
    m_fY = std::min(t, b);
    m_fWidth = std::fabs(r - l);
    m_fHeight = std::fabs(b - t);
}

void CTableCell::QueryBoundingBox(float& x, float& y, float& width, float& height) const
{
    if (HasAllLinks()) {
        x = m_pLeft->GetPosition();
        y = m_pTop->GetPosition();
        width = m_pRight->GetPosition() - x;
        height = m_pBottom->GetPosition() - y;
        return;
    }
    x = m_fX;
    y = m_fY;
    width = m_fWidth;
    height = m_fHeight;
}

RectF CTableCell::GetRect() const
{
    RectF r;
    QueryBoundingBox(r.X, r.Y, r.Width, r.Height);
    return r;
}

PointF CTableCell::GetBoundingBoxCenter() const
{
    const RectF r = GetRect();
    return PointF(r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f);
}

bool CTableCell::AttachTopSeparator(const boost::shared_ptr<CHorizontalSeperator>& h)
{
    if (!h || !FitsSeperator(*h, m_fY, m_fX, m_fX + m_fWidth))
        return false;
    m_pTop = h;
    return true;
}

bool CTableCell::AttachBottomSeparator(const boost::shared_ptr<CHorizontalSeperator>& h)
{
    if (!h || !FitsSeperator(*h, m_fY + m_fHeight, m_fX, m_fX + m_fWidth))
        return false;
    m_pBottom = h;
    return true;
}

bool CTableCell::AttachLeftSeparator(const boost::shared_ptr<CVerticalSeperator>& v)
{
    if (!v || !FitsSeperator(*v, m_fX, m_fY, m_fY + m_fHeight))
        return false;
    m_pLeft = v;
    return true;
}

bool CTableCell::AttachRightSeparator(const boost::shared_ptr<CVerticalSeperator>& v)
{
    if (!v || !FitsSeperator(*v, m_fX + m_fWidth, m_fY, m_fY + m_fHeight))
        return false;
    m_pRight = v;
    return true;
}

bool CTableCell::IsMyNeighbor(const boost::shared_ptr<CTableCell>& other) const
{
    if (!other)
        return false;
    const RectF a = GetRect(), b = other->GetRect();
    const bool stacked = (m_pTop && m_pTop == other->m_pBottom) || (m_pBottom && m_pBottom == other->m_pTop);
    if (stacked && RangesTouch(a.X, a.X + a.Width, b.X, b.X + b.Width))
        return true;
    const bool beside = (m_pLeft && m_pLeft == other->m_pRight) || (m_pRight && m_pRight == other->m_pLeft);
    return beside && RangesTouch(a.Y, a.Y + a.Height, b.Y, b.Y + b.Height);
}

int CTableCell::GetProperty(CBasicCellProperty* out) const
{
    if (out)
        *out = m_Property;
    return 0;
}

int CTableCell::PutProperty(const CBasicCellProperty* property)
{
    if (property)
        m_Property.Set(*property);
    SetContentProperty();
    return 0;
}

int CTableCell::LoadPropertyFromXML(TiXmlElement* element)
{
    if (element)
        m_Property.LoadFromXML(element);
    return 0;
}

int CTableCell::SaveBrushToXML(IZENTAXMLWriter* writer) const
{
    return m_Property.SaveBrushToXML(writer);
}

int CTableCell::GetCellContentType() const
{
    return m_pContent ? static_cast<int>(m_pContent->GetAnnotationType()) : -1;
}

bool CTableCell::IsTextContent() const
{
    return m_pContent && CAnnotationManipulator::IsTextAnnotation(m_pContent);
}

bool CTableCell::IsTextInShapeContent() const
{
    return m_pContent && CAnnotationManipulator::IsTextInShapeAnnotation(m_pContent);
}

void CTableCell::SetContentProperty()
{
    if (!m_pContent)
        return;
    if (IsTextContent()) {
        // A text already in the record's font is not laid out again.
        CFontInfoProp current;
        if (m_pContent->GetProperty(&current) != S_OK || current.m_font != m_Property.GetFont())
            m_pContent->PutProperty(CFontInfoProp(m_Property.GetFont()));
    }
    m_pContent->PutProperty(CLongProp(3, m_Property.GetTransparency()));
}

void CTableCell::NaturalContentSize(float& width, float& height) const
{
    if (CAnnotationManipulator::IsRasterImageAnnotation(m_pContent)) {
        CStringProp path(38);
        if (SUCCEEDED(m_pContent->GetProperty(&path))) {
            const SDImagePtr picture = SDImage::FromFile(path.m_value);
            width = picture ? static_cast<float>(picture->GetWidth()) : 0.0f;
            height = picture ? static_cast<float>(picture->GetHeight()) : 0.0f;
            return;
        }
    }
    float l = 0, t = 0, r = 0, b = 0;
    m_pContent->get_RawPosition(&l, &t, &r, &b);
    width = r - l;
    height = b - t;
}

void CTableCell::AdjustContentPosition()
{
    if (!m_pContent)
        return;
    const RectF cell = GetRect();
    float l = 0, t = 0, r = 0, b = 0;
    m_pContent->get_RawPosition(&l, &t, &r, &b);
    float w = r - l, h = b - t, x = l, y = t;
    if (IsTextInShapeContent()) {
        x = cell.X + cell.Width * 0.5f - w * 0.5f;
        y = cell.Y + cell.Height * 0.5f - h * 0.5f;
    } else if (IsTextContent()) {
        // The combined font of the text, read without copying its model.
        float size = 0;
        CFontInfoProp font;
        if (SUCCEEDED(m_pContent->GetProperty(&font)))
            size = font.m_font.size;
        x = cell.X + 3.0f;
        y = cell.Y + size * 0.5f;
    } else {
        float w0 = 0, h0 = 0;
        NaturalContentSize(w0, h0);
        const float sx = w0 != 0 ? cell.Width / w0 : 1.0f;
        const float sy = h0 != 0 ? cell.Height / h0 : 1.0f;
        const float s = std::min(sx, sy);
        w = w0 * s;
        h = h0 * s;
        x = cell.X + cell.Width * 0.5f - w * 0.5f;
        y = cell.Y + cell.Height * 0.5f - h * 0.5f;
    }
    m_pContent->put_RawPosition(x, y, x + w, y + h);
}

int CTableCell::LoadContentFromXML(TiXmlElement* element, ITempFileManager* manager)
{
    if (!element)
        return 0;
    CComPtr<IAnnotation4Base> made;
    if (FAILED(CXMLAnnotationHelper::CreateAnnotationFromXMLNode(element, manager, &made, false)) || !made)
        return 0;
    m_pContent = made;
    AdjustContentPosition();
    if (IsTextContent()) {
        CFontInfoProp font;
        if (SUCCEEDED(m_pContent->GetProperty(&font)))
            m_Property.SetFont(font.m_font);
    }
    m_pContent->PutProperty(CLongProp(3, m_Property.GetTransparency()));
    return 0;
}

bool CTableCell::QueryCellLink(CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id) const
{
    if (!m_pContent || !m_bSelected || !m_bShow)
        return false;
    CStringProp linkProp(8), soundProp(13);
    const bool hasLink = SUCCEEDED(m_pContent->GetProperty(&linkProp)) && !linkProp.m_value.IsEmpty();
    const bool hasSound = SUCCEEDED(m_pContent->GetProperty(&soundProp)) && !soundProp.m_value.IsEmpty();
    if (!hasLink && !hasSound)
        return false;
    link = hasLink ? linkProp.m_value : CAtlString();
    sound = hasSound ? soundProp.m_value : CAtlString();
    if (hasSound) {
        CLongProp identifier(6, -1);
        m_pContent->GetProperty(&identifier);
        id = identifier.m_value;
    }
    return true;
}

boost::shared_ptr<CTableCell> CTableCell::Clone() const
{
    boost::shared_ptr<CTableCell> copy(new CTableCell(m_pLeft, m_pTop, m_pRight, m_pBottom));
    copy->m_pContent = m_pContent;
    copy->PutProperty(&m_Property);
    copy->m_OutLineProperty = m_OutLineProperty;
    return copy;
}
