#include "TableOrientationDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <utility>

#include "IDeviceClock.h"
#include "TableCalibration/TableDevicePacket.h"
#include "TableCalibration/TableGeometry.h"
#include "TableCalibration/TableTriangulation.h"
#include "friendly.h"

namespace {

constexpr double kStillDistance = 0.002;
constexpr int kProfileIndexes = tablecal::kCameraCount;
constexpr int kProfileBytes = tablecal::kSensorPixels;

// The stillness test's stable point and its whole-second time stamp, for the whole process.
Point_t g_stablePoint{0.0, 0.0};
uint64_t g_stableSecond = 0;

uint64_t WholeSeconds()
{
    return DeviceClockSeam::Current().NowMs() / 1000;
}

}  // namespace

bool TableOrientPoint(RawEdge_t* edges, ProjMatrix_t* matrices, char* cameraMap, Point_t& point, bool& stable,
                      bool& notSingle)
{
    notSingle = false;
    if (!tablecal::get4CamTriangPoint(edges, matrices, cameraMap, point, &notSingle))
        return false;
    stable = false;
    if (g_stablePoint.x == 0.0 && g_stablePoint.y == 0.0) {
        g_stablePoint = point;
        g_stableSecond = WholeSeconds();
        return true;
    }
    if (std::hypot(point.x - g_stablePoint.x, point.y - g_stablePoint.y) < kStillDistance) {
        stable = static_cast<double>(WholeSeconds() - g_stableSecond) > 0.5;
        return true;
    }
    g_stablePoint = point;
    g_stableSecond = WholeSeconds();
    return true;
}

CTableOrientationDlg::CTableOrientationDlg(ProjMatrix_t* matrices, char* cameraMap, OrientOrCalibPoint_t* points,
                                           QVector<unsigned char> profiles, int board, int model,
                                           CO_PRECISION precision, QRect screen, QWidget* parent, int screenIndex)
    : CCODlgBase(board, model, precision, screen, parent, screenIndex),
      m_matrices(matrices),
      m_cameraMap(cameraMap),
      m_tablePoints(points),
      m_profiles(std::move(profiles))
{
    tablecal::fInitializeIdealUndistortionLUT();
    tablecal::fInitIdealProjectionMatrices(m_matrices);
    std::memcpy(m_cameraMap, tablecal::kCornerCameraMap, sizeof tablecal::kCornerCameraMap);
    for (int i = 0; i < 6; ++i)
        m_tablePoints[i] = OrientOrCalibPoint_t{};
}

CTableOrientationDlg::~CTableOrientationDlg()
{
    setRawDeviceDataReportMode(false);
    delete m_initTimer;
    delete m_friendlyError;
}

void CTableOrientationDlg::initialize()
{
    m_initTimer = new QTimer(this);
    m_initTimer->setObjectName(QStringLiteral("initTimer"));
    m_initTimer->setSingleShot(true);
    connect(m_initTimer, &QTimer::timeout, this, &CTableOrientationDlg::startCalibrationInitialization);
    CCODlgBase::initialize();
}

bool CTableOrientationDlg::proceedWithOrient()
{
    return m_proceed;
}

void CTableOrientationDlg::setDevicePointRange(int x, int y)
{
    m_points.setDevicePointRange(x, y);
}

// --- the controller ---

void SwitchTableReportMode(CZBSDK2Diag& diag, CZBSDK2Test& test, int board, bool on)
{
    diag.ZBSDKRequestRawData(board, 4, on);
    diag.ZBSDKRequestRawData(board, 2, true);
    unsigned char command[3] = {0x02, 0x08, static_cast<unsigned char>(on ? 0x08 : 0x00)};
    test.ZBSDKSendRawDataToController(board, 0, command, 3);
}

void CTableOrientationDlg::sendRaw(std::initializer_list<unsigned char> bytes)
{
    unsigned char buffer[3] = {};
    std::copy(bytes.begin(), bytes.end(), buffer);
    m_zbsdkTest.ZBSDKSendRawDataToController(m_nBoardNumber, 0, buffer, static_cast<int>(bytes.size()));
}

void CTableOrientationDlg::setRawDeviceDataReportMode(bool on)
{
    SwitchTableReportMode(m_zbsdkDiag, m_zbsdkTest, m_nBoardNumber, on);
}

void CTableOrientationDlg::startCalibrationInitialization()
{
    m_zbsdkDiag.ZBSDKRequestRawData(m_nBoardNumber, 162, true);
    m_zbsdkDiag.ZBSDKRequestRawData(m_nBoardNumber, 160, true);
    m_bezelRetries = 0;
    getBezelProfiles();
}

