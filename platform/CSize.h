#pragma once
// A size: tagSIZE with arithmetic. The default constructor leaves the values unset.

#include "WinGeometry.h"

class CPoint;
class CRect;

class CSize : public tagSIZE
{
public:
    CSize() {}
    CSize(int cx, int cy);
    CSize(tagSIZE size);
    CSize(tagPOINT pt);
    // A packed value: cx = its low 16 bits as a signed 16-bit value, cy = its low 32 bits
    // shifted right by 16.
    CSize(unsigned long packed);

    void SetSize(int cx, int cy);

    bool operator==(tagSIZE size) const;
    bool operator!=(tagSIZE size) const;

    void operator+=(tagSIZE size);
    void operator-=(tagSIZE size);

    CSize operator-() const;
    CSize operator+(tagSIZE size) const;
    CSize operator-(tagSIZE size) const;
    // (cx + x, cy + y) and (cx - x, cy - y) as points.
    CPoint operator+(tagPOINT pt) const;
    CPoint operator-(tagPOINT pt) const;
    // The rectangle offset by this size (by its negation).
    CRect operator+(const tagRECT* r) const;
    CRect operator-(const tagRECT* r) const;
};

#include "CPoint.h"
#include "CRect.h"
