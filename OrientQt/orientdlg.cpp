#include "orientdlg.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <vector>

#include "friendly.h"

namespace {

// At the first target a camera board's move beyond this x does not feed the stroke.
constexpr int kFirstTargetMoveLimitX = 2999;
// The 80-point grid's rows between which the tiled lines stand.
constexpr int kTiledBandStartTarget = 6;
constexpr int kTiledBandEndTarget = 7;

bool ClosesDialog(int model)
{
    return model == 64 || model == 70;
}

}  // namespace

COrientDlg::COrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display)
    : CCODlgBase(board, model, precision, screen, parent, display)
{
    getPointToDraw();
    loadMessages();
    m_messageParts[0] = tr("Press center of target and release.");
    if (m_zbsdkBoardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_RESIZABLE_ORIENT, board) != 0) {
        m_bResizable = true;
        loadArrowImages();
    }
}

COrientDlg::~COrientDlg()
{
    delete m_pFriendlyError;
}

void COrientDlg::initialize()
{
    if (!m_bResizable) {
        CCODlgBase::initialize();
        return;
    }
    setFocusPolicy(Qt::StrongFocus);
    initializeResizable();
}

void COrientDlg::setDevicePointRange(int x, int y)
{
    m_points.setDevicePointRange(x, y);
}

void COrientDlg::setTiledMode(bool on)
{
    m_bTiledMode = on;
}

ZBSDK_DISPLAY_INFO_W COrientDlg::getDisplayInfo() const
{
    return m_displayInfo;
}

void COrientDlg::loadTiledModeMessages()
{
    m_tiledModeMessage = tr("Tiled mode");
    m_tiledModeOutputMessage = tr("Video output ") + QString::number(m_nScreenIndex);
}

void COrientDlg::showEvent(QShowEvent* event)
{
    CCODlgBase::showEvent(event);
    if (m_bTiledMode)
        loadTiledModeMessages();
    setCursor(Qt::BlankCursor);
}

void COrientDlg::resizeEvent(QResizeEvent* event)
{
    CCODlgBase::resizeEvent(event);
    const QRect frame = frameGeometry();
    const bool resized = frame.size() != m_screenRect.size();
    m_screenRect = frame;
    if (!resized)
        return;
    // A new size places the grid anew: the orientation starts again at the first target.
    stopMoveTargetAnimation();
    m_nCurrentPoint = 0;
    getPointToDraw();
    update();
}

void COrientDlg::paintEvent(QPaintEvent* event)
{
    CCODlgBase::paintEvent(event);
    if (m_bResizable && m_nCurrentPoint == 0) {
        QPainter painter(this);
        drawArrows(painter);
    }
}

void COrientDlg::drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString extra)
{
    CCODlgBase::drawMessages(painter, size, y, rowPoint, extra);
    if (!m_errorLine.isEmpty()) {
        painter.setPen(Qt::red);
        const QFontMetrics metrics(painter.font());
        const int lineY = y - metrics.height();
        painter.drawText((m_screenRect.width() - metrics.horizontalAdvance(m_errorLine)) / 2, lineY, m_errorLine);
    }
    // The base may have fitted its lines in points: the tiled lines follow the pixels it drew.
    if (m_bTiledMode)
        drawTiledModeMessages(painter, QFontInfo(painter.font()).pixelSize(), y, rowPoint);
}

void COrientDlg::drawTiledModeMessages(QPainter& painter, int size, int y, QPoint rowPoint)
{
    painter.setPen(Qt::blue);
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, size - 6));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    int top = y;
    int bottom = rowPoint.y();
    if (m_precision == CO_PRECISION_80_POINTS) {
        int x = 0;
        m_points.GetPointToDraw(kTiledBandStartTarget, x, top);
        m_points.GetPointToDraw(kTiledBandEndTarget, x, bottom);
        bottom += imageSize(kRedCross).width() / 2;
    }
    // The two lines together are centred in the band.
    const int lineY = top + (bottom - top - 2 * metrics.height()) / 2 + metrics.ascent();
    const int width = m_screenRect.width();
    painter.drawText((width - metrics.horizontalAdvance(m_tiledModeMessage)) / 2, lineY, m_tiledModeMessage);
    painter.drawText((width - metrics.horizontalAdvance(m_tiledModeOutputMessage)) / 2, lineY + metrics.height(),
                     m_tiledModeOutputMessage);
}

bool COrientDlg::closedByBoardOf(int pointer)
{
    const int board = m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer);
    if (!ClosesDialog(m_zbsdkBoardSettings.ZBSDKGetBoardModelNumber(board)))
        return false;
    close();
    return true;
}

void COrientDlg::OnXYNonProjectedDown(int x, int y, int, int pointer)
{
    OnContactDown(x, y, pointer);
}

void COrientDlg::OnXYNonProjectedMove(int x, int y, int, int pointer)
{
    OnContactMove(x, y, pointer);
}

void COrientDlg::OnXYNonProjectedUp(int x, int y, int, int pointer)
{
    if (m_pFriendlyError) {
        // The release answers the error dialog instead of entering a point.
        FriendlyError* error = m_pFriendlyError;
        error->accept();
        return;
    }
    if (OnContactUp(x, y, pointer) != COrientPoints::kAccepted)
        return;
    QApplication::beep();
    m_errorLine.clear();
    m_nCurrentPoint = m_points.MoveCurrentPoint(1);
    moveTargetNext();
}

