#include "SDMatrix.h"

#include <QTransform>

SDMatrix::SDMatrix() : m_transform(std::make_unique<QTransform>()) {}

SDMatrix::SDMatrix(const float* e)
    : m_transform(std::make_unique<QTransform>(e[0], e[1], e[2], e[3], e[4], e[5]))
{
}

SDMatrix::SDMatrix(const SDMatrix& other) : m_transform(std::make_unique<QTransform>(*other.m_transform)) {}

SDMatrix& SDMatrix::operator=(const SDMatrix& other)
{
    if (this != &other)
        *m_transform = *other.m_transform;
    return *this;
}

SDMatrix::~SDMatrix() = default;

SDMatrixPtr SDMatrix::Clone() const
{
    return SDMatrixPtr(new SDMatrix(*this));
}

HRESULT SDMatrix::RotateAt(float angle, const PointF& centre)
{
    m_transform->translate(centre.X, centre.Y);
    m_transform->rotate(angle);
    m_transform->translate(-centre.X, -centre.Y);
    return S_OK;
}

HRESULT SDMatrix::Scale(float sx, float sy)
{
    m_transform->scale(sx, sy);
    return S_OK;
}

HRESULT SDMatrix::GetElements(float* out, int) const
{
    const QTransform& t = *m_transform;
    const qreal e[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (int i = 0; i < 6; ++i)
        out[i] = float(e[i]);
    return S_OK;
}

HRESULT SDMatrix::TransformPoints(PointF* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        const QPointF mapped = m_transform->map(QPointF(points[i].X, points[i].Y));
        points[i] = PointF(float(mapped.x()), float(mapped.y()));
    }
    return S_OK;
}

HRESULT SDMatrix::Translate(float dx, float dy)
{
    m_transform->translate(dx, dy);
    return S_OK;
}

HRESULT SDMatrix::Reset()
{
    m_transform->reset();
    return S_OK;
}

HRESULT SDMatrix::GetInverse(SDMatrix& target) const
{
    bool invertible = false;
    const QTransform inverse = m_transform->inverted(&invertible);
    *target.m_transform = invertible ? inverse : QTransform();
    return S_OK;
}

HRESULT SDMatrix::GetInverse(SDMatrixPtr& target) const
{
    if (!target)
        target.reset(new SDMatrix);
    return GetInverse(*target);
}

HRESULT SDMatrix::setMatrix(const QTransform& transform)
{
    *m_transform = transform;
    return S_OK;
}
