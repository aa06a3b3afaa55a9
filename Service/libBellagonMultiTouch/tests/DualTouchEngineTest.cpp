#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CBellagonMultiTouch.h"
#include "ManualClock.h"
#include "ScriptedBellagonTracker.h"

namespace {

typedef std::vector<std::vector<std::pair<double, double>>> EngineFrame;

// Getters answered from fixed tables; counts what it was asked.
class CTableEngine : public mt::CMultiTouch {
public:
    explicit CTableEngine(unsigned int cameras) : mt::CMultiTouch(cameras) {}
    void GetDisplayAspectRatio(double& ratio) override { ratio = aspect; }
    void GetDisplayRegistrationVector(std::vector<std::pair<double, double>>& points, mt::_RECT& rect) override
    {
        points.assign(3, {1.0, 2.0});
        rect = mt::_RECT{0, 0, 4096, 4096};
    }
    void GetCameraFocalLength(unsigned int camera, std::vector<double>& values) override
    {
        if (camera < focal.size())
            values = focal[camera];
    }
    void GetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values) override
    {
        if (camera < principal.size())
            values = principal[camera];
    }
    void GetCameraDistortionCoefficients(unsigned int, std::vector<double>& values) override { values = {0, 0, 0}; }
    void GetCameraUndistortionCoefficients(unsigned int, std::vector<double>& values) override { values = {0, 0, 0}; }
    void GetCameraRegistrationVector(unsigned int, std::vector<std::vector<std::pair<double, double>>>&) override {}
    void GetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& rows) override
    {
        rows[0][0] = camera + 1.0;
    }
    void GetBoardSize(float& width, float& height) override
    {
        width = 111.0f;
        height = 64.0f;
    }

    double aspect = 1.5;
    std::vector<std::vector<double>> focal;
    std::vector<std::vector<double>> principal;
};

TEST(DualTouchSetUpTest, FocalLengthIsTheMeanOfTwoNonZeroValuesElseTheFirst)
{
    const struct {
        std::vector<double> given;
        double focal;
    } cases[] = {{{400.0}, 400.0}, {{400.0, 0.0}, 400.0}, {{400.0, 500.0}, 450.0}};
    for (const auto& c : cases) {
        CTableEngine engine(2);
        engine.focal = {c.given, c.given};
        engine.Initialize();
        EXPECT_EQ(c.focal, engine.FocalLength()[0][0]);
        EXPECT_EQ(c.focal, engine.FocalLength()[1][0]);
    }
}

TEST(DualTouchSetUpTest, CameraWithoutAnswersKeepsThePreviousCamerasValuesAndTheLastCameraIsEntryOne)
{
    CTableEngine engine(3);
    engine.focal = {{300.0, 300.0}};
    engine.principal = {{10.0, 20.0}};
    engine.Initialize();
    EXPECT_EQ(300.0, engine.FocalLength()[2][0]);
    EXPECT_EQ(10.0, engine.PrincipalPoint()[1][0]);
    EXPECT_EQ(20.0, engine.PrincipalPoint()[2][1]);
    EXPECT_EQ(1.0, engine.ProjectionMatrix()[0][0][0]);
    EXPECT_EQ(3.0, engine.ProjectionMatrix()[1][0][0]);
    EXPECT_EQ(1110.0f, engine.BoardWidth());
    EXPECT_EQ(640.0f, engine.BoardHeight());
    EXPECT_EQ(-1, engine.GetCameraFlip());
}

TEST(DualTouchSetUpTest, InitializeRestartsTrackingWithSlotsAtZeroAndTapSnappingArmed)
{
    CTableEngine engine(2);
    engine.m_bFirstTap = false;
    engine.m_nTouchFrames = 7;
    engine.m_qPairHistory.emplace_back(mt::cartesian(1, 1), mt::cartesian());
    engine.Initialize();
    EXPECT_TRUE(engine.m_bFirstTap);
    EXPECT_TRUE(engine.m_bTapSnap);
    EXPECT_EQ(0, engine.m_nTouchFrames);
    EXPECT_EQ((std::vector<double>{0.0, 0.0}), engine.m_vSlot0);
    EXPECT_EQ((std::vector<double>{0.0, 0.0}), engine.m_vPrevSlot1);
    EXPECT_EQ(1u, engine.m_qPairHistory.size());
}

