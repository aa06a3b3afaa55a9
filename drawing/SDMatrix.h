#pragma once
// A 2-D affine transform: (x, y) maps to (m11 x + m21 y + dx, m12 x + m22 y + dy). Translate,
// Scale and RotateAt prepend: they apply to points before the existing transform.

#include "SDHandles.h"
#include "SDTypes.h"

#include <memory>

class QTransform;

class SDMatrix {
public:
    SDMatrix();
    // m11, m12, m21, m22, dx, dy.
    explicit SDMatrix(const float* elements);
    SDMatrix(const SDMatrix& other);
    SDMatrix& operator=(const SDMatrix& other);
    virtual ~SDMatrix();

    SDMatrixPtr Clone() const;
    // Degrees, clockwise on screen, about the centre.
    virtual HRESULT RotateAt(float angle, const PointF& centre);
    virtual HRESULT Scale(float sx, float sy);
    // Writes the six elements; the count is not looked at.
    virtual HRESULT GetElements(float* out, int count = 6) const;
    virtual HRESULT TransformPoints(PointF* points, int count) const;
    virtual HRESULT Translate(float dx, float dy);
    virtual HRESULT Reset();
    // The inverse, or the identity for a matrix that has none.
    virtual HRESULT GetInverse(SDMatrix& target) const;
    virtual HRESULT GetInverse(SDMatrixPtr& target) const;
    virtual HRESULT setMatrix(const QTransform& transform);

    const QTransform& GetRawMatrix() const { return *m_transform; }

private:
    std::unique_ptr<QTransform> m_transform;
};
