// The twelve stages of the alignment wizard run as the wizard dialog runs them: tool points and
// depth reports fed to the current step, Return on the other steps, and the next stage entered
// with the data of the step that ended the last one. Each scripted run checks the stage every
// transition leads to; the screens' texts, labels and pictures are checked beside them.

#include "AlignmentTestSupport.h"
#include "PictureChecks.h"
#include "TessalyAlignmentStages.h"
#include "TessalyAlignmentSteps.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace {

const QRect kScreen(0, 0, 1024, 768);
constexpr double kDiagonal = 87.0;
const double kHeight = kDiagonal * std::cos(std::atan(16.0 / 10));
const double kWidth = kDiagonal * std::sin(std::atan(16.0 / 10));

// A curtain parallel to the board at height gamma (mm) in the calculation's frame, slightly
// tilted; fitted against the target depth 6.0 it asks each roll knob for about
// -(gamma / √(1 + (gamma / 25.4)²) - 6) / 1.75 turns.
struct Curtain {
    double gamma;
    double Depth(int xd, int yd) const
    {
        const double r = kHeight * 25.4, s = kWidth / 2 * 25.4;
        const double oy = ((kDiagonal - 67) * 8.204 + 394.75) * 0.3521555898543379;
        const double X = s - r * xd / 4096.0, Y = r * yd / 4096.0 + oy;
        return 0.0005 * X - 0.0005 * Y + gamma;
    }
};
const Curtain kAligned{6.1};     // total well below 1 turn
const Curtain kMidway{10.24};    // both roll knobs about -2 turns: total about 4
const Curtain kFarOff{18.12};    // both about -5 turns: total about 10
const Curtain kTooClose{3.0};    // both about +1.7 turns clockwise

// How a tracing stage's depth reports come.
struct Depths {
    std::optional<Curtain> curtain;  // none: no depth report at all
    int only = -1;                   // >= 0: only that many reports in the stage, then none
    bool skipOneBox = false;         // the last box of the second trace gets no report
};
const Depths kNoDepth{};
Depths On(Curtain c) { return Depths{c}; }

// The wizard dialog's stage machine on a screen of 1024 x 768 with the board size known.
class Wizard {
public:
    explicit Wizard(int iterations = 0)
    {
        m_stages << new CTraceAAttempt1(kScreen) << new CTraceAAttempt2(kScreen)
                 << new CTraceAAttempt3(kScreen) << new CAlgoPatternA(kScreen) << new CTraceB(kScreen)
                 << new CAlgoPatternB(kScreen) << new CTraceC(kScreen)
                 << new CIncreaseTargetDepth(kScreen) << new CAlgoPatternC(kScreen)
                 << new CStageLightCurtainError(kScreen) << new CStageEndStopError(kScreen)
                 << new CStageDone(kScreen);
        unsigned seed = 11;
        for (CStage* stage : m_stages)
            for (CStep* step : stage->GetListSteps())
                if (auto* calculation = dynamic_cast<CCalculateKnobTurns*>(step)) {
                    calculation->SetBoardSizeDiag(kDiagonal);
                    calculation->SetBoardHeight(kHeight);
                    calculation->SetBoardWidth(kWidth);
                    calculation->SetRandomSource(nr_c304namespace::RandomSource(seed++));
                }
        CKnobInfo start;
        start.targetDepth = 6.0;
        start.adequateDepth = true;
        m_stages[0]->Initialize({}, start, iterations);
        m_stages[0]->CurrentStep()->Execute();
    }
    ~Wizard() { qDeleteAll(m_stages); }

    CStep* Step() const { return m_finished ? nullptr : m_stages[m_current]->CurrentStep(); }
    int Stage() const { return m_finished ? -1 : m_current; }
    bool Finished() const { return m_finished; }
    // The step whose screen was shown last (the one that finished the wizard, once finished).
    CStep* LastStep() const { return m_stages[m_current]->CurrentStep(); }
    std::vector<int> Visited() const { return m_visited; }

    // Return or Right arrow.
    void Next()
    {
        ASSERT_FALSE(m_finished);
        CStage* stage = m_stages[m_current];
        if (stage->NextStep())
            return;
        const int n = stage->GetNextStage();
        if (n < 0 || n >= m_stages.size() || m_stages[n]->IsAlignmentFinished()) {
            m_finished = true;
            return;
        }
        const CStep* ended = stage->CurrentStep();
        CStep* first = m_stages[n]->FirstStep();
        first->SetKnobInfo(ended->GetKnobInfo());
        first->SetIterations(ended->GetIterations());
        first->SetDepthPoints(ended->GetDepthPoints());
        first->Execute();
        m_current = n;
        m_visited.push_back(n);
    }