TEST(DualTouchSetUpTest, NextFrameNeedsOneListPerCameraAndMakesTwoQueues)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    CTableEngine engine(2);
    engine.Initialize();
    std::vector<std::queue<CTouch>> queues(1);
    queues[0].push(CTouch());
    EXPECT_EQ(-1, engine.NextFrame(queues, EngineFrame(3), false));
    EXPECT_EQ(1u, queues.size());
    EXPECT_EQ(0, engine.NextFrame(queues, EngineFrame(2), false));
    ASSERT_EQ(2u, queues.size());
    EXPECT_EQ(2u, queues[0].size());
    EXPECT_EQ(1u, queues[1].size());
}

// ---- output records --------------------------------------------------------------------------

class CreatTouchesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.aspect = 1.5;
        engine.Initialize();
    }
    // The positions of one frame's two records; none for an empty record.
    std::vector<std::vector<double>> Create(std::vector<double> slot0, std::vector<double> slot1, int touchCase)
    {
        std::vector<std::queue<CTouch>> queues(2);
        engine.CreatTouches(queues, slot0, slot1, touchCase);
        EXPECT_EQ(1u, queues[0].size());
        EXPECT_EQ(1u, queues[1].size());
        return {queues[0].front().position(), queues[1].front().position()};
    }
    CTableEngine engine{2};
};

TEST_F(CreatTouchesTest, SlotsOffTheDisplayGiveEmptyRecordsAndOthersAreScaledToTheRectangle)
{
    engine.m_nAnchored = 1;
    const struct {
        std::vector<double> slot;
        std::vector<double> position;
    } cases[] = {
        {{0.0, 0.5}, {}},
        {{1.81, 0.5}, {}},
        {{0.9, 1.01}, {}},
        {{-0.1, 0.5}, {}},
        {{std::nan(""), 0.5}, {}},
        {{0.9, 1.0}, {0.9 * 4097 / 1.5, 4097.0}},
        {{1.5, 0.0}, {4097.0, 0.0}},
    };
    for (const auto& c : cases) {
        const auto records = Create(c.slot, {0.0, 0.0}, 1);
        EXPECT_EQ(c.position, records[0]) << c.slot[0] << ", " << c.slot[1];
        EXPECT_TRUE(records[1].empty());
    }
}

TEST_F(CreatTouchesTest, ReplayReportsTheFrontPairAndHoldReplayRepeatsIt)
{
    engine.m_qPairHistory = {{mt::cartesian(0.3, 0.5), mt::cartesian(0.6, 0.5)},
                             {mt::cartesian(0.9, 0.5), mt::cartesian()}};
    engine.m_bReplay = true;
    engine.m_bHoldReplay = true;
    EXPECT_EQ(0.3 * 4097 / 1.5, Create({0.1, 0.1}, {0.0, 0.0}, 2)[0][0]);
    EXPECT_EQ(0.3 * 4097 / 1.5, Create({0.1, 0.1}, {0.0, 0.0}, 2)[0][0]);
    EXPECT_EQ(0.3, engine.m_qPairHistory.front().first.x);
    engine.m_bHoldReplay = false;
    Create({0.1, 0.1}, {0.0, 0.0}, 2);
    const auto last = Create({0.1, 0.1}, {0.0, 0.0}, 2);
    EXPECT_EQ(0.9 * 4097 / 1.5, last[0][0]);
    EXPECT_TRUE(last[1].empty());
    EXPECT_FALSE(engine.m_bReplay);
    engine.m_nAnchored = 1;
    EXPECT_EQ(0.1 * 4097 / 1.5, Create({0.1, 0.1}, {0.0, 0.0}, 1)[0][0]);
}

TEST_F(CreatTouchesTest, ManyTargetsAndUnanchoredEarlyPairsReportNothing)
{
    engine.m_qPairHistory = {{mt::cartesian(0.3, 0.5), mt::cartesian(0.6, 0.5)}};
    engine.m_bReplay = true;
    EXPECT_TRUE(Create({0.1, 0.1}, {0.2, 0.2}, 3)[0].empty());
    EXPECT_EQ(1u, engine.m_qPairHistory.size());
    engine.m_qPairHistory.clear();
    engine.m_bReplay = false;
    engine.m_nTwoTouchFrames = 5;
    EXPECT_TRUE(Create({0.1, 0.1}, {0.2, 0.2}, 2)[0].empty());
    engine.m_nTwoTouchFrames = 6;
    EXPECT_FALSE(Create({0.1, 0.1}, {0.2, 0.2}, 2)[1].empty());
}

