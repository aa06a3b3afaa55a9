// Rows and columns of a table: a row is a run of cells sharing one top and one bottom separator,
// a column a run sharing one left and one right separator. One set of steps serves both, turned
// by a quarter through the two side tables below.
#include <algorithm>
#include <cmath>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CSeperator.h"
#include "CTableCell.h"
#include "CTableData.h"

namespace {

typedef CAtlArray<boost::shared_ptr<CTableCell>> RowsCellArray;

// A row: the band is bounded by top and bottom (horizontal), the run goes from left to right.
struct RowSides {
    typedef CHorizontalSeperator Band;
    typedef CVerticalSeperator Run;
    static const boost::shared_ptr<Band>& BandStart(const CTableCell& c) { return c.GetTop(); }
    static const boost::shared_ptr<Band>& BandEnd(const CTableCell& c) { return c.GetBottom(); }
    static void SetBandEnd(CTableCell& c, const boost::shared_ptr<Band>& s) { c.SetBottom(s); }
    static const boost::shared_ptr<Run>& RunStart(const CTableCell& c) { return c.GetLeft(); }
    static const boost::shared_ptr<Run>& RunEnd(const CTableCell& c) { return c.GetRight(); }
};

// A column: the band is bounded by left and right (vertical), the run goes from top to bottom.
struct ColumnSides {
    typedef CVerticalSeperator Band;
    typedef CHorizontalSeperator Run;
    static const boost::shared_ptr<Band>& BandStart(const CTableCell& c) { return c.GetLeft(); }
    static const boost::shared_ptr<Band>& BandEnd(const CTableCell& c) { return c.GetRight(); }
    static void SetBandEnd(CTableCell& c, const boost::shared_ptr<Band>& s) { c.SetRight(s); }
    static const boost::shared_ptr<Run>& RunStart(const CTableCell& c) { return c.GetTop(); }
    static const boost::shared_ptr<Run>& RunEnd(const CTableCell& c) { return c.GetBottom(); }
};

// The listed cells lie in the band of the reference cell and follow each other without a gap,
// the first one starting at the given separator.
template <typename Sides>
bool RowsTileBand(const RowsCellArray& cells, const CAtlArray<int>& list, const CTableCell& reference,
                  boost::shared_ptr<typename Sides::Run> expected)
{
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        const CTableCell& c = *cells[unsigned(list[i])];
        if (Sides::BandStart(c) != Sides::BandStart(reference) || Sides::BandEnd(c) != Sides::BandEnd(reference) ||
            Sides::RunStart(c) != expected)
            return false;
        expected = Sides::RunEnd(c);
    }
    return true;
}

// A table with a single band, an empty list or a table without separators across: no line can
// be edited.
bool RowsLineRefused(unsigned bandCount, unsigned runCount, const CAtlArray<int>& list)
{
    return bandCount == 2 || list.IsEmpty() || runCount == 0;
}

// The separator stands on the table's edge that the given first or last separator across is on.
// Blank areas along an edge leave it in several pieces, any of which may sort first.
bool RowsOnEdge(const CSeperator& separator, const CSeperator& edge)
{
    return std::fabs(separator.GetPosition() - edge.GetPosition()) <= TABLE_EDGE_TOLERANCE;
}

// The listed cells tile one whole band from the table's first to its last edge across.
template <typename Sides>
bool RowsWholeLine(const RowsCellArray& cells, const CAtlArray<boost::shared_ptr<typename Sides::Band>>& bands,
                   const CAtlArray<boost::shared_ptr<typename Sides::Run>>& runs, const CAtlArray<int>& list)
{
    if (RowsLineRefused(bands.GetCount(), runs.GetCount(), list))
        return false;
    const CTableCell& first = *cells[unsigned(list[0])];
    const CTableCell& last = *cells[unsigned(list[list.GetCount() - 1])];
    if (!RowsOnEdge(*Sides::RunStart(first), *runs[0]) || !RowsOnEdge(*Sides::RunEnd(last), *runs[runs.GetCount() - 1]))
        return false;
    return RowsTileBand<Sides>(cells, list, first, Sides::RunStart(first));
}

