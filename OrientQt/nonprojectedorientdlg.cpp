#include "nonprojectedorientdlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

#include "Artwork.h"
#include "friendly.h"

namespace {

constexpr int kMargin = 20;
constexpr int kGap = 10;
constexpr int kFirstFontSize = 20;
constexpr int kFontStep = 2;
constexpr int kFontTries = 6;
// Where six failed tries leave the font; later layouts do not go below it.
constexpr int kSmallestFontSize = kFirstFontSize - kFontTries * kFontStep;
// The corner ranges, in raw board units, on both axes.
constexpr int kTopLeftLow = -2047;
constexpr int kTopLeftHigh = 2047;
constexpr int kBottomRightLow = 2049;
constexpr int kBottomRightHigh = 6143;

bool Within(const QPoint& point, int low, int high)
{
    return point.x() >= low && point.x() <= high && point.y() >= low && point.y() <= high;
}

QSize LogicalSize(const QPixmap& picture)
{
    return picture.isNull() ? QSize(0, 0) : picture.size() / picture.devicePixelRatio();
}

}  // namespace

CCornerDlg::CCornerDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display)
    : COrientDlg(board, model, precision, screen, parent, display)
{
}

void CCornerDlg::setUpCornerWindow()
{
    setPalette(QPalette(QColor(Qt::lightGray)));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setGeometry(m_screenRect);
    setMinimumSize(m_screenRect.size());
    setMaximumSize(m_screenRect.size());
    setFixedSize(m_screenRect.size());
    connect(this, &CCODlgBase::ZBSDKProcessDataSignal, this, &CCODlgBase::ZBSDKProcessDataSlot, Qt::UniqueConnection);
}

void CCornerDlg::runError(QString title, QString problem, QString cause, QString solution, QString options)
{
    FriendlyError* box = makeFriendlyError(title, problem, cause, solution, options,
                                           geometry().topLeft() + QRect(QPoint(0, 0), m_screenRect.size()).center());
    m_pOpenError = box;
    setCursor(Qt::ArrowCursor);
    box->exec();
    setCursor(Qt::BlankCursor);
    m_pOpenError = nullptr;
    delete box;
}

bool CCornerDlg::closeOpenError()
{
    if (!m_pOpenError)
        return false;
    // Answered now: a touch handled before the box's own loop has ended is a new touch.
    FriendlyError* box = m_pOpenError;
    m_pOpenError = nullptr;
    box->accept();
    return true;
}

void CCornerDlg::OnXYNonProjectedDown(int x, int y, int, int pointer)
{
    OnContactDown(x, y, pointer);
}

void CCornerDlg::OnXYNonProjectedUp(int x, int y, int, int pointer)
{
    if (closeOpenError())
        return;
    OnContactUp(x, y, pointer);
}

void CCornerDlg::OnContactDown(int, int, int) {}

QFont CCornerDlg::cornerFont(int pointSize, bool bold)
{
    QFont font;
    font.setBold(bold);
    font.setPointSize(pointSize);
    return font;
}

void CCornerDlg::usePainterFont(QPainter& painter, const QFont& font)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
}

void CCornerDlg::movePrevious()
{
    if (m_nCurrentPoint == 0)
        return;
    --m_nCurrentPoint;
    if (m_nCurrentPoint == 0)
        update();
}

void CCornerDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    default:
        if (IsStepBackKey(event->key()))
            movePrevious();
        else
            QDialog::keyPressEvent(event);
    }
}

CNonProjectedOrientDlg::CNonProjectedOrientDlg(int board, int model, CO_PRECISION precision, QRect screen,
                                               QWidget* parent, int display)
    : CCornerDlg(board, model, precision, screen, parent, display)
{
    initialize();
}

void CNonProjectedOrientDlg::initialize()
{
    loadImages();
    loadMessages();
    setUpCornerWindow();
}

void CNonProjectedOrientDlg::loadMessages()
{
    m_messages[kTopLeftFirst] = tr("Please press the top left corner of the");
    m_messages[kTopLeftSecond] = tr("interactive whiteboard.");
    m_messages[kBottomRightFirst] = tr("Please press the bottom right corner of the");
    m_messages[kBottomRightSecond] = tr("interactive whiteboard.");
}

void CNonProjectedOrientDlg::loadImages()
{
    m_topLeftPicture = artwork::Pixmap(QStringLiteral(":/Images/topleftcal.bmp"));
    m_bottomRightPicture = artwork::Pixmap(QStringLiteral(":/Images/bottomrightcal.bmp"));
}

void CNonProjectedOrientDlg::setCloneModeScreenNumber(int) {}

void CNonProjectedOrientDlg::OnContactUp(int x, int y, int pointer)
{
    if (m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer) != m_nBoardNumber) {
        showBoardFriendlyError();
        return;
    }
    const QPoint touch(x, y);
    if (m_nCurrentPoint == 0) {
        if (!Within(touch, kTopLeftLow, kTopLeftHigh)) {
            showPointFriendlyError();
            return;
        }
        m_firstCorner = touch;
        m_nCurrentPoint = 1;
        update();
    } else if (m_nCurrentPoint == 1) {
        if (!Within(touch, kBottomRightLow, kBottomRightHigh)) {
            showPointFriendlyError();
            return;
        }
        m_secondCorner = touch;
        finishNonProjectedOrient();
    }
}

