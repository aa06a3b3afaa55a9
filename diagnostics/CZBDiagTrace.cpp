#include "CZBDiagTrace.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QShortcut>

#include <algorithm>
#include <cmath>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDKWnd.h"

namespace diag_trace {

// The extent the picture spans when the service reports none.
constexpr int kDefaultExtent = 4096;
// Capture every contact, pen or finger, above every other capturing client.
constexpr ZBSDK_CAPTURE_FLAG kCaptureAll = ZB_CF_CAPTURE_ALL;
constexpr unsigned int kCapturePriority = 0x7FFFFFFF;
// The application setting that makes this program a monitor application.
constexpr int kMonitorSetting = 2;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The SDK's colour value: red in the lowest byte, then green, then blue.
QColor ToolColour(unsigned long value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace diag_trace

CZBDiagTrace::CZBDiagTrace(CZBDiagWorkbench* workbench, QWidget* parent) : QDialog(parent), m_workbench(workbench)
{
    if (!workbench)
        return;
    m_sdk = workbench->ZBSDK2();
    m_sdkAdvanced = workbench->ZBSDK2Advanced();
    m_sdkBoardSettings = workbench->ZBSDK2BoardSettings();
    m_sink = workbench->ZBSDK2HandlerImp();
    if (!m_sdk || !m_sdkBoardSettings || !m_sink) {
        // Such a window never registers or draws contacts.
        m_sdk = nullptr;
        m_sdkAdvanced = nullptr;
        m_sdkBoardSettings = nullptr;
        m_sink = nullptr;
        return;
    }

    m_boardNumber = workbench->getActiveBoardNumber();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Trace - ZENTA Diagnostics"));

    const struct {
        Qt::Key key;
        const char* slot;
    } shortcuts[] = {
        {Qt::Key_Delete, SLOT(clear())},
        {Qt::Key_C, SLOT(clear())},
        {Qt::Key_Escape, SLOT(close())},
        {Qt::Key_Return, SLOT(close())},
        {Qt::Key_Enter, SLOT(close())},
        {Qt::Key_R, SLOT(toggleDrawRects())},
        {Qt::Key_M, SLOT(toggleContactCapture())},
    };
    for (const auto& s : shortcuts)
        connect(new QShortcut(QKeySequence(s.key), this), SIGNAL(activated()), this, s.slot);

    connect(m_sink, SIGNAL(XYNonProjectedDownReceived(int, int, int, int)), this,
            SLOT(processXYNonProjectedDown(int, int, int, int)));
    connect(m_sink, SIGNAL(XYNonProjectedMoveReceived(int, int, int, int)), this,
            SLOT(processXYNonProjectedMove(int, int, int, int)));
    connect(m_sink, SIGNAL(XYNonProjectedUpReceived(int, int, int, int)), this,
            SLOT(processXYNonProjectedUp(int, int, int, int)));
    connect(m_sink, SIGNAL(XYDownRawReceived(int, int, int, int)), this, SLOT(processXYDownRaw(int, int, int, int)));
    connect(m_sink, SIGNAL(XYMoveRawReceived(int, int, int, int)), this, SLOT(processXYMoveRaw(int, int, int, int)));
    connect(m_sink, SIGNAL(XYUpRawReceived(int, int, int, int)), this, SLOT(processXYUpRaw(int, int, int, int)));

    int top = 0, left = 0, bottom = 0, right = 0;
    m_sdkBoardSettings->ZBSDKGetBoardDisplayRectangle(m_boardNumber, &top, &left, &bottom, &right);
    move(left, top);
    setFocusPolicy(Qt::TabFocus);
}

CZBDiagTrace::~CZBDiagTrace()
{
    UnCaptureContacts();
    UnMonitorContacts();
    delete m_picture;
}

int CZBDiagTrace::markerPenWidth() const
{
    const double smaller = std::min(m_xScale, m_yScale);
    if (smaller <= 0)
        return 1;
    return static_cast<int>(std::ceil(1.0 / smaller));
}

void CZBDiagTrace::clear()
{
    if (!m_picture)
        return;
    m_picture->fill(diag_trace::kWhite);
    repaint();
}

void CZBDiagTrace::toggleDrawRects()
{
    m_drawMarkers = !m_drawMarkers;
}

void CZBDiagTrace::toggleContactCapture()
{
    m_captureMode = !m_captureMode;
    ConfigureContacts();
}

void CZBDiagTrace::processXYNonProjectedDown(int x, int y, int, int pointerId)
{
    if (!m_picture)
        return;
    readTool();
    QPainter painter(m_picture);
    setUpPainter(painter);
    const QRect changed = drawPoint(painter, QPoint(x, y), pointerId);
    painter.end();
    repaintBoardRect(changed);
}

void CZBDiagTrace::processXYNonProjectedMove(int x, int y, int, int pointerId)
{
    if (!m_picture)
        return;
    repaintBoardRect(segmentTo(QPoint(x, y), pointerId));
}

void CZBDiagTrace::processXYNonProjectedUp(int x, int y, int, int pointerId)
{
    if (!m_picture)
        return;
    const QRect changed = segmentTo(QPoint(x, y), pointerId);
    m_lastPoints.remove(pointerId);
    repaintBoardRect(changed);
}

void CZBDiagTrace::processXYDownRaw(int x, int y, int z, int pointerId)
{
    processXYNonProjectedDown(x, y, z, pointerId);
}

void CZBDiagTrace::processXYMoveRaw(int x, int y, int z, int pointerId)
{
    processXYNonProjectedMove(x, y, z, pointerId);
}

void CZBDiagTrace::processXYUpRaw(int x, int y, int z, int pointerId)
{
    processXYNonProjectedUp(x, y, z, pointerId);
}

QRect CZBDiagTrace::segmentTo(const QPoint& point, int pointerId)
{
    // A stroke seen first here begins here, as at a down.
    if (!m_lastPoints.contains(pointerId))
        readTool();
    QPainter painter(m_picture);
    setUpPainter(painter);
    return drawLine(painter, point, pointerId);
}

void CZBDiagTrace::readTool()
{
    if (!sdkAlive())
        return;
    m_toolColour = diag_trace::ToolColour(m_sdk->ZBSDKGetToolColor(m_boardNumber));
    m_toolWidth = m_sdk->ZBSDKGetToolWidth(m_boardNumber);
}

void CZBDiagTrace::paintEvent(QPaintEvent* event)
{
    if (!m_picture)
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), *m_picture, event->rect());
}