TEST_F(CreatTouchesTest, NoTouchesClearTheHoldAndTapPoints)
{
    engine.m_bHoldTap = true;
    engine.m_ptHold = mt::cartesian(0.5, 0.5);
    engine.m_ptTap = mt::cartesian(0.6, 0.5);
    const auto records = Create({0.0, 0.0}, {0.0, 0.0}, 0);
    EXPECT_TRUE(records[0].empty() && records[1].empty());
    EXPECT_FALSE(engine.m_bHoldTap);
    EXPECT_EQ(0.0, engine.m_ptHold.x);
    EXPECT_EQ(0.5, engine.m_ptHold.y);
    EXPECT_EQ(0.0, engine.m_ptTap.x);
}

// ---- pair history filter ----------------------------------------------------------------------

TEST(DataFilterTest, EndOfTouchesKeepsTheMiddlePairOfAnUnfedHistory)
{
    const std::pair<size_t, double> cases[] = {{1, 0}, {2, 1}, {3, 1}, {15, 7}};
    for (const auto& c : cases) {
        CTableEngine engine(2);
        engine.Initialize();
        for (size_t i = 0; i < c.first; ++i)
            engine.m_qPairHistory.emplace_back(mt::cartesian(static_cast<double>(i), 0.0), mt::cartesian());
        const std::vector<double> zero{0.0, 0.0};
        engine.DataFilter(0, std::vector<mt::cartesian>(4), zero, zero);
        ASSERT_EQ(1u, engine.m_qPairHistory.size());
        EXPECT_EQ(c.second, engine.m_qPairHistory.front().first.x);
        EXPECT_TRUE(engine.m_bReplay);
    }
}

TEST(DataFilterTest, TouchesAppendAtMostEveryOtherFrameAndNoTouchesWithEmptyHistoryClearTheFlags)
{
    CTableEngine engine(2);
    engine.Initialize();
    engine.m_qPairHistory.emplace_back(mt::cartesian(0.5, 0.5), mt::cartesian(0.7, 0.5));
    const std::vector<mt::cartesian> candidates(4, mt::cartesian(0.9, 0.5));
    const std::vector<double> slot0{0.9, 0.5};
    const std::vector<double> slot1{1.0, 0.5};
    engine.DataFilter(2, candidates, slot0, slot1);
    EXPECT_EQ(1u, engine.m_qPairHistory.size());
    engine.m_nAnchored = 1;
    engine.DataFilter(2, candidates, slot0, slot1);
    engine.DataFilter(2, candidates, slot0, slot1);
    EXPECT_EQ(2u, engine.m_qPairHistory.size());
    EXPECT_FALSE(engine.m_bSkipSample);
    engine.DataFilter(3, candidates, slot0, slot1);
    EXPECT_EQ(2u, engine.m_qPairHistory.size());
    engine.m_qPairHistory.clear();
    engine.m_bReplay = true;
    engine.DataFilter(0, candidates, slot0, slot1);
    EXPECT_FALSE(engine.m_bReplay);
    EXPECT_FALSE(engine.m_bHistoryStroke);
}

// ---- output positions -------------------------------------------------------------------------

TEST(GenerateOutputPosTest, SingleTouchAfterTwoGoesToTheNearerSlotAndTiesToSlotOne)
{
    CTableEngine engine(2);
    engine.Initialize();
    engine.m_nAnchored = 1;
    engine.m_nPrevTouchCase = 2;
    engine.m_ptAnchor = mt::cartesian(0.5, 0.5);
    engine.m_ptOutputA = mt::cartesian(0.25, 0.5);
    engine.m_ptOutputB = mt::cartesian(0.75, 0.5);
    std::vector<double> slot0(2, 0.0);
    std::vector<double> slot1(2, 0.0);
    engine.GenerateOutputPos(slot0, slot1, 1, {mt::cartesian(0.5, 0.5), {}, {}, {}});
    EXPECT_EQ(0.0, slot0[0]);
    EXPECT_EQ(0.5, slot1[0]);
    EXPECT_EQ(2, engine.m_nSingleSlot);
    slot1.assign(2, 0.0);
    engine.GenerateOutputPos(slot0, slot1, 1, {mt::cartesian(0.375, 0.5), {}, {}, {}});
    EXPECT_EQ(0.5, slot0[0]);
    EXPECT_EQ(1, engine.m_nSingleSlot);
}

