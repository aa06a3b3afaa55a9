#include "TrackerFamilies.h"

#include <QPainter>

#include "CTrackerQt.h"
#include "CZBSDK2Diag.h"

const CameraMatrix KAVIO_MATRIX[4] = {
    {1, 0, 0, 0, -1, 4095}, {0, 1, 0, 1, 0, 0}, {-1, 0, 4095, 0, 1, 0}, {0, -1, 4095, -1, 0, 4095}};
const CameraMatrix HALCYRA_MATRIX[2] = {{0, 1, 0, 1, 0, 0}, {-1, 0, 4095, 0, 1, 0}};
const CameraMatrix BELLAGON_MATRIX_TOP[2] = {{0, 1, 0, 1, 0, 0}, {-1, 0, 4095, 0, 1, 0}};
const CameraMatrix BELLAGON_MATRIX_BOTTOM[2] = {{0, -1, 4095, -1, 0, 4095}, {1, 0, 0, 0, -1, 4095}};

namespace {

constexpr int kRawCameraLocation = 0xAE;
const QColor kGreen(0, 180, 0);

// Colour by camera: 0 red, 1 green, 2 black, 3 blue.
QColor CameraColour(int camera)
{
    switch (camera) {
    case 0: return Qt::red;
    case 1: return kGreen;
    case 3: return Qt::blue;
    default: return Qt::black;
    }
}

// Aspect ratio for the families whose even cameras take the frame's ratio.
double EvenCameraRatio(int camera, double ratio) { return camera % 2 == 0 ? ratio : 1.0 / ratio; }

}  // namespace

// Halcyra

CTrackerLineHalcyra::CTrackerLineHalcyra(CTrackerFrame* frame, int camera) : CTrackerLine(frame, camera) {}

std::vector<QLineF> CTrackerLineHalcyra::Segments() const
{
    if (m_camera < 0 || m_camera > 1)
        return {};
    return trackergeometry::HalcyraSightLine(HALCYRA_MATRIX[m_camera], m_angle, m_aspectRatio, m_k, m_farEdgeBounce,
                                             m_bounce);
}

void CTrackerLineHalcyra::paint(QPainter& painter) { PaintSegments(painter); }

void CTrackerLineHalcyra::SetContactState(int state)
{
    CTrackerLine::SetContactState(state);
    QColor colour = Qt::black;
    if (state == 1)
        colour = Qt::magenta;
    else if (state == 3 && m_camera == 0)
        colour = m_bounce ? kGreen : QColor(Qt::red);
    else if (state == 3 && m_camera == 1)
        colour = m_bounce ? QColor(Qt::blue) : QColor(Qt::black);
    SetPenColor(colour);
}

CTrackerFrameHalcyra::CTrackerFrameHalcyra(CTrackerQt* owner, int board, QWidget* parent)
    : CTrackerFrame(owner, board, 2, parent)
{
}

void CTrackerFrameHalcyra::KavioTrackerData(int, int camera, int sequence, int kind, int index, int state, short angle)
{
    if (angle == -32768)
        return;
    const double g = m_second;
    const double k = camera % 2 == 1 ? (g > 1 ? 1 / g : 1) : (g > 1 ? 1 : g);
    auto* line = new CTrackerLineHalcyra(this, camera);
    line->SetAspectRatio(camera % 2 == 1 ? m_aspectRatio : 1.0 / m_aspectRatio);
    line->m_k = k;
    line->SetAngle(angle);
    if (index > 0) {
        line->m_bounce = true;
        line->m_farEdgeBounce = camera == 0;
    }
    line->SetContactState(state);
    PostAtOnce(line, kind, index, camera, sequence, m_lastSequence);
}

// Straight lines

std::vector<QLineF> CTrackerLineStraight::Segments() const
{
    return trackergeometry::StraightSightLine(Placement(), m_angle, m_aspectRatio);
}

void CTrackerLineStraight::paint(QPainter& painter) { PaintSegments(painter); }

// Kavio

CameraMatrix CTrackerLineKavio::Placement() const { return KAVIO_MATRIX[m_camera & 3]; }

void CTrackerLineKavio::SetContactState(int state)
{
    CTrackerLine::SetContactState(state);
    SetPenColor(state == 0 ? QColor(Qt::yellow) : state == 1 ? QColor(Qt::magenta)
                : state == 2 ? CameraColour(m_camera) : QColor(Qt::black));
}

CTrackerFrameKavio::CTrackerFrameKavio(CTrackerQt* owner, int board, QWidget* parent)
    : CTrackerFrame(owner, board, 4, parent)
{
}

CTrackerFrameKavio::~CTrackerFrameKavio() = default;

void CTrackerFrameKavio::KavioTrackerData(int, int camera, int sequence, int kind, int index, int state, short angle)
{
    if (angle == 32767)
        return;
    auto* line = new CTrackerLineKavio(this, camera);
    line->SetAspectRatio(EvenCameraRatio(camera, m_aspectRatio));
    line->SetAngle(angle);
    line->SetContactState(state);
    auto e = std::make_unique<CTrackerEvent>(line, kind, index, camera, sequence);
    const bool newSequence = m_pending && m_pending->Sequence() != sequence;
    if (m_pending) {
        m_pending->SetRepaint(newSequence);
        Post(m_pending.release());
    }
    e->SetRollOver(newSequence);
    e->SetRepaint(false);
    m_pending = std::move(e);
}

// Bellagon

