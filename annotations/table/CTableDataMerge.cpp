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
           c.GetTop()->GetPosition() >= b.top->GetPosition() && c.GetRight()->GetPosition() <= b.right->GetPosition() &&
           c.GetBottom()->GetPosition() <= b.bottom->GetPosition();
}

// Each side of the block is one separator reaching at least from corner to corner.
bool MergeSidesWhole(const MergeBounds& b)
{
    const float l = b.left->GetPosition(), t = b.top->GetPosition();
    const float r = b.right->GetPosition(), btm = b.bottom->GetPosition();
    return b.left->PointOnLine(PointF(l, t)) && b.left->PointOnLine(PointF(l, btm)) &&
           b.top->PointOnLine(PointF(l, t)) && b.top->PointOnLine(PointF(r, t)) && b.right->PointOnLine(PointF(r, t)) &&
           b.right->PointOnLine(PointF(r, btm)) && b.bottom->PointOnLine(PointF(l, btm)) &&
           b.bottom->PointOnLine(PointF(r, btm));
}

bool MergeBetween(float value, float low, float high) { return low <= value && value <= high; }

// The listed indexes are strictly ascending.
bool MergeStrictlyAscending(const CAtlArray<int>& list)
{
    for (unsigned i = 1; i < list.GetCount(); ++i)
        if (list[i] <= list[i - 1])
            return false;
    return true;
}

// The separators of one kind inside a merged block, with the sides of the cells they can bound
// and the cell's position along them.
struct MergeVerticalCut {
    typedef CVerticalSeperator Seperator;
    typedef CHorizontalSeperator Across;
    static const boost::shared_ptr<Seperator>& Before(const CTableCell& c) { return c.GetLeft(); }
    static const boost::shared_ptr<Seperator>& After(const CTableCell& c) { return c.GetRight(); }
    static void SetBefore(CTableCell& c, const boost::shared_ptr<Seperator>& s) { c.SetLeft(s); }
    static void SetAfter(CTableCell& c, const boost::shared_ptr<Seperator>& s) { c.SetRight(s); }
    static float Along(const CTableCell& c) { return c.GetTop()->GetPosition(); }
};

struct MergeHorizontalCut {
    typedef CHorizontalSeperator Seperator;
    typedef CVerticalSeperator Across;
    static const boost::shared_ptr<Seperator>& Before(const CTableCell& c) { return c.GetTop(); }
    static const boost::shared_ptr<Seperator>& After(const CTableCell& c) { return c.GetBottom(); }
    static void SetBefore(CTableCell& c, const boost::shared_ptr<Seperator>& s) { c.SetTop(s); }
    static void SetAfter(CTableCell& c, const boost::shared_ptr<Seperator>& s) { c.SetBottom(s); }
    static float Along(const CTableCell& c) { return c.GetLeft()->GetPosition(); }
};

// Cuts the part beyond the block off a separator that crosses it: the new piece runs from the
// far side of the block to the separator's old end, and takes over the links beyond the block.
template <typename Cut>
void MergeCutAcross(CTableData& table, const boost::shared_ptr<typename Cut::Seperator>& s,
                    CAtlArray<boost::shared_ptr<typename Cut::Across>>& across,
                    CAtlArray<boost::shared_ptr<CTableCell>>& cells,
                    const boost::shared_ptr<typename Cut::Across>& near,
                    const boost::shared_ptr<typename Cut::Across>& far)
{
    typedef typename Cut::Seperator Seperator;
    const float beyond = far->GetPosition();
    const boost::shared_ptr<Seperator> piece = boost::make_shared<Seperator>(s->GetPosition());
    piece->SetStart(far);
    piece->SetEnd(s->GetEnd());
    s->SetEnd(near);
    for (unsigned i = 0; i < across.GetCount(); ++i) {
        typename Cut::Across& a = *across[i];
        if (a.GetPosition() < beyond)
            continue;
        if (a.StartsAt(s.get()))
            a.SetStart(piece);
        if (a.EndsAt(s.get()))
            a.SetEnd(piece);
    }
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        CTableCell& c = *cells[i];
        if (Cut::Along(c) < beyond)
            continue;
        if (Cut::Before(c) == s)
            Cut::SetBefore(c, piece);
        if (Cut::After(c) == s)
            Cut::SetAfter(c, piece);
    }
    table.InsertNewSeperator(piece);
}

