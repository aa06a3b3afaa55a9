#pragma once
// One sight line of one camera: its angle, aspect ratio, contact state and pen. The family
// classes place and colour it; the frame paints it once in its pen and once more in the
// background colour to erase it. GUI thread only.

#include <QColor>
#include <QLineF>
#include <QPen>

#include <vector>

#include "TrackerGeometry.h"

class CTrackerFrame;
class QPainter;

class CTrackerLine {
public:
    CTrackerLine(CTrackerFrame* frame, int camera);
    virtual ~CTrackerLine();
    CTrackerLine(const CTrackerLine&) = delete;
    CTrackerLine& operator=(const CTrackerLine&) = delete;

    // Draws the line with the painter's pen; the base only marks it painted.
    virtual void paint(QPainter& painter);
    virtual void SetAspectRatio(double ratio);
    virtual void SetAngle(double angle);
    virtual void SetContactState(int state);
    virtual void SetDeltaAnglesCorr(double correction);
    virtual void SetPenColor(QColor colour);
    virtual int Camera() const;
    virtual QPen Pen() const;
    virtual double Angle() const;
    virtual double AspectRatio() const;
    virtual int ContactState() const;
    virtual double DeltaAnglesCorr() const;
    virtual bool CorrectDeltaAngleValues() const;
    virtual bool Painted() const;

    // The segments in full-scale coordinates that paint draws (none in the base).
    virtual std::vector<QLineF> Segments() const;

protected:
    // Draws the segments, then marks the line painted.
    void PaintSegments(QPainter& painter);

    CTrackerFrame* m_frame;
    int m_camera;
    QPen m_pen{QBrush(Qt::black), 0};  // cosmetic: one pixel wide at any scale
    double m_angle = 0;
    double m_aspectRatio = 0;
    int m_contactState = 0;
    double m_deltaAnglesCorr = 0;
    bool m_correctDeltaAngles = false;
    bool m_painted = false;
};
