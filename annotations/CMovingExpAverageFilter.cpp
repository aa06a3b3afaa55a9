#include "CMovingExpAverageFilter.h"

namespace {
// One axis: the state holds coordinates times 9.
void Step(float v, float& a, float& b, float& c, float& o0, float& o1, float& o2)
{
    float x = 9 * v;
    c = x;
    o0 = (2 * a + b) / 27;
    o1 = (x + 4 * (a + b)) / 81;
    a = (8 * (a + x) + 11 * b) / 27;
    o2 = a / 9;
    b = x;
}
}  // namespace

void CMovingExpAverageFilter::StartFilter(float x, float y)
{
    s0 = s1 = s2 = 9 * x;
    t0 = t1 = t2 = 9 * y;
    ox0 = x;
    oy0 = y;
    ox1 = ox2 = oy1 = oy2 = 0;
}

CMovingExpAverageFilter& CMovingExpAverageFilter::MoveFilter(float x, float y)
{
    Step(x, s0, s1, s2, ox0, ox1, ox2);
    Step(y, t0, t1, t2, oy0, oy1, oy2);
    return *this;
}

CMovingExpAverageFilter& CMovingExpAverageFilter::EndFilter(float x, float y)
{
    MoveFilter(x, y);
    ox2 = x;
    oy2 = y;
    return *this;
}
