#include "striporientdlg.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstdlib>

#include "Artwork.h"

namespace {

constexpr int kMargin = 20;
constexpr int kFontStep = 2;
constexpr int kFontTries = 3;
constexpr int kSmallestMainFontSize = 14 - 2 * kFontTries;
// Board coordinates.
constexpr int kBoardEnd = 4096;
constexpr int kNearEdge = 1024;
constexpr int kFarEdge = 3072;
constexpr int kShortestStrip = 200;
constexpr int kWidestStrip = 200;

const char* const kPictureResources[CStripOrientDlg::kPictureCount] = {
    ":/Images/press_a_l.bmp", ":/Images/press_b_l.bmp",   ":/Images/press_a_r.bmp",
    ":/Images/press_b_r.bmp", ":/Images/press_a_btm.bmp", ":/Images/press_b_btm.bmp",
};

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

}  // namespace

CStripOrientDlg::CStripOrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent,
                                 int display, const wchar_t* stripName)
    : CCornerDlg(board, model, precision, screen, parent, display), m_stripName(stripName ? stripName : L"")
{
    initialize();
}

CStripOrientDlg::~CStripOrientDlg()
{
    if (m_bWindowAttached)
        detachStripWindow();
}

void CStripOrientDlg::initialize()
{
    loadImages();
    loadMessages();
    setCursor(Qt::BlankCursor);
    setUpCornerWindow();
}

void CStripOrientDlg::loadMessages()
{
    m_messages[kVerticalEdge] =
        tr("If you've positioned your icon strip on the vertical edge, press the strip's top corner.");
    m_messages[kBottomEdge] = tr("If you've positioned your icon strip on the bottom edge, press the strip's left corner.");
    m_messages[kOtherCorner] = tr("Press the strip's other corner, as shown.");
    m_messages[kEscape] = tr("Press ESC to exit out of this calibration of the icon strip.");
}

void CStripOrientDlg::loadImages()
{
    for (int i = 0; i < kPictureCount; ++i) {
        QPixmap picture = artwork::Pixmap(QString::fromLatin1(kPictureResources[i]));
        if (!picture.isNull())
            picture.setMask(picture.createMaskFromColor(QColor(Qt::lightGray), Qt::MaskInColor));
        m_pictures[i] = picture;
    }
}

void CStripOrientDlg::SetCloneModeScreenNumber(int) {}

void CStripOrientDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setEventHandlers(true);
    m_wnd.SetWindow(nativeWindow());
    m_zbsdk.ZBSDKAttach(m_wnd, false);
    m_bWindowAttached = true;
    captureContacts(ZB_CF_CAPTURE_ALL);
    if (m_bTiledMode)
        loadTiledModeMessages();
}

void CStripOrientDlg::hideEvent(QHideEvent* event)
{
    detachStripWindow();
    QDialog::hideEvent(event);
}

void CStripOrientDlg::detachStripWindow()
{
    m_bWindowAttached = false;
    setEventHandlers(false);
    m_zbsdk.ZBSDKDetachWnd(m_wnd);
    captureContacts(ZB_CF_NONE);
}

void CStripOrientDlg::OnContactUp(int x, int y, int pointer)
{
    const int board = m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer);
    if (m_nCurrentPoint == 0) {
        m_nBoardNumber = board;
        m_nCurrentPoint = 1;
        m_firstCorner = QPoint(x, y);
        selectNextStrip();
        update();
        return;
    }
    if (board != m_nBoardNumber) {
        showBoardFriendlyError();
        return;
    }
    if (m_nCurrentPoint == 1) {
        m_otherCorner = QPoint(x, y);
        finishStrip();
    }
}

void CStripOrientDlg::selectNextStrip()
{
    const int x = m_firstCorner.x();
    const int y = m_firstCorner.y();
    if (InRange(x, 0, kNearEdge) && InRange(y, 0, kFarEdge))
        m_nNextStrip = kLeft;
    else if (InRange(y, kFarEdge, kBoardEnd))
        m_nNextStrip = kBottom;
    else if (InRange(x, kFarEdge, kBoardEnd) && InRange(y, 0, kFarEdge))
        m_nNextStrip = kRight;
    else
        m_nNextStrip = kBottom;
}

void CStripOrientDlg::finishStrip()
{
    if (calculateStripRectangle())
        setStripRectangle();
    close();
}

