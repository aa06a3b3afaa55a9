#include <gtest/gtest.h>

#include <optional>

#include "CBellagonMultiTouch.h"
#include "ManualClock.h"
#include "SyntheticScene.h"

namespace {

using scenetest::DistanceToPath;
using scenetest::Fingers;
using scenetest::Path;
using scenetest::SceneCameras;

// What one frame reported in each output slot (nullopt: an empty record).
struct Reported {
    std::optional<mt::cartesian> slot[2];
};

// The real engine behind a two-camera front end, fed the scene's frames 10 ms apart.
class SceneRun {
public:
    SceneRun() : m_useClock(m_clock)
    {
        m_clock.Set(100000);
        EXPECT_EQ(0, m_front.Initialize());
    }

    Reported Frame(const Fingers& fingers)
    {
        m_clock.Advance(10);
        std::vector<std::queue<CTouch>> queues;
        EXPECT_EQ(0, m_front.NextFrame(queues, m_cameras.See(fingers), false));
        Reported reported;
        EXPECT_EQ(2u, queues.size());
        for (size_t k = 0; k < 2 && k < queues.size(); ++k) {
            EXPECT_EQ(1u, queues[k].size());
            const CTouch& touch = queues[k].front();
            if (!touch.empty() && touch.HasPosition())
                reported.slot[k] = mt::cartesian(touch.X() * 4095.0 / 4097.0, touch.Y() * 4095.0 / 4097.0);
        }
        m_log.push_back(reported);
        return reported;
    }
    void Lift(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame({});
    }
    const std::vector<Reported>& Log() const { return m_log; }

private:
    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_useClock;
    CBellagonMultiTouch m_front{2};
    SceneCameras m_cameras;
    std::vector<Reported> m_log;
};

constexpr double kTolerance = 12.0;  // grid units, about 3 mm across and 2 mm down
// Two touches: the inset candidates of a frame in which one camera sees them merged, and the
// outputs frozen over a jump, sit a few millimetres off.
constexpr double kPairTolerance = 20.0;

TEST(SyntheticSceneTest, GeneratorTargetsTriangulateBackToTheFinger)
{
    SceneCameras cameras;
    const mt::cartesian finger(1800.0, 2300.0);
    const auto frame = cameras.See({finger});
    ASSERT_EQ(1u, frame[0].size());
    ASSERT_EQ(1u, frame[1].size());
    EXPECT_LT(frame[0][0].first, frame[0][0].second);
    const mt::cartesian back = geometric::triangulate1D(cameras.Project(0, finger), cameras.Project(1, finger),
                                                       cameras.Projection(0), cameras.Projection(1));
    EXPECT_NEAR(finger.x, back.x, 1e-6);
    EXPECT_NEAR(finger.y, back.y, 1e-6);
}

TEST(SyntheticSceneTest, OneFingerFillsSlotZeroAlongItsPath)
{
    SceneRun run;
    const Fingers path = Path({900.0, 1200.0}, {3100.0, 2900.0}, 40);
    int reported = 0;
    for (const mt::cartesian& p : path) {
        const Reported r = run.Frame({p});
        EXPECT_FALSE(r.slot[1]);
        if (r.slot[0]) {
            ++reported;
            EXPECT_LT(DistanceToPath(*r.slot[0], path), kTolerance);
        }
    }
    EXPECT_GE(reported, 38);
    const Reported last = run.Log().back();
    ASSERT_TRUE(last.slot[0]);
    EXPECT_NEAR(path.back().x, last.slot[0]->x, kTolerance);
    EXPECT_NEAR(path.back().y, last.slot[0]->y, kTolerance);
}

TEST(SyntheticSceneTest, LiftingGivesEmptyRecordsInBothSlots)
{
    SceneRun run;
    for (const mt::cartesian& p : Path({1500.0, 1500.0}, {2500.0, 2000.0}, 20))
        run.Frame({p});
    run.Lift(5);
    const Reported last = run.Log().back();
    EXPECT_FALSE(last.slot[0]);
    EXPECT_FALSE(last.slot[1]);
}

// The second finger sweeps across the first one's line of sight of both cameras, so the order of
// the targets along each camera line swaps while the first finger rests.
TEST(SyntheticSceneTest, TwoCrossingFingersKeepTheirSlots)
{
    SceneRun run;
    const Fingers a{{2000.0, 1500.0}, {2003.0, 1502.0}, {1998.0, 1499.0}};
    const Fingers b = Path({1000.0, 2600.0}, {3000.0, 2600.0}, 40);
    for (int i = 0; i < 10; ++i)
        run.Frame({a[0]});
    int both = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const Reported r = run.Frame({a[i % a.size()], b[i]});
        if (r.slot[0])
            EXPECT_LT(DistanceToPath(*r.slot[0], a), kPairTolerance) << "frame " << i;
        if (r.slot[1]) {
            ++both;
            EXPECT_LT(DistanceToPath(*r.slot[1], b), kPairTolerance) << "frame " << i;
        }
    }
    EXPECT_GE(both, 30);
}

TEST(SyntheticSceneTest, FingerLeftAfterTheFirstLiftsKeepsItsSlot)
{
    SceneRun run;
    const mt::cartesian first(2000.0, 1500.0);
    const Fingers second = Path({1200.0, 2600.0}, {2000.0, 2600.0}, 40);
    for (int i = 0; i < 10; ++i)
        run.Frame({first});
    for (size_t i = 0; i < 20; ++i)
        run.Frame({first, second[i]});
    for (size_t i = 20; i < second.size(); ++i) {
        const Reported r = run.Frame({second[i]});
        EXPECT_FALSE(r.slot[0]) << "frame " << i;
        if (r.slot[1])
            EXPECT_LT(DistanceToPath(*r.slot[1], second), kPairTolerance) << "frame " << i;
    }
    EXPECT_TRUE(run.Log().back().slot[1]);
}

