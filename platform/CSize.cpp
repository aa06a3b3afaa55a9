#include "CSize.h"

using geometry_detail::Add;
using geometry_detail::Neg;
using geometry_detail::Sub;

CSize::CSize(int cx0, int cy0)
{
    cx = cx0;
    cy = cy0;
}

CSize::CSize(tagSIZE size) : CSize(size.cx, size.cy) {}

CSize::CSize(tagPOINT pt) : CSize(pt.x, pt.y) {}

CSize::CSize(unsigned long packed)
{
    const uint32_t bits = static_cast<uint32_t>(packed);
    cx = static_cast<int16_t>(bits & 0xFFFFu);
    cy = static_cast<int32_t>(bits >> 16);
}

void CSize::SetSize(int cx0, int cy0)
{
    cx = cx0;
    cy = cy0;
}

bool CSize::operator==(tagSIZE size) const
{
    return cx == size.cx && cy == size.cy;
}

bool CSize::operator!=(tagSIZE size) const
{
    return !(*this == size);
}

void CSize::operator+=(tagSIZE size)
{
    *this = *this + size;
}

void CSize::operator-=(tagSIZE size)
{
    *this = *this - size;
}

CSize CSize::operator-() const
{
    return CSize(Neg(cx), Neg(cy));
}

CSize CSize::operator+(tagSIZE size) const
{
    return CSize(Add(cx, size.cx), Add(cy, size.cy));
}

CSize CSize::operator-(tagSIZE size) const
{
    return CSize(Sub(cx, size.cx), Sub(cy, size.cy));
}

CPoint CSize::operator+(tagPOINT pt) const
{
    return CPoint(Add(cx, pt.x), Add(cy, pt.y));
}

CPoint CSize::operator-(tagPOINT pt) const
{
    return CPoint(Sub(cx, pt.x), Sub(cy, pt.y));
}

CRect CSize::operator+(const tagRECT* r) const
{
    return CPoint(*this) + r;
}

CRect CSize::operator-(const tagRECT* r) const
{
    return CPoint(*this) - r;
}
