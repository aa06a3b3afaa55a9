#include "TessalyAlignmentDlg.h"

#include <QFont>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdlib>

#include "CZBSDKWnd.h"
#include "OrientDelay.h"
#include "TessalyAlignment.h"
#include "TessalyAlignmentStages.h"
#include "TessalyAlignmentSteps.h"
#include "friendly.h"

namespace {

constexpr unsigned char kAlignmentControl = 0x0F;
constexpr unsigned char kDeviceControl = 0x02;
constexpr unsigned char kBoardSize = 0x0C;
constexpr unsigned char kAspectRatio = 0x0D;
constexpr int kDeviceData = 0x04;
// The raw data asked for at show, in this order.
constexpr int kRawIds[] = {kAlignmentControl, kDeviceControl, kDeviceData, kBoardSize, kAspectRatio};

constexpr unsigned char kFailureBit = 0x04;
constexpr unsigned char kHeaderWithId = 0xFD;
constexpr unsigned char kTagState = 0;
constexpr unsigned char kTagStateToo = 8;
constexpr unsigned char kTagPosition = 2;
constexpr unsigned char kTagDepth = 11;
constexpr unsigned int kCapturePriority = 0xFFFFFFFFu;
constexpr int kLargestPictureCount = 15;

// Tick pictures exist for 1 to 15 ticks.
QString TickPicture(const QString& name, int count)
{
    return count >= 1 && count <= kLargestPictureCount ? name + QString::number(count) + QStringLiteral(".png")
                                                       : QString();
}

QString Increments(int count)
{
    return CTessalyAlignmentDlg::tr("Turn %1 increments").arg(count);
}

// The left or right knob ("LeftKnob", "RightKnob").
CKnobInstruction RollKnob(const QString& knob, int turns, int ticks)
{
    CKnobInstruction k;
    if (ticks == 0 && turns == 0)
        return k;
    const QString side = turns + ticks < 1 ? QStringLiteral("CCW") : QStringLiteral("CW");
    k.endStop = knob + QStringLiteral("EndStop.png");
    if (ticks != 0) {
        k.picture = TickPicture(knob + QStringLiteral("Tick") + side + QLatin1Char('_'), std::abs(ticks));
        k.text = Increments(std::abs(ticks));
    } else {
        k.picture = knob + QStringLiteral("Turn") + side + QStringLiteral(".png");
        k.text = CTessalyAlignmentDlg::tr("Turn %1 full rotations").arg(std::abs(turns));
    }
    return k;
}

CKnobInstruction TiltKnob(int turns, int ticks)
{
    CKnobInstruction k;
    if (turns + ticks == 0)
        return k;
    const QString side = turns + ticks < 0 ? QStringLiteral("CCW") : QStringLiteral("CW");
    k.picture = TickPicture(QStringLiteral("TiltKnob") + side + QLatin1Char('_'), std::abs(ticks));
    k.endStop = QStringLiteral("TiltKnobEndStop.png");
    k.text = Increments(std::abs(ticks));
    return k;
}

// The picture of a knob instruction; none for a tick count that has no picture.
QPixmap KnobPicture(const CKnobInstruction& knob)
{
    return knob.picture.isEmpty() ? QPixmap() : AlignmentPicture(knob.picture);
}

int Part(double fraction, int length)
{
    return int(fraction * length);
}

}  // namespace

CTessalyAlignmentDlg::CTessalyAlignmentDlg(int board, int model, CO_PRECISION precision, QRect screen,
                                           QWidget* parent, int display)
    : CCODlgBase(board, model, precision, screen, parent, display)
    , m_fillPicture(AlignmentPicture(QStringLiteral("tessaly_fill_bounding_box.png")))
{
    setObjectName(QStringLiteral("TESSALY"));
    m_stages << new CTraceAAttempt1(screen);
    CKnobInfo start;
    start.targetDepth = 6.0;
    start.adequateDepth = true;
    m_stages.first()->Initialize({}, start, 0);
    m_stages << new CTraceAAttempt2(screen) << new CTraceAAttempt3(screen) << new CAlgoPatternA(screen)
             << new CTraceB(screen) << new CAlgoPatternB(screen) << new CTraceC(screen)
             << new CIncreaseTargetDepth(screen) << new CAlgoPatternC(screen) << new CStageLightCurtainError(screen)
             << new CStageEndStopError(screen) << new CStageDone(screen);
}

