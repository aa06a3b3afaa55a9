#pragma once
// A point: tagPOINT with arithmetic. The default constructor leaves the coordinates unset.

#include "WinGeometry.h"

class CSize;
class CRect;

class CPoint : public tagPOINT
{
public:
    CPoint() {}
    CPoint(int x, int y);
    CPoint(tagPOINT pt);
    CPoint(tagSIZE size);
    // A packed value: x = its low 16 bits as a signed 16-bit value, y = its low 32 bits shifted
    // right by 16 (sign kept).
    CPoint(long packed);

    void Offset(int dx, int dy);
    void Offset(tagPOINT pt);
    void Offset(tagSIZE size);
    void SetPoint(int x, int y);

    bool operator==(tagPOINT pt) const;
    bool operator!=(tagPOINT pt) const;

    void operator+=(tagSIZE size);
    void operator-=(tagSIZE size);
    void operator+=(tagPOINT pt);
    void operator-=(tagPOINT pt);

    CPoint operator-() const;
    CPoint operator+(tagSIZE size) const;
    CPoint operator-(tagSIZE size) const;
    CPoint operator+(tagPOINT pt) const;
    // The difference of two points.
    CSize operator-(tagPOINT pt) const;
    // The rectangle offset by this point (by its negation).
    CRect operator+(const tagRECT* r) const;
    CRect operator-(const tagRECT* r) const;
};

#include "CSize.h"
#include "CRect.h"
