#include "CRect.h"

#include <cstdint>
#include <utility>

using geometry_detail::Add;
using geometry_detail::Neg;
using geometry_detail::Sub;

CRect::CRect(int l, int t, int r, int b)
{
    ::SetRect(this, l, t, r, b);
}

CRect::CRect(const tagRECT& r)
{
    ::CopyRect(this, &r);
}

CRect::CRect(const tagRECT* r)
{
    ::CopyRect(this, r);
}

CRect::CRect(tagPOINT topLeft, tagPOINT bottomRight)
    : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)
{
}

CRect::CRect(tagPOINT topLeft, tagSIZE size)
    : CRect(topLeft.x, topLeft.y, Add(topLeft.x, size.cx), Add(topLeft.y, size.cy))
{
}

CRect& CRect::operator=(const tagRECT& r)
{
    ::CopyRect(this, &r);
    return *this;
}

void CRect::CopyRect(const tagRECT* src)
{
    ::CopyRect(this, src);
}

CRect::operator tagRECT*()
{
    return this;
}

CRect::operator const tagRECT*() const
{
    return this;
}

int CRect::Width() const
{
    return Sub(right, left);
}

int CRect::Height() const
{
    return Sub(bottom, top);
}

CSize CRect::SizeF() const
{
    return CSize(Width(), Height());
}

CPoint CRect::CenterPoint() const
{
    const int64_t x = (int64_t{left} + right) / 2;
    const int64_t y = (int64_t{top} + bottom) / 2;
    return CPoint(static_cast<int>(x), static_cast<int>(y));
}

// left/top and right/bottom lie side by side like the two fields of a point.
CPoint& CRect::TopLeft()
{
    return *reinterpret_cast<CPoint*>(&left);
}

CPoint& CRect::BottomRight()
{
    return *reinterpret_cast<CPoint*>(&right);
}

const CPoint& CRect::TopLeft() const
{
    return *reinterpret_cast<const CPoint*>(&left);
}

const CPoint& CRect::BottomRight() const
{
    return *reinterpret_cast<const CPoint*>(&right);
}

BOOL CRect::IsRectEmpty() const
{
    return ::IsRectEmpty(this);
}

BOOL CRect::IsRectNull() const
{
    return left == 0 && top == 0 && right == 0 && bottom == 0;
}

BOOL CRect::PtInRect(tagPOINT pt) const
{
    return ::PtInRect(this, pt);
}

BOOL CRect::EqualRect(const tagRECT* r) const
{
    return ::EqualRect(this, r);
}

bool CRect::operator==(const tagRECT& r) const
{
    return ::EqualRect(this, &r);
}

bool CRect::operator!=(const tagRECT& r) const
{
    return !::EqualRect(this, &r);
}

void CRect::SetRect(int l, int t, int r, int b)
{
    ::SetRect(this, l, t, r, b);
}

void CRect::SetRectEmpty()
{
    ::SetRectEmpty(this);
}

void CRect::SwapLeftRight()
{
    SwapLeftRight(this);
}

void CRect::SwapLeftRight(tagRECT* r)
{
    std::swap(r->left, r->right);
}

void CRect::NormalizeRect()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void CRect::MoveToX(int x)
{
    right = Add(x, Width());
    left = x;
}

void CRect::MoveToY(int y)
{
    bottom = Add(y, Height());
    top = y;
}

void CRect::MoveToXY(int x, int y)
{
    MoveToX(x);
    MoveToY(y);
}

void CRect::MoveToXY(tagPOINT pt)
{
    MoveToXY(pt.x, pt.y);
}

void CRect::OffsetRect(int dx, int dy)
{
    ::OffsetRect(this, dx, dy);
}

void CRect::OffsetRect(tagPOINT pt)
{
    OffsetRect(pt.x, pt.y);
}

void CRect::OffsetRect(tagSIZE size)
{
    OffsetRect(size.cx, size.cy);
}

void CRect::operator+=(tagPOINT pt)
{
    OffsetRect(pt);
}

void CRect::operator+=(tagSIZE size)
{
    OffsetRect(size);
}

void CRect::operator-=(tagPOINT pt)
{
    OffsetRect(Neg(pt.x), Neg(pt.y));
}

void CRect::operator-=(tagSIZE size)
{
    OffsetRect(Neg(size.cx), Neg(size.cy));
}

void CRect::InflateRect(int dx, int dy)
{
    ::InflateRect(this, dx, dy);
}

void CRect::InflateRect(tagSIZE size)
{
    InflateRect(size.cx, size.cy);
}

void CRect::DeflateRect(int dx, int dy)
{
    InflateRect(Neg(dx), Neg(dy));
}

void CRect::DeflateRect(tagSIZE size)
{
    DeflateRect(size.cx, size.cy);
}

void CRect::InflateRect(int l, int t, int r, int b)
{
    left = Sub(left, l);
    top = Sub(top, t);
    right = Add(right, r);
    bottom = Add(bottom, b);
}

void CRect::InflateRect(const tagRECT* amounts)
{
    InflateRect(amounts->left, amounts->top, amounts->right, amounts->bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b)
{
    InflateRect(Neg(l), Neg(t), Neg(r), Neg(b));
}

void CRect::DeflateRect(const tagRECT* amounts)
{
    DeflateRect(amounts->left, amounts->top, amounts->right, amounts->bottom);
}

void CRect::operator+=(const tagRECT* amounts)
{
    InflateRect(amounts);
}

void CRect::operator-=(const tagRECT* amounts)
{
    DeflateRect(amounts);
}

CRect CRect::operator+(tagPOINT pt) const
{
    CRect moved(*this);
    moved += pt;
    return moved;
}

CRect CRect::operator+(tagSIZE size) const
{
    CRect moved(*this);
    moved += size;
    return moved;
}

CRect CRect::operator-(tagPOINT pt) const
{
    CRect moved(*this);
    moved -= pt;
    return moved;
}

CRect CRect::operator-(tagSIZE size) const
{
    CRect moved(*this);
    moved -= size;
    return moved;
}

CRect CRect::operator+(const tagRECT* amounts) const
{
    CRect grown(*this);
    grown.InflateRect(amounts);
    return grown;
}

CRect CRect::operator-(const tagRECT* amounts) const
{
    CRect shrunk(*this);
    shrunk.DeflateRect(amounts);
    return shrunk;
}

BOOL CRect::IntersectRect(const tagRECT* a, const tagRECT* b)
{
    return ::IntersectRect(this, a, b);
}

BOOL CRect::UnionRect(const tagRECT* a, const tagRECT* b)
{
    return ::UnionRect(this, a, b);
}

BOOL CRect::SubtractRect(const tagRECT* a, const tagRECT* b)
{
    return ::SubtractRect(this, a, b);
}

void CRect::operator&=(const tagRECT& r)
{
    ::IntersectRect(this, this, &r);
}

void CRect::operator|=(const tagRECT& r)
{
    ::UnionRect(this, this, &r);
}

CRect CRect::operator&(const tagRECT& r) const
{
    CRect result;
    ::IntersectRect(&result, this, &r);
    return result;
}

CRect CRect::operator|(const tagRECT& r) const
{
    CRect result;
    ::UnionRect(&result, this, &r);
    return result;
}

CRect CRect::MulDiv(int num, int den) const
{
    return CRect(::MulDiv(left, num, den), ::MulDiv(top, num, den), ::MulDiv(right, num, den),
                 ::MulDiv(bottom, num, den));
}