CTessalyAlignmentDlg::~CTessalyAlignmentDlg()
{
    if (m_attachedAsWindow)
        detachFromZBSDK();
    delete m_pFriendlyError.data();
    delete m_replyTimer;
    qDeleteAll(m_stages);
}

void CTessalyAlignmentDlg::setDevicePointRange(int, int) {}

void CTessalyAlignmentDlg::loadMessages() {}

void CTessalyAlignmentDlg::OnXYNonProjectedDown(int, int, int, int) {}

void CTessalyAlignmentDlg::OnXYNonProjectedMove(int, int, int, int) {}

void CTessalyAlignmentDlg::OnXYNonProjectedUp(int, int, int, int) {}

// --- SDK link ---

void CTessalyAlignmentDlg::attachToZBSDK()
{
    setEventHandlers(true);
    delete m_pZBSDKWnd;
    m_pZBSDKWnd = new CZBSDKWnd(nativeWindow());
    m_zbsdk.ZBSDKAttach(*m_pZBSDKWnd, false);
    m_attachedAsWindow = true;
    captureContacts(ZB_CF_CAPTURE_ALL);
}

void CTessalyAlignmentDlg::detachFromZBSDK()
{
    setEventHandlers(false);
    if (m_pZBSDKWnd)
        m_zbsdk.ZBSDKDetachWnd(*m_pZBSDKWnd);
    m_attachedAsWindow = false;
    const int boards = m_zbsdk.ZBSDKGetBoardCount();
    for (int board = 1; board <= boards; ++board)
        m_zbsdkBoardSettings.ZBSDKCaptureContacts(board, ZB_CF_NONE, kCapturePriority);
}

// --- start ---

void CTessalyAlignmentDlg::showEvent(QShowEvent* event)
{
    CCODlgBase::showEvent(event);
    if (!m_replyTimer) {
        m_replyTimer = new QTimer(this);
        m_replyTimer->setObjectName(QStringLiteral("replyTimer"));
        m_replyTimer->setSingleShot(true);
        connect(m_replyTimer, &QTimer::timeout, this, &CTessalyAlignmentDlg::gracePeriodTimeout);
    }
    for (int id : kRawIds)
        m_zbsdkDiag.ZBSDKRequestRawData(m_nBoardNumber, id, true);
    m_commandState = kStarted;
    SendAlignmentControlCommand(kStart);
    SendDeviceControlCommand();
    SendGetAspectRatioCommand();
    if (CStep* step = getCurrentStep())
        step->Execute();
    else
        Finish();
}

// --- commands ---

void CTessalyAlignmentDlg::sendRaw(unsigned char* bytes, int length)
{
    // A failed send shows as a missing reply.
    m_zbsdkTest.ZBSDKSendRawDataToController(m_nBoardNumber, 0, bytes, length);
}

void CTessalyAlignmentDlg::sendQuery(unsigned char command)
{
    m_replyTimer->start(kReplyTimeoutMs);
    sendRaw(&command, 1);
}

void CTessalyAlignmentDlg::SendAlignmentControlCommand(unsigned char command)
{
    unsigned char bytes[] = {kAlignmentControl, command, 0x01, 0x03};
    sendRaw(bytes, sizeof bytes);
}

void CTessalyAlignmentDlg::SendDeviceControlCommand()
{
    unsigned char bytes[] = {kDeviceControl, 0x04, 0x00, 0x00, 0x00};
    sendRaw(bytes, sizeof bytes);
}

void CTessalyAlignmentDlg::SendGetBoardSizeCommand()
{
    sendQuery(kBoardSize);
}

void CTessalyAlignmentDlg::SendGetAspectRatioCommand()
{
    sendQuery(kAspectRatio);
}

// --- replies ---

