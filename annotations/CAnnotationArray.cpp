#include "CAnnotationArray.h"

#include <algorithm>

#include "IAnnotation4Base.h"

namespace {
void Unite(CRect& into, const tagRECT& r)
{
    into.left = std::min(into.left, r.left);
    into.top = std::min(into.top, r.top);
    into.right = std::max(into.right, r.right);
    into.bottom = std::max(into.bottom, r.bottom);
}
}  // namespace

CAnnotationArray::CAnnotationArray() = default;
CAnnotationArray::~CAnnotationArray() = default;

CRect CAnnotationArray::GetAnnotationBounds(IAnnotation4Base* a, AnnotationsBoundsEnum kind, float scale) const
{
    if (!a)
        return CRect(0, 0, 0, 0);
    switch (kind) {
    case BOUNDS_REDRAW_WITH_BUTTONS: return CRect(a->get_RedrawRect(true, scale));
    case BOUNDS_REDRAW: return CRect(a->get_RedrawRect(false, scale));
    case BOUNDS_RAW: {
        float l = 0, t = 0, r = 0, b = 0;
        a->get_RawPosition(&l, &t, &r, &b);
        CRect out{int(l), int(t), int(r), int(b)};
        if (out.left == out.right)
            out.right = out.left + 1;
        if (out.top == out.bottom)
            out.bottom = out.top + 1;
        return out;
    }
    default: return CRect(0, 0, 0, 0);
    }
}

CRect CAnnotationArray::GetArrayBoundingRect(AnnotationsBoundsEnum kind, float scale) const
{
    if (IsEmpty())
        return CRect(0, 0, 0, 0);
    CRect out = GetAnnotationBounds((*this)[0], kind, scale);
    for (unsigned i = 1; i < GetCount(); ++i)
        Unite(out, GetAnnotationBounds((*this)[i], kind, scale));
    return out;
}

CRect CAnnotationArray::GetArrayBoundingRect(float scale) const
{
    if (IsEmpty())
        return CRect(0, 0, 0, 0);
    CRect out(10000, 10000, -10000, -10000);
    for (unsigned i = 0; i < GetCount(); ++i)
        Unite(out, (*this)[i]->get_RedrawRect(true, scale));
    return out;
}

CRect CAnnotationArray::GetTightArrayBoundingRect() const
{
    return GetArrayBoundingRect(BOUNDS_REDRAW, 1.0f);
}

RectF CAnnotationArray::GetTightArrayBoundingRectF() const
{
    if (IsEmpty())
        return RectF(0, 0, 0, 0);
    float x = 10000, y = 10000, w = -10000, h = -10000;
    for (unsigned i = 0; i < GetCount(); ++i) {
        RectF r = (*this)[i]->get_RedrawRectF();
        float right = std::max(x + w, r.GetRight()), bottom = std::max(y + h, r.GetBottom());
        x = std::min(x, r.X);
        y = std::min(y, r.Y);
        w = right - x;
        h = bottom - y;
    }
    return RectF(x, y, w, h);
}
