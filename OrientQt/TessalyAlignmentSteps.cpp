#include "TessalyAlignmentSteps.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStageAttempt2 = 1;
constexpr int kStageAttempt3 = 2;
constexpr int kStageAlgoA = 3;
constexpr int kStageTraceB = 4;
constexpr int kStageAlgoB = 5;
constexpr int kStageTraceC = 6;
constexpr int kStageIncreaseDepth = 7;
constexpr int kStageAlgoC = 8;
constexpr int kStageDone = 11;

constexpr int kMaxIterations = 6;

// Knob geometry of the light-curtain module (mm).
constexpr double kRollPitch = 1.75;
constexpr double kTiltPitch = 0.8;
constexpr double kRollLever = 145.0;
constexpr double kTiltLever = 28.963;
constexpr double kInch = 25.4;
constexpr double kDepthStep = 1.75;

}  // namespace

// ---- tracing

CTracePatternStep::CTracePatternStep(const QList<QRect>& boxes, const QString& picture)
{
    m_boundingBoxes = boxes;
    SetBackgroundPicture(picture);
}

void CTracePatternStep::Execute()
{
    if (!m_boundingBoxes.isEmpty())
        return;
    m_boundingBoxes = m_filledBoundingBoxes;
    m_filledBoundingBoxes.clear();
    m_stepComplete = false;
}

QRect CTracePatternStep::AddPoint(int x, int y, float sx, float sy)
{
    if (m_boundingBoxes.isEmpty()) {
        m_stepComplete = true;
        SetAdequateDepthPoints(sx, sy);
        return QRect(0, 0, 0, 0);
    }
    for (int i = 0; i < m_boundingBoxes.size(); ++i) {
        if (m_boundingBoxes.at(i).contains(x, y)) {
            const QRect box = m_boundingBoxes.takeAt(i);
            m_filledBoundingBoxes << box;
            return box;
        }
    }
    return QRect(0, 0, 0, 0);
}

void CTracePatternStep::AddDepthPoint(int x, int y, double depth)
{
    m_depthPoints << QVector3D(x, y, float(depth));
}

void CTracePatternStep::SetAdequateDepthPoints(float, float) {}

void CTracePatternWithDepthStep::SetAdequateDepthPoints(float sx, float sy)
{
    m_knobInfo.adequateDepth =
        m_knobInfo.adequateDepth &&
        CAlignmentUtilities::HasAdequateDepthPoints(m_filledBoundingBoxes, m_depthPoints, sx, sy);
}

// ---- knob-turn calculation

CCalculateKnobTurns::CCalculateKnobTurns() : m_random(nr_c304namespace::seededFromClock())
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_turn_knobs.png")));
}

void CCalculateKnobTurns::Execute()
{
    ExecuteRetracingAt(kStageAttempt3);
}

void CCalculateKnobTurnsPatternB::Execute()
{
    ExecuteRetracingAt(kStageTraceB);
}

void CCalculateKnobTurnsPatternC::Execute()
{
    ExecuteRetracingAt(kStageTraceC);
}

void CCalculateKnobTurns::ExecuteRetracingAt(int stage)
{
    if (m_iterations > kMaxIterations) {
        ShowBoardMountingError();
        return;
    }
    if (CalculateAlignment()) {
        CalculateAlignmentAdjustments();
        return;
    }
    m_stageComplete = true;
    m_nextStage = stage;
}

void CCalculateKnobTurns::ZeroKnobTurns()
{
    SetKnobTurnInfo(0, 0, 0, 0, 0, 0, false, {});
}

