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
    std::vector<std::vector<double>> Frame(const Fingers& fingers, unsigned int ms = 10)
    {
        m_clock.Advance(ms);
        std::vector<std::queue<CTouch>> queues;
        EXPECT_EQ(0, engine.NextFrame(queues, cameras.See(fingers), false));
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

// Two resting fingers; before the next frame one finger's previous position is put 5 output
// units beside it in one slot and the other slot far away: that finger is reported in that slot.
TEST(SlotContinuityTest, EachFingerGoesToTheSlotWhosePreviousPositionIsNearest)
{
    for (const size_t finger : {0u, 1u})
        for (const size_t nearSlot : {0u, 1u}) {
            StagedEngine run;
            const Fingers fingers{{1500.0, 2000.0}, {2600.0, 2600.0}};
            for (int i = 0; i < 10; ++i)
                run.Frame({fingers[0]});
            std::vector<std::vector<double>> last;
            for (int i = 0; i < 12; ++i)
                last = run.Frame(fingers);
            ASSERT_EQ(2u, last[0].size());
            ASSERT_EQ(2u, last[1].size());
            const std::vector<double> beside{last[finger][0] + 5.0, last[finger][1]};
            const std::vector<double> far{1.0, 1.0};
            run.engine.m_vSlot0 = nearSlot == 0 ? beside : far;
            run.engine.m_vSlot1 = nearSlot == 1 ? beside : far;
            const auto now = run.Frame(fingers);
            EXPECT_EQ(last[finger], now[nearSlot]) << "finger " << finger << " slot " << nearSlot;
            EXPECT_EQ(last[1 - finger], now[1 - nearSlot]) << "finger " << finger << " slot " << nearSlot;
        }
}

TEST(SlotContinuityTest, TwoTouchesNearTheirOwnPreviousSlotsStay)
{
    StagedEngine run;
    const Fingers fingers{{1500.0, 2000.0}, {2600.0, 2600.0}};
    for (int i = 0; i < 10; ++i)
        run.Frame({fingers[0]});
    std::vector<std::vector<double>> last;
    for (int i = 0; i < 12; ++i)
        last = run.Frame(fingers);
    const auto now = run.Frame(fingers);
    EXPECT_EQ(last, now);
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

} // namespace
