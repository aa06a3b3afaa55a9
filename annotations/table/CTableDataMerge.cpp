// Merging a rectangular block of cells into one, splitting one cell into a grid, and removing
// cells with the separator network rebuilt from the cells that remain; the block tests they use.
#include <algorithm>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "CAtlArray.h"
#include "CSeperator.h"
#include "CTableCell.h"
#include "CTableData.h"
#include "SDTypes.h"

namespace {

// A node of the connectivity search: a cell index, the nodes reached from it and the node it was
// reached from (weak, so that a search tree never holds itself alive).
struct CIndexUnit {
    int m_nIndex = -1;
    std::vector<boost::shared_ptr<CIndexUnit>> m_Children;
    boost::weak_ptr<CIndexUnit> m_pParent;
};

// Four separators enclosing a block of cells.
struct MergeBounds {
    boost::shared_ptr<CVerticalSeperator> left;
    boost::shared_ptr<CHorizontalSeperator> top;
    boost::shared_ptr<CVerticalSeperator> right;
    boost::shared_ptr<CHorizontalSeperator> bottom;
};

bool MergeIndexesValid(const CAtlArray<int>& list, unsigned cellCount)
{
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (list[i] < 0 || unsigned(list[i]) >= cellCount)
            return false;
    return true;
}

// Left and top from the first cell, right and bottom from the last, then widened by the others.
// The top is never replaced: in cell order the first cell has the smallest top.
MergeBounds MergeBoundsOf(const std::vector<const CTableCell*>& cells)
{
    MergeBounds b;
    b.left = cells.front()->GetLeft();
    b.top = cells.front()->GetTop();
    b.right = cells.back()->GetRight();
    b.bottom = cells.back()->GetBottom();
    for (size_t i = 1; i < cells.size(); ++i) {
        const CTableCell& c = *cells[i];
        if (c.GetRight()->GetPosition() > b.right->GetPosition())
            b.right = c.GetRight();
        if (c.GetBottom()->GetPosition() > b.bottom->GetPosition())
            b.bottom = c.GetBottom();
        if (b.left->GetPosition() > c.GetLeft()->GetPosition())
            b.left = c.GetLeft();
    }
    return b;
}

bool MergeCellInside(const CTableCell& c, const MergeBounds& b)
{
    return c.HasAllLinks() && c.GetLeft()->GetPosition() >= b.left->GetPosition() &&
           c.GetTop()->GetPosition() >= b.top->GetPosition() &&
           c.GetRight()->GetPosition() <= b.right->GetPosition() &&
           c.GetBottom()->GetPosition() <= b.bottom->GetPosition();
}

// Each side of the block is one separator reaching at least from corner to corner.
bool MergeSidesWhole(const MergeBounds& b)
{
    const float l = b.left->GetPosition(), t = b.top->GetPosition();
    const float r = b.right->GetPosition(), btm = b.bottom->GetPosition();
    return b.left->PointOnLine(PointF(l, t)) && b.left->PointOnLine(PointF(l, btm)) &&
           b.top->PointOnLine(PointF(l, t)) && b.top->PointOnLine(PointF(r, t)) &&
           b.right->PointOnLine(PointF(r, t)) && b.right->PointOnLine(PointF(r, btm)) &&
           b.bottom->PointOnLine(PointF(l, btm)) && b.bottom->PointOnLine(PointF(r, btm));
}

bool MergeBetween(float value, float low, float high) { return low <= value && value <= high; }

// The listed indexes are strictly ascending and name cells.
bool MergeStrictlyAscending(const CAtlArray<int>& list, unsigned cellCount)
{
    for (unsigned i = 1; i < list.GetCount(); ++i)
        if (list[i] <= list[i - 1])
            return false;
    return MergeIndexesValid(list, cellCount);
}

}  // namespace

// Bounds.

int CTableData::FindSelectionBounds(boost::shared_ptr<CVerticalSeperator>& left,
                                    boost::shared_ptr<CHorizontalSeperator>& top,
                                    boost::shared_ptr<CVerticalSeperator>& right,
                                    boost::shared_ptr<CHorizontalSeperator>& bottom) const
{
    std::vector<const CTableCell*> selected;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->IsSelected())
            selected.push_back(m_Cells[i].get());
    if (selected.empty())
        return 0;
    const MergeBounds b = MergeBoundsOf(selected);
    left = b.left;
    top = b.top;
    right = b.right;
    bottom = b.bottom;
    return int(selected.size());
}