bool CStripOrientDlg::calculateStripRectangle()
{
    const QPoint p1 = m_firstCorner;
    const QPoint p2 = m_otherCorner;
    int width = 0;
    int length = 0;
    int edge = 0;
    if (std::abs(p2.x() - p1.x()) < std::abs(p2.y() - p1.y())) {
        width = std::abs(p1.x() - p2.x());
        length = p2.y() - p1.y();
        if (p1.x() < kNearEdge && p2.x() < kNearEdge) {
            edge = std::max(p1.x(), p2.x());
            m_stripTopLeft = QPoint(0, p1.y());
            m_stripBottomRight = QPoint(edge, p2.y());
        } else {
            edge = std::min(p1.x(), p2.x());
            m_stripTopLeft = QPoint(edge, p1.y());
            m_stripBottomRight = QPoint(kBoardEnd, p2.y());
        }
    } else {
        width = std::abs(p1.y() - p2.y());
        length = p2.x() - p1.x();
        if (p1.y() < kNearEdge && p2.y() < kNearEdge) {
            edge = std::max(p1.y(), p2.y());
            m_stripTopLeft = QPoint(p1.x(), 0);
            m_stripBottomRight = QPoint(p2.x(), edge);
        } else {
            edge = std::min(p1.y(), p2.y());
            m_stripTopLeft = QPoint(p1.x(), edge);
            m_stripBottomRight = QPoint(p2.x(), kBoardEnd);
        }
    }
    const bool alongAnEdge = edge <= kNearEdge || edge >= kFarEdge;
    if (alongAnEdge && length >= kShortestStrip && width <= kWidestStrip)
        return true;
    showStripFriendlyError();
    return false;
}

void CStripOrientDlg::setStripRectangle()
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int fifth = 0;
    // Without the stored fifth value the strip would lose it: nothing is stored then.
    if (m_zbsdkBoardSettings.ZBSDKGetBoardStripDimensionsW(m_nBoardNumber, m_stripName, top, left, bottom, right,
                                                           fifth) != 0) {
        qWarning("Veraze: the strip's dimensions could not be read; the strip is left as it was");
        return;
    }
    m_zbsdkBoardSettings.ZBSDKSetBoardStripDimensionsW(m_nBoardNumber, m_stripName, m_stripTopLeft.y(),
                                                       m_stripTopLeft.x(), m_stripBottomRight.y(),
                                                       m_stripBottomRight.x(), fifth);
}

void CStripOrientDlg::showBoardFriendlyError()
{
    runError(tr("Bad Orientation Point"), tr("You have entered a point from another ZENTA Board."),
                   tr("You may have accidentally brushed the Board or pressed on one point twice."),
                   tr("You must re-enter one or more orientation points to ensure all orientation data is accurate."),
                   tr("To re-enter the required orientation points, press OK.  To cancel this orientation "
                      "procedure, press OK and then press the ESC key."));
}

void CStripOrientDlg::showStripFriendlyError()
{
    runError(tr("Bad Icon Strip Calibration"), tr("The calibration points you entered seem incorrect."),
                   tr("The icon Strip must be located vertically on the left side of the overlay."),
                   tr("Relocate the icon Strip on the left side of the overlay and re-try the calibration."),
                   tr("To re-enter the required calibration points, press OK.  To cancel this calibration "
                      "procedure, press OK and then press the ESC key."));
}

QFont CStripOrientDlg::mainFont() const
{
    return cornerFont(m_nMainFontSize);
}

QFont CStripOrientDlg::basicFont() const
{
    return cornerFont(m_nBasicFontSize, false);
}

void CStripOrientDlg::setPainterFont(QPainter& painter)
{
    usePainterFont(painter, mainFont());
}

void CStripOrientDlg::setPainterBasicFont(QPainter& painter)
{
    usePainterFont(painter, basicFont());
}

int CStripOrientDlg::getMessageWidth(int message) const
{
    return QFontMetrics(message == kEscape ? basicFont() : mainFont()).boundingRect(m_messages[message]).width();
}

int CStripOrientDlg::getMessageHeight(int message) const
{
    return QFontMetrics(message == kEscape ? basicFont() : mainFont()).boundingRect(m_messages[message]).height();
}

QSize CStripOrientDlg::pictureSize(int picture) const
{
    const QPixmap& pixmap = m_pictures[picture];
    return pixmap.isNull() ? QSize(0, 0) : pixmap.size() / pixmap.devicePixelRatio();
}

