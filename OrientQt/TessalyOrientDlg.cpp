#include "TessalyOrientDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QIcon>
#include <QTimer>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ProjectionFit.h"
#include "Artwork.h"
#include "friendly.h"

namespace {

using numerics::MatDoub;
using numerics::VecDoub;

constexpr unsigned char kAlignmentControl = 0x0F;
constexpr unsigned char kCoefficientData = 0x12;
constexpr int kDeviceControl = 2;
constexpr int kRawKind = 2;
constexpr unsigned char kStartBit = 0x04;
constexpr int kAcknowledged = 0;
constexpr int kRefused = 0xFFFF;

constexpr int kPacketSize = 255;
// The first packet: header of 11 bytes, then at most 30 coefficients.
constexpr int kFirstPacketHeader = 11;
constexpr int kFirstPacketCoefficients = 30;
constexpr int kFirstPacketSize = kFirstPacketHeader + 8 * kFirstPacketCoefficients;
constexpr int kTransferLength = (CTessalyOrientDlg::kCoefficientCount + 1) * 8;
constexpr int kRemainingHeader = 3;
constexpr int kLargestRemaining = kPacketSize - kRemainingHeader;

constexpr int kLastTarget = 35;
constexpr int kStepTwoFirst = 4;
constexpr int kStepThreeFirst = 16;

const double kDefaultLens[CTessalyOrientDlg::kLensParamCount] = {
    752.0, 480.0, 0.006, 0.006, 2.0089, 0.003, 0.1717, 0, 0.0342, 0, 0.0669612, 0.0005487,
    0.00416445, 0.0003215, 0.000310248, 0.000065119};

const double kDefaultCoefficients[CTessalyOrientDlg::kCoefficientCount] = {
    0.41896, -0.436583, 0.211108, 0, 0, 0,  //
    0.0619517, 1.47503e-15, 0.522238, 0, 0, 0,  //
    0.356093, 2.94673e-15, 0.431194, 0, 0, 0,  //
    0.1002, 0.438, 0.2832, 0.3981, 0.3941, 0.1903,  //
    0.3456, -0.3751, 0.8815, -0.0221, 0.4118, 0.4125,  //
    1.0, -0.7453, 1.0016, -0.0049, 0.8004, 0.3883};

// The double's IEEE 754 bytes, least significant first.
void PutDouble(unsigned char* out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

void PutShort(unsigned char* out, int value)
{
    out[0] = static_cast<unsigned char>(value >> 8);
    out[1] = static_cast<unsigned char>(value);
}

// First and last target shown at index i.
void StepTargets(int i, int& first, int& last)
{
    if (i < kStepTwoFirst) {
        first = 0;
        last = kStepTwoFirst - 1;
    } else if (i < kStepThreeFirst) {
        first = kStepTwoFirst;
        last = kStepThreeFirst - 1;
    } else {
        first = kStepThreeFirst;
        last = kLastTarget;
    }
}

}  // namespace

CTessalyOrientDlg::CTessalyOrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent,
                                     int display)
    : COrientDlg(board, model, precision, screen, parent, display)
    , m_penPicture(artwork::Drawing(QStringLiteral(":/Images/tessaly_pen_orient.png")))
{
    m_messageParts[0] = tr("Use the pen to press the center of the target, and then lift the pen.");
}

CTessalyOrientDlg::~CTessalyOrientDlg()
{
    delete m_replyTimer;
}

void CTessalyOrientDlg::initialize()
{
    COrientDlg::initialize();
    m_commandState = kIdle;
    m_awaitingReply = true;
    m_advanceOnAck = true;
    if (!m_replyTimer) {
        m_replyTimer = new QTimer(this);
        m_replyTimer->setObjectName(QStringLiteral("replyTimer"));
        m_replyTimer->setSingleShot(true);
        connect(m_replyTimer, &QTimer::timeout, this, &CTessalyOrientDlg::gracePeriodTimeout);
    }
    m_zbsdkDiag.ZBSDKRequestRawData(m_nBoardNumber, kRawKind, true);
    loadDefaultLensParams();
}

bool CTessalyOrientDlg::proceedWithOrient()
{
    return m_proceedWithOrient;
}

void CTessalyOrientDlg::setDevicePointRange(int, int)
{
    COrientDlg::setDevicePointRange(kDeviceRange, kDeviceRange);
}

void CTessalyOrientDlg::loadDefaultLensParams()
{
    std::memcpy(m_lensParams, kDefaultLens, sizeof m_lensParams);
}

void CTessalyOrientDlg::loadDefaultCoefficients()
{
    std::memcpy(m_coefficients, kDefaultCoefficients, sizeof m_coefficients);
}

