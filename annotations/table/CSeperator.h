#pragma once
// The line segments of a table grid. A vertical separator runs at x = position from its start
// link (a horizontal separator, top end) to its end link (bottom end); a horizontal one at
// y = position from its start link (a vertical separator, left end) to its end link.
//
// Ownership: the end links are weak. Vertical and horizontal separators link each other, so
// strong links would form cycles; instead the owning arrays of a table or a snapshot (and the
// cells, which hold their four separators strongly) keep separators alive. A link reads back
// empty once its target is gone from every array, cell and caller. GUI thread only.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "SDTypes.h"

class CVerticalSeperator;
class CHorizontalSeperator;

// Line width of every separator.
const float SEPERATOR_WIDTH = 3.0f;

class CSeperator {
public:
    CSeperator(float position, float spanStart, float spanEnd);
    // Within the integer line width plus 3 of the segment, lower bounds inclusive, upper
    // bounds exclusive. False while a link is missing.
    virtual bool PointOnLine(PointF point) const;
    // The two end points: (x, top link's y) and (x, bottom link's y) of a vertical separator,
    // (left link's x, y) and (right link's x, y) of a horizontal one; false (outputs
    // untouched) while a link is missing.
    virtual bool GetPoints(PointF& first, PointF& second) const;
    virtual bool IsVertical() const = 0;
    virtual ~CSeperator();

    float GetWidth() const { return m_fWidth; }
    float GetPosition() const { return m_fPosition; }
    void SetPosition(float position) { m_fPosition = position; }
    void Offset(float delta) { m_fPosition += delta; }
    // First and last coordinate along the line, set only on separators built from cell edges.
    float GetSpanStart() const { return m_fSpanStart; }
    float GetSpanEnd() const { return m_fSpanEnd; }
    void SetSpan(float start, float end)
    {
        m_fSpanStart = start;
        m_fSpanEnd = end;
    }

    // The untyped end links (empty when unset or gone).
    boost::shared_ptr<CSeperator> GetStartSeperator() const { return m_pStart.lock(); }
    boost::shared_ptr<CSeperator> GetEndSeperator() const { return m_pEnd.lock(); }
    // Whether the link is exactly that object.
    bool StartsAt(const CSeperator* other) const { return other && m_pStart.lock().get() == other; }
    bool EndsAt(const CSeperator* other) const { return other && m_pEnd.lock().get() == other; }
    bool HasBothLinks() const { return !m_pStart.expired() && !m_pEnd.expired(); }

protected:
    void SetStartSeperator(const boost::shared_ptr<CSeperator>& s) { m_pStart = s; }
    void SetEndSeperator(const boost::shared_ptr<CSeperator>& s) { m_pEnd = s; }

private:
    float m_fWidth = SEPERATOR_WIDTH;
    float m_fPosition = 0;
    float m_fSpanStart = 0;
    float m_fSpanEnd = 0;
    boost::weak_ptr<CSeperator> m_pStart;
    boost::weak_ptr<CSeperator> m_pEnd;
};

class CVerticalSeperator : public CSeperator {
public:
    explicit CVerticalSeperator(float x = 0, float spanStart = 0, float spanEnd = 0)
        : CSeperator(x, spanStart, spanEnd)
    {
    }
    bool IsVertical() const override { return true; }

    boost::shared_ptr<CHorizontalSeperator> GetStart() const;
    boost::shared_ptr<CHorizontalSeperator> GetEnd() const;
    void SetStart(const boost::shared_ptr<CHorizontalSeperator>& top);
    void SetEnd(const boost::shared_ptr<CHorizontalSeperator>& bottom);
    // Same position and links, width 3, spans 0.
    boost::shared_ptr<CVerticalSeperator> Clone() const;
};

class CHorizontalSeperator : public CSeperator {
public:
    explicit CHorizontalSeperator(float y = 0, float spanStart = 0, float spanEnd = 0)
        : CSeperator(y, spanStart, spanEnd)
    {
    }
    bool IsVertical() const override { return false; }

    boost::shared_ptr<CVerticalSeperator> GetStart() const;
    boost::shared_ptr<CVerticalSeperator> GetEnd() const;
    void SetStart(const boost::shared_ptr<CVerticalSeperator>& left);
    void SetEnd(const boost::shared_ptr<CVerticalSeperator>& right);
    boost::shared_ptr<CHorizontalSeperator> Clone() const;
};
