// The cell selection and the moves of a one-cell cursor through it.
#include <cmath>

#include "CTableData.h"

namespace {
const float CELL_OVERLAP_EPSILON = 1.1920929e-7f;

// The candidate whose centre x is nearest to cx among those `accept` takes, the first winning
// ties; -1 for none.
template <class Accept>
int NearestByCentreX(const CAtlArray<CTableCellPtr>& cells, const CAtlArray<int>& candidates, float cx,
                     Accept accept)
{
    int best = -1;
    float bestDistance = 0;
    for (unsigned i = 0; i < candidates.GetCount(); ++i) {
        const CTableCell& c = *cells[candidates[i]];
        if (!accept(c))
            continue;
        const float distance = std::fabs(c.GetBoundingBoxCenter().X - cx);
        if (best < 0 || distance < bestDistance) {
            best = candidates[i];
            bestDistance = distance;
        }
    }
    return best;
}

// The nearest of the candidates that reach further down (down) or further up than the box.
int NearestReachingFurther(const CAtlArray<CTableCellPtr>& cells, const CAtlArray<int>& candidates,
                           const RectF& box, PointF centre, bool down)
{
    return NearestByCentreX(cells, candidates, centre.X, [&](const CTableCell& c) {
        const RectF r = c.GetRect();
        const PointF m = c.GetBoundingBoxCenter();
        return down ? (m.Y > centre.Y && r.Y > box.Y && r.Y + r.Height > box.Y + box.Height)
                    : (m.Y < centre.Y && r.Y < box.Y && r.Y + r.Height < box.Y + box.Height);
    });
}
}  // namespace

int CTableData::GetSelCount() const
{
    int count = 0;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        count += m_Cells[i]->IsSelected() ? 1 : 0;
    return count;
}

CTableCellPtr CTableData::GetSelItem(int n) const
{
    return GetCell(GetSelItemIndex(n));
}

int CTableData::GetSelItemIndex(int n) const
{
    if (n < 0)
        return -1;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->IsSelected() && n-- == 0)
            return static_cast<int>(i);
    return -1;
}

bool CTableData::IsSelectedCell(int index) const
{
    return m_Cells.GetAt(static_cast<unsigned>(index))->IsSelected();
}

bool CTableData::IsAllCellSelected() const
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (!m_Cells[i]->IsSelected())
            return false;
    return true;
}

void CTableData::UnselectAll()
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->SetSelected(false);
}

bool CTableData::SelectCells(const CAtlArray<int>& indexes)
{
    UnselectAll();
    bool allValid = true;
    for (unsigned i = 0; i < indexes.GetCount(); ++i) {
        if (ValidIndex(indexes[i]))
            m_Cells[indexes[i]]->SetSelected(true);
        else
            allValid = false;
    }
    return allValid;
}

void CTableData::GetAllSelectCellsIndex(CAtlArray<int>& indexes) const
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->IsSelected())
            indexes.Add(static_cast<int>(i));
}

bool CTableData::GetCells(float x, float y, float width, float height, CAtlArray<int>& indexes) const
{
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
    bool differs = false;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        const RectF r = m_Cells[i]->GetRect();
        const float across = std::fmin(r.X + r.Width, x + width) - std::fmax(r.X, x);
        const float down = std::fmin(r.Y + r.Height, y + height) - std::fmax(r.Y, y);
        const bool hit = across > CELL_OVERLAP_EPSILON && down > CELL_OVERLAP_EPSILON;
        if (hit)
            indexes.Add(static_cast<int>(i));
        differs = differs || hit != m_Cells[i]->IsSelected();
    }
    return differs;
}

bool CTableData::MoveStep(bool forward)
{
    const int count = GetSelCount();
    if (count == 0)
        return false;
    const int last = GetCellCount() - 1;
    const int i = GetSelItemIndex(forward ? count - 1 : 0);
    const int target = forward ? (i == last ? 0 : i + 1) : (i == 0 ? last : i - 1);
    UnselectAll();
    m_Cells[target]->SetSelected(true);
    return true;
}

bool CTableData::MovePrev()
{
    return MoveStep(false);
}

bool CTableData::MoveNext()
{
    return MoveStep(true);
}

bool CTableData::MoveDown()
{
    const int count = GetSelCount();
    if (count == 0)
        return false;
    const int target = GetMoveDownCell(GetSelItemIndex(count - 1));
    if (target < 0)
        return false;
    UnselectAll();
    m_Cells[target]->SetSelected(true);
    return true;
}

bool CTableData::MoveUp()
{
    const int count = GetSelCount();
    if (count == 0)
        return false;
    const int start = GetSelItemIndex(0);
    if (start == 0)
        return false;
    const int target = GetMoveUpCell(start);
    if (target < 0)
        return false;
    UnselectAll();
    m_Cells[target]->SetSelected(true);
    return true;
}

int CTableData::GetMoveCell(int index, bool down) const
{
    if (!ValidIndex(index))
        return -1;
    const PointF centre = m_Cells[index]->GetBoundingBoxCenter();
    CAtlArray<int> across;
    if (down ? QueryLowerNeighbors(index, across) : QueryUpperNeighbors(index, across))
        return NearestByCentreX(m_Cells, across, centre.X, [](const CTableCell&) { return true; });
    const RectF box = m_Cells[index]->GetRect();
    CAtlArray<int> left, right;
    QueryLeftNeighbors(index, left);
    const int found = NearestReachingFurther(m_Cells, left, box, centre, down);
    if (found >= 0)
        return found;
    QueryRightNeighbors(index, right);
    return NearestReachingFurther(m_Cells, right, box, centre, down);
}

int CTableData::GetMoveDownCell(int index) const
{
    return GetMoveCell(index, true);
}

int CTableData::GetMoveUpCell(int index) const
{
    return GetMoveCell(index, false);
}
