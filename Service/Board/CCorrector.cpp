#include "CCorrector.h"

#include <algorithm>

namespace {

struct CorrectorVec {
    float x;
    float y;
};

CorrectorVec RawPointOf(const tagCORRECTINFO& c)
{
    return {static_cast<float>(c.rx), static_cast<float>(c.ry)};
}

void Extrapolate(tagCORRECTINFO& out, const tagCORRECTINFO& near, const tagCORRECTINFO& far)
{
    out.x = 2 * near.x - far.x;
    out.y = 2 * near.y - far.y;
    out.rx = 2 * near.rx - far.rx;
    out.ry = 2 * near.ry - far.ry;
}

}  // namespace

void CCorrector::SetCorrectInfo(int rows, int columns, const tagCORRECTINFO* points)
{
    m_nRows = rows + 2;
    m_nColumns = columns + 2;
    if (rows < 0 || columns < 0 || m_nRows > kMaxCells || m_nColumns > kMaxCells || !points) {
        m_nRows = m_nColumns = 0;
        return;
    }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            Cell(i + 1, j + 1) = points[i * columns + j];
    const int last = m_nRows - 1;
    if (rows >= 2) {
        for (int j = 1; j <= columns; ++j) {
            Extrapolate(Cell(0, j), Cell(1, j), Cell(2, j));
            Extrapolate(Cell(last, j), Cell(last - 1, j), Cell(last - 2, j));
        }
    }
    const int lastColumn = m_nColumns - 1;
    if (columns >= 2) {
        for (int i = 0; i < m_nRows; ++i) {
            Extrapolate(Cell(i, 0), Cell(i, 1), Cell(i, 2));
            Extrapolate(Cell(i, lastColumn), Cell(i, lastColumn - 1), Cell(i, lastColumn - 2));
        }
    }
}

int CCorrector::NearestNode(tagPOINT raw) const
{
    int best = 0;
    long long bestDistance = -1;
    for (int i = 0; i < m_nRows * m_nColumns; ++i) {
        const long long dx = static_cast<long long>(m_cells[i].rx) - raw.x;
        const long long dy = static_cast<long long>(m_cells[i].ry) - raw.y;
        const long long distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

float CCorrector::CalculateAngle(tagPOINT from, tagPOINT to)
{
    const float dx = static_cast<float>(from.x) - static_cast<float>(to.x);
    const float dy = static_cast<float>(from.y) - static_cast<float>(to.y);
    if (dx == 0 && dy == 0)
        return 0;
    const float q = dy * dy / (dx * dx + dy * dy);
    if (dx >= 0)
        return dy >= 0 ? q : 4 - q;
    return dy >= 0 ? 2 - q : 2 + q;
}

bool CCorrector::Between(float a, float lo, float hi)
{
    if (hi < lo)
        return a >= lo || a <= hi;
    return lo <= a && a <= hi;
}

int CCorrector::SelectRawQuadToUse(int node, tagPOINT raw) const
{
    const int count = m_nRows * m_nColumns;
    const bool hasLeft = node % m_nColumns != 0;
    const bool hasRight = (node + 1) % m_nColumns != 0;
    const int up = node - m_nColumns;
    const int down = node + m_nColumns;
    const bool hasUp = up >= 1;
    const bool hasDown = down < count;
    if (!hasRight)
        return -1;
    auto nodePoint = [this](int i) { return tagPOINT{m_cells[i].rx, m_cells[i].ry}; };
    const tagPOINT here = nodePoint(node);
    const float a = CalculateAngle(here, raw);
    const float right = CalculateAngle(here, nodePoint(node + 1));
    const float left = hasLeft ? CalculateAngle(here, nodePoint(node - 1)) : 0;
    const float upAngle = hasUp ? CalculateAngle(here, nodePoint(up)) : 0;
    const float downAngle = hasDown ? CalculateAngle(here, nodePoint(down)) : 0;
    if (hasUp && hasLeft && Between(a, upAngle, left))
        return up - 1;
    if (hasLeft && hasDown && Between(a, left, downAngle))
        return node - 1;
    if (hasDown && Between(a, downAngle, right))
        return node;
    if (hasUp && Between(a, right, upAngle))
        return up;
    return -1;
}

bool CCorrector::MapInQuad(int first, tagPOINT raw, float* s, float* t) const
{
    CorrectorVec A = RawPointOf(m_cells[first]);
    CorrectorVec B = RawPointOf(m_cells[first + m_nColumns]);
    CorrectorVec C = RawPointOf(m_cells[first + 1]);
    CorrectorVec D = RawPointOf(m_cells[first + m_nColumns + 1]);
    CorrectorVec P = {static_cast<float>(raw.x), static_cast<float>(raw.y)};
    const CorrectorVec E = {D.x - C.x, D.y - C.y};
    if (!(E.x > 0))
        return false;
    const float cx = C.x;
    const float cy = C.y;
    for (CorrectorVec* v : {&A, &B, &C, &D, &P})
        v->y -= (v->x - cx) * E.y / E.x + cy;
    const CorrectorVec F = {B.x - A.x, B.y - A.y};
    if (F.x == 0)
        return false;
    const float m = F.y / F.x;
    const float b = A.y - m * A.x;
    for (CorrectorVec* v : {&B, &C, &D, &P}) {
        const float line = m * v->x + b;
        if (line == 0)
            return false;
        v->y = v->y / line * A.y;
    }
    if (A.y == 0)
        return false;
    *t = P.y / A.y;
    const float x1 = C.x + (A.x - C.x) * *t;
    const float x2 = D.x + (B.x - D.x) * *t;
    if (x1 == x2)
        return false;
    *s = (P.x - x1) / (x2 - x1);
    return true;
}

bool CCorrector::CorrectRawPoint(tagPOINT raw, tagPOINT* display, tagPOINT* unclipped, bool rejectOutside) const
{
    if (IsEmpty())
        return false;
    const int node = NearestNode(raw);
    tagPOINT result;
    if (m_cells[node].rx == raw.x && m_cells[node].ry == raw.y) {
        // A raw point on a node maps to that node's target.
        result = {m_cells[node].x, m_cells[node].y};
    } else {
        const int first = SelectRawQuadToUse(node, raw);
        if (first < 0 || first + m_nColumns + 1 >= m_nRows * m_nColumns)
            return false;
        float s = 0;
        float t = 0;
        if (!MapInQuad(first, raw, &s, &t))
            return false;
        const tagCORRECTINFO& q0 = m_cells[first];
        const tagCORRECTINFO& q1 = m_cells[first + m_nColumns];
        const tagCORRECTINFO& q2 = m_cells[first + 1];
        result.x = static_cast<LONG>(q0.x + (q1.x - q0.x) * s);
        result.y = static_cast<LONG>(q2.y - (q2.y - q0.y) * t);
    }
    if (unclipped)
        *unclipped = result;
    const bool outside = result.x < 0 || result.x > kMaxValue || result.y < 0 || result.y > kMaxValue;
    if (rejectOutside && outside)
        return false;
    result.x = std::clamp<LONG>(result.x, 0, kMaxValue);
    result.y = std::clamp<LONG>(result.y, 0, kMaxValue);
    if (display)
        *display = result;
    return true;
}
