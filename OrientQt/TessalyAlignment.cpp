#include "TessalyAlignment.h"

#include "Artwork.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

constexpr int kStageLightCurtainError = 9;
constexpr int kStageEndStopError = 10;
constexpr int kStageDone = 11;

}  // namespace

QString AlignmentPictureName(const QString& name)
{
    return QStringLiteral(":/Images/TessalyAlignment/") + name;
}

QPixmap AlignmentPicture(const QString& name)
{
    return artwork::Pixmap(AlignmentPictureName(name));
}

CStep::CStep() = default;
CStep::~CStep() = default;

QPixmap CStep::GetBackground() const
{
    if (!m_backgroundPicture.isEmpty()) {
        m_background = artwork::Pixmap(m_backgroundPicture);
        m_backgroundPicture.clear();
    }
    return m_background;
}

void CStep::SetBackground(const QPixmap& background)
{
    m_background = background;
    m_backgroundPicture.clear();
}

void CStep::SetBackgroundPicture(const QString& picture)
{
    m_background = QPixmap();
    m_backgroundPicture = picture;
}

void CStep::Execute() {}

QRect CStep::AddPoint(int, int, float, float)
{
    return QRect(0, 0, 0, 0);
}

void CStep::AddDepthPoint(int, int, double) {}

void CStep::DrawMessages(QPainter& painter, QRect screen)
{
    for (int i = 0; i < m_messages.size(); ++i)
        painter.drawText(screen.width() / 7, screen.height() / 2 + 40 * i, m_messages.at(i));
}

QString CStep::Text(const char* text)
{
    return QCoreApplication::translate("CStep", text);
}

QString CStep::MountingMessage()
{
    return Text("Ensure that the projector mounting plate and whiteboard are mounted according to "
                "the mounting instructions.");
}

void CStep::ShowErrorState(const QString& picture, const QString& message)
{
    SetBackgroundPicture(AlignmentPictureName(picture));
    m_messages.clear();
    m_messages << Text("Touch detection was unsuccessful.") << message;
    m_stageComplete = true;
    m_errorOccurred = true;
}

void CStep::ShowBoardMountingError()
{
    ShowErrorState(QStringLiteral("tessaly_mounting_error.png"), MountingMessage());
    m_nextStage = kStageDone;
}

void CStep::ShowNoLightCurtainError()
{
    ShowErrorState(QStringLiteral("tessaly_measure_bezel.png"),
                   Text("Ensure that the whiteboard frame is less than 3 mm thick."));
    m_nextStage = kStageLightCurtainError;
}

void CStep::ShowEndStopError()
{
    ShowErrorState(QStringLiteral("tessaly_measure_bezel.png"),
                   Text("Ensure that the whiteboard frame is less than 3 mm thick."));
    m_nextStage = kStageEndStopError;
}

CStage::CStage(QRect screen) : m_screen(screen) {}

CStage::~CStage()
{
    qDeleteAll(m_steps);
}

bool CStage::IsAlignmentFinished()
{
    return false;
}

void CStage::Initialize(const QList<QVector3D>& depthPoints, const CKnobInfo& knobs, int iterations)
{
    if (CStep* step = CurrentStep()) {
        step->SetDepthPoints(depthPoints);
        step->SetKnobInfo(knobs);
        step->SetIterations(iterations);
    }
}

CStep* CStage::CurrentStep() const
{
    if (m_currentStep < 0 || m_currentStep >= m_steps.size())
        return nullptr;
    return m_steps.at(m_currentStep);
}

CStep* CStage::FirstStep()
{
    m_currentStep = 0;
    return CurrentStep();
}

bool CStage::NextStep()
{
    CStep* step = CurrentStep();
    if (!step || m_currentStep >= m_steps.size() - 1 || step->IsStageComplete())
        return false;
    CopyStepData();
    ++m_currentStep;
    CurrentStep()->Execute();
    return true;
}

void CStage::CopyStepData()
{
    const CStep* step = CurrentStep();
    if (!step || m_currentStep + 1 >= m_steps.size())
        return;
    CStep* next = m_steps.at(m_currentStep + 1);
    next->SetDepthPoints(step->GetDepthPoints());
    next->SetIterations(step->GetIterations());
    next->SetKnobInfo(step->GetKnobInfo());
}

int CStage::GetNextStage() const
{
    const CStep* step = CurrentStep();
    return step ? step->GetNextStage() : -1;
}

