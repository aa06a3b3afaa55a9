// The knob-turn calculation step: the limits on the fitted turns, the roundings and biases by the
// size of the correction, the tilt limit, the end stops and the stage each pattern goes to; and one
// whole calculation from the depth points of a known curtain.

#include "AlignmentTestSupport.h"
#include "TessalyAlignmentSteps.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class KnobTurnCalculation : public AlignmentModelTest {};

struct Knobs {
    int lt, lk, tt, tk, rt, rk;
    bool operator==(const Knobs& o) const
    {
        return lt == o.lt && lk == o.lk && tt == o.tt && tk == o.tk && rt == o.rt && rk == o.rk;
    }
};

std::ostream& operator<<(std::ostream& out, const Knobs& k)
{
    return out << "(" << k.lt << "," << k.lk << " " << k.tt << "," << k.tk << " " << k.rt << ","
               << k.rk << ")";
}

Knobs KnobsOf(const CStep& step)
{
    const CKnobInfo k = step.GetKnobInfo();
    return {k.leftTurns, k.leftTicks, k.tiltTurns, k.tiltTicks, k.rightTurns, k.rightTicks};
}

enum Pattern { A, B, C };

std::unique_ptr<CCalculateKnobTurns> MakeStep(Pattern pattern)
{
    switch (pattern) {
    case A: return std::make_unique<CCalculateKnobTurns>();
    case B: return std::make_unique<CCalculateKnobTurnsPatternB>();
    default: return std::make_unique<CCalculateKnobTurnsPatternC>();
    }
}

struct AdjustmentCase {
    const char* what;
    Pattern pattern;
    int iterations;
    Knobs in;
    int leftStop, rightStop;
    bool result;
    Knobs out;
    int next;
    bool error;
};

