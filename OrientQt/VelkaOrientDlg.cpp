#include "VelkaOrientDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

#include "Artwork.h"
#include "OrientDelay.h"
#include "friendly.h"

namespace {

constexpr unsigned char kBezelModel = 154;
constexpr unsigned long kBeepGapMs = 500;
constexpr int kPictureEdge = 5;

constexpr unsigned char kDeviceControl = 0x02;
constexpr unsigned char kRawReportingMask = 0x08;
constexpr unsigned char kCornerPacket[] = {0xA3, 0x61, 0x00};
constexpr int kCorners = 4;

const char* const kCornerResources[CVelkaOrientDlg::kCornerCount] = {
    ":/Images/topleftvelkacal.bmp", ":/Images/bottomleftvelkacal.bmp", ":/Images/toprightvelkacal.bmp",
    ":/Images/bottomrightvelkacal.bmp"};

QSize LogicalSize(const QPixmap& picture)
{
    return picture.isNull() ? QSize(0, 0) : picture.size() / picture.devicePixelRatio();
}

}  // namespace

CVelkaOrientDlg::CVelkaOrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent,
                                 int screenIndex)
    : CCODlgBase(board, model, precision, screen, parent, screenIndex)
{
    getPointToDraw();
    loadMessages();
    for (int i = 0; i < kCornerCount; ++i)
        m_cornerPictures[i] = artwork::Pixmap(QString::fromLatin1(kCornerResources[i]));
}

CVelkaOrientDlg::~CVelkaOrientDlg()
{
    delete m_pErrorDialog;
}

void CVelkaOrientDlg::setDevicePointRange(int x, int y)
{
    m_points.setDevicePointRange(x, y);
}

void CVelkaOrientDlg::loadMessages()
{
    for (QString& part : m_messageParts)
        part.clear();
    m_messageParts[2] = tr("Press in the location shown by the picture.  Your finger should be touching the bezel.");
    m_backHint = m_bArrowKeyBack ? tr("To go back, press the left arrow key.")
                                 : tr("To go back, press the Veraze or Right-Click button.");
}

void CVelkaOrientDlg::showEvent(QShowEvent* event)
{
    CCODlgBase::showEvent(event);
    setCursor(Qt::BlankCursor);
    const auto model = static_cast<unsigned char>(m_zbsdkBoardSettings.ZBSDKGetBoardModelNumber(m_nBoardNumber));
    if (model == kBezelModel)
        m_zbsdkAdvanced.ZBSDKGetBoardCapabilities(m_nBoardNumber, ZBSDK_BC_DUAL_TOUCH);
}

void CVelkaOrientDlg::hideEvent(QHideEvent* event)
{
    if (m_bDualTouch) {
        unsigned char off[] = {kDeviceControl, kRawReportingMask, 0x00};
        sendRaw(off, sizeof off);
        m_bDualTouch = false;
    }
    CCODlgBase::hideEvent(event);
}

void CVelkaOrientDlg::OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    if (board != m_nBoardNumber || capability != ZBSDK_BC_DUAL_TOUCH || value != 1)
        return;
    m_bDualTouch = true;
    unsigned char on[] = {kDeviceControl, kRawReportingMask, kRawReportingMask};
    sendRaw(on, sizeof on);
}

void CVelkaOrientDlg::sendRaw(unsigned char* bytes, int length)
{
    m_zbsdkTest.ZBSDKSendRawDataToController(m_nBoardNumber, 0, bytes, length);
}

void CVelkaOrientDlg::doubleBeep()
{
    QApplication::beep();
    OrientDelay::Wait(kBeepGapMs);
    QApplication::beep();
}

void CVelkaOrientDlg::OnXYNonProjectedDown(int x, int y, int, int pointer)
{
    OnContactDown(x, y, pointer);
}

void CVelkaOrientDlg::OnXYNonProjectedMove(int x, int y, int, int pointer)
{
    OnContactMove(x, y, pointer);
}

void CVelkaOrientDlg::OnXYNonProjectedUp(int x, int y, int, int pointer)
{
    if (m_pErrorDialog) {
        if (m_pErrorDialog->isVisible()) {
            m_pErrorDialog->accept();
        } else {
            // Closed without OK: this release only forgets it.
            m_pErrorDialog->deleteLater();
            m_pErrorDialog = nullptr;
        }
        return;
    }
    if (OnContactUp(x, y, pointer) != 1)
        return;
    QApplication::beep();
    m_nCurrentPoint = m_points.MoveCurrentPoint(1);
}

void CVelkaOrientDlg::OnContactDown(int x, int y, int)
{
    stopMoveTargetAnimation();
    m_stroke.MouseDown(m_nBoardNumber, x, y);
}

void CVelkaOrientDlg::OnContactMove(int x, int y, int)
{
    if (m_stroke.MouseMove(m_nBoardNumber, x, y))
        QApplication::beep();
}

void CVelkaOrientDlg::showOtherBoardError()
{
    showErrorMessage(tr("You have entered a point from another ZENTA Board."));
}

