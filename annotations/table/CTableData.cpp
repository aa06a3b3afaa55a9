#include "CTableData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "IAnnotation4Base.h"

namespace {
// Distinct positions of the separators, first occurrence kept, in array order.
template <class Seperators>
std::vector<float> DistinctPositions(const Seperators& separators)
{
    std::vector<float> positions;
    for (unsigned i = 0; i < separators.GetCount(); ++i) {
        const float p = separators[i]->GetPosition();
        if (std::find(positions.begin(), positions.end(), p) == positions.end())
            positions.push_back(p);
    }
    return positions;
}

template <class Seperators>
void SortByPosition(Seperators& separators)
{
    auto* first = separators.GetData();
    std::sort(first, first + separators.GetCount(),
              [](const auto& a, const auto& b) { return a->GetPosition() < b->GetPosition(); });
}

template <class Seperators>
void MinMaxPosition(const Seperators& separators, float& low, float& high)
{
    low = high = 0;
    for (unsigned i = 0; i < separators.GetCount(); ++i) {
        const float p = separators[i]->GetPosition();
        low = i ? std::min(low, p) : p;
        high = i ? std::max(high, p) : p;
    }
}

// Inserts before the first element of greater position; appends when there is none.
template <class Seperators, class Ptr>
void InsertByPosition(Seperators& separators, const Ptr& separator)
{
    for (unsigned i = 0; i < separators.GetCount(); ++i) {
        if (separators[i]->GetPosition() > separator->GetPosition()) {
            separators.InsertAt(i, separator);
            return;
        }
    }
    separators.Add(separator);
}

// One pass of joining collinear pieces of one kind; replace redirects every link.
template <class Seperators, class Replace>
void CombinePieces(Seperators& h, Replace replace)
{
    const float nearby = 5.0f, meets = 0.0001f;
    unsigned i = 0, j = 0;
    // H[j] takes over H[i] when H[j] starts where H[i] ends (or ends where it starts).
    auto absorb = [&](bool atStart) {
        const auto jEnd = atStart ? h[j]->GetStart() : h[j]->GetEnd();
        const auto iEnd = atStart ? h[i]->GetEnd() : h[i]->GetStart();
        if (!jEnd || !iEnd || !(std::fabs(jEnd->GetPosition() - iEnd->GetPosition()) < meets))
            return;
        const auto gone = h[i];
        if (atStart)
            h[j]->SetStart(gone->GetStart());
        else
            h[j]->SetEnd(gone->GetEnd());
        replace(gone, h[j]);
        h.RemoveAt(i);
    };
    for (i = 0; i < h.GetCount(); ++i) {
        for (j = i + 1; j < h.GetCount(); ++j) {
            if (!(std::fabs(h[i]->GetPosition() - h[j]->GetPosition()) < nearby))
                continue;
            absorb(true);
            if (j < h.GetCount())
                absorb(false);
        }
    }
}

// Every perpendicular separator end and every cell edge (through the two accessor pairs) that
// is `old` becomes `replacement`.
template <class Perpendiculars, class Ptr, class Get, class Set>
void RedirectLinks(Perpendiculars& perpendiculars, CAtlArray<CTableCellPtr>& cells, const Ptr& old, const Ptr& replacement,
                   Get getFirst, Set setFirst, Get getSecond, Set setSecond)
{
    if (!old)
        return;
    for (unsigned i = 0; i < perpendiculars.GetCount(); ++i) {
        if (perpendiculars[i]->StartsAt(old.get()))
            perpendiculars[i]->SetStart(replacement);
        if (perpendiculars[i]->EndsAt(old.get()))
            perpendiculars[i]->SetEnd(replacement);
    }
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        CTableCell& c = *cells[i];
        if ((c.*getFirst)() == old)
            (c.*setFirst)(replacement);
        if ((c.*getSecond)() == old)
            (c.*setSecond)(replacement);
    }
}
}  // namespace

namespace {
// Position, then start, then end, each with plain less-than.
template <class Edge>
bool EdgeRecordLess(const Edge& a, const Edge& b)
{
    if (a.fPos != b.fPos)
        return a.fPos < b.fPos;
    if (a.fStart != b.fStart)
        return a.fStart < b.fStart;
    return a.fEnd < b.fEnd;
}
}  // namespace

bool SEPCOORDVLESS::operator()(const SEPCOORDV& a, const SEPCOORDV& b) const
{
    return EdgeRecordLess(a, b);
}

bool SEPCOORDHLESS::operator()(const SEPCOORDH& a, const SEPCOORDH& b) const
{
    return EdgeRecordLess(a, b);
}