// --- commands ---

void CTessalyOrientDlg::sendRaw(unsigned char* bytes, int length)
{
    m_zbsdkTest.ZBSDKSendRawDataToController(m_nBoardNumber, 0, bytes, length);
    m_replyTimer->start(kReplyTimeoutMs);
}

void CTessalyOrientDlg::SendAlignmentControlCommand(unsigned char command)
{
    unsigned char bytes[] = {kAlignmentControl, command, 0x01, 0x00};
    sendRaw(bytes, sizeof bytes);
}

int CTessalyOrientDlg::getConfidence() const
{
    const int i = m_nCurrentPoint;
    if (i == 1)
        return 21;
    if (i >= 3 && i <= 14)
        return 123;
    if (i >= 15 && i <= 34)
        return 210;
    return 200;
}

void CTessalyOrientDlg::SendCoefficients()
{
    unsigned char bytes[kFirstPacketSize] = {};
    bytes[0] = kCoefficientData;
    PutShort(bytes + 1, kTransferLength);
    bytes[4] = static_cast<unsigned char>(getConfidence());
    for (int k = 0; k < kFirstPacketCoefficients; ++k)
        PutDouble(bytes + kFirstPacketHeader + 8 * k, m_coefficients[k]);
    sendRaw(bytes, kFirstPacketSize);
}

void CTessalyOrientDlg::SendDefaultCoefficients()
{
    loadDefaultCoefficients();
    m_awaitingReply = true;
    SendCoefficients();
}

void CTessalyOrientDlg::SendRemainingCoefficientData(int n)
{
    // A request beyond the packet cannot be answered.
    if (n > kLargestRemaining) {
        showFriendlyCommsError();
        return;
    }
    unsigned char bytes[kPacketSize] = {};
    bytes[0] = kCoefficientData;
    PutShort(bytes + 1, n);
    for (int k = kFirstPacketCoefficients; k < kCoefficientCount; ++k)
        PutDouble(bytes + kRemainingHeader + 8 * (k - kFirstPacketCoefficients), m_coefficients[k]);
    sendRaw(bytes, n + kRemainingHeader);
}

// --- replies ---

void CTessalyOrientDlg::OnRawDataFromController(int, int command, unsigned char* bytes, int length)
{
    // A reply too short to read leaves the exchange to the watchdog.
    switch (command) {
    case kAlignmentControl:
        if (length < 1 || !bytes)
            return;
        m_replyTimer->stop();
        OnCommandAlignmentControl(static_cast<signed char>(bytes[0]));
        break;
    case kCoefficientData:
        if (length < 2 || !bytes)
            return;
        m_replyTimer->stop();
        OnCommandCoefficientAlignmentData(getShort(0, bytes));
        break;
    case kDeviceControl:
        if (length < 1 || !bytes)
            return;
        m_replyTimer->stop();
        OnCommandDeviceControl(bytes[0]);
        break;
    default:
        break;
    }
}

void CTessalyOrientDlg::OnCommandAlignmentControl(signed char status)
{
    m_awaitingReply = false;
    if (m_commandState == kCancelRequested) {
        m_proceedWithOrient = false;
        close();
        return;
    }
    if (status == 0 || status == 1) {
        m_commandState = kIdle;
        showFriendlyCommsError();
    } else if (status == 2) {
        if (m_commandState == kStartRequested) {
            SendDefaultCoefficients();
        } else if (m_commandState == kFinishRequested) {
            onLastPoint();
            close();
        }
    }
}

void CTessalyOrientDlg::OnCommandCoefficientAlignmentData(int value)
{
    if (value == kAcknowledged) {
        m_awaitingReply = false;
        onAcknowledged();
    } else if (value == kRefused) {
        m_awaitingReply = false;
        if (m_nCurrentPoint == 0)
            showFriendlyRestartError();
        else
            showFriendlyRepeatStepError();
    } else {
        SendRemainingCoefficientData(value);
    }
}

void CTessalyOrientDlg::onAcknowledged()
{
    const int i = m_nCurrentPoint;
    if (i >= 1 && i < kLastTarget) {
        if (!m_advanceOnAck) {
            m_advanceOnAck = true;
            return;
        }
        m_nCurrentPoint = m_points.MoveCurrentPoint(1);
        moveTargetNext();
    } else if (i == kLastTarget) {
        m_commandState = kFinishRequested;
        SendAlignmentControlCommand(kFinish);
    }
}

void CTessalyOrientDlg::OnCommandDeviceControl(unsigned char flags)
{
    if ((flags & kStartBit) == 0 || m_commandState != kIdle)
        return;
    m_commandState = kStartRequested;
    SendAlignmentControlCommand(kStart);
}

