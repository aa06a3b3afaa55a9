// The shake: turn points, their statistics, the principal-axis transform and the detection.

#include "GestureTestSupport.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "CGSFShake.h"

namespace gesturetest {
namespace {

class GestureShakeTest : public GestureFixture {
protected:
    GestureShakeTest()
    {
        shake = Add<IGSShake>(GS_SHAKE, "IGSShake");
        gesture = Recognizer().GetStream().Find(GS_SHAKE);
        path = &dynamic_cast<CGSFShake*>(gesture)->GetPath();
    }
    // One finger along x: `frames` frames of `step` units, reversing every `run` frames.
    void BackAndForth(int frames, int run, float step = 10)
    {
        if (m_frame == 0)
            Frame(0, {{1, m_x, 100, 1}});
        for (int i = 0; i < frames; ++i, ++m_frame) {
            m_x += (m_frame / run) % 2 == 0 ? step : -step;
            Frame(10 * (m_frame + 1), {{1, m_x, 100}});
        }
    }

    IGSShake* shake = nullptr;
    IGesture* gesture = nullptr;
    const CShakePath* path = nullptr;

private:
    int m_frame = 0;
    float m_x = 100;
};

TEST_F(GestureShakeTest, ASteadyMoveHasNoTurnsAndDragsAsUsual)
{
    BackAndForth(30, 100);
    EXPECT_EQ(path->m_turnPoints.size(), 1u);
    EXPECT_FALSE(shake->IsShakeDetected());
    EXPECT_EQ(State(gesture), IGestureRecognizer::GSID_MOVE);
    EXPECT_FLOAT_EQ(shake->GetDragPoint().x, 400);
}

TEST_F(GestureShakeTest, TheNinthTurnPointOnALineIsAShake)
{
    // Turns after frames 3, 6, ... : the eighth reversal brings the ninth turn point.
    BackAndForth(24, 3);
    EXPECT_EQ(path->m_turnPoints.size(), 8u);
    EXPECT_FALSE(shake->IsShakeDetected());
    BackAndForth(1, 3);
    EXPECT_EQ(path->m_turnPoints.size(), 9u);
    EXPECT_TRUE(shake->IsShakeDetected());
    EXPECT_EQ(State(gesture), IGestureRecognizer::GSID_END);
    // Moves change nothing more until the next begin.
    BackAndForth(6, 3);
    EXPECT_EQ(path->m_turnPoints.size(), 9u);
    Lift(400, {1});
    Frame(500, {{1, 100, 100, 1}});
    EXPECT_FALSE(shake->IsShakeDetected());
    EXPECT_EQ(path->m_turnPoints.size(), 1u);
}

TEST_F(GestureShakeTest, AnExactReversalIsATurnButPerpendicularStepsAreNot)
{
    Frame(0, {{1, 100, 100, 1}});
    Frame(10, {{1, 110, 100}});
    Frame(20, {{1, 110, 110}});  // perpendicular: cosine 0
    EXPECT_EQ(path->m_turnPoints.size(), 1u);
    Frame(30, {{1, 110, 100}});  // exact reversal: cosine -1
    EXPECT_EQ(path->m_turnPoints.size(), 2u);
    EXPECT_FLOAT_EQ(path->m_turnPoints.back().y, 110);
}

TEST_F(GestureShakeTest, AStillFrameIsNoTurnAndBlocksTheNext)
{
    Frame(0, {{1, 100, 100, 1}});
    Frame(10, {{1, 110, 100}});
    Frame(20, {{1, 110, 100}});
    Frame(30, {{1, 100, 100}});
    EXPECT_EQ(path->m_turnPoints.size(), 1u);
}

TEST_F(GestureShakeTest, NoTurnsAreRecordedAfterTheTimeLimit)
{
    shake->SetTimeLimit(0.05f);
    Frame(0, {{1, 100, 100, 1}});
    // The limit runs on the gesture's own timer: only real time passes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    for (int i = 1; i <= 30; ++i)
        Frame(10 * i, {{1, 100.0f + ((i / 3) % 2 == 0 ? 10.0f : 0.0f), 100}});
    EXPECT_EQ(path->m_turnPoints.size(), 1u);
    EXPECT_TRUE(path->m_steps.empty());
    EXPECT_FALSE(shake->IsShakeDetected());
}

TEST(GestureShakePath, TurnPointsKeepTheSampleCovarianceAndTheLongestSegment)
{
    CShakePath path;
    for (const CGSVector2& p : {CGSVector2(0, 0), CGSVector2(2, 2), CGSVector2(4, 4), CGSVector2(4, 0)})
        path.AddTurnPoint(p);
    // x: 0 2 4 4 (mean 2.5), y: 0 2 4 0 (mean 1.5): sample variances 11/3 and 11/3, covariance 5/3.
    EXPECT_NEAR(path.m_covariance.a, 11.0f / 3, 1e-5);
    EXPECT_NEAR(path.m_covariance.d, 11.0f / 3, 1e-5);
    EXPECT_NEAR(path.m_covariance.b, 5.0f / 3, 1e-5);
    EXPECT_FLOAT_EQ(path.m_covariance.c, path.m_covariance.b);
    EXPECT_FLOAT_EQ(path.m_maxSegment, 4);
    EXPECT_EQ(path.m_count, 4);
}

TEST(GestureShakePath, PointsOnASlantedLineLieOnTheFirstAxis)
{
    CShakePath path;
    for (const CGSVector2& p : {CGSVector2(0, 0), CGSVector2(2, 2), CGSVector2(4, 4)})
        path.AddTurnPoint(p);
    const std::list<CGSVector2> out = PCA::GetTransformedPoints(path.m_turnPoints, path.m_covariance);
    const float expected[] = {-2.8284271f, 0, 2.8284271f};
    int i = 0;
    for (const CGSVector2& p : out) {
        EXPECT_NEAR(std::fabs(p.x), std::fabs(expected[i]), 1e-4) << i;
        EXPECT_NEAR(p.y, 0, 1e-4) << i;
        ++i;
    }
    EXPECT_EQ(i, 3);
    EXPECT_LT(out.front().x * out.back().x, 0);
}

TEST(GestureShakePath, AxesOfAnUncorrelatedSpreadPutTheLargerVarianceFirst)
{
    const std::list<CGSVector2> points = {CGSVector2(0, 0), CGSVector2(0, 4), CGSVector2(1, 2), CGSVector2(-1, 2)};
    Matrix2D m;
    m.a = 2.0f / 3;  // variance of x
    m.d = 8.0f / 3;  // variance of y
    const std::vector<CGSVector2> out = [&] {
        const std::list<CGSVector2> l = PCA::GetTransformedPoints(points, m);
        return std::vector<CGSVector2>(l.begin(), l.end());
    }();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_FLOAT_EQ(out[0].x, -2);
    EXPECT_FLOAT_EQ(out[1].x, 2);
    EXPECT_FLOAT_EQ(out[2].y, 1);
    EXPECT_FLOAT_EQ(out[3].y, -1);
    m.a = 3;
    const std::list<CGSVector2> swapped = PCA::GetTransformedPoints(points, m);
    EXPECT_FLOAT_EQ(swapped.front().y, -2);
}

}  // namespace
}  // namespace gesturetest
