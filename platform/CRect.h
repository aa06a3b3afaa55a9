#pragma once
// A rectangle: tagRECT with the Win32 rectangle functions as members. The default constructor
// leaves the coordinates unset.

#include "WinGeometry.h"

class CPoint;
class CSize;

class CRect : public tagRECT
{
public:
    CRect() {}
    CRect(int left, int top, int right, int bottom);
    CRect(const tagRECT& r);
    CRect(const tagRECT* r); // a null r leaves the coordinates unset
    CRect(tagPOINT topLeft, tagPOINT bottomRight);
    // (x, y, x + cx, y + cy).
    CRect(tagPOINT topLeft, tagSIZE size);

    CRect& operator=(const tagRECT& r);
    void CopyRect(const tagRECT* src);

    operator tagRECT*();
    operator const tagRECT*() const;

    // right - left and bottom - top; negative for a flipped rectangle.
    int Width() const;
    int Height() const;
    CSize SizeF() const;
    // The middle, each coordinate halved toward zero.
    CPoint CenterPoint() const;
    // The corners, as references into this rectangle.
    CPoint& TopLeft();
    CPoint& BottomRight();
    const CPoint& TopLeft() const;
    const CPoint& BottomRight() const;

    BOOL IsRectEmpty() const;
    // All four coordinates are 0.
    BOOL IsRectNull() const;
    BOOL PtInRect(tagPOINT pt) const;
    BOOL EqualRect(const tagRECT* r) const;
    bool operator==(const tagRECT& r) const;
    bool operator!=(const tagRECT& r) const;

    void SetRect(int left, int top, int right, int bottom);
    void SetRectEmpty();
    void SwapLeftRight();
    static void SwapLeftRight(tagRECT* r);
    // Swaps left/right and top/bottom where they are reversed.
    void NormalizeRect();

    // Moves the rectangle so that left (top) becomes the value, keeping its size.
    void MoveToX(int x);
    void MoveToY(int y);
    void MoveToXY(int x, int y);
    void MoveToXY(tagPOINT pt);

    void OffsetRect(int dx, int dy);
    void OffsetRect(tagPOINT pt);
    void OffsetRect(tagSIZE size);
    void operator+=(tagPOINT pt);
    void operator+=(tagSIZE size);
    void operator-=(tagPOINT pt);
    void operator-=(tagSIZE size);

    // Inflate moves every edge outwards, Deflate inwards.
    void InflateRect(int dx, int dy);
    void InflateRect(tagSIZE size);
    void DeflateRect(int dx, int dy);
    void DeflateRect(tagSIZE size);
    // Each edge by its own amount: left - l, top - t, right + r, bottom + b (Deflate: the
    // opposite). The rectangle forms take the amounts from its four fields.
    void InflateRect(int l, int t, int r, int b);
    void InflateRect(const tagRECT* amounts);
    void DeflateRect(int l, int t, int r, int b);
    void DeflateRect(const tagRECT* amounts);
    void operator+=(const tagRECT* amounts);
    void operator-=(const tagRECT* amounts);

    CRect operator+(tagPOINT pt) const;
    CRect operator+(tagSIZE size) const;
    CRect operator-(tagPOINT pt) const;
    CRect operator-(tagSIZE size) const;
    CRect operator+(const tagRECT* amounts) const;
    CRect operator-(const tagRECT* amounts) const;

    // The rectangle functions with this rectangle as destination.
    BOOL IntersectRect(const tagRECT* a, const tagRECT* b);
    BOOL UnionRect(const tagRECT* a, const tagRECT* b);
    BOOL SubtractRect(const tagRECT* a, const tagRECT* b);
    void operator&=(const tagRECT& r);
    void operator|=(const tagRECT& r);
    CRect operator&(const tagRECT& r) const;
    CRect operator|(const tagRECT& r) const;

    // Each coordinate through MulDiv(coordinate, num, den).
    CRect MulDiv(int num, int den) const;
};

#include "CPoint.h"
#include "CSize.h"
