// Table documents: one svg element per cell; the separators are rebuilt from the cell edges when
// a table is read.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <boost/make_shared.hpp>
#include <tinyxml.h>

#include "CSeperator.h"
#include "CTableCell.h"
#include "CTableData.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"

namespace {

// The first record and every later one it absorbs, as one range; the absorbed records leave the list.
template <typename Record>
Record DocumentTakeJoinedRange(std::vector<Record>& records)
{
    Record range = records.front();
    std::vector<Record> rest;
    rest.reserve(records.size() - 1);
    for (size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        const bool joins = std::fabs(r.fPos - range.fPos) < TABLE_EDGE_TOLERANCE &&
                           (LiesOnSpan(r.fStart, range.fStart, range.fEnd) ||
                            LiesOnSpan(r.fEnd, range.fStart, range.fEnd));
        if (joins) {
            range.fStart = std::min(range.fStart, r.fStart);
            range.fEnd = std::max(range.fEnd, r.fEnd);
        } else {
            rest.push_back(r);
        }
    }
    records.swap(rest);
    return range;
}

// Separators of one kind from the edge records: collinear records that touch or overlap become one.
template <typename Separator, typename Record, typename Less>
void DocumentAppendJoinedSeparators(const CAtlArray<Record>& edges, Less less,
                            CAtlArray<boost::shared_ptr<Separator>>& separators)
{
    std::vector<Record> records(edges.GetData(), edges.GetData() + edges.GetCount());
    std::stable_sort(records.begin(), records.end(), less);
    while (!records.empty()) {
        const Record range = DocumentTakeJoinedRange(records);
        separators.Add(boost::make_shared<Separator>(range.fPos, range.fStart, range.fEnd));
    }
}

// The position lies on the separator's span.
bool DocumentOnSpan(float value, const CSeperator& separator)
{
    return LiesOnSpan(value, separator.GetSpanStart(), separator.GetSpanEnd());
}

// Rectangles whose insides share more than the edge tolerance in both directions.
bool DocumentBoxesOverlap(const RectF& a, const RectF& b)
{
    const float across = std::min(a.X + a.Width, b.X + b.Width) - std::max(a.X, b.X);
    const float down = std::min(a.Y + a.Height, b.Y + b.Height) - std::max(a.Y, b.Y);
    return across > TABLE_EDGE_TOLERANCE && down > TABLE_EDGE_TOLERANCE;
}

// The cell element's show flag: shown unless it holds an integer 0.
bool DocumentCellShown(const TiXmlElement* element)
{
    int show = 1;
    return element->QueryIntAttribute("st_cellshow", &show) != TIXML_SUCCESS || show != 0;
}


// Both ends of every separator are linked.
template <typename Separator>
bool DocumentEndsLinked(const CAtlArray<boost::shared_ptr<Separator>>& separators)
{
    for (unsigned i = 0; i < separators.GetCount(); ++i)
        if (!separators[i]->HasBothLinks())
            return false;
    return true;
}

// Two cells cover the same ground.
bool DocumentCellsOverlap(const CAtlArray<CTableCellPtr>& cells)
{
    std::vector<RectF> boxes;
    boxes.reserve(cells.GetCount());
    for (unsigned i = 0; i < cells.GetCount(); ++i)
        boxes.push_back(cells[i]->GetRect());
    // By left edge, so that each cell is tested only against those starting before its right edge.
    std::sort(boxes.begin(), boxes.end(), [](const RectF& a, const RectF& b) { return a.X < b.X; });
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].X < boxes[i].X + boxes[i].Width; ++j)
            if (DocumentBoxesOverlap(boxes[i], boxes[j]))
                return true;
    return false;
}

// An unlinked cell from a cell element with a complete rectangle, its record and content read;
// empty for an element without one.
CTableCellPtr ReadDocumentCell(TiXmlElement* element, ITempFileManager* manager)
{
    float x1, y1, x2, y2;
    if (!CXMLAnnotationHelper::LoadBoundingBoxFromXML(element, x1, y1, x2, y2))
        return CTableCellPtr();
    CTableCellPtr cell = boost::make_shared<CTableCell>(x1, y1, x2, y2);
    cell->SetShow(DocumentCellShown(element));
    cell->LoadPropertyFromXML(element->FirstChildElement("st_cellset"));
    // The first child is the cell's record; each later one may be its content, the last that
    // makes an annotation winning.
    TiXmlElement* first = element->FirstChildElement();
    if (first && first->NextSiblingElement()) {
        for (TiXmlElement* c = first->NextSiblingElement(); c; c = c->NextSiblingElement())
            cell->LoadContentFromXML(c, manager);
        cell->SetContentProperty();
    }
    return cell;
}

}  // namespace

// Writing.

int CTableData::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->SaveToXML(mode, writer);
    return 0;
}

int CTableData::SavePropertyToXML(IZENTAXMLWriter* writer)
{
    m_Property.SavePropertyToXML(writer);
    return 0;
}

int CTableData::SaveBrushToXML(IZENTAXMLWriter* writer)
{
    if (!writer)
        return 0;
    m_Property.SaveBrushToXML(writer);
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->SaveBrushToXML(writer);
    return 0;
}

