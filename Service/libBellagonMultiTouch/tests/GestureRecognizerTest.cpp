#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RecognizerTestSupport.h"

namespace GestureRecognizerTestNs {

using namespace recognizertest;

struct Want {
    char kind;
    int type;
    float x, y;
};

void ExpectEvents(const std::vector<SeenEvent>& seen, const std::vector<Want>& wanted, const char* context = "")
{
    std::vector<SeenEvent> expected;
    for (const Want& w : wanted) {
        SeenEvent e;
        e.kind = w.kind;
        e.type = w.type;
        e.x = w.x;
        e.y = w.y;
        expected.push_back(e);
    }
    bool same = seen.size() == expected.size();
    for (size_t i = 0; same && i < seen.size(); ++i)
        same = seen[i].kind == expected[i].kind && seen[i].type == expected[i].type &&
               std::fabs(seen[i].x - expected[i].x) < 1e-4f && std::fabs(seen[i].y - expected[i].y) < 1e-4f;
    EXPECT_TRUE(same) << context << "\n  seen:     " << Describe(seen) << "\n  expected: " << Describe(expected);
}

// ---- Set-up and the clock

TEST(GestureRecognizerSetupTest, TellsTheSinkItsThresholdOnceAndStartsIdle)
{
    RecognizerRun run;
    EXPECT_EQ(std::vector<float>{0.6f}, run.sink.thresholds);
    EXPECT_EQ(GEST_NONE, run.recognizer.GetGestureType());
    EXPECT_TRUE(run.recognizer.m_bDoubleTapWindowClosed);
    EXPECT_TRUE(run.sink.events.empty());
}

TEST(GestureRecognizerSetupTest, TicksAreTheDeviceClockCutToThirtyTwoBits)
{
    RecognizerRun run;
    run.clock.Set((uint64_t(1) << 32) + 25);
    EXPECT_EQ(25u, GestureGetTickCount());
}

TEST(GestureRecognizerSetupTest, WithoutASinkTheStateStillMoves)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    clock.Set(RecognizerRun::kStart);
    RecognizerProbe recognizer(nullptr);
    _GESTTOUCH touch = RecognizerRun::OneTouch(10, 10);
    recognizer.CheckForGestures(touch);
    clock.Advance(10);
    recognizer.CheckForGestures(touch);
    EXPECT_EQ(GEST_POINT, recognizer.GetGestureType());
    _GESTTOUCH none;
    clock.Advance(10);
    recognizer.CheckForGestures(none);
    EXPECT_EQ(GEST_NONE, recognizer.GetGestureType());
}

// ---- One finger: the point

TEST(GestureRecognizerPointTest, BeginsOnTheSecondFrameMovesEveryFrameAndEndsWhereItWas)
{
    RecognizerRun run;
    EXPECT_TRUE(run.Feed(RecognizerRun::OneTouch(10, 20)));
    EXPECT_TRUE(run.sink.Take().empty()) << "the first frame of a touch is silent";

    EXPECT_FALSE(run.Feed(RecognizerRun::OneTouch(10.5, 20)));
    ExpectEvents(run.sink.Take(), {{'B', GEST_POINT, 10.5f, 20}});

    run.Feed(RecognizerRun::OneTouch(12, 23));
    run.Feed(RecognizerRun::OneTouch(12, 23));  // still: a Move all the same
    std::vector<SeenEvent> moves = run.sink.Take();
    ExpectEvents(moves, {{'M', GEST_POINT, 12, 23}, {'M', GEST_POINT, 12, 23}});
    ASSERT_EQ(2u, moves.size());
    EXPECT_FLOAT_EQ(2.0f, moves[0].dx) << "measured from where the touch came down";
    EXPECT_FLOAT_EQ(3.0f, moves[0].dy);
    EXPECT_EQ(0.0f, moves[1].dx);

    EXPECT_FALSE(run.Feed(RecognizerRun::NoTouch()));
    ExpectEvents(run.sink.Take(), {{'E', GEST_POINT, 12, 23}});
    EXPECT_EQ(GEST_NONE, run.recognizer.GetGestureType());
    ExpectSoundEvents(run.sink.all);
}

