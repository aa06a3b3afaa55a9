#pragma once
// Thins a path by dropping points that continue a nearly straight run within a tolerance box.
#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "CGraphicsPathCommand.h"

class CWhittlePointFilter {
public:
    static const float DEFAULT_COS_THETA_THRESHOLD;

    HRESULT FilterPath(const CAtlArray<CGraphicsPathCommand>& input,
                       CAtlArray<CGraphicsPathCommand>& output, SizeF size, float cosThreshold,
                       float tolerance);
    HRESULT FilterPoints(const CAtlArray<PointF>& input, CAtlArray<PointF>& output, SizeF size,
                         float cosThreshold, float tolerance);
    HRESULT FilterPenPoints(const CAtlArray<tagPenPointF>& input, CAtlArray<PointF>& output,
                            SizeF size, float cosThreshold, float tolerance);
    HRESULT AddToPoly(const CGraphicsPathCommand& command);
    HRESULT FinishPoly();
    HRESULT ClosePoly(const CGraphicsPathCommand& command);

private:
    HRESULT FilterBuiltPath(const CAtlArray<CGraphicsPathCommand>& path, CAtlArray<PointF>& output,
                            SizeF size, float cosThreshold, float tolerance);
    void Renew(PointF from, PointF to);

    CAtlArray<CGraphicsPathCommand>* m_output = nullptr;
    float m_cosThreshold = 0;
    float m_tolerance = 0;
    SizeF m_size;
    float m_xTolerance = 0, m_yTolerance = 0;
    CGraphicsPathCommand m_anchor;
    CGraphicsPathCommand m_pending;
    float m_dirX = 0, m_dirY = 0, m_dirLength = 0;
    int m_count = 0;
};