void CTableCell::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer)
{
    if (!writer)
        return;
    writer->startElement("svg");
    writer->WriteTextAttribute("class", "cell");
    writer->WriteLongAttribute("st_cellshow", m_bShow ? 1 : 0);
    if (mode == XSAVE_EXPORT) {
        SaveCellToHtml(writer);
    } else {
        SaveGemeotryToXML(writer);
        writer->startElement("st_cellset");
        m_Property.SavePropertyToXML(writer);
        writer->endElement("st_cellset");
        if (m_pContent)
            m_pContent->SaveToXML(mode, writer, 0);
    }
    writer->endElement("svg");
}

void CTableCell::SaveCellToHtml(IZENTAXMLWriter* writer)
{
    SetBoundingBoxBySeperator();
    writer->startElement("rect");
    CXMLAnnotationHelper::WriteBoundingBoxToXML(writer, RectF(m_fX, m_fY, m_fWidth, m_fHeight));
    m_Property.SaveBackroundFillToXML(writer, true);
    m_OutLineProperty.SavePropertyToXML(writer);
    if (m_pContent)
        m_pContent->SaveToXML(XSAVE_EXPORT, writer, 0);
    writer->endElement("rect");
}

void CTableCell::SaveGemeotryToXML(IZENTAXMLWriter* writer)
{
    SetBoundingBoxBySeperator();
    CXMLAnnotationHelper::WriteBoundingBoxToXML(writer, RectF(m_fX, m_fY, m_fWidth, m_fHeight));
}

// Reading.

void CTableData::LoadPropertyFromXML(TiXmlElement* element)
{
    if (element)
        m_Property.LoadFromXML(element);
}

int CTableData::LoadFromXML(TiXmlElement* table, ITempFileManager* manager)
{
    if (!table)
        return 0;
    if (!table->FirstChildElement("svg"))
        return E_INVALIDARG;
    CAtlArray<SEPCOORDV> verticals;
    CAtlArray<SEPCOORDH> horizontals;
    for (TiXmlElement* e = table->FirstChildElement("svg"); e; e = e->NextSiblingElement("svg")) {
        const char* kind = e->Attribute("class");
        if (!kind || std::strcmp(kind, "cell") != 0)
            continue;
        CTableCellPtr cell = ReadDocumentCell(e, manager);
        if (!cell)
            continue;
        m_Cells.Add(cell);
        AppendRectEdges(cell->GetRect(), verticals, horizontals);
    }
    RebuildSeperatorsFromEdges(verticals, horizontals);
    if (!DocumentEndsLinked(m_VerticalSeperators) || !DocumentEndsLinked(m_HorizontalSeperators))
        return E_INVALIDARG;
    AttachCellsToSeperators();
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        if (!m_Cells[i]->HasAllLinks())
            return E_INVALIDARG;
        m_Cells[i]->SetContentProperty();
    }
    // Cells that overlap make no grid.
    if (DocumentCellsOverlap(m_Cells))
        return E_INVALIDARG;
    Sort();
    const CBasicLineProperty outline = m_Property.GetOutLineProperty();
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        m_Cells[i]->AdjustContentPosition();
        m_Cells[i]->SetOutLineProperty(outline);
    }
    return 0;
}

void CTableData::AttachCellsToSeperators()
{
    for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i)
        for (unsigned k = 0; k < m_Cells.GetCount(); ++k)
            if (!m_Cells[k]->AttachLeftSeparator(m_VerticalSeperators[i]))
                m_Cells[k]->AttachRightSeparator(m_VerticalSeperators[i]);
    for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i)
        for (unsigned k = 0; k < m_Cells.GetCount(); ++k)
            if (!m_Cells[k]->AttachTopSeparator(m_HorizontalSeperators[i]))
                m_Cells[k]->AttachBottomSeparator(m_HorizontalSeperators[i]);
}

void CTableData::RebuildSeperatorsFromEdges(const CAtlArray<SEPCOORDV>& verticals,
                                            const CAtlArray<SEPCOORDH>& horizontals)
{
    DocumentAppendJoinedSeparators(verticals, SEPCOORDVLESS(), m_VerticalSeperators);
    DocumentAppendJoinedSeparators(horizontals, SEPCOORDHLESS(), m_HorizontalSeperators);
    Sort();
    if (m_VerticalSeperators.IsEmpty())
        return;
    for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i) {
        const CVerticalSeperatorPtr& v = m_VerticalSeperators[i];
        for (unsigned j = 0; j < m_HorizontalSeperators.GetCount(); ++j) {
            const CHorizontalSeperatorPtr& h = m_HorizontalSeperators[j];
            if (DocumentOnSpan(v->GetPosition(), *h)) {
                if (IsWithinEdgeTolerance(v->GetSpanStart(), h->GetPosition()))
                    v->SetStart(h);
                else if (IsWithinEdgeTolerance(v->GetSpanEnd(), h->GetPosition()))
                    v->SetEnd(h);
            }
            if (DocumentOnSpan(h->GetPosition(), *v)) {
                if (IsWithinEdgeTolerance(h->GetSpanStart(), v->GetPosition()))
                    h->SetStart(v);
                else if (IsWithinEdgeTolerance(h->GetSpanEnd(), v->GetPosition()))
                    h->SetEnd(v);
            }
        }
    }
}