void COrientDlg::OnContactDown(int x, int y, int pointer)
{
    if (closedByBoardOf(pointer))
        return;
    stopMoveTargetAnimation();
    m_stroke.MouseDown(m_nBoardNumber, x, y);
}

void COrientDlg::OnContactMove(int x, int y, int pointer)
{
    if (closedByBoardOf(pointer))
        return;
    const int board = m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer);
    if (!m_zbsdkAdvanced.ZBSDKIsBoardKavio(board))
        return;
    if (m_nCurrentPoint == 0 ? x > kFirstTargetMoveLimitX : board != m_nBoardNumber)
        return;
    m_stroke.MouseMove(m_nBoardNumber, x, y);
}

int COrientDlg::OnContactUp(int x, int y, int pointer)
{
    if (closedByBoardOf(pointer))
        return 0;
    if (!m_stroke.MouseUp(m_nBoardNumber, x, y))
        return 0;
    if (!IsPellionFamilyBasedOnModelNumber(static_cast<unsigned char>(m_nModelNumber)))
        QApplication::beep();
    const int board = m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer);
    if (m_nCurrentPoint == 0)
        m_nBoardNumber = board;
    switch (m_points.AddPoint(board, x, y, m_bTiledMode)) {
    case COrientPoints::kAccepted:
        return COrientPoints::kAccepted;
    case COrientPoints::kOtherBoard:
        showErrorMessage(tr("You have entered a point from another ZENTA Board."));
        update(crossArea(m_targetPosition));
        break;
    case COrientPoints::kWrongPosition:
        showFriendlyError(tr("The ZENTA Board has detected an inaccurate position."), true);
        break;
    case COrientPoints::kAcceptedLast:
        if (m_bTiledMode) {
            onTiledModeLastPoint();
            Q_EMIT tiledModeSpacebarPressed();
        } else {
            onLastPoint();
            close();
        }
        break;
    default:
        break;
    }
    return 0;
}

void COrientDlg::OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer)
{
    followPenTrayButton(action, pointer);
}

void COrientDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && m_bTiledMode && m_nCurrentPoint == 0) {
        Q_EMIT tiledModeSpacebarPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    CCODlgBase::keyPressEvent(event);
}

void COrientDlg::onLastPoint()
{
    setBoardDisplayRectangle();
    setBoardDisplayName();
    setBoardOrientationPoints();
}

void COrientDlg::setBoardOrientationPoints()
{
    std::vector<tagZBSDK_ORIENT_PTS> points(static_cast<size_t>(m_points.GetTotalPoints()));
    m_points.GetPointsInBoardCoordinates(points.data());
    m_zbsdkBoardSettings.ZBSDKSetBoardOrientationPoints(m_nBoardNumber, m_points.GetHorizontalPoints(),
                                                        m_points.GetVerticalPoints(), points.data());
}

void COrientDlg::onTiledModeLastPoint()
{
    std::vector<tagZBSDK_ORIENT_PTS> points(static_cast<size_t>(m_points.GetTotalPoints()));
    m_points.GetPointsInBoardCoordinates(points.data());
    const QRect& r = m_screenRect;
    m_displayInfo = ZBSDK_DISPLAY_INFO_W(m_nBoardNumber, r.y(), r.x(), r.y() + r.height(), r.x() + r.width(),
                                         m_nScreenIndex, static_cast<const wchar_t*>(m_displayName),
                                         m_points.GetHorizontalPoints(), m_points.GetVerticalPoints(),
                                         points.data());
}

void COrientDlg::showFriendlyError(QString reason, bool stepBack)
{
    showFriendlyError(tr("Bad Orientation Point"), reason, stepBack);
}

void COrientDlg::showFriendlyError(QString title, QString reason, bool stepBack)
{
    showFriendlyError(
        title, reason, tr("You may have accidentally brushed the Board or pressed on one point twice."),
        tr("You must re-enter one or more orientation points to ensure all orientation data is accurate."),
        tr("To re-enter the required orientation points, press OK.  To cancel this orientation procedure, press "
           "OK and then press the ESC key."),
        stepBack);
}

void COrientDlg::showFriendlyError(QString title, QString problem, QString cause, QString solution,
                                   QString options, bool stepBack)
{
    if (m_pFriendlyError)
        return;
    m_pFriendlyError = makeFriendlyError(title, problem, cause, solution, options, m_screenRect.center());
    setCursor(Qt::ArrowCursor);
    connect(m_pFriendlyError, &QDialog::finished, this,
            [this, stepBack](int result) { onFriendlyErrorFinished(result, stepBack); });
    m_pFriendlyError->open();
}

FriendlyError* COrientDlg::makeFriendlyError(QString title, QString problem, QString cause, QString solution,
                                             QString options, QPoint centre)
{
    FriendlyError* box = new FriendlyError(title, problem, cause, solution, options, 0, this);
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    box->setWindowModality(Qt::WindowModal);
    QRect area = box->frameGeometry();
    area.moveCenter(centre);
    box->move(area.topLeft());
    return box;
}

void COrientDlg::onFriendlyErrorFinished(int result, bool stepBack)
{
    FriendlyError* error = m_pFriendlyError;
    m_pFriendlyError = nullptr;
    if (error)
        error->deleteLater();
    if (result != QDialog::Accepted)
        return;
    setCursor(Qt::BlankCursor);
    if (stepBack)
        moveTargetPrev();
}

void COrientDlg::showErrorMessage(QString text)
{
    for (QString& part : m_messageParts)
        part.clear();
    m_errorLine = text;
    update();
}
