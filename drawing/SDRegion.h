#pragma once
// An area: integer rectangles, or a path that decides visibility when it is not empty.

#include "SDTypes.h"
#include "WinDefs.h"

#include <memory>

class QPainterPath;
class QRegion;
class SDGraphicsContext;
class SDGraphicsPath;

class SDRegion {
public:
    SDRegion();
    // x, y, width and height truncated towards zero.
    explicit SDRegion(const RectF& rect);
    explicit SDRegion(const SDGraphicsPath& path);
    SDRegion(const SDRegion& other);
    SDRegion& operator=(const SDRegion&) = delete;
    virtual ~SDRegion();

    // The path becomes a copy of the given one; the rectangles stay.
    HRESULT MakeRegionFromPath(const SDGraphicsPath* path);
    HRESULT MakeEmpty();
    bool IsEmpty(const SDGraphicsContext* context = nullptr) const;
    // The path's fill test when there is a path, else the rectangles' at the nearest integer point.
    bool IsVisible(const PointF& point) const;
    // The rectangles' bounds (0s when there are none); null out: E_INVALIDARG.
    virtual HRESULT GetBounds(RectF* out, const SDGraphicsContext* context = nullptr) const;

private:
    std::unique_ptr<QRegion> m_region;
    std::unique_ptr<QPainterPath> m_path;
};