TEST(GenerateOutputPosTest, MidpointJumpFreezesOnlyBeyondTenUnitsAndTwiceTheLastStep)
{
    // aspect 1.5, board 1110 wide: one normalised x unit is 740 board units.
    const struct {
        double step;
        double jump;
        bool freezes;
    } cases[] = {{1.0, 9.9, false}, {5.0, 12.0, true}, {6.5, 12.0, false}};
    for (const auto& c : cases) {
        CTableEngine engine(2);
        engine.Initialize();
        const double unit = 1.0 / 740.0;
        engine.m_ptPrevOutputA = mt::cartesian(0.5, 0.4);
        engine.m_ptPrevOutputB = mt::cartesian(0.5, 0.6);
        engine.m_ptOutputA = mt::cartesian(0.5 + c.step * unit, 0.4);
        engine.m_ptOutputB = mt::cartesian(0.5 + c.step * unit, 0.6);
        const double x = 0.5 + (c.step + c.jump) * unit;
        std::vector<double> slot0(2, 0.0);
        std::vector<double> slot1(2, 0.0);
        engine.GenerateOutputPos(slot0, slot1, 2, {mt::cartesian(x, 0.4), mt::cartesian(x, 0.6), {}, {}});
        EXPECT_EQ(c.freezes, engine.m_nOutputHold == 1) << c.step << " " << c.jump;
        EXPECT_EQ(c.freezes ? 0.5 + c.step * unit : x, slot0[0]);
        EXPECT_EQ(x, engine.m_ptOutputA.x);
    }
}

// ---- front end ----------------------------------------------------------------------------------

TEST(MultiTouchFrontEndTest, FreshFrontEndGivesTheEngineTheBuiltInDefaults)
{
    CBellagonMultiTouch front(2);
    CMultiTouchEventHandler engine(2, &front);
    engine.Initialize();
    EXPECT_EQ(1.78, engine.AspectRatio());
    ASSERT_EQ(15u, engine.DisplayRegistration().size());
    EXPECT_EQ((std::pair<double, double>(128.0, 160.0)), engine.DisplayRegistration()[0]);
    EXPECT_EQ((std::pair<double, double>(3968.0, 3936.0)), engine.DisplayRegistration()[14]);
    EXPECT_EQ(4095, engine.DisplayRect().right);
    EXPECT_EQ(4095, engine.DisplayRect().bottom);
    EXPECT_EQ(1110.0f, engine.BoardWidth());
    EXPECT_EQ(640.0f, engine.BoardHeight());
    EXPECT_EQ(432.844, engine.FocalLength()[0][0]);
    EXPECT_EQ(438.504, engine.FocalLength()[1][0]);
    EXPECT_EQ(235.104, engine.PrincipalPoint()[0][1]);
    EXPECT_EQ(-0.0518141, engine.DistortionCoefficients()[1][2]);
    EXPECT_EQ(0.183465, engine.UndistortionCoefficients()[0][1]);
    EXPECT_EQ(-15.092572, engine.ProjectionMatrix()[0][0][2]);
    EXPECT_EQ(-1.03039, engine.ProjectionMatrix()[1][1][2]);
    ASSERT_EQ(1u, engine.CameraRegistration()[1].size());
    ASSERT_EQ(15u, engine.CameraRegistration()[1][0].size());
    EXPECT_EQ((std::pair<double, double>(493.95, 493.95)), engine.CameraRegistration()[1][0][14]);
}

TEST(MultiTouchFrontEndTest, RegistrationMustMatchTheDisplayAndNeedsCameras)
{
    bellagontest::ScriptedBellagonTracker script;
    CBellagonMultiTouch none(0);
    EXPECT_EQ(-1, none.Initialize());
    EXPECT_TRUE(none.IsInitialized());

    CBellagonMultiTouch front(2);
    std::vector<_MTPOINT> points(15);
    _MTRECT rect{0, 0, 4096, 4096};
    front.SetDisplayRegistrationVector(points, rect);
    EXPECT_EQ(-1, front.Initialize());
    std::vector<std::vector<std::pair<double, double>>> lists(1, std::vector<std::pair<double, double>>(15));
    front.SetCameraRegistrationVector(0, lists);
    front.SetCameraRegistrationVector(1, lists);
    EXPECT_EQ(0, front.Initialize());
    lists[0].resize(14);
    front.SetCameraRegistrationVector(1, lists);
    EXPECT_EQ(-1, front.Initialize());
}