int CVelkaOrientDlg::OnContactUp(int x, int y, int pointer)
{
    if (!m_bDualTouch) {
        doubleBeep();
        showErrorMessage(tr("The ZENTA Board does not support this type of calibration."));
        return 0;
    }
    const int board = m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer);
    if (!m_stroke.MouseUp(board, x, y)) {
        QApplication::beep();
        showErrorMessage(tr("Please hold the contact steady for several seconds."));
        return 0;
    }
    if (m_nCurrentPoint == 0 && board != m_nBoardNumber) {
        doubleBeep();
        showOtherBoardError();
        return 0;
    }
    int averageX = 0;
    int averageY = 0;
    m_stroke.GetAvgPt(averageX, averageY);
    switch (m_points.AddPoint(board, averageX, averageY, false)) {
    case COrientPoints::kAccepted:
        loadMessages();
        update();
        return 1;
    case COrientPoints::kAcceptedLast:
        onLastPoint();
        close();
        return 0;
    case COrientPoints::kOtherBoard: {
        int targetX = m_targetPosition.x();
        int targetY = m_targetPosition.y();
        if (m_points.GetPointToDraw(m_nCurrentPoint, targetX, targetY))
            m_targetPosition = QPoint(targetX, targetY);
        showOtherBoardError();
        return 0;
    }
    case COrientPoints::kWrongPosition:
        showFriendlyError(tr("The ZENTA Board has detected an inaccurate position."));
        return -1;
    default:
        return 0;
    }
}

void CVelkaOrientDlg::onLastPoint()
{
    setBoardOrientationPoints();
}

void CVelkaOrientDlg::setBoardOrientationPoints()
{
    if (m_points.GetTotalPoints() != kCorners)
        return;
    tagZBSDK_ORIENT_PTS points[kCorners];
    m_points.GetPointsInBoardCoordinates(points);
    std::vector<unsigned char> packet(std::begin(kCornerPacket), std::end(kCornerPacket));
    for (const tagZBSDK_ORIENT_PTS& point : points) {
        packet.push_back(static_cast<unsigned char>((point.RY >> 8) & 0xFF));
        packet.push_back(static_cast<unsigned char>(point.RY & 0xFF));
    }
    sendRaw(packet.data(), static_cast<int>(packet.size()));
}

void CVelkaOrientDlg::showErrorMessage(QString text)
{
    for (QString& part : m_messageParts)
        part.clear();
    m_messageParts[1] = text;
    m_backHint = text;
    update();
}

void CVelkaOrientDlg::showFriendlyError(QString problem)
{
    if (m_pErrorDialog)
        return;
    QString title = tr("Bad Orientation Point");
    QString cause = tr("You may have accidentally brushed the Board or pressed on one point twice.");
    QString solution =
        tr("You must re-enter one or more orientation points to ensure all orientation data is accurate.");
    QString options = tr("To re-enter the required orientation points, press OK.  To cancel this orientation "
                         "procedure, press OK and then press the ESC key.");
    m_pErrorDialog = new FriendlyError(title, problem, cause, solution, options, 0, this);
    m_pErrorDialog->setWindowFlags(m_pErrorDialog->windowFlags() | Qt::WindowStaysOnTopHint |
                                   Qt::X11BypassWindowManagerHint);
    m_pErrorDialog->setWindowModality(Qt::WindowModal);
    const QSize size = m_pErrorDialog->size();
    m_pErrorDialog->move(m_screenRect.x() + (m_screenRect.width() - size.width()) / 2,
                         m_screenRect.y() + (m_screenRect.height() - size.height()) / 2);
    setCursor(Qt::ArrowCursor);
    connect(m_pErrorDialog, &QDialog::finished, this, &CVelkaOrientDlg::onFriendlyErrorFinished);
    m_pErrorDialog->open();
}

void CVelkaOrientDlg::onFriendlyErrorFinished(int result)
{
    if (result != QDialog::Accepted)
        return;
    setCursor(Qt::BlankCursor);
    if (m_pErrorDialog) {
        m_pErrorDialog->deleteLater();
        m_pErrorDialog = nullptr;
    }
    moveTargetPrev();
}

void CVelkaOrientDlg::OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer)
{
    followPenTrayButton(action, pointer);
    update();
}

void CVelkaOrientDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    CCODlgBase::keyPressEvent(event);
    update();
}

void CVelkaOrientDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    beginPaint(painter, event);
    drawPlainMessages(painter);
    const int corner = qBound(0, m_nCurrentPoint, kCornerCount - 1);
    const QPixmap& picture = m_cornerPictures[corner];
    const QSize pictureSize = LogicalSize(picture);
    const int width = m_screenRect.width();
    const int height = m_screenRect.height();
    const bool left = corner == kTopLeft || corner == kBottomLeft;
    const bool top = corner == kTopLeft || corner == kTopRight;
    const int x = left ? width / 6 : width - pictureSize.width() - width / 6;
    const int pictureY = top ? kPictureEdge : height - pictureSize.height() - kPictureEdge;
    painter.drawPixmap(x, pictureY, picture);
}