TEST(GestureRecognizerPointTest, ATouchOfOneFrameOrOfOneMillisecondEmitsNothing)
{
    RecognizerRun run;
    run.Feed(RecognizerRun::OneTouch(10, 20));
    run.Feed(RecognizerRun::NoTouch());
    EXPECT_TRUE(run.sink.Take().empty());

    run.Feed(RecognizerRun::OneTouch(30, 20));
    run.Feed(RecognizerRun::OneTouch(31, 20), 0);
    run.Feed(RecognizerRun::OneTouch(32, 20), 0);
    EXPECT_TRUE(run.sink.Take().empty()) << "frames within the first millisecond are silent";
    run.Feed(RecognizerRun::OneTouch(33, 20), 1);
    ExpectEvents(run.sink.Take(), {{'B', GEST_POINT, 33, 20}});
}

TEST(GestureRecognizerPointTest, ASingleTouchOfLargeAreaNeverBecomesAPoint)
{
    const struct {
        double area;
        bool point;
    } rows[] = {{1.0, true}, {49.99, true}, {50.0, false}, {50.01, false}, {5000.0, false}};
    for (const auto& row : rows) {
        RecognizerRun run;
        for (int i = 0; i < 20; ++i)
            run.Feed(RecognizerRun::OneTouch(10, 20, row.area));
        run.Feed(RecognizerRun::NoTouch());
        bool sawPoint = false;
        for (const SeenEvent& e : run.sink.all)
            sawPoint = sawPoint || e.type == GEST_POINT;
        EXPECT_EQ(row.point, sawPoint) << "area " << row.area << ": " << Describe(run.sink.all);
        EXPECT_FALSE(run.recognizer.m_bTouchDown) << "area " << row.area;
    }
}

// ---- Double tap

struct DoubleTapRow {
    const char* name;
    uint64_t hold;        // first tap: from its Begin to its release
    double firstMove;     // first tap: how far it slid before release
    uint64_t gapFrame;    // a touchless frame this long after the release (0: none)
    uint64_t pressDelay;  // second press: its first frame this long after the frame before
    double secondOffset;  // second press: distance from the first press
    bool doubleTap;
};

const DoubleTapRow kDoubleTapRows[] = {
    {"a quick tap and a close second press", 100, 0.0, 100, 20, 0.5, true},
    {"first tap released 499 ms after it began", 499, 0.0, 100, 20, 0.0, true},
    {"first tap released 500 ms after it began", 500, 0.0, 100, 20, 0.0, false},
    {"first tap slid 0.69", 100, 0.69, 100, 20, 0.0, true},
    {"first tap slid 0.71", 100, 0.71, 100, 20, 0.0, false},
    {"a touchless frame 200 ms after the release", 100, 0.0, 200, 5, 0.0, true},
    {"a touchless frame 201 ms after the release", 100, 0.0, 201, 5, 0.0, false},
    {"second press 0.99 from the first", 100, 0.0, 100, 20, 0.99, true},
    {"second press 1.0 from the first", 100, 0.0, 100, 20, 1.0, false},
    {"no frame between, second press begins 499 ms after the release", 100, 0.0, 0, 489, 0.0, true},
    {"no frame between, second press begins 500 ms after the release", 100, 0.0, 0, 490, 0.0, false},
};

TEST(GestureRecognizerDoubleTapTest, SecondPressWithinTheLimitsRepeatsTheFirstTapAtItsPosition)
{
    for (const DoubleTapRow& row : kDoubleTapRows) {
        RecognizerRun run;
        run.Feed(RecognizerRun::OneTouch(10, 10));
        run.Feed(RecognizerRun::OneTouch(10, 10));  // Begin of the first tap
        run.Feed(RecognizerRun::OneTouch(10 + row.firstMove, 10), row.hold - 1);
        run.Feed(RecognizerRun::NoTouch(), 1);  // release, row.hold after the Begin
        ExpectEvents(run.sink.Take(),
                     row.firstMove == 0.0
                         ? std::vector<Want>{{'B', GEST_POINT, 10, 10}, {'M', GEST_POINT, 10, 10}, {'E', GEST_POINT, 10, 10}}
                         : std::vector<Want>{{'B', GEST_POINT, 10, 10},
                                             {'M', GEST_POINT, float(10 + row.firstMove), 10},
                                             {'E', GEST_POINT, float(10 + row.firstMove), 10}},
                     row.name);
        if (row.gapFrame)
            run.Feed(RecognizerRun::NoTouch(), row.gapFrame);

        const float x = float(10 + row.secondOffset);
        run.Feed(RecognizerRun::OneTouch(x, 10), row.pressDelay);
        run.Feed(RecognizerRun::OneTouch(x, 10), 10);
        if (row.doubleTap)
            ExpectEvents(run.sink.Take(), {{'B', GEST_POINT, 10, 10}, {'E', GEST_POINT, 10, 10}, {'B', GEST_POINT, 10, 10}},
                         row.name);
        else
            ExpectEvents(run.sink.Take(), {{'B', GEST_POINT, x, 10}}, row.name);
    }
}