void CNonProjectedOrientDlg::showBoardFriendlyError()
{
    runError(tr("Incorrect ZENTA Board"),
                   tr("The calibration point you entered does not seem to come from the correct board."),
                   tr("Not applicable"), tr("Please tap on the same ZENTA board as the first calibration point."),
                   tr("To re-enter a valid calibration point, press OK.  To end this calibration session, press OK "
                      "and then hit the ESC key."));
}

void CNonProjectedOrientDlg::showPointFriendlyError()
{
    runError(tr("Incorrect Calibration Point"),
                   tr("The calibration point you entered does not seem to be at the correct location."),
                   tr("Not applicable"), tr("Please tap on the requested location on ZENTA board."),
                   tr("To re-enter the required orientation points, press OK.  To cancel this orientation "
                      "procedure, press OK and then press the ESC key."));
}

void CNonProjectedOrientDlg::finishNonProjectedOrient()
{
    m_zbsdkBoardSettings.ZBSDKSetBoardFullScaleCalData(m_nBoardNumber, m_firstCorner.y(), m_firstCorner.x(),
                                                       m_secondCorner.y() - m_firstCorner.y(),
                                                       m_secondCorner.x() - m_firstCorner.x());
    close();
}

QFont CNonProjectedOrientDlg::messageFont() const
{
    return cornerFont(m_nFontSize);
}

void CNonProjectedOrientDlg::setPainterFont(QPainter& painter)
{
    usePainterFont(painter, messageFont());
}

int CNonProjectedOrientDlg::getMessageWidth(const QString& text) const
{
    return QFontMetrics(messageFont()).boundingRect(text).width();
}

int CNonProjectedOrientDlg::getMessageHeight(const QString& text) const
{
    return QFontMetrics(messageFont()).boundingRect(text).height();
}

void CNonProjectedOrientDlg::getPositionsX()
{
    const int width = m_screenRect.width();
    const int topLeftWidth = LogicalSize(m_topLeftPicture).width();
    for (int attempt = 0; attempt < kFontTries; ++attempt) {
        if (5 * kMargin + topLeftWidth + kMargin + getMessageWidth(m_messages[kTopLeftFirst]) <= width)
            break;
        if (m_nFontSize - kFontStep >= kSmallestFontSize)
            m_nFontSize -= kFontStep;
    }
    // Where the line does not fit even so, it keeps the places it would have.
    m_topLeftPicturePos.setX(5 * kMargin);
    const int topLeftText = 5 * kMargin + topLeftWidth + kMargin;
    m_messagePos[kTopLeftFirst].setX(topLeftText);
    m_messagePos[kTopLeftSecond].setX(topLeftText);
    m_bottomRightPicturePos.setX(width - 5 * kMargin - LogicalSize(m_bottomRightPicture).width());
    const int bottomRightText = m_bottomRightPicturePos.x() - kMargin - getMessageWidth(m_messages[kBottomRightFirst]);
    m_messagePos[kBottomRightFirst].setX(bottomRightText);
    m_messagePos[kBottomRightSecond].setX(bottomRightText);
}

void CNonProjectedOrientDlg::getPositionsY()
{
    const int height = m_screenRect.height();
    const int pictureHeight = LogicalSize(m_topLeftPicture).height();
    m_topLeftPicturePos.setY(4 * kMargin);
    m_messagePos[kTopLeftFirst].setY(5 * kMargin + kGap);
    m_messagePos[kTopLeftSecond].setY(m_messagePos[kTopLeftFirst].y() + getMessageHeight(m_messages[kTopLeftFirst]));
    m_bottomRightPicturePos.setY(4 * kMargin + pictureHeight + (height - 2 * pictureHeight - 8 * kMargin));
    m_messagePos[kBottomRightFirst].setY(m_bottomRightPicturePos.y() + kMargin + kGap);
    m_messagePos[kBottomRightSecond].setY(m_messagePos[kBottomRightFirst].y() +
                                          getMessageHeight(m_messages[kBottomRightFirst]));
}

void CNonProjectedOrientDlg::paintEvent(QPaintEvent*)
{
    getPositionsX();
    getPositionsY();
    QPainter painter(this);
    setPainterFont(painter);
    const bool topLeft = m_nCurrentPoint == 0;
    if (!topLeft && m_nCurrentPoint != 1)
        return;
    painter.drawPixmap(topLeft ? m_topLeftPicturePos : m_bottomRightPicturePos,
                       topLeft ? m_topLeftPicture : m_bottomRightPicture);
    const int first = topLeft ? kTopLeftFirst : kBottomRightFirst;
    const QFontMetrics metrics(messageFont());
    for (int line = first; line < first + 2; ++line)
        painter.drawText(QRect(m_messagePos[line], metrics.boundingRect(m_messages[line]).size()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m_messages[line]);
}