void CTessalyOrientDlg::gracePeriodTimeout()
{
    if (m_commandState == kCancelRequested) {
        m_proceedWithOrient = false;
        close();
        return;
    }
    showFriendlyCommsError();
    m_awaitingReply = false;
}

// --- touches ---

void CTessalyOrientDlg::OnXYNonProjectedUp(int x, int y, int, int pointer)
{
    if (m_pFriendlyError) {
        m_pFriendlyError->accept();
        return;
    }
    if (m_awaitingReply)
        return;
    if (OnContactUp(x, y, pointer) != 1)
        return;
    QApplication::beep();
    m_nCurrentPoint = m_points.MoveCurrentPoint(1);
    moveTargetNext();
}

int CTessalyOrientDlg::OnContactUp(int x, int y, int pointer)
{
    const int board = m_zbsdk.ZBSDKGetBoardNumberFromPointerID(pointer);
    if (!m_stroke.MouseUp(m_nBoardNumber, x, y))
        return 0;
    QApplication::beep();
    const int i = m_nCurrentPoint;
    if (i == 0)
        m_nBoardNumber = board;
    switch (m_points.AddPoint(board, x, y, m_bTiledMode)) {
    case COrientPoints::kAccepted:
        if (i == 0 || i == 2)
            return 1;
        ProcessCoefficients(i + 1);
        return 0;
    case COrientPoints::kAcceptedLast:
        if (m_bTiledMode) {
            onTiledModeLastPoint();
            Q_EMIT tiledModeSpacebarPressed();
        } else {
            ProcessCoefficients(kCoefficientCount);
        }
        return 0;
    case COrientPoints::kOtherBoard: {
        int tx = 0;
        int ty = 0;
        if (m_points.GetPointToDraw(m_nCurrentPoint, tx, ty))
            m_targetPosition = QPoint(tx, ty);
        showErrorMessage(tr("You have entered a point from another ZENTA Board."));
        return 0;
    }
    case COrientPoints::kWrongPosition:
        showFriendlyRepeatStepError();
        return 0;
    default:
        return 0;
    }
}

int CTessalyOrientDlg::ProcessCoefficients(int count)
{
    if (CalculateCoefficients(count)) {
        m_awaitingReply = true;
        SendCoefficients();
    } else {
        showFriendlyRepeatStepError();
    }
    return 0;
}

bool CTessalyOrientDlg::CalculateCoefficients(int count)
{
    if (count != 2 && (count < 4 || count > kCoefficientCount))
        return false;
    MatDoub lens(8, 2);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c)
            lens[r][c] = m_lensParams[2 * r + c];
    std::vector<tagZBSDK_ORIENT_PTS> pairs(kCoefficientCount);
    m_points.GetPointsInBoardCoordinates(pairs.data(), kCoefficientCount);
    VecDoub X(kCoefficientCount), Y(kCoefficientCount), x(count), y(count);
    for (int k = 0; k < kCoefficientCount; ++k) {
        X[k] = pairs[k].X / static_cast<double>(kDeviceRange);
        Y[k] = pairs[k].Y / static_cast<double>(kDeviceRange);
    }
    for (int k = 0; k < count; ++k) {
        x[k] = pairs[k].RX / static_cast<double>(kDeviceRange);
        y[k] = pairs[k].RY / static_cast<double>(kDeviceRange);
    }
    constexpr int kHalf = kCoefficientCount / 2;
    VecDoub b(kHalf);
    if (count == kCoefficientCount) {
        VecDoub d(kHalf);
        const int quiet = 0;
        if (!nr_c304namespace::GeneralizedFit(x, y, X, Y, d, quiet) ||
            !nr_c304namespace::GeneralizedFit(X, Y, x, y, b, quiet))
            return false;
        for (int k = 0; k < kHalf; ++k)
            m_coefficients[k] = d[k];
    } else {
        const bool fitted = count == 2 ? nr_c304namespace::InitialBoundary(x, y, X, Y, lens, b)
                                       : nr_c304namespace::LensParamAssistedFit(x, y, X, Y, lens, b);
        if (!fitted)
            return false;
    }
    for (int k = 0; k < kHalf; ++k)
        m_coefficients[kHalf + k] = b[k];
    return true;
}

// --- stepping back and keys ---

void CTessalyOrientDlg::moveTargetPrev()
{
    if (m_awaitingReply)
        return;
    const int i = m_nCurrentPoint;
    if (i == 2 || i > 3) {
        m_advanceOnAck = false;
        ProcessCoefficients(i);
    }
    CCODlgBase::moveTargetPrev();
}