TEST(GestureRecognizerDoubleTapTest, SecondPressMovesWithTheFingerAndEndsAtItsRelease)
{
    RecognizerRun run;
    run.Feed(RecognizerRun::OneTouch(10, 10));
    run.Feed(RecognizerRun::OneTouch(10, 10));
    run.Feed(RecognizerRun::NoTouch());
    run.Feed(RecognizerRun::OneTouch(10.4, 10.4));
    run.Feed(RecognizerRun::OneTouch(10.4, 10.4));
    run.sink.Take();
    run.Feed(RecognizerRun::OneTouch(15, 12));
    run.Feed(RecognizerRun::NoTouch());
    ExpectEvents(run.sink.Take(), {{'M', GEST_POINT, 15, 12}, {'E', GEST_POINT, 15, 12}});

    // The second tap does not open a window of its own: a third press is a plain point.
    run.Feed(RecognizerRun::OneTouch(15, 12));
    run.Feed(RecognizerRun::OneTouch(15, 12));
    ExpectEvents(run.sink.Take(), {{'B', GEST_POINT, 15, 12}});
    ExpectSoundEvents(run.sink.all);
}

// ---- Single touches after two fingers

TEST(GestureRecognizerAfterTwoFingersTest, ScaleAndRotateHoldOneFingerFor200MsThenGiveWayToAPoint)
{
    for (_GESTURE_TYPE type : {GEST_TWOFINGERSCALE, GEST_TWOFINGERROTATE}) {
        RecognizerRun run;
        run.recognizer.ActiveTwoFingerGesture(type, {40, 40}, run.Now());
        run.Feed(RecognizerRun::OneTouch(30, 30), 100);
        run.Feed(RecognizerRun::OneTouch(30, 30), 99);
        EXPECT_TRUE(run.sink.Take().empty()) << GestureTypeName(type);
        EXPECT_EQ(type, run.recognizer.GetGestureType());

        run.Feed(RecognizerRun::OneTouch(30, 30), 1);  // 200 ms after the last two-finger frame
        ExpectEvents(run.sink.Take(), {{'E', type, 40, 40}}, GestureTypeName(type));
        run.Feed(RecognizerRun::OneTouch(31, 30));
        ExpectEvents(run.sink.Take(), {{'B', GEST_POINT, 31, 30}}, GestureTypeName(type));
    }
}

TEST(GestureRecognizerAfterTwoFingersTest, APanContinuesOnOneFingerOnlyWhileItStaysClose)
{
    RecognizerRun run;
    run.recognizer.ActiveTwoFingerGesture(GEST_TWOFINGERPAN, {40, 40}, run.Now());
    run.Feed(RecognizerRun::OneTouch(42, 38));  // 2.0 on each axis: close enough
    std::vector<SeenEvent> moves = run.sink.Take();
    ExpectEvents(moves, {{'M', GEST_TWOFINGERPAN, 42, 38}});
    ASSERT_EQ(1u, moves.size());
    EXPECT_FLOAT_EQ(2.0f, moves[0].dx);
    EXPECT_FLOAT_EQ(-2.0f, moves[0].dy);

    run.Feed(RecognizerRun::OneTouch(44.1, 38), 500);  // too far on x, however late
    run.Feed(RecognizerRun::OneTouch(42, 40.1));       // too far on y
    EXPECT_TRUE(run.sink.Take().empty());
    EXPECT_EQ(GEST_TWOFINGERPAN, run.recognizer.GetGestureType());
    run.Feed(RecognizerRun::NoTouch());
    ExpectEvents(run.sink.Take(), {{'E', GEST_TWOFINGERPAN, 42, 38}});
}