bool CCalculateKnobTurns::CalculateAlignment()
{
    using namespace nr_c304namespace;
    m_messages.clear();
    ++m_iterations;
    const int n = m_depthPoints.size();
    VecDoub x(n), y(n), z(n);
    for (int i = 0; i < n; ++i) {
        x[i] = m_depthPoints.at(i).x() / 4096.0;
        y[i] = m_depthPoints.at(i).y() / 4096.0;
        z[i] = m_depthPoints.at(i).z();
    }
    m_depthPoints.clear();
    const double r = m_boardHeight * kInch;
    const double s = m_boardWidth / 2 * kInch;
    const double oy = ((m_boardSizeDiag - 67) * 8.204 + 394.75) * 0.3521555898543379;
    bool solution = false;
    VecDoub w(4, 0.0);
    double tilt = 0, left = 0, right = 0;
    int rule = 0;
    if (!LCalign_calc6(x, y, z, r, s, oy, kRollPitch, kTiltPitch, kRollLever, kTiltLever,
                       m_knobInfo.targetDepth, solution, w, tilt, left, right, rule, m_random)) {
        m_messages << Text("Touch detection was unsuccessful.");
        ZeroKnobTurns();
        return false;
    }
    return SetCalculatedTurns(tilt, left, right, {w[0], w[1], w[2], w[3]});
}

bool CCalculateKnobTurns::SetCalculatedTurns(double tilt, double left, double right,
                                             const QVector<double>& plane)
{
    if (std::abs(left) > 12 || tilt > 3 || std::abs(right) > 12) {
        ZeroKnobTurns();
        return false;
    }
    int leftTurns = 0, tiltTurns = 0, rightTurns = 0;
    double leftTicks = 0, tiltTicks = 0, rightTicks = 0;
    nr_c304namespace::turns_ticks(left, leftTurns, leftTicks);
    nr_c304namespace::turns_ticks(tilt, tiltTurns, tiltTicks);
    nr_c304namespace::turns_ticks(right, rightTurns, rightTicks);
    SetKnobTurnInfo(leftTurns, CAlignmentUtilities::RoundToInt(leftTicks), tiltTurns,
                    CAlignmentUtilities::RoundToInt(tiltTicks), rightTurns,
                    CAlignmentUtilities::RoundToInt(rightTicks), true, plane);
    return true;
}

double CCalculateKnobTurns::TotalAdjustment() const
{
    const CKnobInfo& k = m_knobInfo;
    return std::abs(k.leftTurns) + std::abs(k.leftTicks) / 16.0 + std::abs(k.tiltTurns) +
           std::abs(k.tiltTicks) / 16.0 + std::abs(k.rightTurns) + std::abs(k.rightTicks) / 16.0;
}

void CCalculateKnobTurns::RoundAndBiasKnobTurns(int bias)
{
    CKnobInfo& k = m_knobInfo;
    k.leftTurns += bias + CAlignmentUtilities::RoundToInt(k.leftTicks / 16.0);
    k.rightTurns += bias + CAlignmentUtilities::RoundToInt(k.rightTicks / 16.0);
    k.leftTicks = 0;
    k.rightTicks = 0;
}

void CCalculateKnobTurns::RoundFullTurnsOrTicks()
{
    const auto round = [](int& turns, int& ticks) {
        if (turns != 0) {
            turns += CAlignmentUtilities::RoundToInt(ticks / 16.0);
            ticks = 0;
        } else if (ticks == 16 || ticks == -16) {
            turns = ticks / 16;
            ticks = 0;
        }
    };
    round(m_knobInfo.leftTurns, m_knobInfo.leftTicks);
    round(m_knobInfo.rightTurns, m_knobInfo.rightTicks);
}

bool CCalculateKnobTurns::FinishAdjustments()
{
    m_knobInfo.tiltTurns = 0;
    m_knobInfo.tiltTicks = std::min(m_knobInfo.tiltTicks, 15);
    if (!ValidateEndStopsWithNewTurns()) {
        ShowEndStopError();
        return false;
    }
    AdjustKnobTurnsForEndStops();
    m_stageComplete = true;
    return true;
}

bool CCalculateKnobTurns::CalculateAlignmentAdjustments()
{
    const double total = TotalAdjustment();
    if (total > 8)
        RoundAndBiasKnobTurns(2);
    else if (total >= 3)
        RoundAndBiasKnobTurns(1);
    else
        RoundFullTurnsOrTicks();
    if (!FinishAdjustments())
        return false;
    m_nextStage = kStageTraceB;
    return true;
}

bool CCalculateKnobTurnsPatternB::CalculateAlignmentAdjustments()
{
    const double total = TotalAdjustment();
    if (total > 8) {
        RoundAndBiasKnobTurns(2);
        m_nextStage = kStageTraceB;
    } else if (total >= 3) {
        RoundAndBiasKnobTurns(1);
        m_nextStage = kStageTraceC;
    } else {
        RoundFullTurnsOrTicks();
        m_nextStage = kStageTraceC;
    }
    return FinishAdjustments();
}

