#include "CalvenneCalibrationDlg.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "CalvenneCalibration.h"

namespace {

constexpr int kAnimationStepMs = 30;
constexpr int kTargetPressModel = 162;

}  // namespace

CCalvenneCalibrationDlg::CCalvenneCalibrationDlg(CCalvenneCalibration* run, int board, int model,
                                                 CO_PRECISION precision, QRect rect, QWidget* parent, int screenIndex,
                                                 int count, float (*points)[2])
    : CCalibrationDlg(board, model, precision, rect, parent, screenIndex)
{
    m_savedCursor = cursor();
    setUpdatesEnabled(true);
    m_pRun = run;
    CreateCalibrationPoints(count, points);
    getPointToDraw();
    loadMessages();
    setCursor(Qt::BlankCursor);
}

CCalvenneCalibrationDlg::~CCalvenneCalibrationDlg()
{
    setCursor(m_savedCursor);
}

void CCalvenneCalibrationDlg::CreateCalibrationPoints(int count, float (*points)[2])
{
    m_points.SetCalvennePointHelper(&m_fixedPoints);
    m_fixedPoints.SetPointsForCalibration(count, points);
}

void CCalvenneCalibrationDlg::getPointToDraw()
{
    CCODlgBase::getPointToDraw();
}

void CCalvenneCalibrationDlg::nextCalibrationPoint()
{
    CCalibrationDlg::onCalibrationPoint();
}

QPoint CCalvenneCalibrationDlg::target(int index) const
{
    int x = 0;
    int y = 0;
    m_points.GetPointToDraw(index, x, y);
    return QPoint(x, y);
}

void CCalvenneCalibrationDlg::drawBackground(QPainter& painter)
{
    painter.drawPixmap(rect(), m_images[kBackground]);
    const QPoint anchor = target(m_points.GetTotalPoints() - 2);
    const QSize logo = imageSize(kLogo);
    const int right = anchor.x() - imageSize(kRedCross).width() / 2;
    const int bottom = anchor.y() - imageSize(kDoneCross).height() / 2;
    painter.drawPixmap(right - logo.width(), bottom - logo.height(), m_images[kLogo]);
}

void CCalvenneCalibrationDlg::messageLinePositions(int, int& promptY, int& secondY, QPoint& rowPoint)
{
    const int rows = m_points.GetVerticalPoints();
    const int v = rows / 2;
    const int m = rows < 3 ? 1 : rows / 2 + 1;
    promptY = (target(v).y() + target(v + 1).y()) / 2;
    secondY = (target(m - 1).y() + target(m).y()) / 2;
    rowPoint = target(m);
}

void CCalvenneCalibrationDlg::loadMessages()
{
    CCODlgBase::loadMessages();
    m_messageParts[0] = m_nModelNumber == kTargetPressModel
                            ? CCODlgBase::tr("Press center of target until you hear a long beep.")
                            : CCODlgBase::tr("Press center of target and hold until the target moves.");
    m_backHint.clear();
}

void CCalvenneCalibrationDlg::moveTargetNext()
{
    const QPoint from = m_targetPosition;
    m_nextTargetPosition = target(m_nCurrentPoint);
    const QPoint to = m_nextTargetPosition;
    calculateUpdateRegion(m_updateRect);
    m_animationPath.clear();
    if (from.y() == to.y()) {
        const int step = to.x() - from.x() > 0 ? 1 : -1;
        const int stride = imageSize(kGreyCross).width() * step;
        for (int x = from.x(); step > 0 ? x < to.x() : x > to.x(); x += stride) {
            m_animationPath.append(QPoint(x, from.y()));
            if (stride == 0)
                break;
        }
    } else {
        const int step = to.y() - from.y() > 0 ? 1 : -1;
        const int stride = imageSize(kGreyCross).height() * step;
        for (int y = from.y(); y < to.y(); y += stride) {
            m_animationPath.append(QPoint(from.x(), y));
            if (stride == 0)
                break;
        }
    }
    m_animationPath.append(to);
    if (m_animationTimer)
        m_animationTimer->start(kAnimationStepMs);
}

void CCalvenneCalibrationDlg::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        if (m_pRun)
            m_pRun->CancelCalibration(m_nBoardNumber);
        return;
    }
    // No going back and no display switch.
    if (IsStepBackKey(key) || (key == Qt::Key_Space && m_nCurrentPoint == 0 && m_bDrawMultipleScreen))
        return;
    QDialog::keyPressEvent(event);
}

void CCalvenneCalibrationDlg::showEvent(QShowEvent* event)
{
    // The controller runs this calibration: the camera calibration's sequence is not started.
    CCODlgBase::showEvent(event);
    if (m_pRun)
        m_pRun->ViewDisplayed();
}

void CCalvenneCalibrationDlg::OnRawDataFromController(int, int, unsigned char*, int)
{
    // The controller runs this calibration: replies of the camera sequence, from any board, are
    // not this dialog's.
}

void CCalvenneCalibrationDlg::OnFPCalibrationStarted(int board)
{
    if (m_pRun)
        m_pRun->FPCalibrationStarted(board);
}

void CCalvenneCalibrationDlg::OnFPCalibrationFinished(int board)
{
    if (m_pRun)
        m_pRun->FPCalibrationFinished(board);
}

void CCalvenneCalibrationDlg::OnFPCalibrationCanceled(int board)
{
    if (m_pRun)
        m_pRun->FPCalibrationCanceled(board);
}

void CCalvenneCalibrationDlg::OnFPCalibrationStatus(int board, int status, int pointIndex)
{
    if (m_pRun)
        m_pRun->FPCalibrationStatus(board, status, pointIndex);
}

void CCalvenneCalibrationDlg::OnFPCalibrationPointQuery(int board, int count, int index, float x, float y)
{
    if (m_pRun)
        m_pRun->FPCalibrationPointQuery(board, count, index, x, y);
}
