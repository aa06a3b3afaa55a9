#include "CPoint.h"

using geometry_detail::Add;
using geometry_detail::Neg;
using geometry_detail::Sub;

CPoint::CPoint(int x0, int y0)
{
    x = x0;
    y = y0;
}

CPoint::CPoint(tagPOINT pt) : CPoint(pt.x, pt.y) {}

CPoint::CPoint(tagSIZE size) : CPoint(size.cx, size.cy) {}

CPoint::CPoint(long packed)
{
    const uint32_t bits = static_cast<uint32_t>(packed);
    x = static_cast<int16_t>(bits & 0xFFFFu);
    y = static_cast<int32_t>(bits) >> 16;
}

void CPoint::Offset(int dx, int dy)
{
    x = Add(x, dx);
    y = Add(y, dy);
}

void CPoint::Offset(tagPOINT pt)
{
    Offset(pt.x, pt.y);
}

void CPoint::Offset(tagSIZE size)
{
    Offset(size.cx, size.cy);
}

void CPoint::SetPoint(int x0, int y0)
{
    x = x0;
    y = y0;
}

bool CPoint::operator==(tagPOINT pt) const
{
    return x == pt.x && y == pt.y;
}

bool CPoint::operator!=(tagPOINT pt) const
{
    return !(*this == pt);
}

void CPoint::operator+=(tagSIZE size)
{
    Offset(size);
}

void CPoint::operator-=(tagSIZE size)
{
    Offset(Neg(size.cx), Neg(size.cy));
}

void CPoint::operator+=(tagPOINT pt)
{
    Offset(pt);
}

void CPoint::operator-=(tagPOINT pt)
{
    Offset(Neg(pt.x), Neg(pt.y));
}

CPoint CPoint::operator-() const
{
    return CPoint(Neg(x), Neg(y));
}

CPoint CPoint::operator+(tagSIZE size) const
{
    return CPoint(Add(x, size.cx), Add(y, size.cy));
}

CPoint CPoint::operator-(tagSIZE size) const
{
    return CPoint(Sub(x, size.cx), Sub(y, size.cy));
}

CPoint CPoint::operator+(tagPOINT pt) const
{
    return CPoint(Add(x, pt.x), Add(y, pt.y));
}

CSize CPoint::operator-(tagPOINT pt) const
{
    return CSize(Sub(x, pt.x), Sub(y, pt.y));
}

CRect CPoint::operator+(const tagRECT* r) const
{
    CRect moved(r);
    moved.OffsetRect(x, y);
    return moved;
}

CRect CPoint::operator-(const tagRECT* r) const
{
    CRect moved(r);
    moved.OffsetRect(Neg(x), Neg(y));
    return moved;
}