void AppendRectEdges(const RectF& r, CAtlArray<SEPCOORDV>& verticals, CAtlArray<SEPCOORDH>& horizontals)
{
    verticals.Add(SEPCOORDV{r.X, r.Y, r.Y + r.Height});
    verticals.Add(SEPCOORDV{r.X + r.Width, r.Y, r.Y + r.Height});
    horizontals.Add(SEPCOORDH{r.Y, r.X, r.X + r.Width});
    horizontals.Add(SEPCOORDH{r.Y + r.Height, r.X, r.X + r.Width});
}

CTableData::CTableData(ITempFileManager* pManager, int width, int height, int rows, int columns)
    : m_pTempFileManager(pManager)
{
    if (rows <= 0 || columns <= 0)
        return;
    for (int i = 0; i <= rows; ++i)
        m_HorizontalSeperators.Add(CHorizontalSeperatorPtr(new CHorizontalSeperator));
    const int step = width / columns;
    int x = 0;
    for (int k = 0; k <= columns; ++k, x += step) {
        CVerticalSeperatorPtr v(new CVerticalSeperator(static_cast<float>(x)));
        v->SetStart(m_HorizontalSeperators[0]);
        v->SetEnd(m_HorizontalSeperators[rows]);
        m_VerticalSeperators.Add(v);
    }
    const int rowStep = height / rows;
    int y = 0;
    for (int i = 0; i <= rows; ++i, y += rowStep) {
        m_HorizontalSeperators[i]->SetPosition(static_cast<float>(y));
        m_HorizontalSeperators[i]->SetStart(m_VerticalSeperators[0]);
        m_HorizontalSeperators[i]->SetEnd(m_VerticalSeperators[columns]);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m_Cells.Add(CTableCellPtr(new CTableCell(m_VerticalSeperators[c], m_HorizontalSeperators[r],
                                                     m_VerticalSeperators[c + 1], m_HorizontalSeperators[r + 1])));
}

CTableData::~CTableData()
{
    DeleteEverything();
}

void CTableData::DeleteEverything()
{
    m_Cells.RemoveAll();
    m_VerticalSeperators.RemoveAll();
    m_HorizontalSeperators.RemoveAll();
}

CTableCellPtr CTableData::GetCell(int index) const
{
    return ValidIndex(index) ? m_Cells[index] : CTableCellPtr();
}

bool CTableData::GetCellContent(int index, IAnnotation4Base** ppContent) const
{
    if (!ValidIndex(index) || !ppContent || !m_Cells[index]->GetContent())
        return false;
    *ppContent = m_Cells[index]->GetContent();
    return true;
}

bool CTableData::GetCellBoundingBox(int index, float& x, float& y, float& width, float& height) const
{
    if (!ValidIndex(index))
        return false;
    m_Cells[index]->QueryBoundingBox(x, y, width, height);
    return true;
}

RectF CTableData::GetCellRect(int index) const
{
    return m_Cells.GetAt(static_cast<unsigned>(index))->GetRect();
}

int CTableData::FindCell(PointF point) const
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        const RectF r = m_Cells[i]->GetRect();
        if (r.X <= point.X && point.X < r.X + r.Width && r.Y <= point.Y && point.Y < r.Y + r.Height)
            return static_cast<int>(i);
    }
    return -1;
}

bool CTableData::GetCellFromPoint(PointF point, int* pIndex)
{
    const int found = FindCell(point);
    if (pIndex)
        *pIndex = found;
    return !(GetSelCount() == 1 && GetSelItemIndex(0) == found);
}

boost::shared_ptr<CSeperator> CTableData::HitTest(PointF point) const
{
    for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i)
        if (m_VerticalSeperators[i]->PointOnLine(point))
            return m_VerticalSeperators[i];
    for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i)
        if (m_HorizontalSeperators[i]->PointOnLine(point))
            return m_HorizontalSeperators[i];
    return boost::shared_ptr<CSeperator>();
}

