#include "SDRegion.h"

#include "SDGraphicsPath.h"

#include <QPainterPath>
#include <QRegion>

#include <cmath>

SDRegion::SDRegion() : m_region(std::make_unique<QRegion>()), m_path(std::make_unique<QPainterPath>()) {}

SDRegion::SDRegion(const RectF& r)
    : m_region(std::make_unique<QRegion>(int(r.X), int(r.Y), int(r.Width), int(r.Height))),
      m_path(std::make_unique<QPainterPath>())
{
}

SDRegion::SDRegion(const SDGraphicsPath& path)
    : m_region(std::make_unique<QRegion>()), m_path(std::make_unique<QPainterPath>(*path.GetRawPath()))
{
}

SDRegion::SDRegion(const SDRegion& other)
    : m_region(std::make_unique<QRegion>(*other.m_region)),
      m_path(std::make_unique<QPainterPath>(*other.m_path))
{
}

SDRegion::~SDRegion() = default;

HRESULT SDRegion::MakeRegionFromPath(const SDGraphicsPath* path)
{
    if (!path)
        return E_INVALIDARG;
    *m_path = *path->GetRawPath();
    return S_OK;
}

HRESULT SDRegion::MakeEmpty()
{
    *m_region = QRegion();
    *m_path = QPainterPath();
    return S_OK;
}

bool SDRegion::IsEmpty(const SDGraphicsContext*) const
{
    return m_region->isEmpty() && m_path->isEmpty();
}

bool SDRegion::IsVisible(const PointF& p) const
{
    if (!m_path->isEmpty())
        return m_path->contains(QPointF(p.X, p.Y));
    return m_region->contains(QPoint(int(std::lround(p.X)), int(std::lround(p.Y))));
}

HRESULT SDRegion::GetBounds(RectF* out, const SDGraphicsContext*) const
{
    if (!out)
        return E_INVALIDARG;
    const QRect box = m_region->boundingRect();
    *out = m_region->isEmpty() ? RectF() : RectF(box.x(), box.y(), box.width(), box.height());
    return S_OK;
}