void CTessalyOrientDlg::stepBackBy(int steps)
{
    for (int k = 0; k < steps; ++k)
        CCODlgBase::moveTargetPrev();
}

void CTessalyOrientDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_commandState = kCancelRequested;
        SendAlignmentControlCommand(kCancel);
        return;
    }
    if (event->key() == Qt::Key_Space && m_awaitingReply)
        return;
    CCODlgBase::keyPressEvent(event);
    update();
}

// --- errors ---

void CTessalyOrientDlg::showFriendlyTexts(const QString& title, const QString& problem, const QString& cause,
                                          const QString& solution, const QString& options, bool retry)
{
    if (m_pFriendlyError)
        return;
    showFriendlyError(title, problem, cause, solution, options, false);
    // After the standard handling of the answer.
    if (retry && m_pFriendlyError)
        connect(m_pFriendlyError, &QDialog::finished, this, [this] { retryStep(); });
}

void CTessalyOrientDlg::showFriendlyCommsError()
{
    showFriendlyTexts(tr("Communication Error"), tr("Communication error with the Beamora interactive projector."),
                      tr("Unable to communicate with the Beamora interactive projector."),
                      tr("Cancel the orientation and restart the projector."),
                      tr("Cancel this orientation by pressing OK and then pressing the ESC key. If this error "
                         "persists, restart the projector by pressing the power button."),
                      false);
}

void CTessalyOrientDlg::showFriendlyRepeatStepError()
{
    showFriendlyTexts(tr("Bad Orientation Point"), tr("Bad orientation point received."),
                      tr("You may have accidentally brushed the Board or pressed on one point twice."),
                      tr("Repeat this orientation step to ensure all orientation data is accurate."),
                      tr("To re-enter the required orientation points, press OK.  To cancel this orientation "
                         "procedure, press OK and then press the ESC key."),
                      true);
}

void CTessalyOrientDlg::showFriendlyRestartError()
{
    showFriendlyTexts(tr("Calculation Error"), tr("Error with initial calculation"), tr("Unknown"),
                      tr("Contact ZENTA technical support."),
                      tr("Cancel this orientation by pressing OK and then pressing the ESC key."), false);
}

void CTessalyOrientDlg::retryStep()
{
    const int i = m_nCurrentPoint;
    if (i == 1 || i == 3) {
        stepBackBy(i == 1 ? 2 : 4);
        SendDefaultCoefficients();
    } else if (i > 0 && !m_awaitingReply) {
        // Nothing is fitted before the first touch.
        m_advanceOnAck = false;
        ProcessCoefficients(i);
    }
}

// --- painting ---

void CTessalyOrientDlg::drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString)
{
    COrientDlg::drawMessages(painter, size, y, rowPoint, QString());
    const int i = m_nCurrentPoint;
    QString step;
    if (i >= kStepThreeFirst)
        step = tr("Step 3 of 3");
    else if (i >= kStepTwoFirst)
        step = tr("Step 2 of 3");
    else if (i > 0)
        step = tr("Step 1 of 3");
    if (step.isEmpty())
        return;
    const int rows = m_points.GetVerticalPoints();
    int x = 0, upper = 0, lower = 0;
    m_points.GetRowCoordinates(rows / 2 - 1, x, upper);
    m_points.GetRowCoordinates(rows / 2, x, lower);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(painter.font());
    painter.drawText((width() - metrics.horizontalAdvance(step)) / 2, (upper + lower) / 2, step);
}

void CTessalyOrientDlg::paintEvent(QPaintEvent* event)
{
    const int i = m_nCurrentPoint;
    QPainter painter(this);
    // The first target of a step repaints the whole dialog (once: the full paint asks no more).
    if (i == kStepTwoFirst || i == kStepThreeFirst) {
        if (event->region() != QRegion(rect()))
            update();
    } else {
        painter.setClipRegion(event->region());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
    int first = 0, last = 0;
    StepTargets(i, first, last);
    for (int k = first; k <= last; ++k) {
        int x = 0, y = 0;
        if (m_points.GetPointToDraw(k, x, y))
            drawCentred(painter, kDoneCross, QPoint(x, y));
    }
    drawPlainMessages(painter);
    drawCentred(painter, m_nCrossImage, m_targetPosition);
    if (i < kStepTwoFirst) {
        // Drawn at its size on the screen, not scaled up from a small pixmap.
        m_penPicture.paint(&painter, QRect(0, 0, width() / 3, height() / 3), Qt::AlignLeft | Qt::AlignTop);
    }
    startFlashOnce();
}
