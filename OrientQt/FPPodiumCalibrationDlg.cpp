#include "FPPodiumCalibrationDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "Artwork.h"

namespace {

constexpr int kDeviceMax = 4095;
constexpr int kCellWidth = 1023;
constexpr int kCellHeight = 1365;
constexpr int kColumns = 4;
// Coverage: more than this many cells entered more than once.
constexpr int kCellsNeeded = 9;
constexpr int kThinStrokeWidth = 4;
constexpr int kGridPenWidth = 4;
const QColor kStrokeColour(68, 107, 164, 255);

constexpr int kStatusReport = 0x0E;
constexpr unsigned char kCalibratingBit = 0x40;
constexpr int kRetryAnswer = 0xB3;
constexpr unsigned char kRetryQuery = 0xB3;
constexpr unsigned char kRetryTag = 0x81;
constexpr unsigned char kNewPass = 1;
constexpr unsigned char kCalibrationModeCommand = 0x0F;
constexpr unsigned char kModeOn = 0x01;
constexpr unsigned char kModeOff = 0x03;
constexpr unsigned char kDefaultDeviceType = 110;

}  // namespace

CFPPodiumCalibrationDlg::CFPPodiumCalibrationDlg(int board, int model, CO_PRECISION precision, QRect screen,
                                                 QWidget* parent, int screenIndex)
    : CCODlgBase(board, model, precision, screen, parent, screenIndex)
    , m_cellHits(kCells, 0)
    , m_nReportBoard(board)
{
    m_helpTimer = new QTimer(this);
    m_helpTimer->setObjectName(QStringLiteral("helpTimer"));
    m_helpTimer->setSingleShot(true);
    connect(m_helpTimer, &QTimer::timeout, this, &CFPPodiumCalibrationDlg::showNormalBackground);
    getPointToDraw();
    loadMessages();
    m_backgroundPicture = artwork::Pixmap(QStringLiteral(":/Images/fppodiumcalibbackground.png"));
    m_helpPicture = artwork::Pixmap(QStringLiteral(":/Images/fppodiumcalibhelp.png"));
    m_pCurrentPicture = &m_backgroundPicture;
    requestReports(true);
}

CFPPodiumCalibrationDlg::~CFPPodiumCalibrationDlg()
{
    requestReports(false);
    m_zbsdkDiag.SetEventHandler(nullptr);
}

void CFPPodiumCalibrationDlg::requestReports(bool on)
{
    m_zbsdkDiag.ZBSDKRequestRawData(m_nReportBoard, kStatusReport, on);
    m_zbsdkDiag.ZBSDKRequestRawData(m_nReportBoard, kRetryAnswer, on);
}

bool CFPPodiumCalibrationDlg::proceedWithOrient()
{
    return m_bProceedWithOrient;
}

void CFPPodiumCalibrationDlg::setDevicePointRange(int x, int y)
{
    m_points.setDevicePointRange(x, y);
}

void CFPPodiumCalibrationDlg::loadMessages()
{
    for (QString& part : m_messageParts)
        part.clear();
    m_backHint.clear();
}

void CFPPodiumCalibrationDlg::showEvent(QShowEvent* event)
{
    CCODlgBase::showEvent(event);
    m_zbsdkDiag.SetEventHandler(this);
    const auto model = static_cast<unsigned char>(m_zbsdkBoardSettings.ZBSDKGetBoardModelNumber(m_nBoardNumber));
    if (IsFPPodiumPhase1FamilyBasedOnModelNumber(model))
        m_nModelNumber = model;
    else
        m_nBoardNumber = 0;
}

void CFPPodiumCalibrationDlg::hideEvent(QHideEvent* event)
{
    CalibrationMode(false);
    CCODlgBase::hideEvent(event);
}

void CFPPodiumCalibrationDlg::sendRaw(unsigned char* bytes, int length)
{
    m_zbsdkTest.ZBSDKSendRawDataToController(m_nBoardNumber, 0, bytes, length);
}

void CFPPodiumCalibrationDlg::CalibrationMode(bool on)
{
    unsigned char command[] = {kCalibrationModeCommand, on ? kModeOn : kModeOff, 0x01, 0x00};
    sendRaw(command, sizeof command);
}

void CFPPodiumCalibrationDlg::QueryForCalibrationRetry()
{
    unsigned char type = kDefaultDeviceType;
    GetFPPodiumPhase1FamilyDeviceTypeBasedOnDeviceModelNumber(static_cast<unsigned char>(m_nModelNumber), type);
    unsigned char query[] = {kRetryQuery, type, 0x00, kRetryTag};
    sendRaw(query, sizeof query);
}

void CFPPodiumCalibrationDlg::OnRawDataFromController(int board, int kind, unsigned char* bytes, int length)
{
    if (board != m_nBoardNumber || !bytes)
        return;
    if (kind == kStatusReport && length >= 1) {
        if (bytes[0] & kCalibratingBit)
            CalibrationMode(true);
        else
            close();
    } else if (kind == kRetryAnswer && length >= 4 && bytes[2] == kRetryTag) {
        if (bytes[3] != kNewPass) {
            close();
            return;
        }
        m_strokes.clear();
        m_cellHits.fill(0, kCells);
        showHelpMessage();
    }
}

bool CFPPodiumCalibrationDlg::ownContact(int pointer)
{
    return m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer) == m_nBoardNumber;
}

void CFPPodiumCalibrationDlg::UpdateQuadrants(int x, int y)
{
    if (x < 0 || x > kDeviceMax || y < 0 || y > kDeviceMax)
        return;
    const int cell = (y / kCellHeight) * kColumns + x / kCellWidth;
    if (cell == m_nLastCell)
        return;
    if (cell < kCells)
        ++m_cellHits[cell];
    m_nLastCell = cell;
}