namespace {
enum class NeighbourSide { Right, Left, Lower, Upper };

// Whether `other` lies on that side of `cell`, sharing the edge and overlapping along it.
bool IsNeighbourOnSide(const CTableCell& cell, const CTableCell& other, NeighbourSide side)
{
    const RectF a = cell.GetRect(), b = other.GetRect();
    switch (side) {
    case NeighbourSide::Right:
        return cell.GetRight() && other.GetLeft() == cell.GetRight() &&
               RangesTouch(a.Y, a.Y + a.Height, b.Y, b.Y + b.Height);
    case NeighbourSide::Left:
        return cell.GetLeft() && other.GetRight() == cell.GetLeft() &&
               RangesTouch(a.Y, a.Y + a.Height, b.Y, b.Y + b.Height);
    case NeighbourSide::Lower:
        return cell.GetBottom() && other.GetTop() == cell.GetBottom() &&
               RangesTouch(a.X, a.X + a.Width, b.X, b.X + b.Width);
    case NeighbourSide::Upper:
        return cell.GetTop() && other.GetBottom() == cell.GetTop() &&
               RangesTouch(a.X, a.X + a.Width, b.X, b.X + b.Width);
    }
    return false;
}

bool QueryNeighbours(const CAtlArray<CTableCellPtr>& cells, int index, NeighbourSide side, CAtlArray<int>& found)
{
    if (index < 0 || index >= static_cast<int>(cells.GetCount()))
        return false;
    bool any = false;
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        if (static_cast<int>(i) == index || !IsNeighbourOnSide(*cells[index], *cells[i], side))
            continue;
        found.Add(static_cast<int>(i));
        any = true;
    }
    return any;
}
}  // namespace

bool CTableData::QueryRightNeighbors(int index, CAtlArray<int>& found) const
{
    return QueryNeighbours(m_Cells, index, NeighbourSide::Right, found);
}

bool CTableData::QueryLeftNeighbors(int index, CAtlArray<int>& found) const
{
    return QueryNeighbours(m_Cells, index, NeighbourSide::Left, found);
}

bool CTableData::QueryLowerNeighbors(int index, CAtlArray<int>& found) const
{
    return QueryNeighbours(m_Cells, index, NeighbourSide::Lower, found);
}

bool CTableData::QueryUpperNeighbors(int index, CAtlArray<int>& found) const
{
    return QueryNeighbours(m_Cells, index, NeighbourSide::Upper, found);
}

int CTableData::IndexOfSeperator(const CSeperator* separator, bool vertical) const
{
    if (!separator)
        return -1;
    if (vertical) {
        for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i)
            if (m_VerticalSeperators[i].get() == separator)
                return static_cast<int>(i);
    } else {
        for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i)
            if (m_HorizontalSeperators[i].get() == separator)
                return static_cast<int>(i);
    }
    return -1;
}

bool CTableData::SeperatorIndexes(const CSeperator* vertical, const CSeperator* horizontal, unsigned int& column,
                                  unsigned int& row) const
{
    const int c = IndexOfSeperator(vertical, true);
    if (c < 0)
        return false;
    column = static_cast<unsigned>(c);
    const int r = IndexOfSeperator(horizontal, false);
    if (r < 0)
        return false;
    row = static_cast<unsigned>(r);
    return true;
}

bool CTableData::GetCellLeftTopSeparatorIndex(unsigned int cell, unsigned int& column, unsigned int& row) const
{
    return cell < m_Cells.GetCount() &&
           SeperatorIndexes(m_Cells[cell]->GetLeft().get(), m_Cells[cell]->GetTop().get(), column, row);
}

bool CTableData::GetCellRightBottomSeparatorIndex(unsigned int cell, unsigned int& column, unsigned int& row) const
{
    return cell < m_Cells.GetCount() &&
           SeperatorIndexes(m_Cells[cell]->GetRight().get(), m_Cells[cell]->GetBottom().get(), column, row);
}

int CTableData::FindCellBySeparatorIndex(unsigned int column, unsigned int row) const
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        unsigned c = 0, r = 0;
        if (GetCellLeftTopSeparatorIndex(i, c, r) && c == column && r == row)
            return static_cast<int>(i);
    }
    return -1;
}

int CTableData::CheckLeftTopPointInCell(unsigned int column, unsigned int row) const
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        unsigned left = 0, top = 0, right = 0, bottom = 0;
        if (GetCellLeftTopSeparatorIndex(i, left, top) && GetCellRightBottomSeparatorIndex(i, right, bottom) &&
            left <= column && column < right && top <= row && row < bottom)
            return static_cast<int>(i);
    }
    return -1;
}

int CTableData::GetRawColumns() const
{
    return static_cast<int>(DistinctPositions(m_VerticalSeperators).size()) - 1;
}

int CTableData::GetRawRows() const
{
    return static_cast<int>(DistinctPositions(m_HorizontalSeperators).size()) - 1;
}

bool CTableData::GetGridBoundingBox(int row, int column, float& x, float& y, float& width, float& height) const
{
    const std::vector<float> ys = DistinctPositions(m_HorizontalSeperators);
    const std::vector<float> xs = DistinctPositions(m_VerticalSeperators);
    if (row < 0 || row + 1 >= static_cast<int>(ys.size()) || column < 0 || column + 1 >= static_cast<int>(xs.size()))
        return false;
    x = xs[column];
    y = ys[row];
    width = xs[column + 1] - x;
    height = ys[row + 1] - y;
    return true;
}