TEST(SyntheticSceneTest, HeldFingerStaysPinnedWhileTheTapIsReplayed)
{
    SceneRun run;
    const mt::cartesian hold(1500.0, 2000.0);
    const mt::cartesian tap(1750.0, 2100.0);
    for (const Fingers& fingers : scenetest::HoldAndTap(hold, tap, 30))
        run.Frame(fingers);
    bool replayed = false;
    for (const Reported& r : run.Log()) {
        if (r.slot[0])
            EXPECT_LT(std::hypot(r.slot[0]->x - hold.x, r.slot[0]->y - hold.y), kTolerance);
        if (r.slot[1] && std::hypot(r.slot[1]->x - tap.x, r.slot[1]->y - tap.y) < kTolerance)
            replayed = true;
    }
    EXPECT_TRUE(replayed);
}

TEST(SyntheticSceneTest, SingleTouchMovedToTheOtherSlotIsPutBack)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    CBellagonMultiTouch front(2);
    CMultiTouchEventHandler engine(2, &front);
    engine.Initialize();
    const SceneCameras cameras;
    const Fingers path = Path({1500.0, 1500.0}, {2500.0, 2000.0}, 30);
    auto step = [&](const mt::cartesian& p) {
        clock.Advance(10);
        std::vector<std::queue<CTouch>> queues;
        EXPECT_EQ(0, engine.NextFrame(queues, cameras.See({p}), false));
        return queues;
    };
    for (size_t i = 0; i < 25; ++i)
        ASSERT_EQ(i < 2, step(path[i])[0].front().empty()) << i;
    // As if the last frame had reported the finger in slot 1.
    std::swap(engine.m_vSlot0, engine.m_vSlot1);
    const auto queues = step(path[25]);
    EXPECT_TRUE(queues[0].front().empty());
    ASSERT_FALSE(queues[1].front().empty());
    EXPECT_EQ(0.0, engine.m_vSlot0[0]);
    EXPECT_NE(0.0, engine.m_vSlot1[0]);
}

// A watched simultaneous pair that drops to one touch keeps one hypothesis of the alternating
// history: the second one's entries in the far corner, else the first one's.
TEST(SyntheticSceneTest, WatchedPairDroppingToOneTouchTrimsTheHistoryToOneHypothesis)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    const SceneCameras cameras;
    for (const int farCorner : {0, 1}) {
        CBellagonMultiTouch front(2);
        CMultiTouchEventHandler engine(2, &front);
        engine.Initialize();
        engine.m_nPrevTouchCase = 1;
        engine.m_nTouchFrames = engine.m_nOneTouchFrames = 5;
        engine.m_bPairTracking = true;
        engine.m_bSkipSample = true;
        engine.m_nFarCorner = farCorner;
        for (int i = 0; i < 5; ++i)
            engine.m_qPairHistory.emplace_back(mt::cartesian(0.1 * (i + 1), 0.5), mt::cartesian(1.0, 0.5));
        std::vector<std::queue<CTouch>> queues;
        ASSERT_EQ(0, engine.NextFrame(queues, cameras.See({{2000.0, 2000.0}}), false));
        // Trimmed to E0, E2, E4 or E1, E3, E4; this frame reported the front one.
        const std::vector<double> left = farCorner ? std::vector<double>{0.4, 0.5} : std::vector<double>{0.3, 0.5};
        ASSERT_EQ(2u, engine.m_qPairHistory.size()) << farCorner;
        EXPECT_DOUBLE_EQ(left[0], engine.m_qPairHistory[0].first.x) << farCorner;
        EXPECT_DOUBLE_EQ(0.5, engine.m_qPairHistory[1].first.x) << farCorner;
        EXPECT_FALSE(engine.m_bPairTracking);
        EXPECT_NEAR((farCorner ? 0.2 : 0.1) * 4096 / 1.78, queues[0].front().X(), 1e-9) << farCorner;
    }
}

TEST(SyntheticSceneTest, GarbageObservationsNeverCrash)
{
    SceneRun run;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CBellagonMultiTouch front(2);
    ASSERT_EQ(0, front.Initialize());
    std::vector<std::vector<std::vector<std::pair<double, double>>>> frames = {
        {{{nan, nan}}, {{nan, 300.0}}},
        {{{inf, -inf}}, {{300.0, 310.0}}},
        {{{1e300, 1e301}}, {{-1e300, 1e300}}},
        {{}, {}},
        {{{300.0, 300.0}}, {{300.0, 300.0}}},
        {{{310.0, 300.0}}, {{300.0, 290.0}}},
        {{{1e-300, 0.0}, {0.0, 0.0}}, {{400.0, 420.0}, {500.0, 520.0}}},
    };
    std::vector<std::pair<double, double>> many;
    for (int i = 0; i < 40; ++i)
        many.emplace_back(10.0 * i, 10.0 * i + 5.0);
    frames.push_back({many, many});
    frames.push_back({many, {{300.0, 310.0}}});
    for (int round = 0; round < 4; ++round)
        for (const auto& frame : frames) {
            std::vector<std::queue<CTouch>> queues;
            EXPECT_EQ(0, front.NextFrame(queues, frame, round % 2 == 1));
            ASSERT_EQ(2u, queues.size());
            for (const auto& queue : queues)
                if (!queue.empty() && queue.front().HasPosition()) {
                    EXPECT_TRUE(std::isfinite(queue.front().X()));
                    EXPECT_TRUE(std::isfinite(queue.front().Y()));
                }
        }
}

} // namespace
