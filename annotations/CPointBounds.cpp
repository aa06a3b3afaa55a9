#include "CPointBounds.h"

#include <algorithm>

#include "CGraphicsPathCommand.h"

void CPointBounds::AddPoint(float x, float y)
{
    if (m_empty) {
        m_minX = m_maxX = x;
        m_minY = m_maxY = y;
        m_empty = false;
        return;
    }
    m_minX = std::min(m_minX, x);
    m_maxX = std::max(m_maxX, x);
    m_minY = std::min(m_minY, y);
    m_maxY = std::max(m_maxY, y);
}

void CPointBounds::AddPoints(const CAtlArray<PointF>& points)
{
    for (unsigned i = 0; i < points.GetCount(); ++i)
        AddPoint(points[i]);
}

HRESULT CPointBounds::AddGraphicsPathCommand(const CGraphicsPathCommand& command)
{
    PointF p;
    if (command.GetPoint(p) == S_OK)
        AddPoint(p);
    return S_OK;
}

HRESULT CPointBounds::AddGraphicsPath(const CAtlArray<CGraphicsPathCommand>& path)
{
    for (unsigned i = 0; i < path.GetCount(); ++i) {
        HRESULT hr = AddGraphicsPathCommand(path[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

void CPointBounds::Union(const CPointBounds& other)
{
    if (other.m_empty)
        return;
    if (m_empty) {
        *this = other;
        return;
    }
    AddPoint(other.m_minX, other.m_minY);
    AddPoint(other.m_maxX, other.m_maxY);
}