bool CFPPodiumCalibrationDlg::HaveAllNecessaryQuadrantsBeenHit() const
{
    return std::count_if(m_cellHits.begin(), m_cellHits.end(), [](int hits) { return hits > 1; }) > kCellsNeeded;
}

void CFPPodiumCalibrationDlg::OnXYNonProjectedDown(int x, int y, int, int pointer)
{
    OnContactDown(x, y, pointer);
}

void CFPPodiumCalibrationDlg::OnXYNonProjectedMove(int x, int y, int, int pointer)
{
    OnContactMove(x, y, pointer);
}

void CFPPodiumCalibrationDlg::OnXYNonProjectedUp(int x, int y, int, int pointer)
{
    OnContactUp(x, y, pointer);
}

void CFPPodiumCalibrationDlg::OnContactDown(int x, int y, int pointer)
{
    stopMoveTargetAnimation();
    if (!ownContact(pointer))
        return;
    UpdateQuadrants(x, y);
    m_strokes.append(CStroke());
    m_strokes.last().Add(x, y);
    m_bContactDown = true;
}

void CFPPodiumCalibrationDlg::OnContactMove(int x, int y, int pointer)
{
    if (!ownContact(pointer) || !m_bContactDown || m_strokes.isEmpty())
        return;
    UpdateQuadrants(x, y);
    const QRect segment = m_strokes.last().Add(x, y);
    const double sx = width() / double(kDeviceMax);
    const double sy = height() / double(kDeviceMax);
    const int grow = static_cast<int>(sx * kStrokeWidth * 2);
    const QRect scaled = QRect(int(segment.left() * sx), int(segment.top() * sy), int(segment.width() * sx),
                               int(segment.height() * sy))
                             .normalized();
    update(scaled.adjusted(-grow, -grow, grow, grow));
}

int CFPPodiumCalibrationDlg::OnContactUp(int x, int y, int pointer)
{
    if (!ownContact(pointer)) {
        QApplication::beep();
        return 0;
    }
    if (!m_bContactDown || m_strokes.isEmpty())
        return 0;
    m_bContactDown = false;
    UpdateQuadrants(x, y);
    m_strokes.last().Add(x, y);
    update();
    if (HaveAllNecessaryQuadrantsBeenHit())
        QueryForCalibrationRetry();
    return 0;
}

void CFPPodiumCalibrationDlg::showHelpMessage()
{
    m_pCurrentPicture = &m_helpPicture;
    m_bHelpShown = true;
    update();
    m_helpTimer->start(kHelpMs);
}

void CFPPodiumCalibrationDlg::showNormalBackground()
{
    m_pCurrentPicture = &m_backgroundPicture;
    m_bHelpShown = false;
    update();
}

void CFPPodiumCalibrationDlg::cancel()
{
    m_bProceedWithOrient = false;
    close();
}

void CFPPodiumCalibrationDlg::OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer)
{
    followPenTrayButton(action, pointer, [this] { m_bProceedWithOrient = false; });
    update();
}

void CFPPodiumCalibrationDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_I:
        m_nStrokeWidth = m_nStrokeWidth == kStrokeWidth ? kThinStrokeWidth
                         : m_nStrokeWidth == kThinStrokeWidth ? 0
                                                              : kStrokeWidth;
        update();
        return;
    case Qt::Key_G:
        m_bGridShown = !m_bGridShown;
        update();
        return;
    case Qt::Key_H:
        if (m_pCurrentPicture == &m_backgroundPicture)
            showHelpMessage();
        else
            showNormalBackground();
        return;
    case Qt::Key_Space:
        if (m_strokes.isEmpty())
            CCODlgBase::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        CCODlgBase::keyPressEvent(event);
        update();
    }
}

void CFPPodiumCalibrationDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    beginPaint(painter, event);
    drawStrokes(painter);
    if (m_bGridShown)
        drawGrid(painter);
}

void CFPPodiumCalibrationDlg::drawBackground(QPainter& painter)
{
    const int w = width();
    const int h = height();
    painter.drawPixmap(QRect(0, 0, w, h), m_images[kBackground]);
    const QPixmap& picture = *m_pCurrentPicture;
    if (!m_bHelpShown) {
        painter.drawPixmap(QRect(QPoint(0, 0), QPoint(w, h)), picture);
        return;
    }
    const QSize size = picture.isNull() ? QSize(0, 0) : picture.size() / picture.devicePixelRatio();
    QRect area(QPoint(0, 0), QPoint(size.width(), size.height()));
    area.translate((w - size.width()) / 2, (h - size.height()) / 2);
    painter.drawPixmap(area, picture);
}

void CFPPodiumCalibrationDlg::drawStrokes(QPainter& painter)
{
    DrawStrokes(painter, m_strokes, QPen(kStrokeColour, m_nStrokeWidth));
}

void CFPPodiumCalibrationDlg::drawGrid(QPainter& painter)
{
    painter.save();
    painter.setPen(QPen(Qt::red, kGridPenWidth));
    painter.setWindow(0, 0, kDeviceMax, kDeviceMax);
    for (int x = kCellWidth; x < kDeviceMax; x += kCellWidth)
        painter.drawLine(x, 0, x, kDeviceMax);
    for (int y = kCellHeight; y < kDeviceMax; y += kCellHeight)
        painter.drawLine(0, y, kDeviceMax, y);
    painter.restore();
}
