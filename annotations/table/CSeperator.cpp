#include "CSeperator.h"

#include "CZentaGeometry.h"

CSeperator::CSeperator(float position, float spanStart, float spanEnd)
    : m_fPosition(position), m_fSpanStart(spanStart), m_fSpanEnd(spanEnd)
{
}

CSeperator::~CSeperator() = default;

namespace {
// A new separator of the same kind at the same position with the same end links.
template <class Kind>
boost::shared_ptr<Kind> CloneWithLinks(const Kind& separator)
{
    boost::shared_ptr<Kind> copy(new Kind(separator.GetPosition()));
    copy->SetStart(separator.GetStart());
    copy->SetEnd(separator.GetEnd());
    return copy;
}
}  // namespace

bool CSeperator::GetPoints(PointF& first, PointF& second) const
{
    const boost::shared_ptr<CSeperator> start = m_pStart.lock();
    const boost::shared_ptr<CSeperator> end = m_pEnd.lock();
    if (!start || !end)
        return false;
    const float across = m_fPosition, from = start->GetPosition(), to = end->GetPosition();
    first = IsVertical() ? PointF(across, from) : PointF(from, across);
    second = IsVertical() ? PointF(across, to) : PointF(to, across);
    return true;
}

bool CSeperator::PointOnLine(PointF point) const
{
    PointF first, second;
    if (!GetPoints(first, second))
        return false;
    const float tolerance = static_cast<float>(static_cast<int>(m_fWidth) + 3);
    return CZentaGeometry::PointOnLine(point, first, second, tolerance);
}

boost::shared_ptr<CHorizontalSeperator> CVerticalSeperator::GetStart() const
{
    return boost::static_pointer_cast<CHorizontalSeperator>(GetStartSeperator());
}

boost::shared_ptr<CHorizontalSeperator> CVerticalSeperator::GetEnd() const
{
    return boost::static_pointer_cast<CHorizontalSeperator>(GetEndSeperator());
}

void CVerticalSeperator::SetStart(const boost::shared_ptr<CHorizontalSeperator>& top)
{
    SetStartSeperator(top);
}

void CVerticalSeperator::SetEnd(const boost::shared_ptr<CHorizontalSeperator>& bottom)
{
    SetEndSeperator(bottom);
}

boost::shared_ptr<CVerticalSeperator> CVerticalSeperator::Clone() const
{
    return CloneWithLinks(*this);
}

boost::shared_ptr<CVerticalSeperator> CHorizontalSeperator::GetStart() const
{
    return boost::static_pointer_cast<CVerticalSeperator>(GetStartSeperator());
}

boost::shared_ptr<CVerticalSeperator> CHorizontalSeperator::GetEnd() const
{
    return boost::static_pointer_cast<CVerticalSeperator>(GetEndSeperator());
}

void CHorizontalSeperator::SetStart(const boost::shared_ptr<CVerticalSeperator>& left)
{
    SetStartSeperator(left);
}

void CHorizontalSeperator::SetEnd(const boost::shared_ptr<CVerticalSeperator>& right)
{
    SetEndSeperator(right);
}

boost::shared_ptr<CHorizontalSeperator> CHorizontalSeperator::Clone() const
{
    return CloneWithLinks(*this);
}