void CStripOrientDlg::getTopPositionsX()
{
    const int width = m_screenRect.width();
    const int pictures = pictureSize(kPressALeft).width() + pictureSize(kPressARight).width();
    for (int attempt = 0; attempt < kFontTries; ++attempt) {
        if (pictures + getMessageWidth(kVerticalEdge) + 2 * kMargin <= width)
            break;
        if (m_nMainFontSize - kFontStep >= kSmallestMainFontSize)
            m_nMainFontSize -= kFontStep;
    }
    // Where the row does not fit even so, its pictures keep to the screen's edges.
    const int need = pictures + getMessageWidth(kVerticalEdge) + 2 * kMargin;
    const int x0 = std::max(0, (width - need) / 2);
    m_leftPicturePos.setX(x0);
    m_messagePos[kVerticalEdge].setX(x0 + pictureSize(kPressALeft).width() + kMargin);
    m_rightPicturePos.setX(std::min(m_messagePos[kVerticalEdge].x() + getMessageWidth(kVerticalEdge) + kMargin,
                                    width - pictureSize(kPressARight).width()));
    m_messagePos[kOtherCorner].setX((width - getMessageWidth(kOtherCorner)) / 2);
    m_messagePos[kEscape].setX((width - getMessageWidth(kEscape)) / 2);
}

void CStripOrientDlg::getBottomPositionsX()
{
    const int lineWidth = getMessageWidth(kBottomEdge);
    m_messagePos[kBottomEdge].setX((m_screenRect.width() - lineWidth) / 2);
    m_bottomPicturePos.setX(m_messagePos[kBottomEdge].x() + (lineWidth - pictureSize(kPressABottom).width()) / 2);
}

void CStripOrientDlg::getPositionsY()
{
    const int a = pictureSize(kPressALeft).height();
    const int b = pictureSize(kPressABottom).height();
    const int t = getMessageHeight(kBottomEdge);
    const int total = a + 143 + t + 10 + b;
    const int top = static_cast<int>((m_screenRect.height() - total) / 1.4);
    m_leftPicturePos.setY(top);
    m_rightPicturePos.setY(top);
    m_messagePos[kVerticalEdge].setY(top + 20);
    m_messagePos[kOtherCorner].setY(top + 20);
    m_messagePos[kEscape].setY(top + 20 + static_cast<int>((a - 20 - t) / 1.1));
    m_messagePos[kBottomEdge].setY(top + a + 143);
    m_bottomPicturePos.setY(m_messagePos[kBottomEdge].y() + t + 10);
}

void CStripOrientDlg::drawPicture(QPainter& painter, int picture, QPoint at)
{
    painter.drawPixmap(at, m_pictures[picture]);
}

void CStripOrientDlg::drawMessage(QPainter& painter, int message)
{
    if (message == kEscape)
        setPainterBasicFont(painter);
    else
        setPainterFont(painter);
    const QRect box = messageRect(message);
    const bool wraps = box.width() < getMessageWidth(message);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | (wraps ? Qt::TextWordWrap : 0),
                     m_messages[message]);
}

QRect CStripOrientDlg::messageRect(int message) const
{
    const QFontMetrics metrics(message == kEscape ? basicFont() : mainFont());
    const QRect line(m_messagePos[message], metrics.boundingRect(m_messages[message]).size());
    const int room = m_rightPicturePos.x() - kMargin - line.left();
    if (message != kVerticalEdge || room <= 0 || line.width() <= room)
        return line;
    return metrics.boundingRect(QRect(line.left(), line.top(), room, 0), Qt::TextWordWrap, m_messages[message]);
}

void CStripOrientDlg::drawAllStrips(QPainter& painter)
{
    drawPicture(painter, kPressALeft, m_leftPicturePos);
    drawPicture(painter, kPressARight, m_rightPicturePos);
    drawMessage(painter, kVerticalEdge);
    drawMessage(painter, kEscape);
    drawMessage(painter, kBottomEdge);
    drawPicture(painter, kPressABottom, m_bottomPicturePos);
}

void CStripOrientDlg::drawSingleStrip(QPainter& painter)
{
    switch (m_nNextStrip) {
    case kLeft: drawPicture(painter, kPressBLeft, m_leftPicturePos); break;
    case kRight: drawPicture(painter, kPressBRight, m_rightPicturePos); break;
    default: drawPicture(painter, kPressBBottom, m_bottomPicturePos); break;
    }
    drawMessage(painter, kOtherCorner);
    drawMessage(painter, kEscape);
}

void CStripOrientDlg::paintEvent(QPaintEvent*)
{
    getTopPositionsX();
    getBottomPositionsX();
    getPositionsY();
    QPainter painter(this);
    if (m_nCurrentPoint == 0)
        drawAllStrips(painter);
    else if (m_nCurrentPoint == 1)
        drawSingleStrip(painter);
}