void CTableOrientationDlg::getBezelProfiles()
{
    m_initState = kReadingProfiles;
    sendRaw({kProfilesContent});
}

void CTableOrientationDlg::readTransferMemoryBuffer()
{
    sendRaw({0xA0, static_cast<unsigned char>(m_transferBlock >> 8), static_cast<unsigned char>(m_transferBlock)});
}

void CTableOrientationDlg::readTransferMemoryBufferDone()
{
    endInitialization();
}

void CTableOrientationDlg::endInitialization()
{
    setRawDeviceDataReportMode(true);
    m_initState = kOrienting;
    m_bArrowKeyBack = true;
    loadMessages();
    m_messageParts[0] = tr("Press center of target until it turns green.");
    m_targetsShown = true;
    setFlashTarget(true);
    setDrawMultipleScreen(m_bDrawMultipleScreen);
    update();
}

void CTableOrientationDlg::OnRawDataFromController(int, int id, unsigned char* data, int length)
{
    switch (id) {
    case 4:
        OnCommandDeviceData(data, length);
        break;
    case 2:
        if (length >= 1)
            m_zbsdkDiag.ZBSDKRequestRawData(m_nBoardNumber, 4, (data[0] & 0x08) != 0);
        break;
    case 162:
        OnCommandGetBezelProfiles(data, length);
        break;
    case 160:
        OnCommandTransferMemoryBuffer(data, length);
        break;
    default:
        break;
    }
}

void CTableOrientationDlg::OnCommandDeviceData(unsigned char* data, int length)
{
    if (m_initState != kOrienting) {
        m_initState = kWaitingForQuiet;
        if (m_initTimer)
            m_initTimer->start(kQuietMs);
        return;
    }
    if (m_animationTimer && m_animationTimer->isActive())
        stopMoveTargetAnimation();
    RawEdge_t edges[tablecal::kCameraCount];
    if (tablecal::DecodeDeviceDataPacketFormat3(data, length, edges))
        HandleTargetsInfo(edges);
}

void CTableOrientationDlg::OnCommandGetBezelProfiles(unsigned char* data, int length)
{
    if (m_initState != kReadingProfiles || length < 1)
        return;
    if (data[0] != 0) {
        if (++m_bezelRetries <= kMaxRetries)
            getBezelProfiles();
        return;
    }
    m_profileByte = 0;
    m_profileIndex = 0;
    m_transferBlock = 0;
    m_transferBlocks = kProfileBlocks;
    m_transferContent = kProfilesContent;
    m_transferRetries = 0;
    readTransferMemoryBuffer();
}

void CTableOrientationDlg::OnCommandTransferMemoryBuffer(unsigned char* data, int length)
{
    if (m_initState == kWaitingForQuiet || length < 2)
        return;
    if (getShort(0, data) != m_transferBlock) {
        if (++m_transferRetries <= kMaxRetries)
            readTransferMemoryBuffer();
        return;
    }
    if (m_transferContent == kProfilesContent) {
        if (m_initState != kReadingProfiles)
            return;
        for (int i = 2; i < length && m_profileIndex < kProfileIndexes; ++i) {
            const int at = m_profileIndex * kProfileBytes + m_profileByte;
            if (at < m_profiles.size())
                m_profiles[at] = data[i];
            if (++m_profileByte >= kProfileBytes) {
                m_profileByte = 0;
                ++m_profileIndex;
            }
        }
    }
    ++m_transferBlock;
    if (m_transferBlock < m_transferBlocks) {
        m_transferRetries = 0;
        readTransferMemoryBuffer();
    } else if (m_transferBlock == m_transferBlocks) {
        readTransferMemoryBufferDone();
    }
}

// --- targets ---