TEST_F(KnobTurnCalculation, AdjustmentsByTotalPatternAndEndStops)
{
    const AdjustmentCase cases[] = {
        // total 5.5 + 3.25 = 8.75: bias 2, ticks rounded into the turns whatever their sign
        {"above 8", A, 1, {5, 8, 0, 0, -3, -4}, 0, 0, true, {8, 0, 0, 0, -1, 0}, 4, false},
        {"exactly 8", A, 1, {4, 0, 0, 0, 4, 0}, 0, 0, true, {5, 0, 0, 0, 5, 0}, 4, false},
        {"exactly 3", A, 1, {1, 8, 0, 0, 1, 8}, 0, 0, true, {3, 0, 0, 0, 3, 0}, 4, false},
        {"just below 3", A, 1, {1, 7, 0, 0, 1, 8}, 0, 0, true, {1, 0, 0, 0, 2, 0}, 4, false},
        {"16 ticks are a turn", A, 1, {0, 16, 0, 0, 0, 15}, 0, 0, true, {1, 0, 0, 0, 0, 15}, 4, false},
        {"-16 ticks are a turn back", A, 1, {0, -15, 0, 0, 0, -16}, 0, 0, true, {0, -15, 0, 0, -1, 0}, 4, false},
        {"tilt turns dropped, 16 ticks capped", A, 1, {0, 0, 2, 16, 0, 0}, 0, 0, true, {1, 0, 0, 15, 1, 0}, 4, false},
        {"-16 tilt ticks stay", A, 1, {0, 0, 0, -16, 0, 0}, 0, 0, true, {0, 0, 0, -16, 0, 0}, 4, false},
        {"into the left stop", A, 1, {2, 0, 0, 0, 0, 0}, 1, 0, false, {2, 0, 0, 0, 0, 0}, 10, true},
        {"away from the left stop", A, 1, {-2, 0, 0, 0, 0, 4}, 1, 0, true, {-2, 0, 0, 0, 0, 4}, 4, false},
        {"turning away clears the right stop", A, 1, {0, 0, 0, 0, 1, 0}, 0, -1, true, {0, 0, 0, 0, 1, 0}, 4, false},
        {"B above 8", B, 2, {9, 0, 0, 0, 0, 0}, 0, 0, true, {11, 0, 0, 0, 2, 0}, 4, false},
        {"B from 3 to 8", B, 2, {3, 0, 0, 0, 0, 0}, 0, 0, true, {4, 0, 0, 0, 1, 0}, 6, false},
        {"B below 3", B, 2, {0, 16, 0, 4, 0, 0}, 0, 0, true, {1, 0, 0, 4, 0, 0}, 6, false},
        {"B into a stop", B, 2, {0, -8, 0, 0, 3, 0}, 0, 1, false, {0, 0, 0, 0, 4, 0}, 10, true},
        {"C above 8", C, 3, {4, 0, 0, 0, -4, 8}, 0, 0, false, {4, 0, 0, 0, -4, 8}, 11, true},
        {"C from 3 to 8", C, 3, {2, 0, 0, 0, 1, 0}, 0, 0, true, {3, 0, 0, 0, 2, 0}, 6, false},
        {"C 1.5 at iteration 5 traces again", C, 5, {0, 8, 0, 0, 1, 0}, 0, 0, true, {0, 8, 0, 0, 1, 0}, 6, false},
        {"C 1.5 at iteration 6 is done", C, 6, {0, 8, 0, 0, 1, 0}, 0, 0, true, {0, 0, 0, 0, 0, 0}, 11, false},
        {"C 1.99 at iteration 7 is done", C, 7, {1, 15, 0, 0, 0, 0}, 0, 0, true, {0, 0, 0, 0, 0, 0}, 11, false},
        {"C 2 at iteration 7 traces again", C, 7, {2, 0, 0, 0, 0, 0}, 0, 0, true, {2, 0, 0, 0, 0, 0}, 6, false},
        {"C 0.9 at iteration 5 is done", C, 5, {0, 0, 0, 14, 0, 0}, 0, 0, true, {0, 0, 0, 0, 0, 0}, 11, false},
        {"C 0.5 at iteration 8 traces again", C, 8, {0, 8, 0, 0, 0, 0}, 0, 0, true, {0, 8, 0, 0, 0, 0}, 6, false},
    };
    for (const AdjustmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto step = MakeStep(c.pattern);
        CKnobInfo knobs;
        knobs.leftEndStop = c.leftStop;
        knobs.rightEndStop = c.rightStop;
        knobs.targetDepth = 6.0;
        step->SetKnobInfo(knobs);
        step->SetIterations(c.iterations);
        step->SetKnobTurnInfo(c.in.lt, c.in.lk, c.in.tt, c.in.tk, c.in.rt, c.in.rk, true, {1, 2, 3, 4});
        EXPECT_EQ(c.result, step->CalculateAlignmentAdjustments());
        EXPECT_EQ(c.out, KnobsOf(*step));
        EXPECT_EQ(c.next, step->GetNextStage());
        EXPECT_TRUE(step->IsStageComplete());
        EXPECT_EQ(c.error, step->GetErrorOccured());
        EXPECT_DOUBLE_EQ(6.0, step->GetKnobInfo().targetDepth);
    }
}

TEST_F(KnobTurnCalculation, ASmallEnoughCorrectionShowsTheProceedScreen)
{
    CCalculateKnobTurnsPatternC step;
    step.SetIterations(6);
    step.SetKnobTurnInfo(0, 8, 0, 0, 1, 0, true, {1, 2, 3, 4});
    ASSERT_TRUE(step.CalculateAlignmentAdjustments());
    EXPECT_EQ((QList<QString>{"Touch detection was successful.",
                              "Ensure that the power switch on the alignment tool is turned off."}),
              step.GetMessages());
    EXPECT_EQ(AlignmentPicture("tessaly_please_proceed.png").toImage(), step.GetBackground().toImage());
    EXPECT_FALSE(step.GetKnobInfo().solutionFlag);
    EXPECT_TRUE(step.GetKnobInfo().planeCoefficients.isEmpty());
}

