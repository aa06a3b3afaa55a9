#pragma once
// The bounding box of points and path commands.
#include "CAtlArray.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CGraphicsPathCommand;

class CPointBounds {
public:
    bool IsEmpty() const { return m_empty; }
    void Empty() { *this = CPointBounds(); }
    void AddPoint(float x, float y);
    void AddPoint(const PointF& p) { AddPoint(p.X, p.Y); }
    void AddPoints(const CAtlArray<PointF>& points);
    HRESULT AddGraphicsPathCommand(const CGraphicsPathCommand& command);
    HRESULT AddGraphicsPath(const CAtlArray<CGraphicsPathCommand>& path);
    void Union(const CPointBounds& other);
    float GetMinX() const { return m_minX; }
    float GetMaxX() const { return m_maxX; }
    float GetMinY() const { return m_minY; }
    float GetMaxY() const { return m_maxY; }
    float GetWidth() const { return m_maxX - m_minX; }
    float GetHeight() const { return m_maxY - m_minY; }
    SizeF GetSize() const { return SizeF(GetWidth(), GetHeight()); }
    RectF GetRectF() const { return RectF(m_minX, m_minY, GetWidth(), GetHeight()); }

private:
    bool m_empty = true;
    float m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
};
