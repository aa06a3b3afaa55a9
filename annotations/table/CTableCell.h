#pragma once
// One cell of a table grid: bounded by four separators (held strongly), it may hold one
// annotation as its content and carries its font/fill record, outline record, selected and
// show flags. A cell read from a document starts unlinked with a cached rectangle and is
// attached to separators afterwards. GUI thread only.
#include <boost/shared_ptr.hpp>

#include "AnnotationTypes.h"
#include "CAtlString.h"
#include "CComPtr.h"
#include "CSeperator.h"
#include "CTableProperties.h"
#include "IAnnotation4Base.h"
#include "SDTypes.h"

class ITempFileManager;
class IZENTAXMLWriter;
class TiXmlElement;

// How close a cell edge must be to a separator to attach to it.
const float TABLE_EDGE_TOLERANCE = 0.011f;

// The two coordinates are within the edge tolerance of each other.
bool IsWithinEdgeTolerance(float a, float b);
// The value lies within the edge tolerance of start or end, or between them (inclusive).
bool LiesOnSpan(float value, float start, float end);
// The closed intervals [a0, a1] and [b0, b1] share at least one point.
bool RangesTouch(float a0, float a1, float b0, float b1);

class CTableCell {
public:
    CTableCell(boost::shared_ptr<CVerticalSeperator> left, boost::shared_ptr<CHorizontalSeperator> top,
               boost::shared_ptr<CVerticalSeperator> right, boost::shared_ptr<CHorizontalSeperator> bottom);
    // Unlinked, with the rectangle spanned by the two corners in either order.
    CTableCell(float x1, float y1, float x2, float y2);
    ~CTableCell();
    CTableCell(const CTableCell&) = delete;
    CTableCell& operator=(const CTableCell&) = delete;

    // Links
    const boost::shared_ptr<CHorizontalSeperator>& GetTop() const { return m_pTop; }
    const boost::shared_ptr<CHorizontalSeperator>& GetBottom() const { return m_pBottom; }
    const boost::shared_ptr<CVerticalSeperator>& GetLeft() const { return m_pLeft; }
    const boost::shared_ptr<CVerticalSeperator>& GetRight() const { return m_pRight; }
    void SetTop(const boost::shared_ptr<CHorizontalSeperator>& s) { m_pTop = s; }
    void SetBottom(const boost::shared_ptr<CHorizontalSeperator>& s) { m_pBottom = s; }
    void SetLeft(const boost::shared_ptr<CVerticalSeperator>& s) { m_pLeft = s; }
    void SetRight(const boost::shared_ptr<CVerticalSeperator>& s) { m_pRight = s; }
    bool HasAllLinks() const { return m_pTop && m_pBottom && m_pLeft && m_pRight; }

    // Geometry
    // Refreshes the cached rectangle from the links when all four are set.
    void SetBoundingBoxBySeperator();
    // From the links when all four are set, else the cached rectangle.
    void QueryBoundingBox(float& x, float& y, float& width, float& height) const;
    RectF GetRect() const;
    PointF GetBoundingBoxCenter() const;
    // Link the separator on that side when it fits the cached rectangle within 0.011.
    bool AttachTopSeparator(const boost::shared_ptr<CHorizontalSeperator>& h);
    bool AttachBottomSeparator(const boost::shared_ptr<CHorizontalSeperator>& h);
    bool AttachLeftSeparator(const boost::shared_ptr<CVerticalSeperator>& v);
    bool AttachRightSeparator(const boost::shared_ptr<CVerticalSeperator>& v);
    // Shares a separator with the other cell and overlaps it along it (touching counts).
    bool IsMyNeighbor(const boost::shared_ptr<CTableCell>& other) const;

    // Flags
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    bool GetShow() const { return m_bShow; }
    void SetShow(bool show) { m_bShow = show; }

    // Records
    CBasicCellProperty* GetProperty() { return &m_Property; }
    const CBasicCellProperty* GetProperty() const { return &m_Property; }
    int GetProperty(CBasicCellProperty* out) const;
    // Merges the record in (Set) when given, then restyles the content. Returns 0.
    int PutProperty(const CBasicCellProperty* property);
    const CBasicLineProperty& GetOutLineProperty() const { return m_OutLineProperty; }
    void SetOutLineProperty(const CBasicLineProperty& property) { m_OutLineProperty = property; }
    SDBrushConfigure GetFillBrush() const { return m_Property.GetBkBrush(); }
    // The cell record's attributes / fill definitions; a null element reads nothing.
    int LoadPropertyFromXML(TiXmlElement* element);
    int SaveBrushToXML(IZENTAXMLWriter* writer) const;

    // Content
    IAnnotation4Base* GetContent() const { return m_pContent; }
    // Holds one reference to the annotation (null empties the cell).
    void SetContent(IAnnotation4Base* content) { m_pContent = content; }
    int GetCellContentType() const;
    bool IsTextContent() const;
    bool IsTextInShapeContent() const;
    // Font (texts) and opacity of the cell record onto the content.
    void SetContentProperty();
    // Places the content inside the cell rectangle.
    void AdjustContentPosition();
    // Makes the content from one element (ignored when it makes no annotation). Returns 0.
    int LoadContentFromXML(TiXmlElement* element, ITempFileManager* manager);
    // The content's link and sound of a selected, shown cell.
    bool QueryCellLink(CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id) const;
    // Same links and content object, record merged in, outline copied; unselected and shown.
    boost::shared_ptr<CTableCell> Clone() const;

    // Document form (CTableDataXML.cpp)
    void SaveToXML(XSAVE mode, IZENTAXMLWriter* writer);
    // Refreshes the cached rectangle and writes "x", "y", "width", "height".
    void SaveGemeotryToXML(IZENTAXMLWriter* writer);
    void SaveCellToHtml(IZENTAXMLWriter* writer);
    // Clipboard export (CTableDataHtml.cpp). The text span in the cell's font; returns 0.
    int WriteTextContentToHTML(IZENTAXMLWriter* writer);
    // The picture span: the content drawn into a PNG fitted into the cell; the save's result,
    // 0 when nothing is written.
    int WriteNonTextContentToHTML(IZENTAXMLWriter* writer);

private:
    // The natural size a fitted content is scaled from.
    void NaturalContentSize(float& width, float& height) const;

    boost::shared_ptr<CHorizontalSeperator> m_pTop;
    boost::shared_ptr<CHorizontalSeperator> m_pBottom;
    boost::shared_ptr<CVerticalSeperator> m_pLeft;
    boost::shared_ptr<CVerticalSeperator> m_pRight;
    CComPtr<IAnnotation4Base> m_pContent;
    bool m_bSelected = false;
    CBasicCellProperty m_Property;
    CBasicLineProperty m_OutLineProperty;
    float m_fX = 0;
    float m_fY = 0;
    float m_fWidth = 0;
    float m_fHeight = 0;
    bool m_bShow = true;
};
