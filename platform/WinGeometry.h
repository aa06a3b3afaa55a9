#pragma once
// Win32 geometry records and rectangle functions. Coordinates are signed 32-bit; a rectangle's
// right and bottom edges are exclusive. Coordinate sums wrap around like the machine's integers.

#include "WinDefs.h"

struct tagRECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct tagPOINT
{
    LONG x;
    LONG y;
};

struct tagSIZE
{
    LONG cx;
    LONG cy;
};

typedef tagRECT RECT;
typedef tagRECT* LPRECT;
typedef const tagRECT* LPCRECT;
typedef tagPOINT POINT;
typedef tagPOINT* LPPOINT;
typedef tagSIZE SIZE;
typedef tagSIZE* LPSIZE;

// Rectangle functions: TRUE or FALSE; FALSE for a null destination.
BOOL SetRect(tagRECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(tagRECT* r);
BOOL CopyRect(tagRECT* dst, const tagRECT* src); // FALSE when either is null
// TRUE for a null r or when right <= left or bottom <= top.
BOOL IsRectEmpty(const tagRECT* r);
BOOL EqualRect(const tagRECT* a, const tagRECT* b); // FALSE when either is null
// left <= x < right and top <= y < bottom.
BOOL PtInRect(const tagRECT* r, tagPOINT pt);
BOOL OffsetRect(tagRECT* r, int dx, int dy);
// Moves every edge outwards by dx / dy; negative values shrink.
BOOL InflateRect(tagRECT* r, int dx, int dy);
// dst = the overlap of two non-empty rectangles, TRUE; otherwise dst is zeroed, FALSE (nothing
// written when a pointer is null). Touching edges do not overlap.
BOOL IntersectRect(tagRECT* dst, const tagRECT* a, const tagRECT* b);
// dst = the bounding rectangle; an empty (or null) input is ignored. Both empty: dst zeroed,
// FALSE.
BOOL UnionRect(tagRECT* dst, const tagRECT* a, const tagRECT* b);
// dst = a with b cut away when b covers a whole side strip of a, else a. Empty a, or b covering
// all of a: dst zeroed, FALSE.
BOOL SubtractRect(tagRECT* dst, const tagRECT* a, const tagRECT* b);

// a * b / c in 64 bits, rounded to nearest with halves away from zero. -1 when c is 0 or the
// result does not fit -2147483647..2147483647.
int MulDiv(int a, int b, int c);

namespace geometry_detail {
// Two's-complement sum and difference, without signed overflow.
inline LONG Add(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline LONG Sub(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline LONG Neg(LONG a)
{
    return Sub(0, a);
}
} // namespace geometry_detail
