#include "TessalyAlignmentStages.h"

#include "TessalyAlignmentSteps.h"
#include "TessalyAlignmentUtilities.h"

namespace {

// One line of a pattern in fractions of the screen (x1 or x2 below 0: half the width, integer).
struct Line {
    double x1, y1, x2, y2;
    int segments;
};

constexpr double kHalf = -1.0;

struct Pattern {
    Line lines[2];
    int lineCount;
};

const Pattern kPatterns[9] = {
    {{{0.15, 0.15, 0.4, 0.15, 4}}, 1},
    {{{0.4, 0.15, 0.6, 0.15, 3}}, 1},
    {{{0.6, 0.15, 0.85, 0.15, 4}}, 1},
    {{{kHalf, 0.15, kHalf, 0.85, 10}}, 1},
    {{{0.15, 0.15, 0.15, 0.4, 4}, {0.15, 0.15, 0.4, 0.15, 4}}, 2},
    {{{0.6, 0.15, 0.85, 0.15, 4}, {0.85, 0.15, 0.85, 0.4, 4}}, 2},
    {{{kHalf, 0.4, 0.15, 0.85, 6}}, 1},
    {{{kHalf, 0.4, 0.85, 0.85, 6}}, 1},
    {{{0.15, 0.85, 0.85, 0.85, 10}}, 1},
};

int Across(double fraction, int width)
{
    return fraction == kHalf ? width / 2 : int(fraction * width);
}

template <class Step>
QList<CStep*> TraceSteps(std::initializer_list<int> patterns, QRect screen)
{
    const QString aspect = CAlignmentUtilities::GetAspectRatioString(screen);
    QList<CStep*> steps;
    for (int pattern : patterns)
        steps << new Step(TracePatternBoxes(pattern, screen), TracePatternPicture(pattern, aspect));
    return steps;
}

}  // namespace

QString TracePatternPicture(int pattern, const QString& aspectRatio)
{
    return QStringLiteral(":Images/TessalyAlignment/tessaly_pattern_") + QString::number(pattern) +
           QLatin1Char('_') + aspectRatio + QStringLiteral(".png");
}

QList<QRect> TracePatternBoxes(int pattern, QRect screen)
{
    QList<QRect> boxes;
    if (pattern < 1 || pattern > 9)
        return boxes;
    const Pattern& p = kPatterns[pattern - 1];
    const int w = screen.width(), h = screen.height();
    for (int i = 0; i < p.lineCount; ++i) {
        const Line& l = p.lines[i];
        CAlignmentUtilities::CopyBoundingBoxes(
            CAlignmentUtilities::CreateBoundingBoxes(Across(l.x1, w), Across(l.x2, w),
                                                     int(l.y1 * h), int(l.y2 * h), l.segments,
                                                     screen),
            boxes);
    }
    return boxes;
}

CTracePartialCoverage::CTracePartialCoverage(QRect screen) : CStage(screen)
{
    m_steps = TraceSteps<CTracePatternStep>({1, 2, 3, 4}, screen);
}

CTraceFullCoverage::CTraceFullCoverage(QRect screen) : CStage(screen)
{
    m_steps = TraceSteps<CTracePatternWithDepthStep>({5, 2, 6, 8, 7, 9}, screen);
}

CTraceAAttempt1::CTraceAAttempt1(QRect screen) : CTracePartialCoverage(screen)
{
    m_steps = QList<CStep*>{new CMeasureBezel, new CPrepareLightCurtain, new CToolInstructions} +
              m_steps;
    m_steps << new CDetectCurtainPatternA << new CNoLightCurtainSolution1;
}

CTraceAAttempt2::CTraceAAttempt2(QRect screen) : CTracePartialCoverage(screen)
{
    m_steps << new CDetectCurtainPatternA << new CNoLightCurtainSolution2;
}

CTraceAAttempt3::CTraceAAttempt3(QRect screen) : CTracePartialCoverage(screen)
{
    m_steps << new CDetectCurtainPatternA << new CLightCurtainDetectionErrorStep;
}

CTraceB::CTraceB(QRect screen) : CTracePartialCoverage(screen)
{
    m_steps << new CDetectCurtainPatternB << new CNoLightCurtainSolution3;
}

CTraceC::CTraceC(QRect screen) : CTraceFullCoverage(screen)
{
    m_steps << new CDetectCurtainPatternC;
}

CAlgoPatternA::CAlgoPatternA(QRect screen) : CStage(screen)
{
    m_steps << new CCalculateKnobTurns;
}

CAlgoPatternB::CAlgoPatternB(QRect screen) : CStage(screen)
{
    m_steps << new CCalculateKnobTurnsPatternB;
}

CAlgoPatternC::CAlgoPatternC(QRect screen) : CStage(screen)
{
    m_steps << new CCalculateKnobTurnsPatternC;
}

CIncreaseTargetDepth::CIncreaseTargetDepth(QRect screen) : CStage(screen)
{
    m_steps << new CShowDepthCorrection;
}

CStageLightCurtainError::CStageLightCurtainError(QRect screen) : CStage(screen)
{
    m_steps << new CLightCurtainErrorResolutionStep;
}

CStageEndStopError::CStageEndStopError(QRect screen) : CStage(screen)
{
    m_steps << new CEndStopErrorStep;
}

CStageDone::CStageDone(QRect screen) : CStage(screen)
{
    m_steps << new CAlignmentDone;
}

bool CStageDone::IsAlignmentFinished()
{
    return true;
}
