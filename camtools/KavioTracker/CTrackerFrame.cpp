#include "CTrackerFrame.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

#include "CTrackerEvent.h"
#include "CTrackerLine.h"
#include "CTrackerQt.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"

CTrackerFrame::CTrackerFrame(CTrackerQt* owner, int board, int cameras, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_board(board), m_cameras(cameras)
{
    if (m_board != 0)
        m_diag = std::make_unique<CZBSDK2Diag>(nullptr);
}

CTrackerFrame::~CTrackerFrame()
{
    if (m_window && m_owner) {
        m_owner->Sdk()->ZBSDKDetachWnd(*m_window);
        m_owner->Sdk()->SetEventHandler(nullptr);
        m_owner->Advanced()->SetEventHandler(nullptr);
    }
    if (m_trackerOn)
        m_owner->Advanced()->ZBSDKKavioStopTrackerMode(m_board);
    if (m_cursorHidden)
        QApplication::restoreOverrideCursor();
    for (int camera = 0; camera < kMaxCameras; ++camera)
        for (int slot = 0; slot < kSlots; ++slot) {
            delete m_current[camera][slot];
            delete m_previous[camera][slot];
        }
}

void CTrackerFrame::Init()
{
    m_initialised = true;
    if (m_cameras > 0)
        setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_cameras > 0 && m_board != 0) {
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        m_cursorHidden = true;
    }
    if (m_owner && m_board != 0) {
        connect(this, SIGNAL(messageReceived()), m_owner, SLOT(processMessage()), Qt::QueuedConnection);
        m_window = std::make_unique<CZBSDKWnd>(static_cast<unsigned long>(window()->winId()));
        m_owner->Sdk()->ZBSDKAttach(*m_window, false);
        m_owner->Sdk()->SetEventHandler(this);
        m_owner->Advanced()->SetEventHandler(this);
        InitFamily();
        m_owner->Advanced()->ZBSDKKavioStartTrackerMode(m_board);
        m_trackerOn = true;
    }
    connect(&m_calibrateTimer, SIGNAL(timeout()), this, SLOT(onCalibrateTimer()));
    connect(&m_touchTimer, SIGNAL(timeout()), this, SLOT(onTouchTimer()));
    m_touchTimer.setSingleShot(true);
    m_calibrateTimer.start(m_calibratePeriodMs);
}

void CTrackerFrame::resizeEvent(QResizeEvent* e)
{
    if (!m_initialised)
        Init();
    if (m_owner && m_board != 0) {
        CZBSDK2BoardSettings settings(m_owner->Sdk());
        settings.ZBSDKGetBoardFullScaleCalData(m_board, m_verticalOrigin, m_horizontalOrigin, m_verticalSize,
                                               m_horizontalSize);
    }
    m_horizontalScale = m_horizontalSize != 0 ? double(width()) / m_horizontalSize : 1.0;
    m_verticalScale = m_verticalSize != 0 ? double(height()) / m_verticalSize : 1.0;
    m_fillBackground = true;
    QWidget::resizeEvent(e);
}

void CTrackerFrame::OnKavioAspectRatioAndDeltaAngles(double aspect, double second, double, double, double)
{
    ++m_aspectAnswers;
    if (aspect != m_aspectRatio) {
        m_aspectRatio = aspect;
        update();
    }
    m_second = second;
    if (m_aspectAnswers == 5)
        StopCalibrationSoon();
}

void CTrackerFrame::StopCalibrationSoon()
{
    QTimer::singleShot(0, &m_calibrateTimer, SLOT(stop()));
}

void CTrackerFrame::KavioTrackerData(int, int, int, int, int, int, short) {}

void CTrackerFrame::OnKavioTrackerData(int board, unsigned char b, unsigned char hi, unsigned char lo)
{
    const short angle = static_cast<short>(static_cast<unsigned short>(hi << 8 | lo));
    KavioTrackerData(board, b & 3, (b >> 2) & 3, (b >> 4) & 1, (b >> 5) & 1, (b >> 6) & 3, angle);
}

