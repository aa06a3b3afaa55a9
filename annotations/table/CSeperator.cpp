#include "CSeperator.h"

#include "CZentaGeometry.h"

CSeperator::CSeperator(float position, float spanStart, float spanEnd)
    : m_fPosition(position), m_fSpanStart(spanStart), m_fSpanEnd(spanEnd)
{
}

CSeperator::~CSeperator() = default;

bool CSeperator::LinkPositions(float& start, float& end) const
{
    const boost::shared_ptr<CSeperator> first = m_pStart.lock();
    const boost::shared_ptr<CSeperator> second = m_pEnd.lock();
    if (!first || !second)
        return false;
    start = first->GetPosition();
    end = second->GetPosition();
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

bool CVerticalSeperator::GetPoints(PointF& first, PointF& second) const
{
    float top = 0, bottom = 0;
    if (!LinkPositions(top, bottom))
        return false;
    first = PointF(GetPosition(), top);
    second = PointF(GetPosition(), bottom);
    return true;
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
    boost::shared_ptr<CVerticalSeperator> copy(new CVerticalSeperator(GetPosition()));
    copy->SetStart(GetStart());
    copy->SetEnd(GetEnd());
    return copy;
}

bool CHorizontalSeperator::GetPoints(PointF& first, PointF& second) const
{
    float left = 0, right = 0;
    if (!LinkPositions(left, right))
        return false;
    first = PointF(left, GetPosition());
    second = PointF(right, GetPosition());
    return true;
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
    boost::shared_ptr<CHorizontalSeperator> copy(new CHorizontalSeperator(GetPosition()));
    copy->SetStart(GetStart());
    copy->SetEnd(GetEnd());
    return copy;
}