RectF CTableData::GetBoundingRect() const
{
    float left, right, top, bottom;
    MinMaxPosition(m_VerticalSeperators, left, right);
    MinMaxPosition(m_HorizontalSeperators, top, bottom);
    return RectF(left, top, right - left, bottom - top);
}

void CTableData::SetBoundingRect(float left, float top, float right, float bottom)
{
    const RectF old = GetBoundingRect();
    if (old.Width == 0 || old.Height == 0)
        return;
    Sort();
    const float sx = (right - left) / old.Width, sy = (bottom - top) / old.Height;
    m_VerticalSeperators[0]->SetPosition(left);
    for (unsigned i = 1; i < m_VerticalSeperators.GetCount(); ++i)
        m_VerticalSeperators[i]->SetPosition(left + (m_VerticalSeperators[i]->GetPosition() - old.X) * sx);
    m_HorizontalSeperators[0]->SetPosition(top);
    for (unsigned i = 1; i < m_HorizontalSeperators.GetCount(); ++i)
        m_HorizontalSeperators[i]->SetPosition(top + (m_HorizontalSeperators[i]->GetPosition() - old.Y) * sy);
    AdjustCellContent();
}

void CTableData::OffsetAllParts(float dx, float dy)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (IAnnotation4Base* content = m_Cells[i]->GetContent())
            content->OffsetBoundingRect(dx, dy);
    for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i)
        m_HorizontalSeperators[i]->Offset(dy);
    for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i)
        m_VerticalSeperators[i]->Offset(dx);
}

void CTableData::ShiftDown(const CHorizontalSeperatorPtr& separator, float dy)
{
    const int from = IndexOfSeperator(separator.get(), false);
    if (from < 0)
        return;
    for (unsigned i = static_cast<unsigned>(from); i < m_HorizontalSeperators.GetCount(); ++i)
        m_HorizontalSeperators[i]->Offset(dy);
}

void CTableData::Sort()
{
    SortByPosition(m_VerticalSeperators);
    SortByPosition(m_HorizontalSeperators);
    CTableCellPtr* first = m_Cells.GetData();
    std::sort(first, first + m_Cells.GetCount(), [](const CTableCellPtr& a, const CTableCellPtr& b) {
        const RectF ra = a->GetRect(), rb = b->GetRect();
        return ra.Y < rb.Y || (ra.Y == rb.Y && ra.X < rb.X);
    });
}

void CTableData::AdjustCells()
{
    Sort();
    AdjustCellContent();
}

void CTableData::AdjustCellContent()
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->AdjustContentPosition();
}

void CTableData::MoveCellContents()
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->GetContent())
            m_Cells[i]->AdjustContentPosition();
}

void CTableData::InsertNewCell(const CTableCellPtr& cell)
{
    const float top = cell->GetTop()->GetPosition(), left = cell->GetLeft()->GetPosition();
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        const float t = m_Cells[i]->GetTop()->GetPosition(), l = m_Cells[i]->GetLeft()->GetPosition();
        if (t > top || (t == top && l > left)) {
            m_Cells.InsertAt(i, cell);
            return;
        }
    }
    m_Cells.Add(cell);
}

void CTableData::InsertNewSeperator(const CVerticalSeperatorPtr& separator)
{
    InsertByPosition(m_VerticalSeperators, separator);
}

void CTableData::InsertNewSeperator(const CHorizontalSeperatorPtr& separator)
{
    InsertByPosition(m_HorizontalSeperators, separator);
}

void CTableData::ReplaceHorizontalLine(const CHorizontalSeperatorPtr& old, const CHorizontalSeperatorPtr& replacement)
{
    RedirectLinks(m_VerticalSeperators, m_Cells, old, replacement, &CTableCell::GetTop, &CTableCell::SetTop,
                  &CTableCell::GetBottom, &CTableCell::SetBottom);
}

void CTableData::ReplaceVerticalLine(const CVerticalSeperatorPtr& old, const CVerticalSeperatorPtr& replacement)
{
    RedirectLinks(m_HorizontalSeperators, m_Cells, old, replacement, &CTableCell::GetLeft, &CTableCell::SetLeft,
                  &CTableCell::GetRight, &CTableCell::SetRight);
}

void CTableData::CombineRelatedSeperators()
{
    CombinePieces(m_HorizontalSeperators, [this](const CHorizontalSeperatorPtr& old, const CHorizontalSeperatorPtr& by) {
        ReplaceHorizontalLine(old, by);
    });
    CombinePieces(m_VerticalSeperators, [this](const CVerticalSeperatorPtr& old, const CVerticalSeperatorPtr& by) {
        ReplaceVerticalLine(old, by);
    });
}