// Each separator strictly between the block's sides 'low' and 'high' whose ends lie on the block
// (between 'near' and 'far') is dropped, shortened to the block's side, or cut in two when it
// crosses the block. Dropped separators are kept in 'gone' so that links to them still read.
template <typename Cut>
void MergeCutInside(CTableData& table, CAtlArray<boost::shared_ptr<typename Cut::Seperator>>& separators,
                    CAtlArray<boost::shared_ptr<typename Cut::Across>>& across,
                    CAtlArray<boost::shared_ptr<CTableCell>>& cells,
                    const boost::shared_ptr<typename Cut::Seperator>& low,
                    const boost::shared_ptr<typename Cut::Seperator>& high,
                    const boost::shared_ptr<typename Cut::Across>& near,
                    const boost::shared_ptr<typename Cut::Across>& far,
                    std::vector<boost::shared_ptr<CSeperator>>& gone)
{
    typedef boost::shared_ptr<typename Cut::Seperator> SeperatorPtr;
    const float from = low->GetPosition(), to = high->GetPosition();
    const float first = near->GetPosition(), last = far->GetPosition();
    std::vector<SeperatorPtr> inner;
    for (unsigned i = 0; i < separators.GetCount(); ++i)
        if (from < separators[i]->GetPosition() && separators[i]->GetPosition() < to)
            inner.push_back(separators[i]);
    for (const SeperatorPtr& s : inner) {
        const boost::shared_ptr<typename Cut::Across> start = s->GetStart(), end = s->GetEnd();
        if (!start || !end)
            continue;
        const bool startIn = MergeBetween(start->GetPosition(), first, last);
        const bool endIn = MergeBetween(end->GetPosition(), first, last);
        if (startIn && endIn) {
            gone.push_back(s);
            separators.RemoveAt(
                unsigned(std::find(separators.GetData(), separators.GetData() + separators.GetCount(), s) -
                         separators.GetData()));
        } else if (startIn) {
            s->SetStart(far);
        } else if (endIn) {
            s->SetEnd(near);
        } else if (start->GetPosition() < first && end->GetPosition() > last) {
            MergeCutAcross<Cut>(table, s, across, cells, near, far);
        }
    }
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
    if (list.IsEmpty() || !ListIndexesValid(list))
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

bool CTableData::ListIndexesValid(const CAtlArray<int>& list) const
{
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (!ValidIndex(list[i]))
            return false;
    return true;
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
    if (list.IsEmpty() || !ListIndexesValid(list))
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

bool CTableData::CanMergeCells(const CAtlArray<int>& list) const
{
    return IsRectangularArea(list) && IsSingleBlock(list);
}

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
    MergeCutInside<MergeVerticalCut>(*this, m_VerticalSeperators, m_HorizontalSeperators, m_Cells, b.left, b.right,
                                     b.top, b.bottom, goneSeperators);
    MergeCutInside<MergeHorizontalCut>(*this, m_HorizontalSeperators, m_VerticalSeperators, m_Cells, b.top, b.bottom,
                                       b.left, b.right, goneSeperators);
    AdjustCells();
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
            InsertNewCell(piece);
            piece->SetSelected(true);
        }
    CombineRelatedSeperators();
    AdjustCells();
}

// Removal.

bool CTableData::CanRemoveCells(const CAtlArray<int>& list) const
{
    if (list.IsEmpty() || !MergeStrictlyAscending(list) || !ListIndexesValid(list))
        return false;
    CAtlArray<int> rest;
    CellsNotListed(list, rest);
    return !rest.IsEmpty() && IsSingleBlock(rest);
}

void CTableData::RemoveCells(const CAtlArray<int>& list)
{
    if (!MergeStrictlyAscending(list) || !ListIndexesValid(list))
        return;
    for (unsigned i = list.GetCount(); i-- > 0;)
        m_Cells.RemoveAt(unsigned(list[i]));
    CAtlArray<SEPCOORDV> verticals;
    CAtlArray<SEPCOORDH> horizontals;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        m_Cells[i]->SetBoundingBoxBySeperator();
        AppendRectEdges(m_Cells[i]->GetRect(), verticals, horizontals);
    }
    m_VerticalSeperators.RemoveAll();
    m_HorizontalSeperators.RemoveAll();
    RebuildSeperatorsFromEdges(verticals, horizontals);
    AttachCellsToSeperators();
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->SetContentProperty();
    AdjustCells();
}