TEST_F(KnobTurnCalculation, FittedTurnsBeyondTheLimitsAreRefusedAndKnobsZeroed)
{
    struct Case {
        double tilt, left, right;
        bool accepted;
        Knobs knobs;
    };
    const Case cases[] = {
        {3.0, 0, 0, true, {0, 0, 3, 0, 0, 0}},
        {3.01, 0, 0, false, {0, 0, 0, 0, 0, 0}},
        {-5.0, 0, 0, true, {0, 0, -5, 0, 0, 0}},
        {0, 12.0, -12.0, true, {12, 0, 0, 0, -12, 0}},
        {0, 12.01, 0, false, {0, 0, 0, 0, 0, 0}},
        {0, -12.01, 0, false, {0, 0, 0, 0, 0, 0}},
        {0, 0, 12.5, false, {0, 0, 0, 0, 0, 0}},
        // whole turns toward zero, the sixteenths rounded half away from zero
        {0.15625, 1.3, -0.53125, true, {1, 5, 0, 3, 0, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tilt << " " << c.left << " " << c.right);
        CCalculateKnobTurns step;
        step.SetKnobTurnInfo(1, 1, 1, 1, 1, 1, true, {9});
        EXPECT_EQ(c.accepted, step.SetCalculatedTurns(c.tilt, c.left, c.right, {1, 2, 3, 4}));
        EXPECT_EQ(c.knobs, KnobsOf(step));
        EXPECT_EQ(c.accepted, step.GetKnobInfo().solutionFlag);
        const QVector<double> plane = c.accepted ? QVector<double>{1, 2, 3, 4} : QVector<double>();
        EXPECT_EQ(plane, step.GetKnobInfo().planeCoefficients);
    }
}

TEST_F(KnobTurnCalculation, ATiltOfMinusFiveTurnsPassesAndLosesItsTurns)
{
    CCalculateKnobTurns step;
    ASSERT_TRUE(step.SetCalculatedTurns(-5.0, 0.0, 0.0, {1, 2, 3, 4}));
    ASSERT_TRUE(step.CalculateAlignmentAdjustments());  // total 5: bias 1
    EXPECT_EQ((Knobs{1, 0, 0, 0, 1, 0}), KnobsOf(step));
}

TEST_F(KnobTurnCalculation, WithoutUsableDepthPointsEachPatternTracesItsPatternAgain)
{
    const std::pair<Pattern, int> cases[] = {{A, 2}, {B, 4}, {C, 6}};
    for (const auto& [pattern, retrace] : cases) {
        SCOPED_TRACE(retrace);
        auto step = MakeStep(pattern);
        step->SetIterations(2);
        step->SetKnobTurnInfo(3, 3, 0, 3, 3, 3, true, {1, 2, 3, 4});
        step->SetDepthPoints({QVector3D(100, 100, 5), QVector3D(200, 200, 5)});
        step->Execute();
        EXPECT_EQ(3, step->GetIterations());
        EXPECT_TRUE(step->GetDepthPoints().isEmpty());
        EXPECT_TRUE(step->IsStageComplete());
        EXPECT_FALSE(step->GetErrorOccured());
        EXPECT_EQ(retrace, step->GetNextStage());
        EXPECT_EQ((QList<QString>{"Touch detection was unsuccessful."}), step->GetMessages());
        EXPECT_EQ((Knobs{0, 0, 0, 0, 0, 0}), KnobsOf(*step));
        EXPECT_FALSE(step->GetKnobInfo().solutionFlag);
    }
}

TEST_F(KnobTurnCalculation, MoreThanSixIterationsShowTheMountingErrorWithoutCalculating)
{
    for (Pattern pattern : {A, B, C}) {
        auto step = MakeStep(pattern);
        step->SetIterations(7);
        step->SetDepthPoints({QVector3D(100, 100, 5)});
        step->Execute();
        EXPECT_EQ(7, step->GetIterations());
        EXPECT_EQ(1, step->GetDepthPoints().size());
        EXPECT_TRUE(step->GetErrorOccured());
        EXPECT_EQ(11, step->GetNextStage());
    }
}

// Depth points in device units of the curtain Z = αX + βY + γ in the calculation's millimetres
// (X = s - r x, Y = r y + oy with x and y the device units over 4096) for an 87" 16:10 board, one
// point in eight raised far above it.
QList<QVector3D> CurtainPoints(double alpha, double beta, double gamma, double height, double width,
                               double diagonal)
{
    const double r = height * 25.4, s = width / 2 * 25.4;
    const double oy = ((diagonal - 67) * 8.204 + 394.75) * 0.3521555898543379;
    QList<QVector3D> points;
    for (int k = 0; k < 80; ++k) {
        const int xd = 200 + 400 * (k % 10), yd = 300 + 450 * (k / 10);
        const double X = s - r * xd / 4096.0, Y = r * yd / 4096.0 + oy;
        double Z = alpha * X + beta * Y + gamma;
        if (k % 8 == 3)
            Z += 60.0;
        points << QVector3D(xd, yd, float(Z));
    }
    return points;
}

TEST_F(KnobTurnCalculation, AKnownTiltedCurtainGivesItsKnobTurnsEndToEnd)
{
    const double diagonal = 87, ratio = 16.0 / 10;
    const double height = diagonal * std::cos(std::atan(ratio));
    const double width = diagonal * std::sin(std::atan(ratio));
    const double alpha = 0.002, beta = -0.003, gamma = 8.0;
    // By hand: tilt 28.963 sin(atan 0.003) / 0.8 = 0.1086 turns (1.74 ticks); roll
    // 145 sin(atan(0.002 / √(1 + β²))) / 1.75 = 0.1657; plane distance 7.6304 against the target
    // 6.0: left -0.0829 - 0.9317 = -1.0145 (-1 turn, -0.23 ticks), right 0.0829 - 0.9317 = -0.8488
    // (-13.58 ticks).
    CCalculateKnobTurns step;
    step.SetBoardSizeDiag(diagonal);
    step.SetBoardHeight(height);
    step.SetBoardWidth(width);
    step.SetRandomSource(nr_c304namespace::RandomSource(20261228u));
    CKnobInfo knobs;
    knobs.targetDepth = 6.0;
    knobs.adequateDepth = true;
    step.SetKnobInfo(knobs);
    step.SetDepthPoints(CurtainPoints(alpha, beta, gamma, height, width, diagonal));

    ASSERT_TRUE(step.CalculateAlignment());
    EXPECT_EQ((Knobs{-1, 0, 0, 2, 0, -14}), KnobsOf(step));
    const CKnobInfo fitted = step.GetKnobInfo();
    EXPECT_TRUE(fitted.solutionFlag);
    ASSERT_EQ(4, fitted.planeCoefficients.size());
    EXPECT_NEAR(-gamma, fitted.planeCoefficients[3] / fitted.planeCoefficients[2], 1e-6);
    EXPECT_NEAR(alpha, -fitted.planeCoefficients[0] / fitted.planeCoefficients[2], 1e-9);
    EXPECT_TRUE(step.GetDepthPoints().isEmpty());
    EXPECT_EQ(1, step.GetIterations());

    // The whole step: total 2, rounded without bias, on to the partial pattern.
    CCalculateKnobTurns again;
    again.SetBoardSizeDiag(diagonal);
    again.SetBoardHeight(height);
    again.SetBoardWidth(width);
    again.SetRandomSource(nr_c304namespace::RandomSource(7u));
    again.SetKnobInfo(knobs);
    again.SetIterations(3);
    again.SetDepthPoints(CurtainPoints(alpha, beta, gamma, height, width, diagonal));
    again.Execute();
    EXPECT_EQ((Knobs{-1, 0, 0, 2, 0, -14}), KnobsOf(again));
    EXPECT_EQ(4, again.GetIterations());
    EXPECT_TRUE(again.IsStageComplete());
    EXPECT_EQ(4, again.GetNextStage());
    EXPECT_TRUE(again.GetMessages().isEmpty());
}

}  // namespace
