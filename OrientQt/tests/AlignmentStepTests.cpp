// The alignment wizard's step and stage bases: the end-stop rules of the knob steps, the error
// screens, the base message drawing and moving from step to step inside a stage.

#include "AlignmentTestSupport.h"

#include <memory>

namespace {

// A knob step open to the tests, knob counts set in one go.
class KnobStep : public CEndStopStep {
public:
    void Set(int leftTurns, int leftTicks, int tiltTurns, int tiltTicks, int rightTurns, int rightTicks)
    {
        SetKnobTurnInfo(leftTurns, leftTicks, tiltTurns, tiltTicks, rightTurns, rightTicks, true, {1.0});
    }
    void SetEndStops(int left, int tilt, int right)
    {
        CKnobInfo k = GetKnobInfo();
        k.leftEndStop = left, k.tiltEndStop = tilt, k.rightEndStop = right;
        SetKnobInfo(k);
    }
    void SetMessages(const QList<QString>& messages) { m_messages = messages; }
};

class AlignmentSteps : public AlignmentModelTest {};

class EndStopValidation : public AlignmentSteps {};
class KnobTurnInfo : public AlignmentSteps {};
class StepBase : public AlignmentSteps {};
class StageBase : public AlignmentSteps {};

struct NewTurnsCase {
    int endStop;
    int turns, ticks;
    bool valid;
    int endStopAfter;
};

TEST_F(EndStopValidation, NewTurnsAgainstOneKnobsEndStop)
{
    const NewTurnsCase cases[] = {
        {+1, 0, -12, false, +1},  // -0.75 rotations truncate to 0: still into the stop
        {+1, 0, 4, false, +1},
        {+1, -1, 0, true, 0},     // turning away clears the stop
        {+1, -1, 15, false, +1},  // -1 + 15/16 truncates to 0
        {-1, 0, 12, false, -1},
        {-1, 1, 0, true, 0},
        {-1, -2, 0, false, -1},
        {0, 5, 3, true, 0},
        {0, -7, 0, true, 0},
    };
    for (const NewTurnsCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.endStop << " " << c.turns << " " << c.ticks);
        for (int knob = 0; knob < 3; ++knob) {
            KnobStep step;
            step.Set(knob == 0 ? c.turns : 0, knob == 0 ? c.ticks : 0, knob == 1 ? c.turns : 0,
                     knob == 1 ? c.ticks : 0, knob == 2 ? c.turns : 0, knob == 2 ? c.ticks : 0);
            step.SetEndStops(knob == 0 ? c.endStop : 0, knob == 1 ? c.endStop : 0,
                             knob == 2 ? c.endStop : 0);
            EXPECT_EQ(c.valid, step.ValidateEndStopsWithNewTurns()) << "knob " << knob;
            const CKnobInfo k = step.GetKnobInfo();
            const int stops[] = {k.leftEndStop, k.tiltEndStop, k.rightEndStop};
            EXPECT_EQ(c.endStopAfter, stops[knob]) << "knob " << knob;
        }
    }
}

TEST_F(EndStopValidation, EveryKnobIsCheckedEvenAfterAFailure)
{
    KnobStep step;
    step.Set(0, -12, 0, 0, -2, 0);  // left runs into +1; right turns away from +1
    step.SetEndStops(+1, 0, +1);
    EXPECT_FALSE(step.ValidateEndStopsWithNewTurns());
    EXPECT_EQ(+1, step.GetKnobInfo().leftEndStop);
    EXPECT_EQ(0, step.GetKnobInfo().rightEndStop);
}

TEST_F(EndStopValidation, UserReportsFailOnlyForAKnobThatAlreadyHasAStop)
{
    KnobStep step;
    step.SetEndStops(0, -1, 0);
    EXPECT_TRUE(step.ValidateEndStopsWithUserData(1, 0, 0));
    EXPECT_TRUE(step.ValidateEndStopsWithUserData(0, 0, -1));
    EXPECT_FALSE(step.ValidateEndStopsWithUserData(0, 1, 0));
    EXPECT_FALSE(step.ValidateEndStopsWithUserData(-1, -1, 0));
}

TEST_F(EndStopValidation, BackingOffLeavesFourTicksAwayFromEachStop)
{
    KnobStep step;
    step.Set(3, 5, 0, 12, -6, -2);
    step.SetEndStops(+1, 0, -1);
    step.AdjustKnobTurnsForEndStops();
    const CKnobInfo k = step.GetKnobInfo();
    EXPECT_EQ(0, k.leftTurns);
    EXPECT_EQ(-4, k.leftTicks);
    EXPECT_EQ(0, k.tiltTurns);
    EXPECT_EQ(12, k.tiltTicks);  // no stop: unchanged
    EXPECT_EQ(0, k.rightTurns);
    EXPECT_EQ(4, k.rightTicks);
}