void CTessalyAlignmentDlg::OnRawDataFromController(int, int id, unsigned char* data, int length)
{
    // A reply too short for what is read from it is left to the watchdog.
    const int needed = id == kAspectRatio ? 2 : (id == kDeviceData ? 0 : 1);
    if (length < needed || (needed > 0 && !data))
        return;
    switch (id) {
    case kDeviceControl:
        OnCommandDeviceControl(data);
        break;
    case kDeviceData:
        OnCommandDeviceData(data, data ? length : 0);
        break;
    case kBoardSize:
        m_replyTimer->stop();
        OnCommandSetBoardSize(data);
        break;
    case kAspectRatio:
        m_replyTimer->stop();
        OnCommandSetAspectRatio(data);
        break;
    case kAlignmentControl:
        OnCommandAlignmentControl(static_cast<char>(data[0]));
        break;
    default:
        break;
    }
}

void CTessalyAlignmentDlg::OnCommandDeviceControl(unsigned char* data)
{
    if (data[0] & kFailureBit)
        showFriendlyCommsError();
}

void CTessalyAlignmentDlg::OnCommandDeviceData(unsigned char* data, int length)
{
    int x = 0, y = 0;
    double depth = 0.0;
    bool position = false, depthSeen = false;
    if (length < 1)
        return;
    int at = data[0] == kHeaderWithId ? 2 : 1;
    while (at < length - 2) {
        const unsigned char tag = data[at];
        int size = 1;
        if (tag == kTagState || tag == kTagStateToo)
            size = 2;
        else if (tag == kTagPosition)
            size = 5;
        else if (tag == kTagDepth)
            size = 3;
        if (at + size > length)
            break;
        if (tag == kTagPosition) {
            x = getShort(at + 1, data);
            y = getShort(at + 3, data);
            position = true;
        } else if (tag == kTagDepth) {
            const int raw = getShort(at + 1, data);
            depth = (raw > 0x8000 ? raw - 0x10000 : raw) / 256.0;
            depthSeen = true;
        }
        at += size;
    }
    if (depthSeen) {
        CStep* step = getCurrentStep();
        if (!step) {
            Finish();
            return;
        }
        step->AddDepthPoint(x, y, depth);
    }
    if (depthSeen || position)
        PointProcessing(x, y);
}

void CTessalyAlignmentDlg::OnCommandSetBoardSize(unsigned char* data)
{
    m_boardDiagonal = data[0];
    m_boardHeight = m_boardDiagonal * std::cos(std::atan(m_aspectRatio));
    m_boardWidth = m_boardDiagonal * std::sin(std::atan(m_aspectRatio));
    for (CStage* stage : qAsConst(m_stages))
        for (CStep* step : stage->GetListSteps())
            if (auto* calculation = dynamic_cast<CCalculateKnobTurns*>(step)) {
                calculation->SetBoardHeight(m_boardHeight);
                calculation->SetBoardWidth(m_boardWidth);
                calculation->SetBoardSizeDiag(m_boardDiagonal);
            }
}

void CTessalyAlignmentDlg::OnCommandSetAspectRatio(unsigned char* data)
{
    switch (data[1]) {
    case 0: m_aspectRatio = 4.0 / 3.0; break;
    case 1: m_aspectRatio = 16.0 / 9.0; break;
    default: m_aspectRatio = 16.0 / 10.0; break;
    }
    SendGetBoardSizeCommand();
}

void CTessalyAlignmentDlg::OnCommandAlignmentControl(char status)
{
    if (m_commandState == kFinishing || (status != 0 && status != 1))
        return;
    m_commandState = kIdle;
    showFriendlyCommsError();
}

void CTessalyAlignmentDlg::gracePeriodTimeout()
{
    if (m_commandState == kFinishing)
        close();
    else
        showFriendlyCommsError();
}

// --- flow ---

CStep* CTessalyAlignmentDlg::getCurrentStep() const
{
    if (m_currentStage < 0 || m_currentStage >= m_stages.size())
        return nullptr;
    return m_stages.at(m_currentStage)->CurrentStep();
}

void CTessalyAlignmentDlg::acceptOpenError()
{
    FriendlyError* error = m_pFriendlyError;
    m_pFriendlyError = nullptr;
    error->accept();
    error->deleteLater();
}

