#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CBellagonMultiTouch.h"
#include "ManualClock.h"
#include "SyntheticScene.h"

namespace {

using scenetest::Fingers;
using scenetest::kGridPerBoardX;
using scenetest::SceneCameras;

// The real engine on the default cameras, fed scene frames; each frame advances the clock.
class StagedEngine {
public:
    StagedEngine() : m_useClock(m_clock)
    {
        m_clock.Set(50000);
        engine.Initialize();
    }
    // The two records' positions (empty vector: an empty record).
    std::vector<std::vector<double>> Frame(const Fingers& fingers, unsigned int ms = 10, bool penTipDown = false)
    {
        m_clock.Advance(ms);
        std::vector<std::queue<CTouch>> queues;
        EXPECT_EQ(0, engine.NextFrame(queues, cameras.See(fingers), penTipDown));
        return {queues[0].front().position(), queues[1].front().position()};
    }

    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_useClock;
    const SceneCameras cameras;
    CBellagonMultiTouch front{2};
    CMultiTouchEventHandler engine{2, &front};
};

// A one-target frame of a finger this wide (board units), as observation matrices.
struct WideFinger {
    explicit WideFinger(double width) : frame(SceneCameras(width).See({{2000.0, 2000.0}}))
    {
        for (int k = 0; k < 2; ++k) {
            matrix[k] = numerics::MatDoub(2, 1);
            matrix[k][0][0] = frame[k][0].first;
            matrix[k][1][0] = frame[k][0].second;
        }
    }
    scenetest::SceneFrame frame;
    numerics::MatDoub matrix[2];
};

TEST(DemergeBigTargetTest, OnlyAnOutlineBetweenOneAndTwoFingersIsSplitAroundItsMiddle)
{
    StagedEngine run;
    const struct {
        double width;
        bool split;
    } cases[] = {{10.0, false}, {20.0, false}, {35.0, true}, {50.0, true}, {80.0, false}};
    for (const auto& c : cases) {
        WideFinger finger(c.width);
        run.engine.DemergeBigTarget(finger.matrix[0], finger.matrix[1], finger.frame[0], finger.frame[1]);
        for (int k = 0; k < 2; ++k) {
            const double p = finger.frame[k][0].first;
            const double q = finger.frame[k][0].second;
            const double m = (p + q) * 0.5;
            const numerics::MatDoub& out = finger.matrix[k];
            ASSERT_EQ(c.split ? 2 : 1, out.ncols()) << c.width << " camera " << k;
            if (!c.split)
                continue;
            EXPECT_EQ(p, out[0][0]);
            EXPECT_EQ(m - 1.0, out[1][0]);
            EXPECT_EQ(m + 1.0, out[0][1]);
            EXPECT_EQ(q, out[1][1]);
        }
    }
}

TEST(DemergeBigTargetTest, TwoTargetsOnACameraChangeNothing)
{
    StagedEngine run;
    WideFinger finger(35.0);
    const auto two = run.cameras.See({{1000.0, 2000.0}, {3000.0, 2000.0}});
    run.engine.DemergeBigTarget(finger.matrix[0], finger.matrix[1], finger.frame[0], two[1]);
    EXPECT_EQ(1, finger.matrix[0].ncols());
    EXPECT_EQ(1, finger.matrix[1].ncols());
}

TEST(DemergeBigTargetTest, AWideFingerCountsAsTwoTouchesUnlessAPenIsDown)
{
    for (const bool pen : {false, true}) {
        StagedEngine run;
        const WideFinger finger(35.0);
        for (int i = 0; i < 3; ++i) {
            std::vector<std::queue<CTouch>> queues;
            ASSERT_EQ(0, run.engine.NextFrame(queues, finger.frame, pen));
        }
        EXPECT_EQ(pen ? 0 : 3, run.engine.m_nTwoTouchFrames) << pen;
        EXPECT_EQ(pen ? 3 : 0, run.engine.m_nOneTouchFrames) << pen;
    }
}

// A first tap of five frames at `first`, a lift of `gap` ms, then a second tap at `second`: what
// the second tap's first reported frame gives, and what the first tap gave.
struct TwoTaps {
    std::vector<double> firstReported;
    std::vector<double> secondReported;
};

TwoTaps Tap(const mt::cartesian& first, const mt::cartesian& second, unsigned int gap)
{
    StagedEngine run;
    TwoTaps taps;
    for (int i = 0; i < 5; ++i) {
        const auto r = run.Frame({first});
        if (i == 2)
            taps.firstReported = r[0];
    }
    run.Frame({});
    run.Frame({}, gap - 10);
    for (int i = 0; i < 3; ++i)
        taps.secondReported = run.Frame({second})[0];
    return taps;
}

TEST(DoubleTapSnappingTest, SecondTapCloseInTimeAndPlaceIsReportedAtTheFirst)
{
    const mt::cartesian first(2000.0, 2000.0);
    const struct {
        double offset;  // board units along x
        unsigned int gap;
        bool snapped;
    } cases[] = {{10.0, 400, true}, {14.0, 100, true}, {16.5, 100, false}, {10.0, 520, false}};
    for (const auto& c : cases) {
        const TwoTaps taps = Tap(first, mt::cartesian(first.x + c.offset * kGridPerBoardX, first.y), c.gap);
        ASSERT_EQ(2u, taps.firstReported.size());
        ASSERT_EQ(2u, taps.secondReported.size());
        EXPECT_EQ(c.snapped, taps.firstReported == taps.secondReported) << c.offset << " units " << c.gap << " ms";
    }
}

const Fingers kRestingPair{{1500.0, 2000.0}, {2600.0, 2600.0}};

// The first finger alone, then both resting: the records of the last frame.
std::vector<std::vector<double>> SettlePair(StagedEngine& run)
{
    for (int i = 0; i < 10; ++i)
        run.Frame({kRestingPair[0]});
    std::vector<std::vector<double>> last;
    for (int i = 0; i < 12; ++i)
        last = run.Frame(kRestingPair);
    return last;
}

// Two resting fingers; before the next frame one finger's previous position is put 5 output
// units beside it in one slot and the other slot far away: that finger is reported in that slot.
TEST(SlotContinuityTest, EachFingerGoesToTheSlotWhosePreviousPositionIsNearest)
{
    for (const size_t finger : {0u, 1u})
        for (const size_t nearSlot : {0u, 1u}) {
            StagedEngine run;
            const auto last = SettlePair(run);
            ASSERT_EQ(2u, last[0].size());
            ASSERT_EQ(2u, last[1].size());
            const std::vector<double> beside{last[finger][0] + 5.0, last[finger][1]};
            const std::vector<double> far{1.0, 1.0};
            run.engine.m_vSlot0 = nearSlot == 0 ? beside : far;
            run.engine.m_vSlot1 = nearSlot == 1 ? beside : far;
            const auto now = run.Frame(kRestingPair);
            EXPECT_EQ(last[finger], now[nearSlot]) << "finger " << finger << " slot " << nearSlot;
            EXPECT_EQ(last[1 - finger], now[1 - nearSlot]) << "finger " << finger << " slot " << nearSlot;
        }
}

TEST(SlotContinuityTest, TwoTouchesNearTheirOwnPreviousSlotsStay)
{
    StagedEngine run;
    const auto last = SettlePair(run);
    EXPECT_EQ(last, run.Frame(kRestingPair));
}

// The first finger rests, a second comes down 270 board units away along x, and from two-touch
// frame 7 the first slides away from it along the same line (no turn): the two-touch frame in
// which the anchor counts as lost, 0 for never.
int AnchorLostAt(double slide)
{
    StagedEngine run;
    const mt::cartesian a(1500.0, 2000.0);
    const mt::cartesian b(2500.0, 2000.0);
    for (int i = 0; i < 10; ++i)
        run.Frame({a});
    for (int frame = 1; frame <= 22; ++frame) {
        const double moved = slide * std::clamp(frame - 6, 0, 4) / 4.0;
        run.Frame({mt::cartesian(a.x - moved * kGridPerBoardX, a.y), b});
        if (run.engine.m_nAnchorLost == 1)
            return frame;
    }
    return 0;
}

TEST(AnchorLossTest, FirstTouchSlidingAwayLosesTheAnchorPastFifteenUnitsOrPastTenAfterFrameFifteen)
{
    EXPECT_EQ(10, AnchorLostAt(17.0));
    EXPECT_EQ(16, AnchorLostAt(12.0));
    EXPECT_EQ(0, AnchorLostAt(8.0));
}

using scenetest::kGridPerBoardY;

constexpr double kAspect = 1.78;

// A grid point from normalised display coordinates.
mt::cartesian FromNormalised(double x, double y)
{
    return mt::cartesian(x * 4095.0 / kAspect, y * 4095.0);
}

// A finger resting at a normalised point while a second one sits at `radius` from it, at the
// angles given (degrees, one per two-touch frame, counter-clockwise on the display).
StagedEngine& Orbit(StagedEngine& run, const std::vector<double>& angles, double radius = 0.3)
{
    const double ax = 0.6;
    const double ay = 0.6;
    for (int i = 0; i < 10; ++i)
        run.Frame({FromNormalised(ax, ay)});
    for (double degrees : angles) {
        const double t = degrees * M_PI / 180.0;
        run.Frame({FromNormalised(ax, ay), FromNormalised(ax + radius * std::cos(t), ay - radius * std::sin(t))});
    }
    return run;
}

std::vector<double> Steps(int frames, double first, double step)
{
    std::vector<double> angles;
    for (int i = 0; i < frames; ++i)
        angles.push_back(first + step * std::max(0, i - 5));
    return angles;
}

TEST(PairAngleTest, OnlyPerFrameTurnsUnderTenDegreesAddToTheTwist)
{
    const struct {
        double step;
        double twist;
    } cases[] = {{9.0, 18.0}, {-9.0, -18.0}, {12.0, 0.0}};
    for (const auto& c : cases) {
        StagedEngine run;
        Orbit(run, Steps(8, 10.0, c.step));
        ASSERT_EQ(8, run.engine.m_nTwoTouchFrames) << c.step;
        EXPECT_NEAR(c.twist, run.engine.m_dTwist, 0.5) << c.step;
        EXPECT_NEAR(std::fabs(2 * c.step), run.engine.m_dRotation, 0.5) << c.step;
    }
}

TEST(PairAngleTest, TurningMoreThanThirtyDegreesStartsRotationMode)
{
    const struct {
        int frames;
        int rotating;
    } cases[] = {{11, 0}, {12, 0}, {13, 1}};
    for (const auto& c : cases) {
        StagedEngine run;
        Orbit(run, Steps(c.frames, 0.0, 5.0));  // 5, 6 and 7 turns of 5 degrees after frame 6
        EXPECT_EQ(c.rotating, run.engine.m_nRotating) << c.frames;
        EXPECT_EQ(0, run.engine.m_nAnchorLost) << c.frames;
    }
}

// Two fingers that come down together, 0.07 normalised x units (about 44 board units) apart, then move together
// by (dx, dy) board units over two-touch frames 7 to 9.
int PairDriftAfter(double dx, double dy)
{
    StagedEngine run;
    const mt::cartesian a = FromNormalised(0.8, 0.5);
    const mt::cartesian b = FromNormalised(0.87, 0.5);
    for (int frame = 1; frame <= 12; ++frame) {
        const double f = std::clamp(frame - 6, 0, 3) / 3.0;
        const double mx = f * dx * kGridPerBoardX;
        const double my = f * dy * kGridPerBoardY;
        run.Frame({mt::cartesian(a.x + mx, a.y + my), mt::cartesian(b.x + mx, b.y + my)});
        if (frame == 8) {
            EXPECT_EQ(0, run.engine.m_nAnchored);
            EXPECT_NE(0, run.engine.m_nPairChoice);
        }
    }
    return run.engine.m_nPairDrift;
}

TEST(SimultaneousPairTest, APairDriftingMainlyAlongOneAxisPicksTheHypothesis)
{
    EXPECT_EQ(1, PairDriftAfter(30.0, 5.0));
    EXPECT_EQ(2, PairDriftAfter(5.0, 30.0));
    EXPECT_EQ(0, PairDriftAfter(8.0, 4.0));
}

// One finger held still, then moved by `away` board units along x for `frames` frames.
TEST(HoldAndTapTest, SingleFingerDriftingPastTwentyUnitsBeforeATapCancels)
{
    for (const double away : {19.0, 21.0}) {
        StagedEngine run;
        const mt::cartesian hold(2000.0, 2000.0);
        for (int i = 0; i < 6; ++i)
            run.Frame({hold});
        run.Frame({mt::cartesian(hold.x + away * kGridPerBoardX, hold.y)});
        EXPECT_EQ(away < 20.0, run.engine.m_bHoldTap) << away;
        EXPECT_EQ(away < 20.0, run.engine.m_ptHold.x != 0.0) << away;
    }
}

// A finger held, a tap beside it for nine frames, then `frames` one-touch frames of the held
// finger, the last `strays` of them 25 board units away.
StagedEngine& HoldThenTap(StagedEngine& run, int frames, int strays = 0)
{
    const mt::cartesian hold(1500.0, 2000.0);
    std::vector<Fingers> scene = scenetest::HoldAndTap(hold, mt::cartesian(1750.0, 2100.0), frames);
    for (int i = 0; i < strays; ++i)
        scene[scene.size() - 1 - i] = {mt::cartesian(hold.x + 25.0 * kGridPerBoardX, hold.y)};
    for (const Fingers& fingers : scene)
        run.Frame(fingers);
    return run;
}

TEST(HoldAndTapTest, TheHeldFingerMayStrayTwoFramesAfterTheTapAndTheThirdCancels)
{
    for (const int strays : {2, 3}) {
        StagedEngine run;
        HoldThenTap(run, 5, strays);
        EXPECT_EQ(strays == 2, run.engine.m_bHoldTap) << strays;
        EXPECT_EQ(strays == 2, run.engine.m_ptTap.x != 0.0) << strays;
    }
}

TEST(HoldAndTapTest, TheEleventhOneTouchFrameAfterTheTapSeedsFifteenHoldTapPairs)
{
    StagedEngine run;
    HoldThenTap(run, 10);
    ASSERT_NE(0.0, run.engine.m_ptTap.x);
    EXPECT_EQ(10, run.engine.m_nHoldTapFrames);
    StagedEngine seeded;
    HoldThenTap(seeded, 11);
    const mt::PositionPair pair(seeded.engine.m_ptHold, seeded.engine.m_ptTap);
    ASSERT_NE(0.0, pair.second.x);
    EXPECT_TRUE(seeded.engine.m_bReplay);
    // Fifteen seeded, the frame's records took the first.
    ASSERT_EQ(14u, seeded.engine.m_qPairHistory.size());
    for (const mt::PositionPair& entry : seeded.engine.m_qPairHistory) {
        EXPECT_EQ(pair.first.x, entry.first.x);
        EXPECT_EQ(pair.first.y, entry.first.y);
        EXPECT_EQ(pair.second.x, entry.second.x);
        EXPECT_EQ(pair.second.y, entry.second.y);
    }
}

// An anchored single touch against a history whose last pair holds one position.
TEST(DataFilterTest, AnAnchoredSingleTouchIsSampledOnlyWhenItMovedMoreThanHalfAUnit)
{
    const struct {
        double moved;  // board units along x
        size_t size;
        bool skip;
    } cases[] = {{0.4, 1, false}, {0.6, 2, true}};
    for (const auto& c : cases) {
        StagedEngine run;
        mt::CDualTouch& engine = run.engine;
        engine.m_nAnchored = 1;
        engine.m_nTouchFrames = engine.m_nOneTouchFrames = 5;
        engine.m_qPairHistory.assign(1, mt::PositionPair(mt::cartesian(0.5, 0.5), mt::cartesian()));
        const double x = 0.5 + c.moved * kAspect / 1110.0;
        const std::vector<mt::cartesian> candidates{mt::cartesian(x, 0.5), {}, {}, {}};
        const std::vector<double> slot0{x, 0.5};
        const std::vector<double> none{0.0, 0.0};
        engine.DataFilter(1, candidates, slot0, none);
        EXPECT_EQ(c.size, engine.m_qPairHistory.size()) << c.moved;
        EXPECT_EQ(c.skip, engine.m_bSkipSample) << c.moved;
        EXPECT_TRUE(engine.m_bReplay);
    }
}

// A touch sliding 3 board units a frame; in its sixth frame a pen tip goes down. The held
// position it was reported at gives way to where it is, and the history runs dry.
TEST(PenModeTest, APenTipEndsTheHoldReplayAndReportsTheTouchWhereItIs)
{
    StagedEngine run;
    auto at = [](int frame) { return mt::cartesian(2000.0 + 3.0 * frame * kGridPerBoardX, 2000.0); };
    std::vector<std::vector<double>> held;
    for (int frame = 0; frame < 5; ++frame)
        held = run.Frame({at(frame)});
    ASSERT_EQ(2u, held[0].size());
    const auto pen = run.Frame({at(5)}, 10, true);
    EXPECT_TRUE(run.engine.m_bPenMode);
    EXPECT_TRUE(run.engine.m_qPairHistory.empty());
    EXPECT_FALSE(run.engine.m_bReplay);
    ASSERT_EQ(2u, pen[0].size());
    const mt::cartesian reported(pen[0][0] * 4095.0 / 4097.0, pen[0][1] * 4095.0 / 4097.0);
    EXPECT_LT(std::hypot(reported.x - at(5).x, reported.y - at(5).y), 12.0);
    EXPECT_GT(std::hypot(pen[0][0] - held[0][0], pen[0][1] - held[0][1]), 20.0);
}

} // namespace
