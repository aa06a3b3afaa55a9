#include "KavioCameraEnumerationDlg.h"

#include <QPointer>
#include <QTimer>

namespace {
constexpr KAVIO_TARGET kControllerTarget = static_cast<KAVIO_TARGET>(8);
constexpr unsigned char kFirmwareIndex = 2;
constexpr int kOldProtocolFirmware = 3;
constexpr int kNormalMode = 0;
constexpr int kOldProtocolMode = 2;
}  // namespace

CKavioCameraEnumerationDlg::CKavioCameraEnumerationDlg(int board, int model, CO_PRECISION precision, int cameraCount,
                                                       QRect rect, QWidget* parent, int screen)
    : CKavioDlgBase(board, model, precision, cameraCount, rect, parent, screen)
{
}

CKavioCameraEnumerationDlg::~CKavioCameraEnumerationDlg() = default;

QTimer* CKavioCameraEnumerationDlg::newTimer(const char* name, void (CKavioCameraEnumerationDlg::*slot)())
{
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    connect(timer, &QTimer::timeout, this, slot);
    return timer;
}

void CKavioCameraEnumerationDlg::showEvent(QShowEvent* event)
{
    CKavioDlgBase::showEvent(event);
    setFlashTarget(false);
    if (!startTimer)
        startTimer = newTimer("startTimer", &CKavioCameraEnumerationDlg::startKavioCameraEnumeration);
    startTimer->start(kStartMs);
}

void CKavioCameraEnumerationDlg::startKavioCameraEnumeration()
{
    startTimer->stop();
    if (!enumerationTimer)
        enumerationTimer = newTimer("enumerationTimer", &CKavioCameraEnumerationDlg::showKavioEnumerationError);
    if (!touchTimer)
        touchTimer = newTimer("touchTimer", &CKavioCameraEnumerationDlg::showKavioEnumerationTouchTimeoutError);
    m_zbsdkDiag.ZBKavioGetFwVersions(m_nBoardNumber, kControllerTarget);
    enumerationTimer->start(kEnumerationMs);
    m_zbsdkBoardSettings.ZBSDKBeginCameraEnumeration(m_nBoardNumber, kNormalMode);
}

void CKavioCameraEnumerationDlg::OnKavioFwVersions(int, KAVIO_TARGET target, unsigned char index, int value, int)
{
    if (target == kControllerTarget && index == kFirmwareIndex)
        firmwareValue = value;
}

void CKavioCameraEnumerationDlg::OnZBSDKCameraEnumerationState(int state)
{
    if (enumerationTimer)
        enumerationTimer->stop();
    loadMessages();
    if (state != 1 && state != 2)
        return;
    if (state == 1 && m_nCurrentPoint > 0)
        m_nCurrentPoint = m_points.MoveCurrentPoint(-1);
    int x = m_targetPosition.x();
    int y = m_targetPosition.y();
    if (m_points.GetPointToDraw(m_nCurrentPoint, x, y))
        m_targetPosition = QPoint(x, y);
    setFlashTarget(state == 1);
    update();
    if (touchTimer)
        touchTimer->start(kTouchMs);
}

void CKavioCameraEnumerationDlg::OnKavioCalibrateGotoNextPt(int)
{
    onCalibrationPoint();
}

void CKavioCameraEnumerationDlg::onCalibrationPoint()
{
    CKavioDlgBase::onCalibrationPoint();
    if (touchTimer)
        touchTimer->stop();
    loadHardwareWaitMessages();
    update();
    if (m_nCurrentPoint == 1 && enumerationTimer) {
        enumerationTimer->start(kEnumerationMs);
    } else if (m_nCurrentPoint == 2) {
        retriesLeft = 2;
        checkForAliveCameras();
    }
}

int CKavioCameraEnumerationDlg::setCameraAlive(int camera)
{
    const int alive = CKavioDlgBase::setCameraAlive(camera);
    if (alive != dialogCameraCount)
        return alive;
    badCamerasTimer->stop();
    retriesLeft = 0;
    close();
    return alive;
}

void CKavioCameraEnumerationDlg::showKavioEnumerationError()
{
    enumerationTimer->stop();
    if (!askToTryAgain(tr("The Kavio does not seem to be responding.  Would you like to try again?")))
        return;
    enumerationTimer->start(kEnumerationMs);
    m_zbsdkBoardSettings.ZBSDKBeginCameraEnumeration(m_nBoardNumber, kNormalMode);
}

void CKavioCameraEnumerationDlg::showKavioEnumerationTouchTimeoutError()
{
    if (firmwareValue < kOldProtocolFirmware)
        return;
    touchTimer->stop();
    setCursor(Qt::ArrowCursor);
    QPointer<CKavioCameraEnumerationDlg> self(this);
    const bool oldProtocol = askYesNo(
        tr("A touch has not been accepted.  Have you tried to touch the target?\n\nTo try enumeration with the old "
           "protocol press Yes.\nTo try to continue with the current enumeration press No."));
    if (!self)
        return;
    if (oldProtocol) {
        loadHardwareWaitMessages();
        update();
        enumerationTimer->start(kEnumerationMs);
        m_zbsdkBoardSettings.ZBSDKBeginCameraEnumeration(m_nBoardNumber, kOldProtocolMode);
    } else {
        touchTimer->start(kTouchMs);
    }
    setCursor(Qt::BlankCursor);
}