void CTessalyAlignmentDlg::PointProcessing(int x, int y)
{
    if (m_pFriendlyError) {
        acceptOpenError();
        return;
    }
    const float sx = float(rect().width()) / kDeviceRange;
    const float sy = float(rect().height()) / kDeviceRange;
    CStep* step = getCurrentStep();
    if (!step) {
        Finish();
        return;
    }
    if (step->IsStepComplete()) {
        Next();
        return;
    }
    const QRect changed = step->AddPoint(int(x * sx), int(y * sy), sx, sy);
    if (changed.width() > 0)
        update(changed);
}

void CTessalyAlignmentDlg::Next()
{
    if (m_currentStage < 0 || m_currentStage >= m_stages.size()) {
        Finish();
        return;
    }
    CStage* stage = m_stages.at(m_currentStage);
    if (stage->NextStep()) {
        update();
        return;
    }
    const int n = stage->GetNextStage();
    if (n < 0 || n >= m_stages.size() || m_stages.at(n)->IsAlignmentFinished()) {
        Finish();
        return;
    }
    const CStep* ended = getCurrentStep();
    if (!ended) {
        Finish();
        return;
    }
    const CKnobInfo knobs = ended->GetKnobInfo();
    const int iterations = ended->GetIterations();
    const QList<QVector3D> points = ended->GetDepthPoints();
    CStep* first = m_stages.at(n)->FirstStep();
    if (!first) {
        Finish();
        return;
    }
    first->SetKnobInfo(knobs);
    first->SetIterations(iterations);
    first->SetDepthPoints(points);
    first->Execute();
    m_currentStage = n;
    update();
}

void CTessalyAlignmentDlg::Finish()
{
    m_commandState = kFinishing;
    SendAlignmentControlCommand(kEnd);
    OrientDelay::Wait(kFinishPauseMs);
    close();
}

void CTessalyAlignmentDlg::ActivateKnobHelp(bool left, bool tilt, bool right)
{
    auto* step = dynamic_cast<CEndStopStep*>(getCurrentStep());
    if (!step)
        return;
    if (left)
        step->OnSetLeftKnobEndStop();
    else if (tilt)
        step->OnSetTiltKnobEndStop();
    else if (right)
        step->OnSetRightKnobEndStop();
}

void CTessalyAlignmentDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        Finish();
        break;
    case Qt::Key_Return:
    case Qt::Key_Right:
        if (!dynamic_cast<CTracePatternStep*>(getCurrentStep()))
            Next();
        break;
    case Qt::Key_Left:
        break;
    case Qt::Key_F2:
        ActivateKnobHelp(true, false, false);
        break;
    case Qt::Key_F5:
        ActivateKnobHelp(false, true, false);
        break;
    case Qt::Key_F9:
        ActivateKnobHelp(false, false, true);
        break;
    default:
        CCODlgBase::keyPressEvent(event);
        break;
    }
    refreshScreen();
}

void CTessalyAlignmentDlg::refreshScreen()
{
    update();
}

// --- errors ---

void CTessalyAlignmentDlg::showFriendlyCommsError()
{
    showFriendlyError(tr("Communication Error"), tr("Communication error with the Beamora interactive projector."),
                      tr("Unable to communicate with the Beamora interactive projector."),
                      tr("Cancel the orientation and restart the projector."),
                      tr("Cancel this orientation by pressing OK and then pressing the ESC key. If this error "
                         "persists, restart the projector by pressing the power button."));
}

void CTessalyAlignmentDlg::showFriendlyError(QString title, QString problem, QString cause, QString solution,
                                             QString options)
{
    // One error at a time: a second failure while it is open changes nothing for the user.
    if (m_pFriendlyError)
        return;
    auto* error = new FriendlyError(title, problem, cause, solution, options, 0, this);
    m_pFriendlyError = error;
    error->setWindowFlags(error->windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    error->setWindowModality(Qt::WindowModal);
    const QSize size = error->size();
    error->move(m_screenRect.left() + (m_screenRect.width() - size.width()) / 2,
                m_screenRect.top() + (m_screenRect.height() - size.height()) / 2);
    setCursor(Qt::ArrowCursor);
    connect(error, &QDialog::finished, this, [this, error](int result) {
        // Otherwise the dialog stays the open error until the next tool point accepts it.
        if (result != QDialog::Accepted)
            return;
        setCursor(Qt::BlankCursor);
        if (m_pFriendlyError == error) {
            m_pFriendlyError = nullptr;
            error->deleteLater();
        }
    });
    error->open();
}

// --- painting ---

void CTessalyAlignmentDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    beginPaint(painter, event);
    drawBoundingBoxes(painter);
    drawProgressMarker(painter);
    drawKnobGUI(painter);
    drawPlainMessages(painter);
}