TEST(GestureRecognizerAfterTwoFingersTest, UndecidedFingersThatMovedHoldOneFingerBack)
{
    const struct {
        bool significantMotion;
        uint64_t after;
        bool held;
    } rows[] = {{true, 199, true}, {true, 200, false}, {false, 10, false}};
    for (const auto& row : rows) {
        RecognizerRun run;
        run.recognizer.m_bClassifying = true;
        run.recognizer.m_bSignificantMotion = row.significantMotion;
        run.recognizer.m_dwLastTwoTouchTime = run.Now();
        run.recognizer.m_nPrevCount = 2;
        run.Feed(RecognizerRun::OneTouch(30, 30), row.after);
        EXPECT_EQ(row.held, run.recognizer.m_bClassifying) << row.after;
        EXPECT_EQ(!row.held, run.recognizer.m_bTouchDown) << row.after;
        EXPECT_TRUE(run.sink.Take().empty());
    }
}

// ---- Two-finger tap

TEST(GestureRecognizerTwoFingerTapTest, OneFingerLeftAfterATapBeginsItThenDrivesIt)
{
    RecognizerRun run;
    run.recognizer.m_bTapCandidate = true;
    run.recognizer.m_bReferenceTaken = true;
    run.recognizer.m_bClassifying = true;
    run.recognizer.m_ptTap = {20, 25};
    run.recognizer.m_ptLast = {22, 25};
    run.recognizer.m_dwLastTwoTouchTime = run.Now();
    run.recognizer.m_nPrevCount = 2;

    EXPECT_FALSE(run.Feed(RecognizerRun::OneTouch(21, 25)));
    ExpectEvents(run.sink.Take(), {{'B', GEST_TWOFINGERTAP, 20, 25}});
    EXPECT_FALSE(run.recognizer.m_bTapCandidate);
    run.Feed(RecognizerRun::OneTouch(23, 26));
    run.Feed(RecognizerRun::NoTouch());
    ExpectEvents(run.sink.Take(), {{'M', GEST_TWOFINGERTAP, 23, 26}, {'E', GEST_TWOFINGERTAP, 23, 26}});
    EXPECT_EQ(2, run.recognizer.m_nCountBeforeSingle);
    ExpectSoundEvents(run.sink.all);
}

TEST(GestureRecognizerTwoFingerTapTest, BothFingersLiftedTogetherTapAtOnce)
{
    RecognizerRun run;
    run.recognizer.m_bTapCandidate = true;
    run.recognizer.m_bReferenceTaken = true;
    run.recognizer.m_ptTap = {20, 25};
    run.recognizer.m_ptLast = {24, 25};
    run.recognizer.m_bDoubleTapWindowClosed = false;
    EXPECT_FALSE(run.Feed(RecognizerRun::NoTouch()));
    ExpectEvents(run.sink.Take(), {{'B', GEST_TWOFINGERTAP, 20, 25}, {'E', GEST_TWOFINGERTAP, 24, 25}});
    EXPECT_EQ(GEST_NONE, run.recognizer.GetGestureType());
    EXPECT_TRUE(run.recognizer.m_bDoubleTapWindowClosed);
}

TEST(GestureRecognizerTwoFingerTapTest, AShortMergedStartIsNoTapAndGivesThePointBack)
{
    // Two merged frames after a point: the tap candidate goes, the point stands and moves on.
    RecognizerRun run;
    run.recognizer.m_nGestureType = GEST_POINT;
    run.recognizer.m_bTouchDown = true;
    run.recognizer.m_ptLast = {10, 10};
    run.recognizer.m_bTapCandidate = true;
    run.recognizer.m_ptTap = {10, 10};
    run.recognizer.m_nTwoTouchFrames = 2;
    run.recognizer.m_nPrevCount = 2;
    run.Feed(RecognizerRun::OneTouch(11, 10));
    ExpectEvents(run.sink.Take(), {{'E', GEST_POINT, 10, 10}, {'M', GEST_POINT, 11, 10}});
    EXPECT_FALSE(run.recognizer.m_bTapCandidate);
    EXPECT_EQ(0, run.recognizer.m_nCountBeforeSingle);
    EXPECT_EQ(GEST_POINT, run.recognizer.GetGestureType());
}

