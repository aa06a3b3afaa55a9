#pragma once
// One eraser stroke of one pointer: where it was pressed, the path it has taken since it left the
// tap zone, and the segments still to be erased. A point yields a segment from the end of the
// previous one; a stroke that never left the tap zone (20 px around the press, 1000 ms after it)
// is a tap. May carry a feedback stroke drawn along the eraser.
// GUI thread only.
#include "CAtlArray.h"
#include "CComPtr.h"
#include "SDTypes.h"
#include "WinDefs.h"

class IAnnotation4Base;

class CEraserContext {
public:
    // Times are read from the marker's clock.
    CEraserContext();
    CEraserContext(const CEraserContext&) = delete;
    CEraserContext& operator=(const CEraserContext&) = delete;
    virtual ~CEraserContext();

    // Starts the stroke at the press point; bit 0x80 of flags is kept to tell later points apart.
    void StartEraserPoint(int width, unsigned flags, PointF pt);
    // Once the point is 20 px from the press point or the press is over 1000 ms old, the next
    // accepted point yields a segment; the first time, the path starts afresh and the stroke
    // counts as moved.
    void CheckIfThisPointMoved(PointF& pt);
    // Takes one point; true with the segment to erase in segStart and segEnd. A point whose bit
    // 0x80 differs from the press's is refused.
    bool AddEraserPoint(PointF pt, unsigned flags, PointF& segStart, PointF& segEnd);
    bool IsTap() const;
    void GetStartPoint(PointF& pt) const;
    void SetDelayedErase(CComPtr<IAnnotation4Base> stroke);
    bool GetIsDelayedErase() const;
    CComPtr<IAnnotation4Base> GetDelayedEraseStroke() const;
    static float CalculateDistanceSquared(PointF& a, PointF& b);

    const CAtlArray<PointF>& GetPoints() const { return m_points; }
    PointF GetLastPoint() const { return m_ptLast; }
    float GetWidth() const { return m_fWidth; }

private:
    CAtlArray<PointF> m_points;
    PointF m_ptLast;
    PointF m_ptStart;
    float m_fWidth = 0;
    bool m_bButtonBit = false;
    bool m_bSegmentReady = false;
    bool m_bMoved = false;
    CComPtr<IAnnotation4Base> m_spDelayedErase;
    DWORD m_dwStartTick = 0;
};