    // A point of the tool in device units.
    void Point(int xd, int yd)
    {
        CStep* step = Step();
        ASSERT_TRUE(step);
        if (step->IsStepComplete())
            Next();
        else
            step->AddPoint(int(xd * m_sx), int(yd * m_sy), m_sx, m_sy);
    }

    // Traces every tracing step of the current stage, box by box, and moves on to the step after.
    void Trace(const Depths& depths)
    {
        int trace = 0, reports = 0;
        while (auto* step = dynamic_cast<CTracePatternStep*>(Step())) {
            const QList<QRect> boxes = step->GetBoundingBoxes();
            for (int i = 0; i < boxes.size(); ++i) {
                const QPoint c = boxes.at(i).center();
                const int xd = int(std::lround(c.x() / m_sx)), yd = int(std::lround(c.y() / m_sy));
                const bool skipped = depths.skipOneBox && trace == 1 && i == boxes.size() - 1;
                if (depths.curtain && !skipped && (depths.only < 0 || reports++ < depths.only)) {
                    // One report in eight comes from far above the curtain.
                    const double raised = m_reports++ % 8 == 3 ? 60.0 : 0.0;
                    step->AddDepthPoint(xd, yd, depths.curtain->Depth(xd, yd) + raised);
                }
                Point(xd, yd);
            }
            Point(0, 0);  // completes the step
            Point(0, 0);  // moves on
            ++trace;
        }
    }

    // The tracing stage traced, its check passed on.
    void TraceAndCheck(const Depths& depths)
    {
        Trace(depths);
        Next();
    }

    // Enters stage n as the dialog does, from a step that ended the last stage with these values.
    void Enter(int n, const CKnobInfo& knobs, int iterations, const QList<QVector3D>& points = {})
    {
        m_current = n;
        CStep* first = m_stages[n]->FirstStep();
        first->SetKnobInfo(knobs);
        first->SetIterations(iterations);
        first->SetDepthPoints(points);
        first->Execute();
    }

private:
    QList<CStage*> m_stages;
    int m_current = 0;
    bool m_finished = false;
    std::vector<int> m_visited;
    int m_reports = 0;
    const float m_sx = 1024 / 4095.0f, m_sy = 768 / 4095.0f;
};

class AlignmentStages : public AlignmentModelTest {};

CKnobInfo StartKnobs()
{
    CKnobInfo k;
    k.targetDepth = 6.0;
    k.adequateDepth = true;
    return k;
}

// The three instruction screens of the first stage.
void PassInstructions(Wizard& wizard)
{
    for (int i = 0; i < 3; ++i)
        wizard.Next();
    ASSERT_TRUE(dynamic_cast<CTracePatternStep*>(wizard.Step()));
}

const QString kMounting =
    "Ensure that the projector mounting plate and whiteboard are mounted according to the "
    "mounting instructions.";

TEST_F(AlignmentStages, ACurtainFoundAtOnceIsAlignedThroughEveryPatternToTheProceedScreen)
{
    Wizard wizard;
    PassInstructions(wizard);
    wizard.TraceAndCheck(On(kAligned));
    ASSERT_EQ(3, wizard.Stage());
    EXPECT_EQ(1, wizard.Step()->GetIterations());
    EXPECT_TRUE(wizard.Step()->GetKnobInfo().solutionFlag);
    wizard.Next();
    ASSERT_EQ(4, wizard.Stage());
    wizard.TraceAndCheck(On(kAligned));
    ASSERT_EQ(5, wizard.Stage());
    wizard.Next();
    ASSERT_EQ(6, wizard.Stage());
    wizard.TraceAndCheck(On(kAligned));
    ASSERT_EQ(8, wizard.Stage());
    EXPECT_EQ(3, wizard.Step()->GetIterations());
    EXPECT_EQ((QList<QString>{"Touch detection was successful.",
                              "Ensure that the power switch on the alignment tool is turned off."}),
              wizard.Step()->GetMessages());
    wizard.Next();
    EXPECT_TRUE(wizard.Finished());  // stage 11 finishes at once
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6, 8}), wizard.Visited());
}