void CZBDiagTrace::resizeEvent(QResizeEvent* event)
{
    if (m_firstResize) {
        m_firstResize = false;
        ConfigureContacts();
    }
    if (m_picture && m_picture->width() == width() && m_picture->height() == height()) {
        QDialog::resizeEvent(event);
        return;
    }
    delete m_picture;
    m_picture = nullptr;
    if (sdkAlive() && m_sdkBoardSettings) {
        int yOrigin = m_yOrigin, xOrigin = m_xOrigin, yExtent = m_yExtent, xExtent = m_xExtent;
        m_sdkBoardSettings->ZBSDKGetBoardFullScaleCalData(m_boardNumber, yOrigin, xOrigin, yExtent, xExtent);
        m_xOrigin = xOrigin;
        m_yOrigin = yOrigin;
        m_xExtent = xExtent > 0 ? xExtent : diag_trace::kDefaultExtent;
        m_yExtent = yExtent > 0 ? yExtent : diag_trace::kDefaultExtent;
    }
    m_xScale = static_cast<double>(width()) / m_xExtent;
    m_yScale = static_cast<double>(height()) / m_yExtent;
    m_picture = new QImage(size(), QImage::Format_RGB32);
    m_picture->fill(diag_trace::kWhite);
    m_markerHalfWidth = static_cast<int>(std::ceil(PT_SIZE / m_xScale * 0.5));
    m_markerHalfHeight = static_cast<int>(std::ceil(PT_SIZE / m_yScale * 0.5));
    update();
    QDialog::resizeEvent(event);
}

void CZBDiagTrace::closeEvent(QCloseEvent* event)
{
    UnCaptureContacts();
    UnMonitorContacts();
    delete m_picture;
    m_picture = nullptr;
    QDialog::closeEvent(event);
}

