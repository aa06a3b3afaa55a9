#include "SDClipping.h"

#include <QPointF>

#include <algorithm>
#include <vector>

int SDComputeOutcode(float xMin, float yMin, float xMax, float yMax, float x, float y)
{
    int code = 0;
    if (y > yMax)
        code |= 1;
    else if (y < yMin)
        code |= 2;
    if (x < xMin)
        code |= 4;
    else if (x > xMax)
        code |= 8;
    return code;
}

bool SDClipLine(float xMin, float yMin, float xMax, float yMax, const PointF* p1, const PointF* p2,
                PointF* out1, PointF* out2)
{
    *out1 = *p1;
    *out2 = *p2;
    PointF a = *p1, b = *p2;
    int codeA = SDComputeOutcode(xMin, yMin, xMax, yMax, a.X, a.Y);
    int codeB = SDComputeOutcode(xMin, yMin, xMax, yMax, b.X, b.Y);
    // Each move puts one end on a border; rounding may ask for a few more, never many.
    for (int moves = 0; moves < 16; ++moves) {
        if ((codeA | codeB) == 0)
            return true;
        if (codeA & codeB)
            return false;
        const bool first = codeA != 0;
        const int code = first ? codeA : codeB;
        PointF moved;
        if (code & 2)
            moved = PointF(a.X + (b.X - a.X) * (yMin - a.Y) / (b.Y - a.Y), yMin);
        else if (code & 1)
            moved = PointF(a.X + (b.X - a.X) * (yMax - a.Y) / (b.Y - a.Y), yMax);
        else if (code & 8)
            moved = PointF(xMax, a.Y + (b.Y - a.Y) * (xMax - a.X) / (b.X - a.X));
        else
            moved = PointF(xMin, a.Y + (b.Y - a.Y) * (xMin - a.X) / (b.X - a.X));
        const bool inBox = moved.X >= xMin && moved.X <= xMax && moved.Y >= yMin && moved.Y <= yMax;
        if (first) {
            if (inBox)
                *out1 = moved;
            a = moved;
            codeA = SDComputeOutcode(xMin, yMin, xMax, yMax, a.X, a.Y);
        } else {
            if (inBox)
                *out2 = moved;
            b = moved;
            codeB = SDComputeOutcode(xMin, yMin, xMax, yMax, b.X, b.Y);
        }
    }
    return false;
}