// A gapless run of cells of one band, anywhere along it.
template <typename Sides>
bool RowsRunOfBand(const RowsCellArray& cells, const CAtlArray<boost::shared_ptr<typename Sides::Band>>& bands,
                   const CAtlArray<boost::shared_ptr<typename Sides::Run>>& runs, const CAtlArray<int>& list)
{
    if (RowsLineRefused(bands.GetCount(), runs.GetCount(), list))
        return false;
    const CTableCell& first = *cells[unsigned(list[0])];
    return RowsTileBand<Sides>(cells, list, first, Sides::RunStart(first));
}

// Among the rest cells whose side 'touching' is the separator, one spans each end of the line.
template <typename Sides>
bool RowsBothEndsCovered(const RowsCellArray& cells, const CAtlArray<int>& rest,
                         const boost::shared_ptr<typename Sides::Band>& separator, bool aboveOrLeft, float lineStart,
                         float lineEnd)
{
    bool start = false, end = false;
    for (unsigned i = 0; i < rest.GetCount() && !(start && end); ++i) {
        const CTableCell& c = *cells[unsigned(rest[i])];
        const boost::shared_ptr<typename Sides::Band>& touching = aboveOrLeft ? Sides::BandEnd(c) : Sides::BandStart(c);
        if (touching != separator)
            continue;
        const float from = Sides::RunStart(c)->GetPosition(), to = Sides::RunEnd(c)->GetPosition();
        start = start || (from <= lineStart && lineStart <= to);
        end = end || (from <= lineEnd && lineEnd <= to);
    }
    return start && end;
}

// The cells beside the line cover both of its ends. 'inner' tells whether the line is neither the
// first nor the last of the table.
template <typename Sides>
bool RowsNeighboursCover(const RowsCellArray& cells, const CAtlArray<boost::shared_ptr<typename Sides::Band>>& bands,
                         const CAtlArray<int>& list, const CAtlArray<int>& rest, bool& inner)
{
    const CTableCell& first = *cells[unsigned(list[0])];
    const CTableCell& last = *cells[unsigned(list[list.GetCount() - 1])];
    const float lineStart = Sides::RunStart(first)->GetPosition();
    const float lineEnd = Sides::RunEnd(last)->GetPosition();
    const bool notFirst = Sides::BandStart(first) != bands[0];
    const bool notLast = Sides::BandEnd(first) != bands[bands.GetCount() - 1];
    if (notFirst && !RowsBothEndsCovered<Sides>(cells, rest, Sides::BandStart(first), true, lineStart, lineEnd))
        return false;
    if (notLast && !RowsBothEndsCovered<Sides>(cells, rest, Sides::BandEnd(first), false, lineStart, lineEnd))
        return false;
    inner = notFirst && notLast;
    return true;
}

// Removes the selected cells of the line whose sides are lineStart and lineEnd: the cells before
// it take over its room, separators across it are dropped or lengthened.
template <typename Sides>
void RowsDeleteLine(RowsCellArray& cells, CAtlArray<boost::shared_ptr<typename Sides::Band>>& bands,
                    CAtlArray<boost::shared_ptr<typename Sides::Run>>& runs,
                    const boost::shared_ptr<typename Sides::Band>& lineStart,
                    const boost::shared_ptr<typename Sides::Band>& lineEnd,
                    std::vector<boost::shared_ptr<CTableCell>>& goneCells,
                    std::vector<boost::shared_ptr<typename Sides::Run>>& goneRuns)
{
    for (unsigned i = 0; i < bands.GetCount(); ++i)
        if (bands[i] == lineStart) {
            bands.RemoveAt(i);
            break;
        }
    for (unsigned i = 0; i < cells.GetCount();) {
        CTableCell& c = *cells[i];
        if (c.IsSelected()) {
            goneCells.push_back(cells[i]);
            cells.RemoveAt(i);
            continue;
        }
        if (Sides::BandEnd(c) == lineStart)
            Sides::SetBandEnd(c, lineEnd);
        ++i;
    }
    for (unsigned i = 0; i < runs.GetCount();) {
        typename Sides::Run& s = *runs[i];
        if (s.StartsAt(lineStart.get()) && s.EndsAt(lineEnd.get())) {
            goneRuns.push_back(runs[i]);
            runs.RemoveAt(i);
            continue;
        }
        if (s.EndsAt(lineStart.get()))
            s.SetEnd(lineEnd);
        else if (s.StartsAt(lineStart.get()))
            s.SetStart(lineEnd);
        ++i;
    }
}

}  // namespace

