#include "CalvenneCalibration.h"

#include <QMessageBox>

#include "CalvenneCalibrationDlg.h"
#include "OrientDelay.h"

CCalvenneCalibration::CCalvenneCalibration(int board, int model, ORIENT_TYPE, CO_PRECISION precision)
    : CCOBase(board, model, precision)
{
    connect(&m_statusTimer, &QTimer::timeout, this, &CCalvenneCalibration::queryStatus);
    m_zbsdkBoardSettings.SetEventHandler(this);
}

CCalvenneCalibration::~CCalvenneCalibration()
{
    // The dialogs go with the base; none may hand the client a handler that is gone.
    m_zbsdkBoardSettings.SetEventHandler(nullptr);
}

CCalvenneCalibration::FixedPoints CCalvenneCalibration::fixedPoints() const
{
    std::lock_guard<std::mutex> lock(m_pointsLock);
    return m_points;
}

CCODlgBase* CCalvenneCalibration::createCODialog(QRect rect, int index, QWidget* parent)
{
    // A run whose points did not come builds no dialog at all.
    if (m_bPointsMissed)
        return nullptr;
    if (m_zbsdkBoardSettings.ZBSDKQueryFPCalibrationPoints(m_nBoardNumber) == 0) {
        for (int wait = 0; wait < kPointWaits && !fixedPoints().received; ++wait)
            OrientDelay::Wait(kPointWaitMs);
    }
    FixedPoints points = fixedPoints();
    if (!points.received) {
        m_bPointsMissed = true;
        return nullptr;
    }
    // The controller's count never reaches past the points kept here.
    const int count = points.count < 0 ? 0 : points.count > kFixedPoints ? kFixedPoints : points.count;
    return new CCalvenneCalibrationDlg(this, m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, index, count,
                                       points.points);
}

void CCalvenneCalibration::doXinerama()
{
    CCOBase::doXinerama();
    for (CCODlgBase* dialog : qAsConst(m_dialogs))
        dialog->setDrawMultipleScreen(false);
}

void CCalvenneCalibration::queryStatus()
{
    m_zbsdkBoardSettings.ZBSDKQueryFPCalibrationStatus(m_nBoardNumber);
}

void CCalvenneCalibration::ViewDisplayed()
{
    m_zbsdkBoardSettings.ZBSDKStartFPCalibration(m_nBoardNumber);
}

void CCalvenneCalibration::CancelCalibration(int board)
{
    m_zbsdkBoardSettings.ZBSDKCancelFPCalibration(board);
    m_bCancelledByUser = true;
}

void CCalvenneCalibration::FPCalibrationStarted(int)
{
    m_statusTimer.start(kStatusPollMs);
}

void CCalvenneCalibration::FPCalibrationFinished(int)
{
    m_statusTimer.stop();
    if (CCalvenneCalibrationDlg* dialog = getCurrentView())
        dialog->done(0);
}

void CCalvenneCalibration::FPCalibrationCanceled(int)
{
    m_statusTimer.stop();
    CCalvenneCalibrationDlg* dialog = getCurrentView();
    if (!m_bCancelledByUser) {
        // Over the full-screen dialog, with the keyboard its own.
        if (dialog)
            releaseFromFront(dialog);
        QMessageBox box(QMessageBox::Critical, CCODlgBase::tr("Veraze Error"),
                        CCODlgBase::tr("The orientation procedure has been canceled because no touch was registered "
                                       "in time. Please restart the orientation."),
                        QMessageBox::Ok, dialog);
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
        box.exec();
    }
    if (dialog)
        dialog->done(-1);
}

void CCalvenneCalibration::FPCalibrationStatus(int, int status, int pointIndex)
{
    if (status == 0)
        return;
    if (m_nLastPointIndex == 0) {
        m_nLastPointIndex = pointIndex;
        return;
    }
    if (pointIndex == m_nLastPointIndex)
        return;
    m_nLastPointIndex = pointIndex;
    onCalibrationPoint();
}

void CCalvenneCalibration::FPCalibrationPointQuery(int board, int count, int index, float x, float y)
{
    OnFPCalibrationPointQuery(board, count, index, x, y);
}

void CCalvenneCalibration::OnFPCalibrationPointQuery(int, int count, int index, float x, float y)
{
    if (index < 1 || index > kFixedPoints)
        return;
    std::lock_guard<std::mutex> lock(m_pointsLock);
    m_points.points[index - 1][0] = x;
    m_points.points[index - 1][1] = y;
    if (index == kFixedPoints) {
        m_points.count = count;
        m_points.received = true;
    }
}

CCalvenneCalibrationDlg* CCalvenneCalibration::getCurrentView() const
{
    return static_cast<CCalvenneCalibrationDlg*>(m_dialogs.value(m_nCurrentScreen, nullptr));
}

void CCalvenneCalibration::onCalibrationPoint()
{
    if (CCalvenneCalibrationDlg* dialog = getCurrentView())
        dialog->nextCalibrationPoint();
}