TEST(GestureRecognizerTwoFingerTapTest, ALongMergedStartLeavesATapOnOneFinger)
{
    RecognizerRun run;
    run.recognizer.m_nGestureType = GEST_POINT;
    run.recognizer.m_ptLast = {10, 10};
    run.recognizer.m_bTapCandidate = true;
    run.recognizer.m_ptTap = {10, 10};
    run.recognizer.m_nTwoTouchFrames = 3;
    run.recognizer.m_nPrevCount = 2;
    run.Feed(RecognizerRun::OneTouch(11, 10));
    ExpectEvents(run.sink.Take(), {{'E', GEST_POINT, 10, 10}, {'B', GEST_TWOFINGERTAP, 10, 10}});
}

// ---- Endings

TEST(GestureRecognizerEndingTest, SoftReleaseAlwaysEndsAndReleaseOnlyAnActiveGesture)
{
    RecognizerRun run;
    run.recognizer.ReleaseGesture();
    EXPECT_TRUE(run.sink.Take().empty());
    run.recognizer.SoftReleaseGesture();
    ExpectEvents(run.sink.Take(), {{'E', GEST_NONE, -1, -1}});

    run.recognizer.ActiveTwoFingerGesture(GEST_TWOFINGERSCALE, {5, 6}, run.Now());
    run.recognizer.m_bPivotMode = true;
    run.recognizer.m_bClassifying = true;
    run.recognizer.SoftReleaseGesture();
    ExpectEvents(run.sink.Take(), {{'E', GEST_TWOFINGERSCALE, 5, 6}});
    EXPECT_TRUE(run.recognizer.m_bPivotMode) << "a soft release keeps the tracking state";
    EXPECT_FALSE(run.recognizer.m_bClassifying);

    run.recognizer.ActiveTwoFingerGesture(GEST_TWOFINGERROTATE, {5, 6}, run.Now());
    run.recognizer.ReleaseGesture();
    ExpectEvents(run.sink.Take(), {{'E', GEST_TWOFINGERROTATE, 5, 6}});
    EXPECT_FALSE(run.recognizer.m_bPivotMode);
    EXPECT_EQ(0u, run.recognizer.m_dwLastTwoTouchTime);
    ExpectSoundEvents(run.sink.all);
}

TEST(GestureRecognizerEndingTest, DestroyingARecognizerMidGestureEmitsNothing)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    clock.Set(RecognizerRun::kStart);
    RecordingGestureSink sink;
    {
        CBellagonGestureRecognizer recognizer(&sink);
        _GESTTOUCH touch = RecognizerRun::OneTouch(10, 10);
        recognizer.CheckForGestures(touch);
        clock.Advance(10);
        recognizer.CheckForGestures(touch);
        ASSERT_EQ(1u, sink.Take().size());
    }
    EXPECT_TRUE(sink.events.empty());
}

// ---- What every event carries

