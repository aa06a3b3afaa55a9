#include "CTrackerLine.h"

#include <QPainter>

CTrackerLine::CTrackerLine(CTrackerFrame* frame, int camera) : m_frame(frame), m_camera(camera) {}

CTrackerLine::~CTrackerLine() = default;

void CTrackerLine::paint(QPainter&) { m_painted = true; }

void CTrackerLine::SetAspectRatio(double ratio) { m_aspectRatio = ratio; }

void CTrackerLine::SetAngle(double angle) { m_angle = angle; }

void CTrackerLine::SetContactState(int state) { m_contactState = state; }

void CTrackerLine::SetDeltaAnglesCorr(double correction)
{
    m_deltaAnglesCorr = correction;
    m_correctDeltaAngles = true;
}

void CTrackerLine::SetPenColor(QColor colour) { m_pen.setColor(colour); }

int CTrackerLine::Camera() const { return m_camera; }

QPen CTrackerLine::Pen() const { return m_pen; }

double CTrackerLine::Angle() const { return m_angle; }

double CTrackerLine::AspectRatio() const { return m_aspectRatio; }

int CTrackerLine::ContactState() const { return m_contactState; }

double CTrackerLine::DeltaAnglesCorr() const { return m_deltaAnglesCorr; }

bool CTrackerLine::CorrectDeltaAngleValues() const { return m_correctDeltaAngles; }

bool CTrackerLine::Painted() const { return m_painted; }

std::vector<QLineF> CTrackerLine::Segments() const { return {}; }

void CTrackerLine::PaintSegments(QPainter& painter)
{
    for (const QLineF& segment : Segments())
        painter.drawLine(segment);
    CTrackerLine::paint(painter);
}