TEST_F(AlignmentStages, NoCurtainInThreeAttemptsEndsOnTheChecklist)
{
    Wizard wizard;
    PassInstructions(wizard);
    wizard.TraceAndCheck(kNoDepth);
    auto* first = dynamic_cast<CNoLightCurtainSolution1*>(wizard.Step());
    ASSERT_TRUE(first);
    CKnobInfo k = first->GetKnobInfo();
    EXPECT_EQ((std::vector<int>{0, 0, 0, 12, 6, 0}),
              (std::vector<int>{k.leftTurns, k.leftTicks, k.tiltTurns, k.tiltTicks, k.rightTurns, k.rightTicks}));
    wizard.Next();
    ASSERT_EQ(1, wizard.Stage());
    wizard.TraceAndCheck(kNoDepth);
    ASSERT_TRUE(dynamic_cast<CNoLightCurtainSolution2*>(wizard.Step()));
    k = wizard.Step()->GetKnobInfo();
    EXPECT_EQ(-5, k.leftTurns);
    EXPECT_EQ(12, k.tiltTicks);
    EXPECT_EQ(0, k.rightTurns);
    wizard.Next();
    ASSERT_EQ(2, wizard.Stage());
    wizard.TraceAndCheck(kNoDepth);
    ASSERT_TRUE(dynamic_cast<CLightCurtainDetectionErrorStep*>(wizard.Step()));
    EXPECT_EQ((QList<QString>{"Touch detection was unsuccessful.",
                              "Ensure that the whiteboard frame is less than 3 mm thick."}),
              wizard.Step()->GetMessages());
    wizard.Next();
    ASSERT_EQ(9, wizard.Stage());
    EXPECT_EQ(6, wizard.Step()->GetMessages().size());
    EXPECT_EQ(QString("Ensure that the power switch on the alignment tool is turned on."),
              wizard.Step()->GetMessages().first());
    wizard.Next();
    EXPECT_TRUE(wizard.Finished());
    EXPECT_EQ((std::vector<int>{1, 2, 9}), wizard.Visited());
}

TEST_F(AlignmentStages, TheSecondAndThirdAttemptsGoToTheCalculationWhenTheyFindTheCurtain)
{
    for (int attempt : {1, 2}) {
        SCOPED_TRACE(attempt);
        Wizard wizard;
        PassInstructions(wizard);
        for (int i = 0; i < attempt; ++i) {
            wizard.TraceAndCheck(kNoDepth);
            wizard.Next();
        }
        ASSERT_EQ(attempt, wizard.Stage());
        wizard.TraceAndCheck(On(kMidway));
        EXPECT_EQ(3, wizard.Stage());
    }
}

TEST_F(AlignmentStages, ACalculationWithoutSolutionTracesTheThirdAttemptAgain)
{
    Wizard wizard;
    PassInstructions(wizard);
    wizard.TraceAndCheck(Depths{kMidway, 2});  // two depth points: no plane
    ASSERT_EQ(3, wizard.Stage());
    EXPECT_EQ((QList<QString>{"Touch detection was unsuccessful."}), wizard.Step()->GetMessages());
    wizard.Next();
    ASSERT_EQ(2, wizard.Stage());
    EXPECT_TRUE(wizard.Step()->GetDepthPoints().isEmpty());
    EXPECT_EQ(1, wizard.Step()->GetIterations());
    wizard.TraceAndCheck(On(kMidway));
    ASSERT_EQ(3, wizard.Stage());
    wizard.Next();
    EXPECT_EQ(4, wizard.Stage());
}