bool CTableData::FindCellBounds(const CAtlArray<int>& list, boost::shared_ptr<CVerticalSeperator>& left,
                                boost::shared_ptr<CHorizontalSeperator>& top,
                                boost::shared_ptr<CVerticalSeperator>& right,
                                boost::shared_ptr<CHorizontalSeperator>& bottom) const
{
    if (list.IsEmpty() || !MergeIndexesValid(list, m_Cells.GetCount()))
        return false;
    std::vector<const CTableCell*> cells;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        cells.push_back(m_Cells[unsigned(list[i])].get());
    const MergeBounds b = MergeBoundsOf(cells);
    left = b.left;
    top = b.top;
    right = b.right;
    bottom = b.bottom;
    return true;
}

bool CTableData::ListIsSelection(const CAtlArray<int>& list) const
{
    unsigned n = 0;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        if (!m_Cells[i]->IsSelected())
            continue;
        if (n >= list.GetCount() || list[n] != int(i))
            return false;
        ++n;
    }
    return n == list.GetCount();
}

void CTableData::CellsNotListed(const CAtlArray<int>& list, CAtlArray<int>& rest) const
{
    const int* begin = list.GetData();
    const int* end = begin + list.GetCount();
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (std::find(begin, end, int(i)) == end)
            rest.Add(int(i));
}

// Block tests.

bool CTableData::IsRectangularArea(const CAtlArray<int>& list) const
{
    if (list.GetCount() < 2 || !ListIsSelection(list))
        return false;
    MergeBounds b;
    FindSelectionBounds(b.left, b.top, b.right, b.bottom);
    if (!MergeSidesWhole(b))
        return false;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (!MergeCellInside(*m_Cells[unsigned(list[i])], b))
            return false;
    unsigned inside = 0;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (MergeCellInside(*m_Cells[i], b))
            ++inside;
    return list.GetCount() >= inside;
}

bool CTableData::IsSingleBlock(const CAtlArray<int>& list) const
{
    if (list.IsEmpty() || !MergeIndexesValid(list, m_Cells.GetCount()))
        return false;
    std::vector<int> remaining(list.GetData(), list.GetData() + list.GetCount());
    boost::shared_ptr<CIndexUnit> current = boost::make_shared<CIndexUnit>();
    current->m_nIndex = remaining.front();
    remaining.erase(remaining.begin());
    const boost::shared_ptr<CIndexUnit> root = current;
    while (!remaining.empty()) {
        const boost::shared_ptr<CTableCell>& cell = m_Cells[unsigned(current->m_nIndex)];
        const auto next = std::find_if(remaining.begin(), remaining.end(),
                                       [&](int index) { return cell->IsMyNeighbor(m_Cells[unsigned(index)]); });
        if (next != remaining.end()) {
            boost::shared_ptr<CIndexUnit> node = boost::make_shared<CIndexUnit>();
            node->m_nIndex = *next;
            node->m_pParent = current;
            current->m_Children.push_back(node);
            remaining.erase(next);
            current = node;
            continue;
        }
        const boost::shared_ptr<CIndexUnit> parent = current->m_pParent.lock();
        if (!parent)
            return false;
        current = parent;
    }
    return true;
}

bool CTableData::IsCellUnited() const
{
    CAtlArray<int> all;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        all.Add(int(i));
    return IsSingleBlock(all);
}

// Merging.

bool CTableData::CanMergeCells(const CAtlArray<int>& list) const { return IsRectangularArea(list) && IsSingleBlock(list); }

void CTableData::MergeCells(const CAtlArray<int>& list)
{
    if (!IsRectangularArea(list))
        return;
    MergeBounds b;
    FindSelectionBounds(b.left, b.top, b.right, b.bottom);
    // What leaves the lists stays alive until the end, so that links to it still read.
    std::vector<boost::shared_ptr<CTableCell>> goneCells;
    std::vector<boost::shared_ptr<CSeperator>> goneSeperators;

    const boost::shared_ptr<CTableCell> merged = GetSelItem(0);
    merged->SetRight(b.right);
    merged->SetBottom(b.bottom);
    while (GetSelCount() > 1) {
        const int second = GetSelItemIndex(1);
        goneCells.push_back(m_Cells[unsigned(second)]);
        m_Cells.RemoveAt(unsigned(second));
    }
    MergeCutVerticals(b.left, b.top, b.right, b.bottom, goneSeperators);
    MergeCutHorizontals(b.left, b.top, b.right, b.bottom, goneSeperators);
    AdjustCells();
}