TEST_F(KnobTurnInfo, SetsTheCountsAndSolutionButKeepsStopsAndDepths)
{
    KnobStep step;
    CKnobInfo start;
    start.leftEndStop = -1;
    start.targetDepth = 7.75;
    start.adequateDepth = true;
    step.SetKnobInfo(start);
    step.SetKnobTurnInfo(1, 2, 3, 4, 5, 6, true, {0.1, 0.2, 0.3, 0.4});
    const CKnobInfo k = step.GetKnobInfo();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}),
              (std::vector<int>{k.leftTurns, k.leftTicks, k.tiltTurns, k.tiltTicks, k.rightTurns,
                                k.rightTicks}));
    EXPECT_TRUE(k.solutionFlag);
    EXPECT_EQ((QVector<double>{0.1, 0.2, 0.3, 0.4}), k.planeCoefficients);
    EXPECT_EQ(-1, k.leftEndStop);
    EXPECT_DOUBLE_EQ(7.75, k.targetDepth);
    EXPECT_TRUE(k.adequateDepth);
}

TEST_F(AlignmentSteps, AReportedEndStopTakesTheInstructionsDirectionAndASecondReportIsAnError)
{
    struct Case {
        void (CEndStopStep::*report)();
        int turns, ticks;  // of the reported knob
        int stop;          // recorded
        int ticksAfter;
    };
    const Case cases[] = {
        {&CEndStopStep::OnSetLeftKnobEndStop, -5, 0, -1, 4},
        {&CEndStopStep::OnSetLeftKnobEndStop, 0, 0, +1, -4},  // no instruction counts as clockwise
        {&CEndStopStep::OnSetTiltKnobEndStop, 0, 12, +1, -4},
        {&CEndStopStep::OnSetRightKnobEndStop, 6, 0, +1, -4},
        {&CEndStopStep::OnSetRightKnobEndStop, 1, -20, -1, 4},  // turns and ticks added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.turns << " " << c.ticks);
        const int knob = c.report == &CEndStopStep::OnSetLeftKnobEndStop   ? 0
                         : c.report == &CEndStopStep::OnSetTiltKnobEndStop ? 1
                                                                           : 2;
        KnobStep step;
        step.Set(knob == 0 ? c.turns : 0, knob == 0 ? c.ticks : 0, knob == 1 ? c.turns : 0,
                 knob == 1 ? c.ticks : 0, knob == 2 ? c.turns : 0, knob == 2 ? c.ticks : 0);
        step.SetMessages({"before"});
        (step.*c.report)();
        CKnobInfo k = step.GetKnobInfo();
        const int stops[] = {k.leftEndStop, k.tiltEndStop, k.rightEndStop};
        const int turns[] = {k.leftTurns, k.tiltTurns, k.rightTurns};
        const int ticks[] = {k.leftTicks, k.tiltTicks, k.rightTicks};
        EXPECT_EQ(c.stop, stops[knob]);
        EXPECT_EQ(0, turns[knob]);
        EXPECT_EQ(c.ticksAfter, ticks[knob]);
        EXPECT_TRUE(step.GetMessages().isEmpty());
        EXPECT_FALSE(step.GetErrorOccured());

        (step.*c.report)();
        EXPECT_TRUE(step.GetErrorOccured());
        EXPECT_TRUE(step.IsStageComplete());
        EXPECT_EQ(10, step.GetNextStage());
    }
}

TEST_F(AlignmentSteps, ErrorScreensSetPictureMessagesAndNextStage)
{
    struct Case {
        void (CStep::*show)();
        const char* picture;
        const char* message;
        int next;
    };
    const Case cases[] = {
        {&CStep::ShowBoardMountingError, "tessaly_mounting_error.png",
         "Ensure that the projector mounting plate and whiteboard are mounted according to the "
         "mounting instructions.",
         11},
        {&CStep::ShowNoLightCurtainError, "tessaly_measure_bezel.png",
         "Ensure that the whiteboard frame is less than 3 mm thick.", 9},
        {&CStep::ShowEndStopError, "tessaly_measure_bezel.png",
         "Ensure that the whiteboard frame is less than 3 mm thick.", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        KnobStep step;
        step.SetMessages({"an earlier line"});
        (step.*c.show)();
        EXPECT_EQ((QList<QString>{"Touch detection was unsuccessful.", c.message}), step.GetMessages());
        EXPECT_TRUE(step.IsStageComplete());
        EXPECT_TRUE(step.GetErrorOccured());
        EXPECT_FALSE(step.IsStepComplete());
        EXPECT_EQ(c.next, step.GetNextStage());
        const QPixmap expected = AlignmentPicture(c.picture);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(expected.toImage(), step.GetBackground().toImage());
    }
}

TEST_F(StepBase, ANewStepHasNoNextStageAndTheBaseOperationsDoNothing)
{
    CStep step;
    EXPECT_LT(step.GetNextStage(), 0);
    EXPECT_EQ(QRect(0, 0, 0, 0), step.AddPoint(5, 5, 1.0f, 1.0f));
    step.AddDepthPoint(1, 2, 3.0);
    EXPECT_TRUE(step.GetDepthPoints().isEmpty());
    EXPECT_EQ(0, step.GetIterations());
    EXPECT_FALSE(step.IsStepComplete() || step.IsStageComplete() || step.GetErrorOccured());
}

// The rows of dark pixels of `image` within the columns [x0, x1).
std::vector<int> InkRows(const QImage& image, int x0, int x1)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (Ink(image, x, y)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

int LeftmostInk(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (Ink(image, x, y))
                return x;
    return -1;
}

TEST_F(AlignmentSteps, BaseMessagesAreDrawnAtASeventhOfTheWidthFortyPixelsApartFromTheMiddle)
{
    KnobStep step;
    step.SetMessages({"EEE", "EEE", "EEE"});
    const QImage image = DrawnMessages(step);
    const int left = LeftmostInk(image);
    EXPECT_GE(left, 146);
    EXPECT_LE(left, 149);
    // Capitals sit on the baseline: each line's ink ends at its y.
    const std::vector<int> rows = InkRows(image, 140, 200);
    ASSERT_FALSE(rows.empty());
    std::vector<int> bottoms;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i + 1 == rows.size() || rows[i + 1] != rows[i] + 1)
            bottoms.push_back(rows[i]);
    ASSERT_EQ(3u, bottoms.size());
    const int baselines[] = {384, 424, 464};
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(bottoms[i], baselines[i]);
        EXPECT_GE(bottoms[i], baselines[i] - 2);
    }
}