CTrackerLineBellagon::CTrackerLineBellagon(CTrackerFrame* frame, int camera)
    : CTrackerLineStraight(frame, camera), m_matrix{BELLAGON_MATRIX_BOTTOM[0], BELLAGON_MATRIX_BOTTOM[1]}
{
}

void CTrackerLineBellagon::SetCameraLocation(bool bottom)
{
    for (int camera = 0; camera < 2; ++camera)
        m_matrix[camera] = bottom ? BELLAGON_MATRIX_BOTTOM[camera] : BELLAGON_MATRIX_TOP[camera];
}

CameraMatrix CTrackerLineBellagon::Placement() const { return m_matrix[m_camera & 1]; }

void CTrackerLineBellagon::SetContactState(int state)
{
    CTrackerLine::SetContactState(state);
    SetPenColor(state == 0 ? QColor(Qt::yellow) : m_camera == 1 ? QColor(Qt::red) : QColor(Qt::blue));
}

CTrackerFrameBellagon::CTrackerFrameBellagon(CTrackerQt* owner, int board, QWidget* parent)
    : CTrackerFrame(owner, board, 2, parent)
{
}

CTrackerFrameBellagon::~CTrackerFrameBellagon()
{
    if (Diag() && Owner())
        Diag()->SetEventHandler(nullptr);
    if (m_rawRequested)
        Diag()->ZBSDKRequestRawData(m_board, kRawCameraLocation, false);
}

void CTrackerFrameBellagon::InitFamily()
{
    // Raw packets reach the diagnostics handler, and only those asked for.
    Diag()->SetEventHandler(this);
    Diag()->ZBSDKRequestRawData(m_board, kRawCameraLocation, true);
    m_rawRequested = true;
}

void CTrackerFrameBellagon::OnRawDataFromController(int, int id, unsigned char* data, int length)
{
    if (id == kRawCameraLocation && data && length >= 3)
        m_bottomCameras = (data[2] & 0x10) != 0;
}

void CTrackerFrameBellagon::KavioTrackerData(int, int camera, int sequence, int kind, int index, int state, short angle)
{
    if (angle == -32768)
        return;
    auto* line = new CTrackerLineBellagon(this, camera);
    line->SetAspectRatio(1.0);
    line->SetAngle(angle);
    line->SetCameraLocation(m_bottomCameras);
    line->SetContactState(state);
    PostAtOnce(line, kind, index, camera, sequence, m_lastSequence);
}

// Pellion

CTrackerLinePellion::CTrackerLinePellion(CTrackerFrame* frame, int camera)
    : CTrackerLineStraight(frame, camera), m_matrix{KAVIO_MATRIX[0], KAVIO_MATRIX[1], KAVIO_MATRIX[2], KAVIO_MATRIX[3]}
{
}

void CTrackerLinePellion::SetKavioCameraPositions(float p0, float p1, float p2, float p3)
{
    m_positions[0] = p0;
    m_positions[1] = p1;
    m_positions[2] = p2;
    m_positions[3] = p3;
    const double a = m_aspectRatio;
    m_matrix[2][2] = 4096.0 * p1 / a + m_matrix[1][2] - 1;
    m_matrix[2][5] = 4096.0 * p0 + m_matrix[1][5] - 1;
    m_matrix[3][2] = a * 4096.0 * p3 + m_matrix[0][2] - 1;
    m_matrix[3][5] = 4096.0 * p2 + m_matrix[0][5] - 1;
}

CameraMatrix CTrackerLinePellion::Placement() const { return m_matrix[m_camera & 3]; }

void CTrackerLinePellion::SetContactState(int state)
{
    CTrackerLine::SetContactState(state);
    SetPenColor(state == 0 ? QColor(Qt::yellow) : state == 1 ? CameraColour(m_camera) : QColor(Qt::black));
}

CTrackerFramePellion::CTrackerFramePellion(CTrackerQt* owner, int board, QWidget* parent)
    : CTrackerFrame(owner, board, 4, parent)
{
}

void CTrackerFramePellion::KavioTrackerData(int, int camera, int sequence, int kind, int index, int state, short angle)
{
    if (angle == 32767)
        return;
    auto* line = new CTrackerLinePellion(this, camera);
    line->SetAspectRatio(EvenCameraRatio(camera, m_aspectRatio));
    line->SetKavioCameraPositions(m_positions[0], m_positions[1], m_positions[2], m_positions[3]);
    line->SetAngle(angle);
    line->SetContactState(state);
    auto* e = new CTrackerEvent(line, kind, index, camera, sequence);
    if (sequence == 0) {
        e->SetRepaint(m_endOfFrame == 0);
        m_endOfFrame = (m_endOfFrame + 1) % 3;
    } else {
        e->SetRollOver(sequence != m_lastSequence);
    }
    m_lastSequence = sequence;
    Post(e);
}

void CTrackerFramePellion::OnKavioCameraPositions(int, float p0, float p1, float p2, float p3)
{
    m_positions[0] = p0;
    m_positions[1] = p1;
    m_positions[2] = p2;
    m_positions[3] = p3;
}

void CTrackerFramePellion::OnKavioAspectRatioAndDeltaAngles(double aspect, double second, double, double, double)
{
    ++m_aspectAnswers;
    if (aspect != m_aspectRatio) {
        m_aspectRatio = aspect;
        update();
    }
    m_second = second;
    if (m_aspectAnswers == 1)
        StopCalibrationSoon();
}

void CTrackerFramePellion::onCalibrateTimer() {}
