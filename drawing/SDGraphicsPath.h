#pragma once
// A figure path. Angles are degrees clockwise on screen; arcs are given by their bounding
// rectangle, a start angle and a sweep.

#include "SDTypes.h"
#include "WinDefs.h"

#include <memory>

class QPainterPath;

class SDGraphicsPath {
public:
    SDGraphicsPath();
    // Takes ownership of the path (null: an empty one).
    explicit SDGraphicsPath(QPainterPath* path);
    SDGraphicsPath(const SDGraphicsPath&) = delete;
    SDGraphicsPath& operator=(const SDGraphicsPath&) = delete;

    virtual QPainterPath* GetRawPath() const { return m_path.get(); }
    virtual ~SDGraphicsPath();
    // A new open figure through the points; count < 0 or null points: E_INVALIDARG.
    virtual HRESULT AddPolygon(const PointF* points, int count);
    virtual HRESULT AddRectangle(const RectF& rect);
    virtual HRESULT AddEllipse(float x, float y, float width, float height);
    // On an empty path the arc starts its own figure; otherwise a line joins it.
    virtual HRESULT AddArc(float x, float y, float width, float height, float start, float sweep);
    // A new figure from (x1, y1) to (x2, y2).
    virtual HRESULT AddLine(float x1, float y1, float x2, float y2);
    virtual HRESULT AddLine(int x1, int y1, int x2, int y2);
    // Lines from the current point through (x1, y1) to (x2, y2).
    virtual HRESULT AppendLine(float x1, float y1, float x2, float y2);
    // A line from the current point to the arc's start, then the arc.
    virtual HRESULT AppendArc(float x, float y, float width, float height, float start, float sweep);
    virtual HRESULT Reset();

    // Closes the current figure back to its start.
    void CloseFigure();
    // No elements, or only the starting move.
    bool IsEmpty() const;

private:
    std::unique_ptr<QPainterPath> m_path;
};