void CKnobTurnStep::SetKnobTurnInfo(int leftTurns, int leftTicks, int tiltTurns, int tiltTicks,
                                    int rightTurns, int rightTicks, bool solutionFlag,
                                    const QVector<double>& planeCoefficients)
{
    m_knobInfo.leftTurns = leftTurns;
    m_knobInfo.leftTicks = leftTicks;
    m_knobInfo.tiltTurns = tiltTurns;
    m_knobInfo.tiltTicks = tiltTicks;
    m_knobInfo.rightTurns = rightTurns;
    m_knobInfo.rightTicks = rightTicks;
    m_knobInfo.solutionFlag = solutionFlag;
    m_knobInfo.planeCoefficients = planeCoefficients;
}

void CKnobTurnStep::AdjustKnobTurnsForEndStops()
{
    const auto backOff = [](int endStop, int& turns, int& ticks) {
        if (endStop != 0) {
            turns = 0;
            ticks = -4 * endStop;
        }
    };
    backOff(m_knobInfo.leftEndStop, m_knobInfo.leftTurns, m_knobInfo.leftTicks);
    backOff(m_knobInfo.tiltEndStop, m_knobInfo.tiltTurns, m_knobInfo.tiltTicks);
    backOff(m_knobInfo.rightEndStop, m_knobInfo.rightTurns, m_knobInfo.rightTicks);
}

bool CEndStopStep::ValidateEndStopsWithNewTurns(int rotations, int& endStop)
{
    if ((endStop == 1 && rotations >= 0) || (endStop == -1 && rotations <= 0))
        return false;
    endStop = 0;
    return true;
}

bool CEndStopStep::ValidateEndStopsWithNewTurns()
{
    CKnobInfo& k = m_knobInfo;
    const auto rotations = [](int turns, int ticks) { return int(turns + ticks / 16.0); };
    const bool left = ValidateEndStopsWithNewTurns(rotations(k.leftTurns, k.leftTicks), k.leftEndStop);
    const bool tilt = ValidateEndStopsWithNewTurns(rotations(k.tiltTurns, k.tiltTicks), k.tiltEndStop);
    const bool right =
        ValidateEndStopsWithNewTurns(rotations(k.rightTurns, k.rightTicks), k.rightEndStop);
    return left && tilt && right;
}

bool CEndStopStep::ValidateEndStopsWithUserData(int left, int tilt, int right) const
{
    const CKnobInfo& k = m_knobInfo;
    return !((k.leftEndStop != 0 && left != 0) || (k.tiltEndStop != 0 && tilt != 0) ||
             (k.rightEndStop != 0 && right != 0));
}

namespace {

// The knob's direction: -1 when its instruction turns counter-clockwise.
int Direction(int turns, int ticks)
{
    return turns + ticks < 0 ? -1 : 1;
}

}  // namespace

void CEndStopStep::SetEndStop(int direction, int& endStop, bool valid)
{
    if (!valid) {
        ShowEndStopError();
        return;
    }
    endStop = direction;
    m_messages.clear();
    AdjustKnobTurnsForEndStops();
}

void CEndStopStep::OnSetLeftKnobEndStop()
{
    const int d = Direction(m_knobInfo.leftTurns, m_knobInfo.leftTicks);
    SetEndStop(d, m_knobInfo.leftEndStop,
               ValidateEndStopsWithUserData(d, 0, 0));
}

void CEndStopStep::OnSetTiltKnobEndStop()
{
    const int d = Direction(m_knobInfo.tiltTurns, m_knobInfo.tiltTicks);
    SetEndStop(d, m_knobInfo.tiltEndStop,
               ValidateEndStopsWithUserData(0, d, 0));
}

void CEndStopStep::OnSetRightKnobEndStop()
{
    const int d = Direction(m_knobInfo.rightTurns, m_knobInfo.rightTicks);
    SetEndStop(d, m_knobInfo.rightEndStop,
               ValidateEndStopsWithUserData(0, 0, d));
}

void CEndStopStep::SetPresetTurns(int leftTurns, int leftTicks, int tiltTurns, int tiltTicks,
                                  int rightTurns, int rightTicks)
{
    SetKnobTurnInfo(leftTurns, leftTicks, tiltTurns, tiltTicks, rightTurns, rightTicks, false, {});
    if (ValidateEndStopsWithNewTurns())
        AdjustKnobTurnsForEndStops();
    else
        ShowEndStopError();
}