void CTableData::MergeCutVerticals(const boost::shared_ptr<CVerticalSeperator>& left,
                                   const boost::shared_ptr<CHorizontalSeperator>& top,
                                   const boost::shared_ptr<CVerticalSeperator>& right,
                                   const boost::shared_ptr<CHorizontalSeperator>& bottom,
                                   std::vector<boost::shared_ptr<CSeperator>>& gone)
{
    const float l = left->GetPosition(), r = right->GetPosition();
    const float t = top->GetPosition(), btm = bottom->GetPosition();
    std::vector<boost::shared_ptr<CVerticalSeperator>> inner;
    for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i) {
        const float x = m_VerticalSeperators[i]->GetPosition();
        if (l < x && x < r)
            inner.push_back(m_VerticalSeperators[i]);
    }
    for (const boost::shared_ptr<CVerticalSeperator>& v : inner) {
        const boost::shared_ptr<CHorizontalSeperator> start = v->GetStart(), end = v->GetEnd();
        if (!start || !end)
            continue;
        const bool startIn = MergeBetween(start->GetPosition(), t, btm);
        const bool endIn = MergeBetween(end->GetPosition(), t, btm);
        if (startIn && endIn) {
            gone.push_back(v);
            m_VerticalSeperators.RemoveAt(unsigned(IndexOfSeperator(v.get(), true)));
        } else if (startIn) {
            v->SetStart(bottom);
        } else if (endIn) {
            v->SetEnd(top);
        } else if (start->GetPosition() < t && end->GetPosition() > btm) {
            const boost::shared_ptr<CVerticalSeperator> lower = boost::make_shared<CVerticalSeperator>(v->GetPosition());
            lower->SetStart(bottom);
            lower->SetEnd(end);
            v->SetEnd(top);
            for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i) {
                CHorizontalSeperator& h = *m_HorizontalSeperators[i];
                if (h.GetPosition() < btm)
                    continue;
                if (h.StartsAt(v.get()))
                    h.SetStart(lower);
                if (h.EndsAt(v.get()))
                    h.SetEnd(lower);
            }
            for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
                CTableCell& c = *m_Cells[i];
                if (c.GetTop()->GetPosition() < btm)
                    continue;
                if (c.GetLeft() == v)
                    c.SetLeft(lower);
                if (c.GetRight() == v)
                    c.SetRight(lower);
            }
            InsertNewSeperator(lower);
        }
    }
}

void CTableData::MergeCutHorizontals(const boost::shared_ptr<CVerticalSeperator>& left,
                                     const boost::shared_ptr<CHorizontalSeperator>& top,
                                     const boost::shared_ptr<CVerticalSeperator>& right,
                                     const boost::shared_ptr<CHorizontalSeperator>& bottom,
                                     std::vector<boost::shared_ptr<CSeperator>>& gone)
{
    const float l = left->GetPosition(), r = right->GetPosition();
    const float t = top->GetPosition(), btm = bottom->GetPosition();
    std::vector<boost::shared_ptr<CHorizontalSeperator>> inner;
    for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i) {
        const float y = m_HorizontalSeperators[i]->GetPosition();
        if (t < y && y < btm)
            inner.push_back(m_HorizontalSeperators[i]);
    }
    for (const boost::shared_ptr<CHorizontalSeperator>& h : inner) {
        const boost::shared_ptr<CVerticalSeperator> start = h->GetStart(), end = h->GetEnd();
        if (!start || !end)
            continue;
        const bool startIn = MergeBetween(start->GetPosition(), l, r);
        const bool endIn = MergeBetween(end->GetPosition(), l, r);
        if (startIn && endIn) {
            gone.push_back(h);
            m_HorizontalSeperators.RemoveAt(unsigned(IndexOfSeperator(h.get(), false)));
        } else if (startIn) {
            h->SetStart(right);
        } else if (endIn) {
            h->SetEnd(left);
        } else if (start->GetPosition() < l && end->GetPosition() > r) {
            const boost::shared_ptr<CHorizontalSeperator> after = boost::make_shared<CHorizontalSeperator>(h->GetPosition());
            after->SetStart(right);
            after->SetEnd(end);
            h->SetEnd(left);
            for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i) {
                CVerticalSeperator& v = *m_VerticalSeperators[i];
                if (v.GetPosition() < r)
                    continue;
                if (v.StartsAt(h.get()))
                    v.SetStart(after);
                if (v.EndsAt(h.get()))
                    v.SetEnd(after);
            }
            for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
                CTableCell& c = *m_Cells[i];
                if (c.GetLeft()->GetPosition() < r)
                    continue;
                if (c.GetTop() == h)
                    c.SetTop(after);
                if (c.GetBottom() == h)
                    c.SetBottom(after);
            }
            InsertNewSeperator(after);
        }
    }
}