void CTableOrientationDlg::HandleTargetsInfo(RawEdge_t* edges)
{
    Point_t point{0.0, 0.0};
    bool stable = false;
    bool notSingle = false;
    const int total = m_points.GetTotalPoints();
    if (!TableOrientPoint(edges, m_matrices, m_cameraMap, point, stable, notSingle)) {
        if (!notSingle && m_nCurrentPoint == total)
            close();
        return;
    }
    if (!stable || m_nCurrentPoint == total)
        return;
    const int h = height();
    const int w = width();
    const int x = static_cast<int>(point.x * h) * 4096 / w;
    const int y = static_cast<int>(point.y * h) * 4096 / h;
    const int result = m_points.AddPoint(m_nBoardNumber, x, y, false);
    switch (result) {
    case COrientPoints::kAccepted:
        storePoint(m_nCurrentPoint, edges);
        QApplication::beep();
        m_nCurrentPoint = m_points.MoveCurrentPoint(1);
        moveTargetNext();
        break;
    case COrientPoints::kAcceptedLast:
        storePoint(m_nCurrentPoint, edges);
        ++m_nCurrentPoint;
        break;
    case COrientPoints::kOtherBoard:
    {
        int px = 0;
        int py = 0;
        if (m_points.GetPointToDraw(m_nCurrentPoint, px, py))
            m_targetPosition = QPoint(px, py);
        showErrorMessage(tr("You have entered a point from another ZENTA Board."));
        break;
    }
    case COrientPoints::kWrongPosition:
        showFriendlyError(tr("The ZENTA Board has detected an inaccurate position."), true);
        break;
    default:
        break;
    }
}

void CTableOrientationDlg::storePoint(int index, const RawEdge_t* edges)
{
    int px = 0;
    int py = 0;
    m_points.GetPointToDraw(index, px, py);
    const double h = height();
    OrientOrCalibPoint_t& point = m_tablePoints[index];
    point.x = px / h;
    point.y = py / h;
    for (int c = 0; c < tablecal::kCameraCount; ++c) {
        point.edge1[c] = edges[c].edge1;
        point.edge2[c] = edges[c].edge2;
        point.visible[c] = edges[c].seen;
    }
}

void CTableOrientationDlg::showErrorMessage(QString text)
{
    for (QString& part : m_messageParts)
        part.clear();
    m_errorLine = text;
    update();
}

void CTableOrientationDlg::showFriendlyError(QString text, bool moveBack)
{
    showFriendlyError(tr("Bad Orientation Point"), text,
                      tr("You may have accidentally brushed the Board or pressed on one point twice."),
                      tr("You must re-enter one or more orientation points to ensure all orientation data is "
                         "accurate."),
                      tr("To re-enter the required orientation points, press OK.  To cancel this orientation "
                         "procedure, press OK and then press the ESC key."),
                      moveBack);
}

void CTableOrientationDlg::showFriendlyError(QString title, QString problem, QString cause, QString solution,
                                             QString options, bool moveBack)
{
    if (m_friendlyError)
        return;
    m_friendlyError = new FriendlyError(title, problem, cause, solution, options, 0, nullptr);
    QRect area = m_friendlyError->frameGeometry();
    area.moveCenter(m_screenRect.center());
    m_friendlyError->move(area.topLeft());
    setCursor(Qt::ArrowCursor);
    m_friendlyError->setWindowFlags(m_friendlyError->windowFlags() | Qt::WindowStaysOnTopHint |
                                    Qt::X11BypassWindowManagerHint);
    m_friendlyError->setWindowModality(Qt::ApplicationModal);
    connect(m_friendlyError, &QDialog::finished, this,
            [this, moveBack](int result) { onFriendlyErrorFinished(result, moveBack); });
    m_friendlyError->open();
}

void CTableOrientationDlg::onFriendlyErrorFinished(int result, bool moveBack)
{
    if (result != QDialog::Accepted)
        return;
    setCursor(Qt::BlankCursor);
    m_friendlyError->deleteLater();
    m_friendlyError = nullptr;
    if (moveBack)
        moveTargetPrev();
}

// --- events ---

void CTableOrientationDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_proceed = false;
        close();
        return;
    }
    CCODlgBase::keyPressEvent(event);
}

void CTableOrientationDlg::paintEvent(QPaintEvent* event)
{
    if (m_targetsShown) {
        CCODlgBase::paintEvent(event);
        if (m_errorLine.isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(Qt::red);
        painter.drawText(rect().adjusted(0, height() / 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_errorLine);
        return;
    }
    paintMessagesOnly(event);
}

void CTableOrientationDlg::showEvent(QShowEvent* event)
{
    m_zbsdkDiag.ZBSDKRequestRawData(m_nBoardNumber, 4, true);
    m_points.SetBorderOverride(6, 8);
    getPointToDraw();
    loadHardwareWaitMessages();
    CCODlgBase::showEvent(event);
    m_initTimer->start(kQuietMs);
}

void CTableOrientationDlg::hideEvent(QHideEvent* event)
{
    setRawDeviceDataReportMode(false);
    CCODlgBase::hideEvent(event);
}
