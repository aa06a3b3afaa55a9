#pragma once
// A filter of one contact's successive points, as the multi-point filter set drives it. The
// filters change only a point's position. Not thread-safe: one filter follows one contact.

#include <vector>

#include "CContactPoint.h"

class IContactFilter {
public:
    virtual ~IContactFilter() = default;
    // False when the point is held back or removed (nothing appended); true when one or more
    // points were appended to `out`.
    virtual bool FilterPt(const CContactPoint& in, std::vector<CContactPoint>& out) = 0;
    // The contact has ended: appends the points still held back and resets the filter; true when
    // it appended any.
    virtual bool EndFilter(std::vector<CContactPoint>& out) = 0;
};
