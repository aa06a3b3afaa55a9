#pragma once
// Turns straight ink strokes into a table annotation: each stroke becomes or lengthens a vertical
// or horizontal line; at the end the lines are trimmed and straightened, the cells bounded by
// crossing lines are written as table XML, and the document reader builds the table from it.
// One recogniser serves one thread; no locks.
#include <boost/shared_ptr.hpp>

#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "CAtlStringA.h"
#include "CComPtr.h"
#include "IAnnotation4Base.h"
#include "SDTypes.h"

class ITempFileManager;

class ITableRecognizer {
public:
    virtual ~ITableRecognizer() = default;
    // One stroke; only x and y of the points are read.
    virtual void AddLine(const CAtlArray<tagPenPointF>& points) = 0;
    // The annotation may rule a table line and its box lies along the grid collected so far.
    virtual bool CanBeRecognizeAsOutline(CComPtr<IAnnotation4Base>& annotation) = 0;
    // The table of the collected lines, or an empty pointer.
    virtual CComPtr<IAnnotation4Base> Recognize() = 0;
};

class CTableRecognizer : public ITableRecognizer {
public:
    struct CVLine {
        float x;
        float top;
        float bottom;
    };
    struct CHLine {
        float y;
        float left;
        float right;
    };
    typedef boost::shared_ptr<CVLine> CVLinePtr;
    typedef boost::shared_ptr<CHLine> CHLinePtr;

    // The manager goes to the document reader; not owned.
    explicit CTableRecognizer(ITempFileManager* manager);
    ~CTableRecognizer() override;

    void AddLine(const CAtlArray<tagPenPointF>& points) override;
    bool CanBeRecognizeAsOutline(CComPtr<IAnnotation4Base>& annotation) override;
    // Trims, straightens and finds the cells; the lines stay changed afterwards.
    CComPtr<IAnnotation4Base> Recognize() override;

    void Clear();
    // The box lies along a side of a cell of the lines, in their current order.
    bool IsIntersectWithOutline(float left, float top, float right, float bottom) const;
    // Sorts both lists; false (outputs untouched) with fewer than two lines of a kind.
    bool GetBoundingBox(float& left, float& top, float& right, float& bottom);
    bool GetBoundingBox(RectF& box);
    // Drops the lines lying wholly beside the bounding box.
    bool RemoveOutBoundaryLines();
    // Snaps line ends to line positions, then pulls ends onto lines that cross.
    bool AdjustPoints();
    // The table XML of the cells; true when at least one was written. The cell finder in use.
    bool CreateXML2(CAtlStringA& out);
    // The same by bands of overlapping horizontal lines; unused.
    bool CreateXML(CAtlStringA& out);

    const CAtlArray<CVLinePtr>& GetVerticalLines() const { return m_VLines; }
    const CAtlArray<CHLinePtr>& GetHorizontalLines() const { return m_HLines; }

    // |v - a| < 1, |v - b| < 1, or a <= v <= b.
    static bool IsIntersected(float v, float a, float b);
    // The argument of the smaller absolute value, b on a tie.
    static float GetSmallOne(float a, float b);

private:
    enum class CellWalk { Next, NextLeft, Stop };
    static bool Crosses(const CVLine& v, const CHLine& h);
    // Walks the candidate cells in the sorted order: top line i, left line j - 1 crossing it,
    // right line k >= j crossing it, bottom line m > i crossing both sides. `visit(top, left,
    // right, bottom)` tells where to go on; true when it stopped the walk.
    template <class Visit>
    bool WalkCandidateCells(Visit visit) const;
    void SnapEndsToPositions();
    void PullEndsOntoCrossings();

    CAtlArray<CVLinePtr> m_VLines;
    CAtlArray<CHLinePtr> m_HLines;
    ITempFileManager* m_pTempFileManager;
};
