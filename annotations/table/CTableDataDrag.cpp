#include "CTableData.h"

#include <algorithm>

#include "WinDefs.h"

namespace {

// How far a separator may be dragged to either side of the press point.
const float kDragRange = 300.0f;
// Closest a separator may come to an overlapping parallel one.
const float kMinimumGap = 20.0f;
// Below the press point, the first horizontal line within this distance is the one limited.
const float kHorizontalPick = 5.0f;

// The positions of a separator's two end links; false while one is missing.
bool EndPositions(const CSeperator& s, float& start, float& end)
{
    const boost::shared_ptr<CSeperator> a = s.GetStartSeperator(), b = s.GetEndSeperator();
    if (!a || !b)
        return false;
    start = a->GetPosition();
    end = b->GetPosition();
    return true;
}

// Narrows [low, high] around the separator so that it keeps the gap to every other parallel
// separator whose extent overlaps its own strictly.
template <class Seperators>
void NarrowByNeighbours(const Seperators& lines, const CSeperator& s, float& low, float& high)
{
    float start = 0, end = 0;
    if (!EndPositions(s, start, end))
        return;
    for (unsigned i = 0; i < lines.GetCount(); ++i) {
        const CSeperator& other = *lines[i];
        float otherStart = 0, otherEnd = 0;
        if (&other == &s || !EndPositions(other, otherStart, otherEnd))
            continue;
        if (!(otherStart < end && otherEnd > start))
            continue;
        if (other.GetPosition() > s.GetPosition())
            high = std::min(high, other.GetPosition() - kMinimumGap);
        else
            low = std::max(low, other.GetPosition() + kMinimumGap);
    }
}

} // namespace

int CTableData::GetSeperatorLimits(PointF point, PointF& first, PointF& second, PointF& low, PointF& high) const
{
    const boost::shared_ptr<CSeperator> hit = HitTest(point);
    if (!hit)
        return E_INVALIDARG;
    hit->GetPoints(first, second);
    if (hit->IsVertical()) {
        low = PointF(point.X - kDragRange, point.Y);
        high = PointF(point.X + kDragRange, point.Y);
        NarrowByNeighbours(m_VerticalSeperators, *hit, low.X, high.X);
        return S_OK;
    }
    low = PointF(point.X, point.Y - kDragRange);
    high = PointF(point.X, point.Y + kDragRange);
    // The line limited is the first one reaching below the press point less the pick distance;
    // a press further below the lowest line (still on it) limits the line that was hit.
    const CSeperator* limited = hit.get();
    for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i) {
        if (m_HorizontalSeperators[i]->GetPosition() > point.Y - kHorizontalPick) {
            limited = m_HorizontalSeperators[i].get();
            break;
        }
    }
    NarrowByNeighbours(m_HorizontalSeperators, *limited, low.Y, high.Y);
    return S_OK;
}

void CTableData::MoveSeperator(PointF from, PointF to)
{
    const boost::shared_ptr<CSeperator> hit = HitTest(from);
    if (!hit)
        return;
    if (hit->IsVertical()) {
        const CVerticalSeperatorPtr vertical = boost::static_pointer_cast<CVerticalSeperator>(hit);
        vertical->SetPosition(to.X);
        CombineRelatedSeperators();
        Sort();
        MoveCellContents();
        RecalculateCellHeightsAfterSeperatorMove(vertical);
        return;
    }
    const CHorizontalSeperatorPtr horizontal = boost::static_pointer_cast<CHorizontalSeperator>(hit);
    const float distance = to.Y - horizontal->GetPosition();
    CombineRelatedSeperators();
    ShiftDown(horizontal, distance);
    Sort();
    MoveCellContents();
}

void CTableData::RecalculateCellHeightsAfterSeperatorMove(const CVerticalSeperatorPtr& separator)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        if (m_Cells[i]->GetLeft() == separator || m_Cells[i]->GetRight() == separator)
            RewrapCellContent(static_cast<int>(i));
    }
}