TEST(GestureRecognizerEventTest, EveryGestureReachedCarriesAngle0AndScale1AndNothingElseUnasked)
{
    using Steps = void (*)(RecognizerRun&);
    const struct {
        _GESTURE_TYPE type;
        Steps steps;
    } rows[] = {
        {GEST_POINT,
         [](RecognizerRun& run) {
             run.Feed(RecognizerRun::OneTouch(10, 10));
             run.Feed(RecognizerRun::OneTouch(10, 10));
             run.Feed(RecognizerRun::OneTouch(12, 10));
         }},
        {GEST_TWOFINGERTAP,
         [](RecognizerRun& run) {
             run.recognizer.m_bTapCandidate = true;
             run.recognizer.m_bReferenceTaken = true;
             run.recognizer.m_ptTap = {10, 10};
             run.Feed(RecognizerRun::OneTouch(10, 10));
             run.Feed(RecognizerRun::OneTouch(11, 10));
         }},
        {GEST_BLOBSWIPE,
         [](RecognizerRun& run) {
             run.Feed(RecognizerRun::Blob(50, 30));
             run.Feed(RecognizerRun::Blob(55, 30), 100);
             run.Feed(RecognizerRun::Blob(60, 30));
         }},
        {GEST_MULTIFINGERSWIPE,
         [](RecognizerRun& run) {
             run.Feed(RecognizerRun::Several(50, 30));
             run.Feed(RecognizerRun::Several(60, 30));
             run.Feed(RecognizerRun::Several(70, 30));
         }},
    };
    for (const auto& row : rows) {
        RecognizerRun run;
        row.steps(run);
        run.Feed(RecognizerRun::NoTouch());
        const std::vector<SeenEvent>& seen = run.sink.all;
        ASSERT_GE(seen.size(), 3u) << GestureTypeName(row.type);
        EXPECT_EQ('B', seen.front().kind) << GestureTypeName(row.type);
        EXPECT_EQ('E', seen.back().kind) << GestureTypeName(row.type);
        for (const SeenEvent& e : seen) {
            EXPECT_EQ(row.type, e.type) << Describe(e);
            EXPECT_EQ(0.0f, e.angle) << Describe(e);
            EXPECT_EQ(1.0f, e.scale) << Describe(e);
        }
        EXPECT_EQ(0.0f, seen.front().dx) << "a Begin carries no displacement";
        EXPECT_EQ(0, run.sink.extended);
    }
}

// ---- Garbage frames

_GESTTOUCH WithFirst(double x, double y, double area = 4.0)
{
    return RecognizerRun::OneTouch(x, y, area);
}

_GESTTOUCH WithCount(int count)
{
    _GESTTOUCH t = RecognizerRun::Several(10, 10, 3);
    t.nTouchCount = count;
    return t;
}

_GESTTOUCH WithCentroid(double x, double y, int count)
{
    _GESTTOUCH t = RecognizerRun::Several(10, 10, count > 0 && count < 100 ? count : 3);
    t.nTouchCount = count;
    t.ptCentroid = {x, y};
    return t;
}

_GESTTOUCH NonFiniteAreaOver(double x, double y)
{
    return RecognizerRun::OneTouch(x, y, std::numeric_limits<double>::quiet_NaN());
}

TEST(GestureRecognizerGarbageTest, GarbageFramesAreDroppedAndNoEventEverCarriesANonFiniteValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        _GESTTOUCH frame;
    } rows[] = {
        {"NaN x", WithFirst(nan, 10)},
        {"NaN y", WithFirst(10, nan)},
        {"infinite x", WithFirst(inf, 10)},
        {"huge x", WithFirst(1e300, 10)},
        {"huge blob", WithFirst(-1e300, 1e300, 80.0)},
        {"NaN area", NonFiniteAreaOver(10, 10)},
        {"negative count", WithCount(-5)},
        {"more touches than entries", WithCount(100000)},
        {"NaN centroid of many", WithCentroid(nan, 10, 50)},
        {"huge centroid of many", WithCentroid(1e200, -1e200, 7)},
    };
    for (const auto& row : rows) {
        // A point under way: the garbage frame neither ends it nor moves it.
        RecognizerRun run;
        run.Feed(RecognizerRun::OneTouch(10, 10));
        run.Feed(RecognizerRun::OneTouch(10, 10));
        run.sink.Take();
        for (int i = 0; i < 3; ++i)
            run.Feed(row.frame);
        const bool stillPoint = run.recognizer.GetGestureType() == GEST_POINT;
        const std::vector<SeenEvent> duringGarbage = run.sink.Take();
        run.Feed(RecognizerRun::OneTouch(11, 10));
        run.Feed(RecognizerRun::NoTouch());
        ExpectSoundEvents(run.sink.all);
        if (std::string(row.name) == "more touches than entries") {
            // Many touches with a sound centroid are no garbage: they end the point.
            EXPECT_FALSE(stillPoint) << row.name;
            continue;
        }
        EXPECT_TRUE(stillPoint) << row.name;
        EXPECT_TRUE(duringGarbage.empty()) << row.name << ": " << Describe(duringGarbage);
        ExpectEvents(run.sink.Take(), {{'M', GEST_POINT, 11, 10}, {'E', GEST_POINT, 11, 10}}, row.name);
    }
}

}  // namespace GestureRecognizerTestNs