namespace {

// PointF keeps single precision throughout; QPointF works in doubles with t rounded to single.
struct FloatPoints {
    typedef PointF Point;
    typedef float Real;
    static Real X(const Point& p) { return p.X; }
    static Real Y(const Point& p) { return p.Y; }
    static Point Make(Real x, Real y) { return PointF(x, y); }
    static Real RoundT(Real t) { return t; }
};

struct QtPoints {
    typedef QPointF Point;
    typedef double Real;
    static Real X(const Point& p) { return p.x(); }
    static Real Y(const Point& p) { return p.y(); }
    static Point Make(Real x, Real y) { return QPointF(x, y); }
    static Real RoundT(Real t) { return float(t); }
};

template <class P>
bool Inside(const typename P::Point& p, const typename P::Point& e1, const typename P::Point& e2,
            bool clockwise)
{
    typedef typename P::Real R;
    const R ex = P::X(e2) - P::X(e1), ey = P::Y(e2) - P::Y(e1);
    if (ex == 0 && ey == 0)
        return false;
    const R side = ex * (P::Y(p) - P::Y(e1)) - ey * (P::X(p) - P::X(e1));
    return clockwise ? side >= 0 : side <= 0;
}

template <class P>
typename P::Point Crossing(const typename P::Point& from, const typename P::Point& to,
                           const typename P::Point& e1, const typename P::Point& e2)
{
    typedef typename P::Real R;
    const R ex = P::X(e2) - P::X(e1), ey = P::Y(e2) - P::Y(e1);
    const R denominator = ey * (P::X(to) - P::X(from)) - ex * (P::Y(to) - P::Y(from));
    if (denominator == 0)  // only for a point lying on the edge's line
        return from;
    const R t = P::RoundT((ex * (P::Y(from) - P::Y(e1)) - ey * (P::X(from) - P::X(e1))) / denominator);
    return P::Make(P::X(from) + t * (P::X(to) - P::X(from)), P::Y(from) + t * (P::Y(to) - P::Y(from)));
}

template <class P>
HRESULT ClipEdge(const typename P::Point* input, typename P::Point* output, int count, int* outputCount,
                 int room, const typename P::Point& e1, const typename P::Point& e2, bool clockwise)
{
    int written = 0;
    const auto append = [&](const typename P::Point& p) {
        if (written >= room)
            return false;
        output[written++] = p;
        return true;
    };
    HRESULT result = S_OK;
    if (count > 0) {
        typename P::Point previous = input[count - 1];
        bool previousInside = Inside<P>(previous, e1, e2, clockwise);
        for (int i = 0; i < count && result == S_OK; ++i) {
            const typename P::Point& current = input[i];
            const bool currentInside = Inside<P>(current, e1, e2, clockwise);
            if (currentInside) {
                if (!previousInside && !append(Crossing<P>(previous, current, e1, e2)))
                    result = E_FAIL;
                else if (!append(current))
                    result = E_FAIL;
            } else if (previousInside && !append(Crossing<P>(previous, current, e1, e2))) {
                result = E_FAIL;
            }
            previous = current;
            previousInside = currentInside;
        }
    }
    *outputCount = written;
    return result;
}

template <class P>
HRESULT ClipRect(const typename P::Point* input, typename P::Point* output, int count, int* outputCount,
                 int room, const RectF& r)
{
    typedef typename P::Point Point;
    const Point corners[] = {P::Make(r.X, r.Y), P::Make(r.X + r.Width, r.Y),
                             P::Make(r.X + r.Width, r.Y + r.Height), P::Make(r.X, r.Y + r.Height)};
    // Working polygons of the passes: each pass adds at most one point per input point.
    std::vector<Point> from(input, input + std::max(count, 0)), to;
    for (int edge = 0; edge < 4; ++edge) {
        const int n = int(from.size());
        to.resize(size_t(2 * n));
        int produced = 0;
        ClipEdge<P>(from.data(), to.data(), n, &produced, 2 * n, corners[edge], corners[(edge + 1) % 4], true);
        to.resize(size_t(produced));
        from.swap(to);
    }
    const size_t n = from.size();
    const size_t copied = std::min(n, size_t(std::max(room, 0)));
    for (size_t i = 0; i < copied; ++i)
        output[i] = from[i];
    *outputCount = int(copied);
    return copied == n ? S_OK : E_FAIL;
}

}  // namespace

HRESULT SDPolygonClip(const PointF* input, PointF* output, int count, int* outputCount, int room,
                      PointF e1, PointF e2, bool clockwise)
{
    return ClipEdge<FloatPoints>(input, output, count, outputCount, room, e1, e2, clockwise);
}

HRESULT SDPolygonClip(const QPointF* input, QPointF* output, int count, int* outputCount, int room,
                      const QPointF& e1, const QPointF& e2, bool clockwise)
{
    return ClipEdge<QtPoints>(input, output, count, outputCount, room, e1, e2, clockwise);
}

HRESULT SDPolygonClip(const PointF* input, PointF* output, int count, int* outputCount, int room,
                      const RectF& rect)
{
    return ClipRect<FloatPoints>(input, output, count, outputCount, room, rect);
}

HRESULT SDPolygonClip(const QPointF* input, QPointF* output, int count, int* outputCount, int room,
                      const RectF& rect)
{
    return ClipRect<QtPoints>(input, output, count, outputCount, room, rect);
}