void CTessalyAlignmentDlg::drawBackground(QPainter& painter)
{
    CStep* step = getCurrentStep();
    if (!step) {
        Finish();
        return;
    }
    painter.drawPixmap(QRect(0, 0, m_screenRect.width(), m_screenRect.height()), step->GetBackground());
}

void CTessalyAlignmentDlg::drawBoundingBoxes(QPainter& painter)
{
    CStep* step = getCurrentStep();
    if (!step) {
        Finish();
        return;
    }
    painter.save();
    painter.setPen(QPen());
    painter.setBrush(Qt::NoBrush);
    for (const QRect& box : step->GetBoundingBoxes())
        painter.drawRect(box);
    painter.restore();
}

void CTessalyAlignmentDlg::drawProgressMarker(QPainter& painter)
{
    CStep* step = getCurrentStep();
    if (!step) {
        Finish();
        return;
    }
    for (const QRect& box : step->GetFilledBoundingBoxes())
        painter.drawPixmap(box, m_fillPicture);
}

void CTessalyAlignmentDlg::setMessageFont(QPainter& painter) const
{
    painter.setPen(Qt::black);
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(int(m_screenRect.width() * 0.0078125));
    painter.setFont(font);
}

void CTessalyAlignmentDlg::drawKnobGUI(QPainter& painter)
{
    auto* step = dynamic_cast<CKnobTurnStep*>(getCurrentStep());
    if (!step || step->GetErrorOccured())
        return;
    const QList<CKnobInstruction> instructions = knobInstructions(step->GetKnobInfo());
    const CKnobInstruction& left = instructions.at(0);
    const CKnobInstruction& tilt = instructions.at(1);
    const CKnobInstruction& right = instructions.at(2);
    m_leftKnobPicture = KnobPicture(left);
    m_tiltKnobPicture = KnobPicture(tilt);
    m_rightKnobPicture = KnobPicture(right);

    const int w = m_screenRect.width(), h = m_screenRect.height();
    setMessageFont(painter);
    const struct {
        const CKnobInstruction& instruction;
        const QPixmap& picture;
        double pictureX, stopX, textX, textY;
    } knobs[] = {
        {left, m_leftKnobPicture, 0.05, 0.05, 0.07, 0.39},
        {tilt, m_tiltKnobPicture, 0.4, 0.25, 0.42, 0.38},
        {right, m_rightKnobPicture, 0.75, 0.775, 0.78, 0.39},
    };
    for (const auto& knob : knobs) {
        if (!knob.picture.isNull())
            painter.drawPixmap(QRect(Part(knob.pictureX, w), h / 3, w / 6, h / 3), knob.picture);
        if (!knob.instruction.endStop.isEmpty()) {
            const QPixmap stop = AlignmentPicture(knob.instruction.endStop);
            painter.drawPixmap(QRect(Part(knob.stopX, w), Part(0.825, h), Part(0.15, w), Part(0.15, h)), stop);
        }
        if (!knob.instruction.text.isEmpty())
            painter.drawText(Part(knob.textX, w), Part(knob.textY, h), knob.instruction.text);
    }
}

QList<CKnobInstruction> CTessalyAlignmentDlg::knobInstructions(const CKnobInfo& k)
{
    return {RollKnob(QStringLiteral("LeftKnob"), k.leftTurns, k.leftTicks), TiltKnob(k.tiltTurns, k.tiltTicks),
            RollKnob(QStringLiteral("RightKnob"), k.rightTurns, k.rightTicks)};
}

void CTessalyAlignmentDlg::drawMessages(QPainter& painter, int&, int&, QPoint&, QString)
{
    CStep* step = getCurrentStep();
    if (!step) {
        Finish();
        return;
    }
    setMessageFont(painter);
    step->DrawMessages(painter, m_screenRect);
}