QRect CZBDiagTrace::drawPoint(QPainter& painter, const QPoint& point, int pointerId)
{
    painter.save();
    const int w = markerPenWidth();
    painter.setPen(QPen(QBrush(Qt::red), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QRect marker(QPoint(point.x() - m_markerHalfWidth, point.y() - m_markerHalfHeight),
                 QPoint(point.x() + m_markerHalfWidth - 1, point.y() + m_markerHalfHeight - 1));
    if (m_drawMarkers)
        painter.drawRect(marker);
    m_lastPoints.insert(pointerId, point);
    painter.restore();
    return marker.adjusted(-2 * w, -2 * w, 2 * w, 2 * w);
}

QRect CZBDiagTrace::drawLine(QPainter& painter, const QPoint& point, int pointerId)
{
    const auto last = m_lastPoints.constFind(pointerId);
    // A pointer seen first in the middle of its stroke starts a new one here.
    if (last == m_lastPoints.constEnd())
        return drawPoint(painter, point, pointerId);
    const QPoint start = *last;
    painter.save();
    painter.setPen(QPen(QBrush(m_toolColour), m_toolWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(start, point);
    const QRect atStart = drawPoint(painter, start, pointerId);
    const QRect atPoint = drawPoint(painter, point, pointerId);
    painter.restore();
    return atStart.united(atPoint);
}

void CZBDiagTrace::scale(QRect& r) const
{
    const int left = static_cast<int>(m_xScale * r.left());
    const int top = static_cast<int>(m_yScale * r.top());
    const int width = static_cast<int>(m_xScale * r.width());
    const int height = static_cast<int>(m_yScale * r.height());
    r = QRect(left, top, width, height);
}

void CZBDiagTrace::setUpPainter(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(m_xScale, m_yScale);
    painter.translate(-m_xOrigin, -m_yOrigin);
}

void CZBDiagTrace::repaintBoardRect(const QRect& boardRect)
{
    QRect r = boardRect.translated(-m_xOrigin, -m_yOrigin);
    scale(r);
    repaint(r);
}

void CZBDiagTrace::CaptureContacts()
{
    if (m_sdkWindow || !sdkAlive() || !m_sdkBoardSettings)
        return;
    m_sdkWindow = new CZBSDKWnd(static_cast<unsigned long>(winId()));
    const int boards = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= boards; ++board)
        m_sdkBoardSettings->ZBSDKCaptureContacts(board, diag_trace::kCaptureAll, diag_trace::kCapturePriority);
    m_sdk->ZBSDKAttach(*m_sdkWindow, false);
}

void CZBDiagTrace::UnCaptureContacts()
{
    if (!m_sdkWindow)
        return;
    if (sdkAlive() && m_sdkBoardSettings) {
        const int boards = m_sdk->ZBSDKGetBoardCount();
        for (int board = 1; board <= boards; ++board)
            m_sdkBoardSettings->ZBSDKCaptureContacts(board, ZB_CF_NONE, diag_trace::kCapturePriority);
    }
    delete m_sdkWindow;
    m_sdkWindow = nullptr;
}

void CZBDiagTrace::MonitorContacts()
{
    if (m_monitoring || !sdkAlive() || !m_sdkAdvanced)
        return;
    m_monitoring = true;
    m_sdkAdvanced->ZBSDKSetApplicationSetting(static_cast<_ZBSDK_APP_SETTING>(diag_trace::kMonitorSetting), 1);
}

void CZBDiagTrace::UnMonitorContacts()
{
    if (!m_monitoring)
        return;
    m_monitoring = false;
    if (sdkAlive() && m_sdkAdvanced)
        m_sdkAdvanced->ZBSDKSetApplicationSetting(static_cast<_ZBSDK_APP_SETTING>(diag_trace::kMonitorSetting), 0);
}

void CZBDiagTrace::ConfigureContacts()
{
    UnCaptureContacts();
    UnMonitorContacts();
    if (m_captureMode)
        CaptureContacts();
    else
        MonitorContacts();
}

bool CZBDiagTrace::sdkAlive() const
{
    return m_workbench && m_sdk;
}