// A step that records its Execute calls and can end the stage.
class CountingStep : public CStep {
public:
    explicit CountingStep(int next = -1, bool endsStage = false)
    {
        m_nextStage = next;
        m_stageComplete = endsStage;
    }
    void Execute() override { ++executions; }
    int executions = 0;
};

class ThreeSteps : public CStage {
public:
    explicit ThreeSteps(bool middleEndsStage) : CStage(QRect(0, 0, 800, 600))
    {
        m_steps << new CountingStep(5) << new CountingStep(7, middleEndsStage) << new CountingStep(8);
    }
    CountingStep* Step(int i) const { return static_cast<CountingStep*>(GetListSteps().at(i)); }
};

TEST_F(StageBase, NextStepCarriesTheDataOnAndEndsAtTheLastStep)
{
    ThreeSteps stage(false);
    CKnobInfo knobs;
    knobs.rightTicks = 9;
    knobs.targetDepth = 6.0;
    stage.Initialize({QVector3D(1, 2, 3)}, knobs, 4);
    EXPECT_EQ(stage.Step(0), stage.CurrentStep());
    EXPECT_EQ(5, stage.GetNextStage());

    ASSERT_TRUE(stage.NextStep());
    EXPECT_EQ(stage.Step(1), stage.CurrentStep());
    EXPECT_EQ(1, stage.Step(1)->executions);
    EXPECT_EQ(4, stage.Step(1)->GetIterations());
    EXPECT_EQ(9, stage.Step(1)->GetKnobInfo().rightTicks);
    EXPECT_EQ((QList<QVector3D>{QVector3D(1, 2, 3)}), stage.Step(1)->GetDepthPoints());

    ASSERT_TRUE(stage.NextStep());
    EXPECT_EQ(4, stage.Step(2)->GetIterations());
    EXPECT_FALSE(stage.NextStep());  // the last step ends the stage
    EXPECT_EQ(stage.Step(2), stage.CurrentStep());
    EXPECT_EQ(8, stage.GetNextStage());

    EXPECT_EQ(stage.Step(0), stage.FirstStep());
    EXPECT_EQ(0, stage.Step(0)->executions);  // rewinding runs nothing
}

TEST_F(StageBase, AStepThatCompletedTheStageEndsItAgainOnTheNextVisit)
{
    ThreeSteps stage(true);
    ASSERT_TRUE(stage.NextStep());
    EXPECT_FALSE(stage.NextStep());
    EXPECT_EQ(7, stage.GetNextStage());
    stage.FirstStep();
    ASSERT_TRUE(stage.NextStep());
    EXPECT_FALSE(stage.NextStep());
    EXPECT_EQ(7, stage.GetNextStage());
    EXPECT_EQ(0, stage.Step(2)->executions);
}

TEST_F(StageBase, AStageWithoutStepsHasNoCurrentStep)
{
    CStage stage(QRect(0, 0, 100, 100));
    EXPECT_EQ(nullptr, stage.CurrentStep());
    EXPECT_EQ(nullptr, stage.FirstStep());
    EXPECT_FALSE(stage.NextStep());
    EXPECT_LT(stage.GetNextStage(), 0);
    stage.Initialize({}, CKnobInfo(), 1);  // nothing to hand the values to
    EXPECT_FALSE(stage.IsAlignmentFinished());
}

}  // namespace