TEST_F(AlignmentStages, ARetracedStageWithoutDepthPointsGoesOnDespiteAFindOnAnEarlierVisit)
{
    // The third attempt found points once but the calculation no plane: traced again without
    // any, it ends on the no-light-curtain screen, not in the calculation.
    Wizard attempt;
    PassInstructions(attempt);
    for (int i = 0; i < 2; ++i) {
        attempt.TraceAndCheck(kNoDepth);
        attempt.Next();
    }
    ASSERT_EQ(2, attempt.Stage());
    attempt.TraceAndCheck(Depths{kMidway, 2});
    ASSERT_EQ(3, attempt.Stage());
    attempt.Next();
    ASSERT_EQ(2, attempt.Stage());
    attempt.TraceAndCheck(kNoDepth);
    EXPECT_TRUE(dynamic_cast<CLightCurtainDetectionErrorStep*>(attempt.Step()));
    attempt.Next();
    EXPECT_EQ(9, attempt.Stage());

    // The partial pattern likewise goes on to its tilt instruction.
    Wizard partial;
    PassInstructions(partial);
    partial.TraceAndCheck(On(kAligned));
    partial.Next();
    ASSERT_EQ(4, partial.Stage());
    partial.TraceAndCheck(Depths{kMidway, 1});
    ASSERT_EQ(5, partial.Stage());
    partial.Next();
    ASSERT_EQ(4, partial.Stage());
    partial.TraceAndCheck(kNoDepth);
    EXPECT_TRUE(dynamic_cast<CNoLightCurtainSolution3*>(partial.Step()));
    EXPECT_EQ(8, partial.Step()->GetKnobInfo().tiltTicks);
}

// From the start to stage 4 on a curtain found at once.
void ToPartialPattern(Wizard& wizard, Curtain curtain = kAligned)
{
    PassInstructions(wizard);
    wizard.TraceAndCheck(On(curtain));
    wizard.Next();
    ASSERT_EQ(4, wizard.Stage());
}

TEST_F(AlignmentStages, ThePartialPatternWithoutCurtainTiltsThreeTimesThenShowsTheMountingError)
{
    Wizard wizard;
    ToPartialPattern(wizard);
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE(time);
        wizard.TraceAndCheck(kNoDepth);
        ASSERT_TRUE(dynamic_cast<CNoLightCurtainSolution3*>(wizard.Step()));
        const CKnobInfo k = wizard.Step()->GetKnobInfo();
        EXPECT_EQ(8, k.tiltTicks);
        EXPECT_EQ(0, k.leftTurns + k.leftTicks + k.rightTurns + k.rightTicks);
        EXPECT_FALSE(wizard.Step()->GetErrorOccured());
        wizard.Next();
        ASSERT_EQ(4, wizard.Stage());
        // The stage traces all its boxes anew.
        EXPECT_EQ(TracePatternBoxes(1, kScreen), wizard.Step()->GetBoundingBoxes());
    }
    wizard.TraceAndCheck(kNoDepth);
    EXPECT_TRUE(wizard.Step()->GetErrorOccured());
    EXPECT_EQ(kMounting, wizard.Step()->GetMessages().last());
    wizard.Next();
    EXPECT_TRUE(wizard.Finished());
}

TEST_F(AlignmentStages, ThePartialPatternsCalculationSendsLargeCorrectionsAndFailuresBack)
{
    Wizard wizard;
    ToPartialPattern(wizard, kFarOff);
    wizard.TraceAndCheck(Depths{kMidway, 1});
    ASSERT_EQ(5, wizard.Stage());
    wizard.Next();
    ASSERT_EQ(4, wizard.Stage());  // no solution
    wizard.TraceAndCheck(On(kFarOff));
    ASSERT_EQ(5, wizard.Stage());
    const CKnobInfo far = wizard.Step()->GetKnobInfo();
    EXPECT_EQ(far.leftTurns, far.rightTurns);
    EXPECT_LE(far.leftTurns, -2);  // about -5 biased by 2
    wizard.Next();
    ASSERT_EQ(4, wizard.Stage());  // above 8
    wizard.TraceAndCheck(On(kMidway));
    ASSERT_EQ(5, wizard.Stage());
    wizard.Next();
    EXPECT_EQ(6, wizard.Stage());  // up to 8
}

TEST_F(AlignmentStages, CalculationsBeyondTheSixthEndOnTheMountingError)
{
    Wizard wizard;
    ToPartialPattern(wizard, kFarOff);
    int calculations = 1;
    while (!wizard.Finished()) {
        ASSERT_EQ(4, wizard.Stage());
        wizard.TraceAndCheck(On(kFarOff));
        ASSERT_EQ(5, wizard.Stage());
        if (wizard.Step()->GetErrorOccured())
            break;
        EXPECT_EQ(++calculations, wizard.Step()->GetIterations());
        wizard.Next();
    }
    EXPECT_EQ(7, calculations);
    EXPECT_EQ(7, wizard.Step()->GetIterations());
    EXPECT_EQ(kMounting, wizard.Step()->GetMessages().last());
    wizard.Next();
    EXPECT_TRUE(wizard.Finished());
}

