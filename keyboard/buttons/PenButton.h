#pragma once
// A pen, highlighter or calligraphic pen tool that paints a short stroke of its own ink under its
// picture. Each paint draws a copy of the tool's current annotation; the tool's annotation itself
// is never drawn into. GUI thread only.

#include <boost/shared_ptr.hpp>

#include "AnnotToolButton.h"
#include "CAtlArray.h"
#include "SDTypes.h"

class QPaintEvent;
class QRect;
class SDGraphicsContext;

class CPenButton : public CAnnotToolButton {
    Q_OBJECT
public:
    // Icon number 111; the push button itself paints no picture.
    CPenButton(CDrawToolModel* model, CBaseController* controller);
    ~CPenButton() override;

    // The ten points of the sample stroke.
    static void FillSamplePoints(CAtlArray<PointF, CElementTraits<PointF>>& points);

    // Filled at the first paint that has an annotation, then kept.
    CAtlArray<PointF, CElementTraits<PointF>> m_samplePoints;

public Q_SLOTS:
    // The sample stroke: 4 wide for highlighters and calligraphic pens, 2 otherwise, moved one
    // pixel right and down while the button is down. Nothing without an annotation or a copy.
    virtual void DrawMiddleLayer(boost::shared_ptr<SDGraphicsContext> const& context, QRect* rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};
