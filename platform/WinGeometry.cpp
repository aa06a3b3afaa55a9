#include "WinGeometry.h"

#include <algorithm>
#include <cstdint>

using geometry_detail::Add;
using geometry_detail::Sub;

namespace {

constexpr tagRECT kZeroRect = {0, 0, 0, 0};

bool Overlap(const tagRECT& a, const tagRECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameRect(const tagRECT& a, const tagRECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

BOOL SetRect(tagRECT* r, int left, int top, int right, int bottom)
{
    if (!r)
        return FALSE;
    *r = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(tagRECT* r)
{
    if (!r)
        return FALSE;
    *r = kZeroRect;
    return TRUE;
}

BOOL CopyRect(tagRECT* dst, const tagRECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(const tagRECT* r)
{
    return !r || r->right <= r->left || r->bottom <= r->top;
}

BOOL EqualRect(const tagRECT* a, const tagRECT* b)
{
    return a && b && SameRect(*a, *b);
}

BOOL PtInRect(const tagRECT* r, tagPOINT pt)
{
    return r && r->left <= pt.x && pt.x < r->right && r->top <= pt.y && pt.y < r->bottom;
}

BOOL OffsetRect(tagRECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    *r = {Add(r->left, dx), Add(r->top, dy), Add(r->right, dx), Add(r->bottom, dy)};
    return TRUE;
}

BOOL InflateRect(tagRECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    *r = {Sub(r->left, dx), Sub(r->top, dy), Add(r->right, dx), Add(r->bottom, dy)};
    return TRUE;
}

BOOL IntersectRect(tagRECT* dst, const tagRECT* a, const tagRECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    if (IsRectEmpty(a) || IsRectEmpty(b) || !Overlap(*a, *b)) {
        *dst = kZeroRect;
        return FALSE;
    }
    *dst = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom)};
    return TRUE;
}

BOOL UnionRect(tagRECT* dst, const tagRECT* a, const tagRECT* b)
{
    if (!dst)
        return FALSE;
    const bool aEmpty = IsRectEmpty(a);
    const bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        *dst = kZeroRect;
        return FALSE;
    }
    if (aEmpty || bEmpty) {
        *dst = aEmpty ? *b : *a;
        return TRUE;
    }
    *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(tagRECT* dst, const tagRECT* a, const tagRECT* b)
{
    if (!dst)
        return FALSE;
    if (IsRectEmpty(a)) {
        *dst = kZeroRect;
        return FALSE;
    }
    tagRECT result = *a;
    tagRECT cut;
    if (!IntersectRect(&cut, a, b)) {
        *dst = result;
        return TRUE;
    }
    if (SameRect(cut, *a)) {
        *dst = kZeroRect;
        return FALSE;
    }
    if (cut.top == a->top && cut.bottom == a->bottom) {
        if (cut.left == a->left)
            result.left = cut.right;
        else if (cut.right == a->right)
            result.right = cut.left;
    } else if (cut.left == a->left && cut.right == a->right) {
        if (cut.top == a->top)
            result.top = cut.bottom;
        else if (cut.bottom == a->bottom)
            result.bottom = cut.top;
    }
    *dst = result;
    return TRUE;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t num = a;
    int64_t den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    int64_t product = num * b;
    const bool sameSign = (num >= 0) == (b >= 0);
    product += sameSign ? den / 2 : -(den / 2);
    const int64_t quotient = product / den;
    if (quotient < -2147483647 || quotient > 2147483647)
        return -1;
    return static_cast<int>(quotient);
}
