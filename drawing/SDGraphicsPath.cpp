#include "SDGraphicsPath.h"

#include <QPainterPath>

SDGraphicsPath::SDGraphicsPath() : m_path(std::make_unique<QPainterPath>()) {}

SDGraphicsPath::SDGraphicsPath(QPainterPath* path) : m_path(path ? path : new QPainterPath) {}

SDGraphicsPath::~SDGraphicsPath() = default;

HRESULT SDGraphicsPath::AddPolygon(const PointF* points, int count)
{
    if (count < 0 || !points)
        return E_INVALIDARG;
    if (count == 0)
        return S_OK;
    m_path->moveTo(points[0].X, points[0].Y);
    for (int i = 1; i < count; ++i)
        m_path->lineTo(points[i].X, points[i].Y);
    return S_OK;
}

HRESULT SDGraphicsPath::AddRectangle(const RectF& r)
{
    m_path->addRect(QRectF(r.X, r.Y, r.Width, r.Height));
    return S_OK;
}

HRESULT SDGraphicsPath::AddEllipse(float x, float y, float width, float height)
{
    m_path->addEllipse(QRectF(x, y, width, height));
    return S_OK;
}

HRESULT SDGraphicsPath::AddArc(float x, float y, float width, float height, float start, float sweep)
{
    const QRectF rect(x, y, width, height);
    if (m_path->isEmpty())
        m_path->arcMoveTo(rect, -start);
    m_path->arcTo(rect, -start, -sweep);
    return S_OK;
}

HRESULT SDGraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    m_path->moveTo(x1, y1);
    m_path->lineTo(x2, y2);
    return S_OK;
}

HRESULT SDGraphicsPath::AddLine(int x1, int y1, int x2, int y2)
{
    return AddLine(float(x1), float(y1), float(x2), float(y2));
}

HRESULT SDGraphicsPath::AppendLine(float x1, float y1, float x2, float y2)
{
    m_path->lineTo(x1, y1);
    m_path->lineTo(x2, y2);
    return S_OK;
}

HRESULT SDGraphicsPath::AppendArc(float x, float y, float width, float height, float start, float sweep)
{
    m_path->arcTo(QRectF(x, y, width, height), -start, -sweep);
    return S_OK;
}

HRESULT SDGraphicsPath::Reset()
{
    m_path = std::make_unique<QPainterPath>();
    return S_OK;
}

void SDGraphicsPath::CloseFigure()
{
    m_path->closeSubpath();
}

bool SDGraphicsPath::IsEmpty() const
{
    return m_path->isEmpty();
}