TEST_F(AlignmentStages, TheFullPatternGoesByItsDepthPoints)
{
    struct Case {
        Depths depths;
        int next;
    };
    const Case cases[] = {
        {On(kAligned), 8},
        {Depths{kAligned, -1, true}, 7},
        {kNoDepth, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        Wizard wizard;
        wizard.Enter(6, StartKnobs(), 2);
        wizard.TraceAndCheck(c.depths);
        EXPECT_EQ(c.next, wizard.Stage());
    }
}

TEST_F(AlignmentStages, TheDepthCorrectionRaisesTheTargetAndTheFullPatternFollows)
{
    Wizard wizard;
    wizard.Enter(6, StartKnobs(), 2);
    wizard.TraceAndCheck(Depths{kAligned, -1, true});
    ASSERT_EQ(7, wizard.Stage());
    const CKnobInfo k = wizard.Step()->GetKnobInfo();
    EXPECT_DOUBLE_EQ(7.75, k.targetDepth);
    EXPECT_TRUE(k.adequateDepth);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 1, 0}),
              (std::vector<int>{k.leftTurns, k.leftTicks, k.tiltTurns, k.tiltTicks, k.rightTurns, k.rightTicks}));
    wizard.Next();
    ASSERT_EQ(6, wizard.Stage());
    // The points of the first tracing are still there, now with those of every box.
    wizard.TraceAndCheck(On(kAligned));
    ASSERT_EQ(8, wizard.Stage());
    // Fitted against 7.75 the aligned curtain is about a turn too low on each roll knob.
    EXPECT_FALSE(wizard.Step()->GetErrorOccured());
    wizard.Next();
    EXPECT_EQ(6, wizard.Stage());
}

TEST_F(AlignmentStages, TheFullPatternsCalculationEndsOnTheMountingErrorForALargeCorrection)
{
    Wizard wizard;
    wizard.Enter(6, StartKnobs(), 2);
    wizard.TraceAndCheck(On(kFarOff));
    ASSERT_EQ(8, wizard.Stage());
    EXPECT_TRUE(wizard.Step()->GetErrorOccured());
    EXPECT_EQ(kMounting, wizard.Step()->GetMessages().last());
    wizard.Next();
    EXPECT_TRUE(wizard.Finished());
}