void CTrackerFrame::OnKavioTrackerDataEx(int board, int cameras, CZBSDKCameraTargetList* lists)
{
    if (!lists)
        return;
    int sequence = 3;
    for (int c = 0; c < cameras; ++c) {
        const int count = static_cast<unsigned char>(lists[c].GetCount());
        for (int j = 0; j < count; ++j) {
            CZBSDKCameraTarget target;
            if (!lists[c].GetAt(j, target) || target.m_index != j)
                continue;
            KavioTrackerData(board, c, sequence, 0, j, target.m_value,
                             static_cast<short>(std::lround(target.m_firstPosition)));
            if (j == count - 1 && c == cameras - 1)
                sequence = 0;
            KavioTrackerData(board, c, sequence, 1, j, target.m_value,
                             static_cast<short>(std::lround(target.m_secondPosition)));
        }
    }
}

bool CTrackerFrame::OnMessageReceived()
{
    Q_EMIT messageReceived();
    return true;
}

void CTrackerFrame::Post(CTrackerEvent* e)
{
    QCoreApplication::postEvent(this, e);
}

void CTrackerFrame::PostAtOnce(CTrackerLine* line, int kind, int index, int camera, int sequence, int& lastSequence)
{
    auto* e = new CTrackerEvent(line, kind, index, camera, sequence);
    e->SetRollOver(sequence != 0 && sequence != lastSequence);
    e->SetRepaint(sequence == 0);
    lastSequence = sequence;
    Post(e);
}

bool CTrackerFrame::event(QEvent* e)
{
    if (e->type() == CTrackerEvent::kType) {
        trackerEvent(static_cast<CTrackerEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

CTrackerLine* CTrackerFrame::CurrentLine(int camera, int slot) const { return m_current.at(camera).at(slot); }

CTrackerLine* CTrackerFrame::PreviousLine(int camera, int slot) const { return m_previous.at(camera).at(slot); }

void CTrackerFrame::Retire(int camera, int slot)
{
    CTrackerLine*& current = m_current[camera][slot];
    if (!current)
        return;
    if (current->Painted()) {
        delete m_previous[camera][slot];
        m_previous[camera][slot] = current;
    } else {
        delete current;
    }
    current = nullptr;
}

void CTrackerFrame::trackerEvent(CTrackerEvent* e)
{
    if (e->RollOver())
        for (int camera = 0; camera < kMaxCameras; ++camera)
            for (int slot = 0; slot < kSlots; ++slot)
                Retire(camera, slot);
    const int slot = e->Kind() == 0 ? e->Index() : e->Kind() == 1 ? 256 + e->Index() : -1;
    const int camera = e->Camera();
    if (slot >= 0 && slot < kSlots && camera >= 0 && camera < kMaxCameras && e->Line()) {
        Retire(camera, slot);
        m_current[camera][slot] = e->TakeLine();
    }
    if (e->Repaint())
        update();
}

void CTrackerFrame::paintEvent(QPaintEvent*)
{
    m_touchTimer.start(m_touchPeriodMs);
    QPainter painter(this);
    if (m_fillBackground) {
        m_fillBackground = false;
        painter.fillRect(rect(), m_background);
    }
    painter.scale(m_horizontalScale, m_verticalScale);
    painter.translate(-m_horizontalOrigin, -m_verticalOrigin);
    for (int camera = 0; camera < kMaxCameras; ++camera)
        for (int i = 0; i < 256; ++i)
            for (int slot : {i, 256 + i}) {
                CTrackerLine*& previous = m_previous[camera][slot];
                if (previous) {
                    previous->SetPenColor(m_background);
                    painter.setPen(previous->Pen());
                    previous->paint(painter);
                    delete previous;
                    previous = nullptr;
                }
                CTrackerLine* current = m_current[camera][slot];
                if (current && !current->Painted()) {
                    painter.setPen(current->Pen());
                    current->paint(painter);
                }
            }
}

bool CTrackerFrame::HoldsLines() const
{
    for (int camera = 0; camera < kMaxCameras; ++camera)
        for (int slot = 0; slot < kSlots; ++slot)
            if (m_current[camera][slot] || m_previous[camera][slot])
                return true;
    return false;
}

void CTrackerFrame::onTouchTimer()
{
    // With every line gone there is nothing to erase: no repaint, so an idle view stays idle.
    if (!HoldsLines())
        return;
    CTrackerEvent* e = new CTrackerEvent(nullptr, -1, 0, 0, 0);
    e->SetRollOver(true);
    e->SetRepaint(true);
    Post(e);
}

void CTrackerFrame::onCalibrateTimer()
{
    if (m_diag)
        m_diag->ZBKavioGetCalibrationData(m_board);
}