bool CCalculateKnobTurnsPatternC::CalculateAlignmentAdjustments()
{
    const double total = TotalAdjustment();
    if (total > 8) {
        ShowBoardMountingError();
        return false;
    }
    if (total >= 3) {
        RoundAndBiasKnobTurns(1);
    } else {
        const int i = m_iterations;
        if ((i <= 5 && total < 1) || (i >= 6 && i <= 7 && total < 2)) {
            ZeroKnobTurns();
            DisplayProceed();
            m_stageComplete = true;
            return true;
        }
        RoundFullTurnsOrTicks();
    }
    m_nextStage = kStageTraceC;
    return FinishAdjustments();
}

void CCalculateKnobTurns::DisplayProceed()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_please_proceed.png")));
    m_messages << Text("Touch detection was successful.")
               << Text("Ensure that the power switch on the alignment tool is turned off.");
    m_nextStage = kStageDone;
}

// ---- preset knob instructions

CNoLightCurtainSolution1::CNoLightCurtainSolution1()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_turn_knobs.png")));
    m_stageComplete = true;
    m_nextStage = kStageAttempt2;
}

void CNoLightCurtainSolution1::Execute()
{
    SetPresetTurns(0, 0, 0, 12, 6, 0);
}

CNoLightCurtainSolution2::CNoLightCurtainSolution2()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_turn_knobs.png")));
    m_stageComplete = true;
    m_nextStage = kStageAttempt3;
}

void CNoLightCurtainSolution2::Execute()
{
    SetPresetTurns(-5, 0, 0, 12, 0, 0);
}

CNoLightCurtainSolution3::CNoLightCurtainSolution3()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_turn_knobs.png")));
    m_stageComplete = true;
    m_nextStage = kStageTraceB;
}

void CNoLightCurtainSolution3::Execute()
{
    if (++m_executions > 3) {
        ShowBoardMountingError();
        return;
    }
    m_messages.clear();
    SetPresetTurns(0, 0, 0, 8, 0, 0);
}

CShowDepthCorrection::CShowDepthCorrection()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_turn_knobs.png")));
}

void CShowDepthCorrection::Execute()
{
    if (m_iterations > kMaxIterations) {
        ShowBoardMountingError();
        return;
    }
    m_knobInfo.targetDepth += kDepthStep;
    m_knobInfo.adequateDepth = true;
    m_stageComplete = true;
    m_nextStage = kStageTraceC;
    m_messages.clear();
    SetPresetTurns(1, 0, 0, 0, 1, 0);
}

// ---- detection checks

void CDetectCurtainPatternA::Execute()
{
    m_stepComplete = true;
    m_stageComplete = !m_depthPoints.isEmpty();
    if (m_stageComplete)
        m_nextStage = kStageAlgoA;
}

void CDetectCurtainPatternB::Execute()
{
    m_stepComplete = true;
    m_stageComplete = !m_depthPoints.isEmpty();
    if (m_stageComplete)
        m_nextStage = kStageAlgoB;
}

void CDetectCurtainPatternC::Execute()
{
    m_stepComplete = true;
    if (m_knobInfo.adequateDepth) {
        m_stageComplete = true;
        m_nextStage = kStageAlgoC;
    } else if (!m_depthPoints.isEmpty()) {
        m_stageComplete = true;
        m_nextStage = kStageIncreaseDepth;
    } else {
        ShowNoLightCurtainError();
    }
}

// ---- instruction and error screens

namespace {

struct Label {
    const char* text;
    double x, y;  // fractions of the screen
};

void DrawLabels(QPainter& painter, QRect screen, const Label* labels, int count, const char* context)
{
    for (int i = 0; i < count; ++i)
        painter.drawText(int(labels[i].x * screen.width()), int(labels[i].y * screen.height()),
                         QCoreApplication::translate(context, labels[i].text));
}

}  // namespace

CMeasureBezel::CMeasureBezel()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_measure_bezel.png")));
    m_messages << Text("Ensure that the whiteboard frame is less than 3 mm thick.");
}