TEST_F(AlignmentStages, EveryCalculationStageAndTheDepthCorrectionStopAfterSevenCalculations)
{
    struct Case {
        std::function<CStage*()> make;
        int number, nextWithoutSolution;
    };
    const Case cases[] = {
        {[] { return new CAlgoPatternA(kScreen); }, 3, 2},
        {[] { return new CAlgoPatternB(kScreen); }, 5, 4},
        {[] { return new CIncreaseTargetDepth(kScreen); }, 7, 6},
        {[] { return new CAlgoPatternC(kScreen); }, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        for (int iterations : {6, 7}) {
            const std::unique_ptr<CStage> stage(c.make());
            // Entered as the dialog enters a stage; two depth points give no plane.
            stage->Initialize({QVector3D(100, 100, 5), QVector3D(900, 100, 5)}, StartKnobs(), iterations);
            CStep* step = stage->FirstStep();
            step->Execute();
            const bool stops = iterations > 6;
            EXPECT_EQ(stops, step->GetErrorOccured()) << iterations;
            EXPECT_EQ(stops ? 11 : c.nextWithoutSolution, stage->GetNextStage()) << iterations;
            if (c.number == 7)
                EXPECT_DOUBLE_EQ(stops ? 6.0 : 7.75, step->GetKnobInfo().targetDepth);
        }
    }
}

TEST_F(AlignmentStages, AReportedEndStopRunIntoByTheCalculationEndsOnTheSpacerAdvice)
{
    Wizard wizard;
    PassInstructions(wizard);
    wizard.TraceAndCheck(kNoDepth);
    auto* first = dynamic_cast<CNoLightCurtainSolution1*>(wizard.Step());
    ASSERT_TRUE(first);
    first->OnSetRightKnobEndStop();  // F9: the right knob would not turn clockwise
    EXPECT_EQ(1, first->GetKnobInfo().rightEndStop);
    EXPECT_EQ(0, first->GetKnobInfo().rightTurns);
    EXPECT_EQ(-4, first->GetKnobInfo().rightTicks);
    wizard.Next();
    ASSERT_EQ(1, wizard.Stage());
    wizard.TraceAndCheck(On(kTooClose));  // the fit turns the right knob clockwise again
    ASSERT_EQ(3, wizard.Stage());
    EXPECT_TRUE(wizard.Step()->GetErrorOccured());
    wizard.Next();
    ASSERT_EQ(10, wizard.Stage());
    EXPECT_EQ((QList<QString>{"Ensure that there are no obstructions between the touch detection "
                              "module and the projection surface.",
                              "Add a wall spacer."}),
              wizard.Step()->GetMessages());
    wizard.Next();
    EXPECT_TRUE(wizard.Finished());
}

TEST_F(AlignmentStages, APresetTiltIntoAReportedStopIsAnEndStopErrorAndASecondReportToo)
{
    Wizard wizard;
    ToPartialPattern(wizard);
    wizard.TraceAndCheck(kNoDepth);
    auto* tilt = dynamic_cast<CNoLightCurtainSolution3*>(wizard.Step());
    ASSERT_TRUE(tilt);
    tilt->OnSetTiltKnobEndStop();  // F5
    EXPECT_EQ(-4, tilt->GetKnobInfo().tiltTicks);
    EXPECT_FALSE(tilt->GetErrorOccured());
    wizard.Next();
    ASSERT_EQ(4, wizard.Stage());
    wizard.TraceAndCheck(kNoDepth);
    ASSERT_EQ(tilt, wizard.Step());
    EXPECT_TRUE(tilt->GetErrorOccured());
    EXPECT_EQ(10, tilt->GetNextStage());

    Wizard twice;
    PassInstructions(twice);
    twice.TraceAndCheck(kNoDepth);
    auto* first = static_cast<CEndStopStep*>(twice.Step());
    first->OnSetRightKnobEndStop();
    first->OnSetRightKnobEndStop();
    EXPECT_TRUE(first->GetErrorOccured());
    twice.Next();
    EXPECT_EQ(10, twice.Stage());
}

TEST_F(AlignmentStages, TheSpacerAdviceFollowsTheLeftAndRightEndStops)
{
    const char* remove = "Remove a wall spacer.";
    const char* add = "Add a wall spacer.";
    const char* advice[3][3] = {
        // right -1, 0, +1
        {remove, remove, nullptr},  // left -1
        {remove, nullptr, add},     // left 0
        {nullptr, add, add},        // left +1
    };
    for (int l = -1; l <= 1; ++l)
        for (int r = -1; r <= 1; ++r)
            for (int t = -1; t <= 1; ++t) {
                SCOPED_TRACE(::testing::Message() << l << " " << t << " " << r);
                CEndStopErrorStep step;
                CKnobInfo k;
                k.leftEndStop = l, k.tiltEndStop = t, k.rightEndStop = r;
                step.SetKnobInfo(k);
                step.Execute();
                ASSERT_EQ(2, step.GetMessages().size());
                const char* expected = advice[l + 1][r + 1];
                EXPECT_EQ(expected ? QString(expected) : kMounting, step.GetMessages().at(1));
            }
}

TEST_F(AlignmentStages, EachStageHoldsItsStepsInOrder)
{
    const auto names = [](const CStage& stage) {
        std::vector<std::string> list;
        for (CStep* step : stage.GetListSteps())
            list.push_back(dynamic_cast<CTracePatternWithDepthStep*>(step) ? "depth trace"
                           : dynamic_cast<CTracePatternStep*>(step)        ? "trace"
                                                                           : typeid(*step).name());
        return list;
    };
    const std::string A = typeid(CDetectCurtainPatternA).name();
    const std::vector<std::string> trace4(4, "trace");
    const auto with = [](std::vector<std::string> front, std::vector<std::string> middle,
                         std::vector<std::string> back) {
        front.insert(front.end(), middle.begin(), middle.end());
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    const std::pair<CStage*, std::vector<std::string>> cases[] = {
        {new CTraceAAttempt1(kScreen),
         with({typeid(CMeasureBezel).name(), typeid(CPrepareLightCurtain).name(), typeid(CToolInstructions).name()},
              trace4, {A, typeid(CNoLightCurtainSolution1).name()})},
        {new CTraceAAttempt2(kScreen), with({}, trace4, {A, typeid(CNoLightCurtainSolution2).name()})},
        {new CTraceAAttempt3(kScreen), with({}, trace4, {A, typeid(CLightCurtainDetectionErrorStep).name()})},
        {new CAlgoPatternA(kScreen), {typeid(CCalculateKnobTurns).name()}},
        {new CTraceB(kScreen), with({}, trace4, {typeid(CDetectCurtainPatternB).name(), typeid(CNoLightCurtainSolution3).name()})},
        {new CAlgoPatternB(kScreen), {typeid(CCalculateKnobTurnsPatternB).name()}},
        {new CTraceC(kScreen), with({}, std::vector<std::string>(6, "depth trace"), {typeid(CDetectCurtainPatternC).name()})},
        {new CIncreaseTargetDepth(kScreen), {typeid(CShowDepthCorrection).name()}},
        {new CAlgoPatternC(kScreen), {typeid(CCalculateKnobTurnsPatternC).name()}},
        {new CStageLightCurtainError(kScreen), {typeid(CLightCurtainErrorResolutionStep).name()}},
        {new CStageEndStopError(kScreen), {typeid(CEndStopErrorStep).name()}},
        {new CStageDone(kScreen), {typeid(CAlignmentDone).name()}},
    };
    int index = 0;
    for (const auto& [stage, expected] : cases) {
        EXPECT_EQ(expected, names(*stage)) << "stage " << index;
        EXPECT_EQ(index == 11, stage->IsAlignmentFinished()) << "stage " << index;
        ++index;
        delete stage;
    }
}

// True when some dark ink lies in the 16 x 12 pixels right of and above (x, y).
bool InkAt(const QImage& image, int x, int y)
{
    for (int yy = std::max(0, y - 12); yy <= y; ++yy)
        for (int xx = x; xx < std::min(image.width(), x + 16); ++xx)
            if (Ink(image, xx, yy))
                return true;
    return false;
}

// True when some dark ink lies in the 6 x 12 pixels left of and above (x, y).
bool InkLeftOf(const QImage& image, int x, int y)
{
    for (int yy = std::max(0, y - 12); yy <= y; ++yy)
        for (int xx = std::max(0, x - 6); xx < x; ++xx)
            if (Ink(image, xx, yy))
                return true;
    return false;
}

TEST_F(AlignmentStages, InstructionScreensDrawTheirLabelsWhereThePicturesNeedThem)
{
    CPrepareLightCurtain prepare;
    const QImage p = DrawnMessages(prepare);
    for (const QPoint at : {QPoint(512, 153), QPoint(614, 537), QPoint(819, 499), QPoint(614, 614)}) {
        EXPECT_TRUE(InkAt(p, at.x(), at.y())) << at.x() << ", " << at.y();
        EXPECT_FALSE(InkLeftOf(p, at.x(), at.y())) << at.x() << ", " << at.y();
    }
    EXPECT_FALSE(InkAt(p, 146, 384));  // not the base's messages

    CToolInstructions tool;
    const QImage t = DrawnMessages(tool);
    for (const QPoint at : {QPoint(102, 76), QPoint(102, 230), QPoint(256, 230), QPoint(102, 268),
                            QPoint(102, 537), QPoint(256, 499), QPoint(307, 576)}) {
        EXPECT_TRUE(InkAt(t, at.x(), at.y())) << at.x() << ", " << at.y();
        EXPECT_FALSE(InkLeftOf(t, at.x(), at.y())) << at.x() << ", " << at.y();
    }
    // The two instructions wrap inside (512, 499, 409, 153), the second from 576 down: two lines
    // of text or more each, no ink right of the labels outside the rectangle.
    int inkOutside = 0, linesFirst = 0, linesSecond = 0;
    bool inLine = false;
    for (int y = 480; y < 768; ++y) {
        bool row = false;
        for (int x = 400; x < 1024; ++x)
            if (Ink(t, x, y)) {
                if (x >= 512 && x < 921 && y >= 499 && y < 652)
                    row = true;
                else if (x >= 512)
                    ++inkOutside;
            }
        if (row && !inLine)
            (y < 576 ? linesFirst : linesSecond)++;
        inLine = row;
    }
    EXPECT_EQ(0, inkOutside);
    EXPECT_GE(linesFirst, 2);
    EXPECT_GE(linesSecond, 2);
}

TEST_F(AlignmentStages, InstructionTextsTooLongForTheirRectangleStopAtItsBottom)
{
    // In 40-pixel text both instructions outgrow (512, 499, 409, 153) and the second's rectangle
    // from 576 down: each is cut at the common bottom, row 651.
    CToolInstructions tool;
    const QImage image = DrawnMessages(tool, 40);
    int inkBelow = 0, inkNearBottom = 0;
    for (int y = 620; y < 768; ++y)
        for (int x = 512; x < 921; ++x)
            if (Ink(image, x, y))
                ++(y > 651 ? inkBelow : inkNearBottom);
    EXPECT_EQ(0, inkBelow);
    EXPECT_GT(inkNearBottom, 0);
}

// A knob step whose earlier messages a test can set.
template <class Step>
class WithMessages : public Step {
public:
    void Seed() { this->m_messages = {"an earlier line"}; }
};

TEST_F(AlignmentStages, TheTiltAndDepthInstructionsClearEarlierMessages)
{
    WithMessages<CNoLightCurtainSolution3> tilt;
    tilt.SetKnobInfo(StartKnobs());
    tilt.Seed();
    tilt.Execute();
    EXPECT_TRUE(tilt.GetMessages().isEmpty());
    EXPECT_EQ(8, tilt.GetKnobInfo().tiltTicks);

    WithMessages<CShowDepthCorrection> depth;
    depth.SetKnobInfo(StartKnobs());
    depth.Seed();
    depth.Execute();
    EXPECT_TRUE(depth.GetMessages().isEmpty());
    EXPECT_EQ(1, depth.GetKnobInfo().leftTurns);
}

TEST_F(AlignmentStages, ScreensCarryTheirMessages)
{
    CMeasureBezel bezel;
    EXPECT_EQ((QList<QString>{"Ensure that the whiteboard frame is less than 3 mm thick."}), bezel.GetMessages());
    CLightCurtainErrorResolutionStep checklist;
    checklist.Execute();
    EXPECT_EQ((QList<QString>{
                  "Ensure that the power switch on the alignment tool is turned on.",
                  "Ensure that there are no obstructions between the touch detection module and the "
                  "projection surface.",
                  "Ensure that the Status light on the alignment tool is green when it's in contact "
                  "with the projection surface.",
                  "Ensure that nothing is obstructing the top surface of the alignment tool.",
                  "Ensure that the Status light on the touch detection module is solid green.",
                  "Ensure that the touch detection module cable is connected to the projector."}),
              checklist.GetMessages());
    CLightCurtainDetectionErrorStep error;
    EXPECT_TRUE(error.GetErrorOccured());
    EXPECT_EQ(9, error.GetNextStage());
}

TEST_F(AlignmentStages, EveryPictureNameResolvesToADrawing)
{
    QStringList names = {"tessaly_mounting_error.png", "tessaly_measure_bezel.png",
                         "tessaly_turn_knobs.png", "tessaly_please_proceed.png",
                         "tessaly_prepare_light_curtain.png", "tessaly_tool_instructions.png",
                         "tessaly_light_curtain_error.png", "tessaly_endstop_error.png",
                         "tessaly_fill_bounding_box.png", "LeftKnobEndStop.png",
                         "RightKnobEndStop.png", "TiltKnobEndStop.png"};
    for (const char* knob : {"LeftKnob", "RightKnob"})
        for (const char* direction : {"CW", "CCW"}) {
            names << QString("%1Turn%2.png").arg(knob, direction);
            for (int ticks = 1; ticks <= 15; ++ticks)
                names << QString("%1Tick%2_%3.png").arg(knob, direction).arg(ticks);
        }
    for (const char* direction : {"CW", "CCW"})
        for (int ticks = 1; ticks <= 15; ++ticks)
            names << QString("TiltKnob%1_%2.png").arg(direction).arg(ticks);
    ASSERT_EQ(12 + 64 + 30, names.size());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap picture = AlignmentPicture(name);
        ASSERT_FALSE(picture.isNull());
        EXPECT_FALSE(zbtest::OneColour(picture.toImage()));
    }
    // Every step shows a picture but the checks and the end.
    Wizard wizard;
    for (int i = 0; i < 40 && !wizard.Finished(); ++i) {
        CStep* step = wizard.Step();
        if (!dynamic_cast<CDetectCurtainPatternA*>(step))
            EXPECT_FALSE(step->GetBackground().isNull()) << typeid(*step).name();
        if (dynamic_cast<CTracePatternStep*>(step))
            wizard.Trace(kNoDepth);
        else
            wizard.Next();
    }
    EXPECT_TRUE(wizard.Finished());
}

}  // namespace