// Splitting.

bool CTableData::CanSplit() const { return GetSelCount() == 1; }

void CTableData::SplitCell(int index, int rows, int columns)
{
    if (index < 0 || unsigned(index) >= m_Cells.GetCount() || rows < 1 || columns < 1)
        return;
    UnselectAll();
    const boost::shared_ptr<CTableCell> cell = m_Cells[unsigned(index)];
    const RectF rect = GetCellRect(index);
    std::vector<boost::shared_ptr<CVerticalSeperator>> verticals{cell->GetLeft(), cell->GetRight()};
    std::vector<boost::shared_ptr<CHorizontalSeperator>> horizontals{cell->GetTop(), cell->GetBottom()};
    const float columnStep = rect.Width / float(columns);
    for (int i = 1; i < columns; ++i) {
        const boost::shared_ptr<CVerticalSeperator> v =
            boost::make_shared<CVerticalSeperator>(rect.X + float(i) * columnStep);
        v->SetStart(cell->GetTop());
        v->SetEnd(cell->GetBottom());
        InsertNewSeperator(v);
        verticals.insert(verticals.begin() + i, v);
    }
    const float rowStep = rect.Height / float(rows);
    for (int i = 1; i < rows; ++i) {
        const boost::shared_ptr<CHorizontalSeperator> h =
            boost::make_shared<CHorizontalSeperator>(rect.Y + float(i) * rowStep);
        h->SetStart(cell->GetLeft());
        h->SetEnd(cell->GetRight());
        InsertNewSeperator(h);
        horizontals.insert(horizontals.begin() + i, h);
    }
    CBasicCellProperty property;
    cell->GetProperty(&property);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            if (c == 0 && r == 0) {
                cell->SetRight(verticals[1]);
                cell->SetBottom(horizontals[1]);
                cell->SetSelected(true);
                continue;
            }
            const boost::shared_ptr<CTableCell> piece = boost::make_shared<CTableCell>(
                verticals[size_t(c)], horizontals[size_t(r)], verticals[size_t(c) + 1], horizontals[size_t(r) + 1]);
            piece->PutProperty(&property);
            piece->SetContentProperty();
            InsertNewCell(piece);
            piece->SetSelected(true);
        }
    CombineRelatedSeperators();
    AdjustCells();
}

// Removal.

bool CTableData::CanRemoveCells(const CAtlArray<int>& list) const
{
    if (list.IsEmpty() || !MergeStrictlyAscending(list, m_Cells.GetCount()))
        return false;
    CAtlArray<int> rest;
    CellsNotListed(list, rest);
    return !rest.IsEmpty() && IsSingleBlock(rest);
}

void CTableData::RemoveCells(const CAtlArray<int>& list)
{
    if (!MergeStrictlyAscending(list, m_Cells.GetCount()))
        return;
    for (unsigned i = list.GetCount(); i-- > 0;)
        m_Cells.RemoveAt(unsigned(list[i]));
    CAtlArray<SEPCOORDV> verticals;
    CAtlArray<SEPCOORDH> horizontals;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        CTableCell& c = *m_Cells[i];
        c.SetBoundingBoxBySeperator();
        float x = 0, y = 0, w = 0, h = 0;
        c.QueryBoundingBox(x, y, w, h);
        verticals.Add(SEPCOORDV{x, y, y + h});
        verticals.Add(SEPCOORDV{x + w, y, y + h});
        horizontals.Add(SEPCOORDH{y, x, x + w});
        horizontals.Add(SEPCOORDH{y + h, x, x + w});
    }
    m_VerticalSeperators.RemoveAll();
    m_HorizontalSeperators.RemoveAll();
    RebuildSeperatorsFromEdges(verticals, horizontals);
    for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i)
        for (unsigned k = 0; k < m_Cells.GetCount(); ++k)
            if (!m_Cells[k]->AttachLeftSeparator(m_VerticalSeperators[i]))
                m_Cells[k]->AttachRightSeparator(m_VerticalSeperators[i]);
    for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i)
        for (unsigned k = 0; k < m_Cells.GetCount(); ++k)
            if (!m_Cells[k]->AttachTopSeparator(m_HorizontalSeperators[i]))
                m_Cells[k]->AttachBottomSeparator(m_HorizontalSeperators[i]);
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->SetContentProperty();
    Sort();
    AdjustCellContent();
}