TEST(MultiTouchFrontEndTest, GettersGiveDefaultsForUnsetValuesAndIgnoreCamerasPastTheCount)
{
    CBellagonMultiTouch front(2);
    double ratio = 7.0;
    for (double set : {0.0, -0.0}) {
        front.SetDisplayAspectRatio(set);
        front.GetDisplayAspectRatio(ratio);
        EXPECT_EQ(1.78, ratio);
    }
    double set = 1.5;
    front.SetDisplayAspectRatio(set);
    front.GetDisplayAspectRatio(ratio);
    EXPECT_EQ(1.5, ratio);
    std::vector<double> values{9.0};
    front.GetCameraFocalLength(2, values);
    EXPECT_EQ((std::vector<double>{9.0}), values);
    std::vector<std::vector<double>> rows;
    front.GetCameraProjectionMatrices(1, rows);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(8.6e-05, rows[1][1]);
}

TEST(MultiTouchFrontEndTest, CameraSettersPastTheCountChangeNothingAndRebuildNothing)
{
    bellagontest::ScriptedBellagonTracker script;
    CBellagonMultiTouch front(2);
    ASSERT_EQ(0, front.Initialize());
    const int builds = script.Builds();
    std::vector<double> focal{500.0, 500.0};
    front.SetCameraFocalLength(2, focal);
    EXPECT_EQ(builds, script.Builds());
    front.SetCameraFocalLength(1, focal);
    EXPECT_EQ(builds + 1, script.Builds());
}

TEST(MultiTouchFrontEndTest, HandlerTurnsDisplayPointsIntoDoublesAndCopiesTheRectangle)
{
    CBellagonMultiTouch front(2);
    std::vector<_MTPOINT> points{{128, 160}, {-3, 7}};
    _MTRECT rect{1, 2, 4096, 4000};
    front.SetDisplayRegistrationVector(points, rect);
    CMultiTouchEventHandler handler(2, &front);
    std::vector<std::pair<double, double>> converted(5);
    mt::_RECT out;
    handler.GetDisplayRegistrationVector(converted, out);
    EXPECT_EQ((std::vector<std::pair<double, double>>{{128.0, 160.0}, {-3.0, 7.0}}), converted);
    EXPECT_EQ(1, out.left);
    EXPECT_EQ(2, out.top);
    EXPECT_EQ(4096, out.right);
    EXPECT_EQ(4000, out.bottom);
}

TEST(MultiTouchFrontEndTest, TargetsWithNonFiniteEdgesAreDroppedBeforeTheEngine)
{
    bellagontest::ScriptedBellagonTracker script;
    CBellagonMultiTouch front(2);
    ASSERT_EQ(0, front.Initialize());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::queue<CTouch>> queues;
    EXPECT_EQ(0, front.NextFrame(queues, EngineFrame{{{nan, 1.0}, {10.0, 12.0}}, {{20.0, inf}}}, false));
    EXPECT_EQ(0, front.NextFrame(queues, EngineFrame{{{10.0, 12.0}}, {{20.0, 22.0}}}, false));
    ASSERT_EQ(2u, script.Steps().size());
    EXPECT_EQ((std::vector<std::pair<double, double>>{{10.0, 12.0}}), script.Steps()[0].camera0);
    EXPECT_TRUE(script.Steps()[0].camera1.empty());
    EXPECT_EQ((std::vector<std::pair<double, double>>{{20.0, 22.0}}), script.Steps()[1].camera1);
}

TEST(MultiTouchFrontEndTest, SystemFactoryBuildsTheRealEngine)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    CBellagonMultiTouch front(2);
    ASSERT_EQ(0, front.Initialize());
    std::vector<std::queue<CTouch>> queues;
    EXPECT_EQ(0, front.NextFrame(queues, EngineFrame{{{300.0, 310.0}}, {{300.0, 310.0}}}, false));
    ASSERT_EQ(2u, queues.size());
    ASSERT_EQ(1u, queues[0].size());
    EXPECT_TRUE(queues[0].front().empty());
}

} // namespace
