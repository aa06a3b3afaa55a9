#pragma once
// Right-to-left layout: mirrors points and rectangles, gives a mirroring matrix and the shared
// string format of the current direction. The direction is the GUI language object's, asked
// each time.

#include "SDHandles.h"
#include "SDTypes.h"

class CRect;

class CLayoutManager {
public:
    static void AdjustPointsAccordingToCurrentGUILang(PointF* points, int count, float centreX);
    static void AdjustTargetRecAccordingtoCurrentGUILang(CRect& target, const CRect& bounds);
    static void AdjustTargetRecAccordingtoCurrentGUILang(RectF& target, const CRect& bounds);
    // A horizontal mirror about the bounds' centre when right to left, else the identity.
    static SDMatrixPtr GetMirroringMatrixAccordingToCurrentGUILang(const CRect& bounds);
    static void InitStringFormat();
    // Borrowed; lives until ReleaseStringFormat.
    static SDStringFormat* GetStringFormat();
    static void ReleaseStringFormat();

    static SDStringFormatPtr m_pStringFormatLtoR;
    static SDStringFormatPtr m_pStringFormatRtoL;

private:
    static bool IsRightToLeft();
};
