#include "KavioDlgBase.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>

CKavioDlgBase::CKavioDlgBase(int board, int model, CO_PRECISION precision, int cameraCount, QRect rect,
                             QWidget* parent, int screen)
    : CCODlgBase(board, model, precision, rect, parent, screen),
      dialogCameraCount(cameraCount),
      boardModel(m_zbsdkBoardSettings.ZBSDKGetBoardModelNumber(board))
{
    getPointToDraw();
    loadHardwareWaitMessages();
}

CKavioDlgBase::~CKavioDlgBase()
{
    m_zbsdkDiag.SetEventHandler(nullptr);
}

void CKavioDlgBase::initialize()
{
    CCODlgBase::initialize();
    if (badCamerasTimer)
        return;
    badCamerasTimer = new QTimer(this);
    badCamerasTimer->setObjectName(QStringLiteral("badCamerasTimer"));
    connect(badCamerasTimer, &QTimer::timeout, this, &CKavioDlgBase::showBadCamerasMessage);
}

void CKavioDlgBase::OnFrame_Delay(int, int camera, int)
{
    if (camera < 0 || camera >= kCameraSlots)
        return;
    setCameraAlive(camera);
}

int CKavioDlgBase::setCameraAlive(int camera)
{
    if (camera >= 0 && camera < kCameraSlots)
        cameraAlive[camera] = 1;
    return static_cast<int>(std::count(std::begin(cameraAlive), std::end(cameraAlive), 1));
}

void CKavioDlgBase::onCalibrationPoint()
{
    if (!isPellion())
        QApplication::beep();
    m_nCurrentPoint = m_points.MoveCurrentPoint(1);
}

void CKavioDlgBase::cancelKavioCameraCheck(int count)
{
    cameraCheckCancelled = true;
    dialogCameraCount = count;
}

void CKavioDlgBase::checkForAliveCameras()
{
    --retriesLeft;
    std::fill(std::begin(cameraAlive), std::end(cameraAlive), 0);
    m_zbsdkDiag.ZBGetCameraSettings(m_nBoardNumber);
    if (badCamerasTimer)
        badCamerasTimer->start(kCameraCheckMs);
}

void CKavioDlgBase::showBadCamerasMessage()
{
    badCamerasTimer->stop();
    if (retriesLeft > 0) {
        checkForAliveCameras();
        return;
    }
    if (!askToTryAgain(tr("One or more cameras are not responding.  Would you like to try again?")))
        return;
    dialogCameraCount = m_zbsdkBoardSettings.ZBSDKGetKavioSystemType(m_nBoardNumber);
    retriesLeft = 1;
    checkForAliveCameras();
}

void CKavioDlgBase::showEvent(QShowEvent* event)
{
    m_zbsdkDiag.SetEventHandler(this);
    CCODlgBase::showEvent(event);
}

void CKavioDlgBase::hideEvent(QHideEvent* event)
{
    m_zbsdkDiag.SetEventHandler(nullptr);
    CCODlgBase::hideEvent(event);
}

bool CKavioDlgBase::isPellion() const
{
    return IsPellionFamilyBasedOnModelNumber(static_cast<unsigned char>(boardModel));
}

bool CKavioDlgBase::askYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, tr("Message"), text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.setWindowModality(Qt::WindowModal);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    QPointer<QWidget> holder = QWidget::keyboardGrabber();
    QTimer::singleShot(0, &box, [&box] { box.grabKeyboard(); });
    const int answer = box.exec();
    if (holder && holder->isVisible())
        holder->grabKeyboard();
    return answer == QMessageBox::Yes;
}

bool CKavioDlgBase::askToTryAgain(const QString& text)
{
    setCursor(Qt::ArrowCursor);
    QPointer<CKavioDlgBase> self(this);
    const bool again = askYesNo(text);
    if (!self)
        return false;
    if (!again) {
        close();
        return false;
    }
    setCursor(Qt::BlankCursor);
    return true;
}

void CKavioDlgBase::loadPressUntilGreenMessages()
{
    loadMessages();
    m_messageParts[0] = tr("Press center of target until it turns green.");
}