CPrepareLightCurtain::CPrepareLightCurtain()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_prepare_light_curtain.png")));
}

void CPrepareLightCurtain::DrawMessages(QPainter& painter, QRect screen)
{
    static const Label labels[] = {
        {QT_TRANSLATE_NOOP("CPrepareLightCurtain", "Remove the wall covers."), 0.5, 0.2},
        {QT_TRANSLATE_NOOP("CPrepareLightCurtain", "Wall plate"), 0.6, 0.7},
        {QT_TRANSLATE_NOOP("CPrepareLightCurtain", "Projector boom"), 0.8, 0.65},
        {QT_TRANSLATE_NOOP("CPrepareLightCurtain", "Touch detection module"), 0.6, 0.8},
    };
    DrawLabels(painter, screen, labels, 4, "CPrepareLightCurtain");
}

CToolInstructions::CToolInstructions()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_tool_instructions.png")));
}

void CToolInstructions::DrawMessages(QPainter& painter, QRect screen)
{
    static const Label labels[] = {
        {QT_TRANSLATE_NOOP("CToolInstructions", "Status light"), 0.1, 0.1},
        {QT_TRANSLATE_NOOP("CToolInstructions", "Battery door"), 0.1, 0.3},
        {QT_TRANSLATE_NOOP("CToolInstructions", "Front"), 0.25, 0.3},
        {QT_TRANSLATE_NOOP("CToolInstructions", "Handle"), 0.1, 0.35},
        {QT_TRANSLATE_NOOP("CToolInstructions", "Infrared LED"), 0.1, 0.7},
        {QT_TRANSLATE_NOOP("CToolInstructions", "Top"), 0.25, 0.65},
        {QT_TRANSLATE_NOOP("CToolInstructions", "Back"), 0.3, 0.75},
    };
    DrawLabels(painter, screen, labels, 7, "CToolInstructions");
    const int w = screen.width(), h = screen.height();
    QRect area(int(0.5 * w), int(0.65 * h), int(0.4 * w), int(0.2 * h));
    painter.drawText(area, Qt::TextWordWrap,
                     QCoreApplication::translate("CToolInstructions",
                                                 "Push the alignment tool along the projection "
                                                 "surface to trace the pattern as indicated."));
    area.setTop(int(0.75 * h));
    painter.drawText(area, Qt::TextWordWrap,
                     QCoreApplication::translate("CToolInstructions",
                                                 "Holding the alignment tool by its handle, press "
                                                 "the tool against the projection surface and "
                                                 "adjust its angle so it fits in the outlined area."));
}

CLightCurtainDetectionErrorStep::CLightCurtainDetectionErrorStep()
{
    ShowNoLightCurtainError();
}

CLightCurtainErrorResolutionStep::CLightCurtainErrorResolutionStep()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_light_curtain_error.png")));
}

void CLightCurtainErrorResolutionStep::Execute()
{
    m_messages
        << Text("Ensure that the power switch on the alignment tool is turned on.")
        << Text("Ensure that there are no obstructions between the touch detection module and the "
                "projection surface.")
        << Text("Ensure that the Status light on the alignment tool is green when it's in contact "
                "with the projection surface.")
        << Text("Ensure that nothing is obstructing the top surface of the alignment tool.")
        << Text("Ensure that the Status light on the touch detection module is solid green.")
        << Text("Ensure that the touch detection module cable is connected to the projector.");
}

CEndStopErrorStep::CEndStopErrorStep()
{
    SetBackgroundPicture(AlignmentPictureName(QStringLiteral("tessaly_endstop_error.png")));
}

void CEndStopErrorStep::Execute()
{
    const int l = m_knobInfo.leftEndStop, r = m_knobInfo.rightEndStop;
    m_messages << Text("Ensure that there are no obstructions between the touch detection module "
                       "and the projection surface.");
    if ((l == -1 && r != 1) || (r == -1 && l != 1))
        m_messages << Text("Remove a wall spacer.");
    else if ((l == 1 && r != -1) || (r == 1 && l != -1))
        m_messages << Text("Add a wall spacer.");
    else
        m_messages << MountingMessage();
}