// Tests.

bool CTableData::IsRow(const CAtlArray<int>& list) const
{
    // The band is that of the first selected cell, so the list must be the selection.
    return ListIsSelection(list) &&
           RowsWholeLine<RowSides>(m_Cells, m_HorizontalSeperators, m_VerticalSeperators, list);
}

bool CTableData::IsColumn(const CAtlArray<int>& list) const
{
    return ListIndexesValid(list) &&
           RowsWholeLine<ColumnSides>(m_Cells, m_VerticalSeperators, m_HorizontalSeperators, list);
}

bool CTableData::CanInsertRow(const CAtlArray<int>& list) const
{
    return ListIndexesValid(list) &&
           RowsRunOfBand<RowSides>(m_Cells, m_HorizontalSeperators, m_VerticalSeperators, list);
}

bool CTableData::CanInsertColumn(const CAtlArray<int>& list) const
{
    return ListIndexesValid(list) &&
           RowsRunOfBand<ColumnSides>(m_Cells, m_VerticalSeperators, m_HorizontalSeperators, list);
}

bool CTableData::CanDeleteRow(const CAtlArray<int>& list) const
{
    if (!IsRow(list))
        return false;
    CAtlArray<int> rest;
    CellsNotListed(list, rest);
    bool inner = false;
    if (rest.IsEmpty() || !RowsNeighboursCover<RowSides>(m_Cells, m_HorizontalSeperators, list, rest, inner))
        return false;
    return inner || IsSingleBlock(rest);
}

bool CTableData::CanDeleteColumn(const CAtlArray<int>& list) const
{
    // The edit removes the selected cells, so the list must be the selection.
    if (!IsColumn(list) || !ListIsSelection(list))
        return false;
    CAtlArray<int> rest;
    CellsNotListed(list, rest);
    bool inner = false;
    if (rest.IsEmpty() || !RowsNeighboursCover<ColumnSides>(m_Cells, m_VerticalSeperators, list, rest, inner))
        return false;
    return inner || IsSingleBlock(rest);
}

// Edits.

void CTableData::InsertRow(const CAtlArray<int>& list)
{
    for (unsigned i = 0; i < list.GetCount(); ++i)
        SplitCell(list[i], 2, 1);
    UnselectAll();
}

void CTableData::InsertColumn(const CAtlArray<int>& list)
{
    // Each split puts its new right cell directly after the split cell.
    for (unsigned i = 0; i < list.GetCount(); ++i)
        SplitCell(list[i] + int(i), 1, 2);
    UnselectAll();
}

void CTableData::DeleteRow(const CAtlArray<int>& list)
{
    if (!IsRow(list))
        return;
    const float tableTop = GetBoundingRect().Y;
    const boost::shared_ptr<CTableCell> first = GetSelItem(0);
    const boost::shared_ptr<CHorizontalSeperator> rowTop = first->GetTop(), rowBottom = first->GetBottom();
    std::vector<boost::shared_ptr<CTableCell>> goneCells;
    std::vector<boost::shared_ptr<CVerticalSeperator>> goneVerticals;
    RowsDeleteLine<RowSides>(m_Cells, m_HorizontalSeperators, m_VerticalSeperators, rowTop, rowBottom, goneCells,
                             goneVerticals);
    // The table keeps its height: the next row grows up to the former top edge.
    if (!m_HorizontalSeperators.IsEmpty() && tableTop < m_HorizontalSeperators[0]->GetPosition())
        m_HorizontalSeperators[0]->SetPosition(tableTop);
    AdjustCells();
}

void CTableData::DeleteColumn(const CAtlArray<int>& list)
{
    if (!IsColumn(list) || !ListIsSelection(list))
        return;
    const boost::shared_ptr<CTableCell> first = GetSelItem(0);
    const boost::shared_ptr<CVerticalSeperator> columnLeft = first->GetLeft(), columnRight = first->GetRight();
    std::vector<boost::shared_ptr<CTableCell>> goneCells;
    std::vector<boost::shared_ptr<CHorizontalSeperator>> goneHorizontals;
    RowsDeleteLine<ColumnSides>(m_Cells, m_VerticalSeperators, m_HorizontalSeperators, columnLeft, columnRight,
                                goneCells, goneHorizontals);
    AdjustCells();
}
