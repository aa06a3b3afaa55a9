// Two fingers through the gesture recogniser on the manual clock: which gesture a movement
// begins, how an active scale, rotate or pan moves, when a frame is skipped or the gesture ends,
// the staying finger, merged targets and degenerate frames.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RecognizerTestSupport.h"
#include "SyntheticScene.h"
#include "TouchInfo.h"

namespace twofingertest {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

using recognizertest::SeenEvent;

enum class Kind : char { Begin = 'B', Move = 'M', End = 'E' };

_POINTD Pt(double x, double y)
{
    _POINTD p;
    p.x = x;
    p.y = y;
    return p;
}

// Two separate fingers a and b: entries 0 and 1, the other pairing of the views in 2 and 3.
_GESTTOUCH TwoFingers(_POINTD a, _POINTD b)
{
    _GESTTOUCH t;
    t.nTouchCount = 2;
    t.dFirstTouchArea = 4.0;
    t.ptTouch[0] = a;
    t.ptTouch[1] = b;
    t.ptTouch[2] = Pt(a.x, b.y);
    t.ptTouch[3] = Pt(b.x, a.y);
    t.ptCentroid = Pt((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    return t;
}

// Two fingers that one camera sees as one target.
_GESTTOUCH MergedFingers(_POINTD a, _POINTD b)
{
    _GESTTOUCH t = TwoFingers(a, b);
    t.ptTouch[2] = Pt(-1.0, -1.0);
    t.ptTouch[3] = Pt(-1.0, -1.0);
    t.bMergedTargets = true;
    return t;
}

_GESTTOUCH OneFinger(_POINTD p)
{
    _GESTTOUCH t;
    t.nTouchCount = 1;
    t.dFirstTouchArea = 4.0;
    t.ptTouch[0] = p;
    t.ptCentroid = p;
    return t;
}

_GESTTOUCH NoTouch()
{
    return _GESTTOUCH{};
}

// The finger `radius` from `pivot` in direction `degrees`, counter-clockwise as the user sees it.
_POINTD Around(_POINTD pivot, double radius, double degrees)
{
    return Pt(pivot.x + radius * std::cos(degrees * kRadPerDeg), pivot.y - radius * std::sin(degrees * kRadPerDeg));
}

// Two fingers.
struct ActiveFingers {
    _POINTD a, b;
};

// The pair `a` to `b` turned by `degrees` about its centre.
_GESTTOUCH TurnedAboutCentre(ActiveFingers f, double degrees)
{
    const _POINTD centre = Pt((f.a.x + f.b.x) / 2.0, (f.a.y + f.b.y) / 2.0);
    const double half = std::hypot(f.b.x - f.a.x, f.b.y - f.a.y) / 2.0;
    const double from = std::atan2(f.a.y - f.b.y, f.b.x - f.a.x) / kRadPerDeg;
    const _POINTD off = Around(Pt(0.0, 0.0), half, from + degrees);
    return TwoFingers(Pt(centre.x - off.x, centre.y - off.y), Pt(centre.x + off.x, centre.y + off.y));
}

// Two separate fingers about a staying one at `pivot`, both pairings given: entry 0 `nearOff`
// from it and entry 2 `otherOff` from it, each with its partner 10.0 away in the direction
// `previous` plus `nearTurn` and `otherTurn`.
_GESTTOUCH SplitFrame(_POINTD pivot, double previous, double nearOff, double nearTurn, double otherOff,
                      double otherTurn)
{
    const _POINTD p0 = Around(pivot, nearOff, previous + nearTurn);
    const _POINTD p2 = Around(pivot, otherOff, previous + otherTurn);
    _GESTTOUCH t = TwoFingers(p0, Around(p0, 10.0, previous + nearTurn));
    t.ptTouch[2] = p2;
    t.ptTouch[3] = Around(p2, 10.0, previous + otherTurn);
    return t;
}

class TwoFingerGestureTest : public ::testing::Test {
protected:
    // One frame, 10 ms after the previous one.
    void Feed(_GESTTOUCH touch)
    {
        run.Feed(touch);
    }
    void Hold(_POINTD a, _POINTD b, int frames)
    {
        for (int i = 0; i < frames; ++i)
            Feed(TwoFingers(a, b));
    }
    // A point begins at p: one finger for two frames.
    void PointAt(_POINTD p)
    {
        Feed(OneFinger(p));
        Feed(OneFinger(p));
    }

    std::vector<SeenEvent> Events(Kind kind, _GESTURE_TYPE type) const
    {
        std::vector<SeenEvent> found;
        for (const SeenEvent& e : run.sink.all)
            if (e.kind == char(kind) && e.type == type)
                found.push_back(e);
        return found;
    }
    int Count(Kind kind, _GESTURE_TYPE type) const { return int(Events(kind, type).size()); }
    int Begins() const
    {
        int n = 0;
        for (const SeenEvent& e : run.sink.all)
            n += e.kind == char(Kind::Begin);
        return n;
    }

    // Fingers on a horizontal line about `centre`, spreading from `from` to `to` apart in `frames`
    // steps after two still frames; the distance at the frame that began the first gesture goes
    // to `atBegin`.
    void Spread(_POINTD centre, double from, double to, int frames, double* atBegin = nullptr)
    {
        Hold(Pt(centre.x - from / 2, centre.y), Pt(centre.x + from / 2, centre.y), 2);
        for (int i = 1; i <= frames; ++i) {
            const double d = from + (to - from) * i / frames;
            const int before = Begins();
            Feed(TwoFingers(Pt(centre.x - d / 2, centre.y), Pt(centre.x + d / 2, centre.y)));
            if (atBegin && before == 0 && Begins() == 1)
                *atBegin = d;
        }
    }

    // A point at `pivot`, then a second finger `radius` away at `fromDeg` turning by `stepDeg` a
    // frame for `frames` frames.
    void Turn(_POINTD pivot, double radius, double fromDeg, double stepDeg, int frames)
    {
        PointAt(pivot);
        for (int i = 0; i <= frames; ++i)
            Feed(TwoFingers(pivot, Around(pivot, radius, fromDeg + stepDeg * i)));
    }

    recognizertest::RecognizerRun run;
    recognizertest::RecognizerProbe& recognizer = run.recognizer;
    std::vector<SeenEvent>& events = run.sink.all;
};

// ---- classification ----------------------------------------------------------------------------

struct PinchCase {
    const char* name;
    double from, to;
    int frames;
    bool vertical;
};

class TwoFingerPinchTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(TwoFingerPinchTest, PinchScalesByTheRatioOfTheFingerDistances)
{
    const PinchCase& c = GetParam();
    const _POINTD centre = Pt(50.0, 30.0);
    auto at = [&](double d) {
        return c.vertical ? TwoFingers(Pt(centre.x, centre.y - d / 2), Pt(centre.x, centre.y + d / 2))
                          : TwoFingers(Pt(centre.x - d / 2, centre.y), Pt(centre.x + d / 2, centre.y));
    };
    double atBegin = 0.0;
    for (int i = 0; i < 2; ++i)
        Feed(at(c.from));
    for (int i = 1; i <= c.frames; ++i) {
        const double d = c.from + (c.to - c.from) * i / c.frames;
        Feed(at(d));
        if (atBegin == 0.0 && Count(Kind::Begin, GEST_TWOFINGERSCALE) == 1)
            atBegin = d;
    }

    EXPECT_EQ(1, Begins());
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERSCALE);
    ASSERT_GE(moves.size(), 5u);
    double product = 1.0;
    for (const SeenEvent& m : moves) {
        EXPECT_EQ(c.to > c.from, m.scale > 1.0f) << m.scale;
        EXPECT_EQ(0.0f, m.angle);
        EXPECT_NEAR(centre.x, m.x, 1e-3);
        EXPECT_NEAR(centre.y, m.y, 1e-3);
        product *= m.scale;
    }
    EXPECT_NEAR(c.to / atBegin, product, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pinches, TwoFingerPinchTest,
                         ::testing::Values(PinchCase{"Spread", 10.0, 30.0, 20, false},
                                           PinchCase{"Close", 30.0, 10.0, 20, false},
                                           PinchCase{"SpreadUpright", 12.0, 36.0, 24, true},
                                           PinchCase{"CloseUpright", 40.0, 16.0, 24, true}),
                         [](const ::testing::TestParamInfo<PinchCase>& info) { return info.param.name; });

struct SpreadTimingCase {
    const char* name;
    double step;            // distance change a frame
    double minSpreadAtBegin, maxSpreadAtBegin;
};

class TwoFingerSpreadTimingTest : public TwoFingerGestureTest,
                                  public ::testing::WithParamInterface<SpreadTimingCase> {};

// A quick spread needs more than 5.0 of it; a slow one more than 3.0 after ten frames.
TEST_P(TwoFingerSpreadTimingTest, ScaleBeginsOnceTheSpreadIsClear)
{
    const SpreadTimingCase& c = GetParam();
    double atBegin = 0.0;
    Spread(Pt(50.0, 30.0), 20.0, 20.0 + 40 * c.step, 40, &atBegin);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
    EXPECT_GT(atBegin - 20.0, c.minSpreadAtBegin);
    EXPECT_LE(atBegin - 20.0, c.maxSpreadAtBegin);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TwoFingerSpreadTimingTest,
                         ::testing::Values(SpreadTimingCase{"Quick", 1.0, 5.0, 7.0},
                                           SpreadTimingCase{"Slow", 0.25, 3.0, 4.0}),
                         [](const ::testing::TestParamInfo<SpreadTimingCase>& info) { return info.param.name; });

struct TurnCase {
    const char* name;
    double fromDeg;
    double stepDeg;
};

class TwoFingerTurnTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<TurnCase> {};

// A finger turning around one that stays: the point ends, a rotate begins, every Move carries the
// turn of its frame with its sign (counter-clockwise as the user sees it is positive).
TEST_P(TwoFingerTurnTest, TurnAroundAStayingFingerRotatesWithItsSign)
{
    const TurnCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, c.fromDeg, c.stepDeg, 20);

    EXPECT_EQ(1, Count(Kind::End, GEST_POINT));
    EXPECT_EQ(2, Begins());
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_GE(moves.size(), 8u);
    for (const SeenEvent& m : moves) {
        EXPECT_NEAR(c.stepDeg, m.angle, 0.01);
        EXPECT_EQ(1.0f, m.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, TwoFingerTurnTest,
                         ::testing::Values(TurnCase{"Anticlockwise", 0.0, 3.0}, TurnCase{"Clockwise", 0.0, -3.0},
                                           TurnCase{"AnticlockwiseThroughZero", 340.0, 3.0},
                                           TurnCase{"ClockwiseThroughZero", 20.0, -3.0}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

struct PivotTurnCase {
    double radius;
    int turnedAtBegin;  // degrees, 1 a frame after the reference frame
};

class TwoFingerPivotTurnTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<PivotTurnCase> {};

// The closer the fingers, the more pivot turn a rotate needs: more than 25 degrees under 8.0
// apart, 20 under 15.0, else 15. The rule reads the totals up to the frame before.
TEST_P(TwoFingerPivotTurnTest, CloseFingersNeedMorePivotTurnBeforeARotate)
{
    const PivotTurnCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    PointAt(pivot);
    Feed(TwoFingers(pivot, Around(pivot, c.radius, 0.0)));
    Feed(TwoFingers(pivot, Around(pivot, c.radius, 0.0)));
    int turned = 0;
    while (turned < 40 && Count(Kind::Begin, GEST_TWOFINGERROTATE) == 0)
        Feed(TwoFingers(pivot, Around(pivot, c.radius, ++turned)));
    EXPECT_EQ(c.turnedAtBegin, turned);
}

INSTANTIATE_TEST_SUITE_P(Distances, TwoFingerPivotTurnTest,
                         ::testing::Values(PivotTurnCase{6.0, 27}, PivotTurnCase{10.0, 22},
                                           PivotTurnCase{14.9, 22}, PivotTurnCase{15.0, 17},
                                           PivotTurnCase{19.0, 17}));

struct PanCase {
    const char* name;
    double dx, dy;
};

class TwoFingerPanTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(TwoFingerPanTest, ParallelMovePans)
{
    const PanCase& c = GetParam();
    _POINTD a = Pt(40.0, 30.0);
    _POINTD b = Pt(52.0, 34.0);
    Hold(a, b, 2);
    for (int i = 0; i < 20; ++i) {
        a = Pt(a.x + c.dx, a.y + c.dy);
        b = Pt(b.x + c.dx, b.y + c.dy);
        Feed(TwoFingers(a, b));
    }
    EXPECT_EQ(1, Begins());
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERPAN));
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERPAN);
    ASSERT_GE(moves.size(), 10u);
    for (const SeenEvent& m : moves) {
        EXPECT_NEAR(c.dx, m.dx, 1e-3);
        EXPECT_NEAR(c.dy, m.dy, 1e-3);
        EXPECT_EQ(0.0f, m.angle);
        EXPECT_EQ(1.0f, m.scale);
    }
    EXPECT_NEAR((a.x + b.x) / 2, moves.back().x, 1e-3);
    EXPECT_NEAR((a.y + b.y) / 2, moves.back().y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Directions, TwoFingerPanTest,
                         ::testing::Values(PanCase{"Right", 1.0, 0.0}, PanCase{"Left", -1.0, 0.0},
                                           PanCase{"Up", 0.0, -1.0}, PanCase{"DownRight", 0.7, 0.7}),
                         [](const ::testing::TestParamInfo<PanCase>& info) { return info.param.name; });

struct StayingFingerPanCase {
    const char* name;
    bool pointFirst;
    bool pans;
};

class TwoFingerStayingPanTest : public TwoFingerGestureTest,
                                public ::testing::WithParamInterface<StayingFingerPanCase> {};

// Both fingers 4.0 to the right: a pan, unless the first finger came down as a point and stays
// within reach of where it was (pivot mode).
TEST_P(TwoFingerStayingPanTest, PanOnlyWithoutAStayingFinger)
{
    const StayingFingerPanCase& c = GetParam();
    _POINTD a = Pt(40.0, 30.0);
    _POINTD b = Pt(50.0, 30.0);
    if (c.pointFirst)
        PointAt(a);
    Hold(a, b, 2);
    for (int i = 0; i < 8; ++i) {
        a.x += 0.5;
        b.x += 0.5;
        Feed(TwoFingers(a, b));
    }
    Hold(a, b, 10);
    EXPECT_EQ(c.pans ? 1 : 0, Count(Kind::Begin, GEST_TWOFINGERPAN));
    EXPECT_EQ(c.pointFirst, recognizer.m_bPivotMode);
}

INSTANTIATE_TEST_SUITE_P(Starts, TwoFingerStayingPanTest,
                         ::testing::Values(StayingFingerPanCase{"BothDownTogether", false, true},
                                           StayingFingerPanCase{"AfterAPoint", true, false}),
                         [](const ::testing::TestParamInfo<StayingFingerPanCase>& info) { return info.param.name; });

// The pair turns about its centre while the centre drifts: every finger ends up more than 3.0
// from where it started, the spread stays and the pair angle turns less than 20 degrees, but the
// fingers went opposite ways in x and in y, so no pan begins.
TEST_F(TwoFingerGestureTest, FingersGoingOppositeWaysDoNotPan)
{
    _POINTD centre = Pt(55.0, 32.0);
    const double radius = 30.0;
    auto pair = [&](double degrees) {
        const _POINTD off = Around(Pt(0.0, 0.0), radius, degrees);
        return TwoFingers(Pt(centre.x - off.x, centre.y - off.y), Pt(centre.x + off.x, centre.y + off.y));
    };
    const _GESTTOUCH start = pair(0.0);
    Feed(start);
    Feed(start);
    _GESTTOUCH last = start;
    for (int i = 1; i <= 19; ++i) {
        centre.y += 0.2;
        last = pair(i);
        Feed(last);
    }
    // What the pan asks of the totals and of each candidate held.
    ASSERT_GT(recognizer.m_fTotalCentreMove, 3.0f);
    ASSERT_LT(std::fabs(recognizer.m_fTotalDistanceChange), 1.0f);
    for (int i = 0; i < 4; ++i)
        ASSERT_GT(std::hypot(last.ptTouch[i].x - start.ptTouch[i].x, last.ptTouch[i].y - start.ptTouch[i].y), 3.0)
            << i;
    EXPECT_EQ(0, Begins()) << recognizertest::Describe(events);
    EXPECT_TRUE(recognizer.m_bClassifying);
}

// Merged fingers 10.0 apart slide 5.0 to the right together while the merged target lists them
// the other way round: each finger is measured from the start point it is nearer to, so they
// moved the same way and a pan begins.
TEST_F(TwoFingerGestureTest, MergedFingersPanAfterTheirOrderSwaps)
{
    const _POINTD left = Pt(45.0, 30.0);
    const _POINTD right = Pt(55.0, 30.0);
    // Held back, start, reference.
    for (int i = 0; i < 6; ++i)
        Feed(MergedFingers(left, right));
    ASSERT_TRUE(recognizer.m_bReferenceTaken);
    for (int i = 1; i <= 10; ++i)
        Feed(MergedFingers(Pt(right.x + 0.5 * i, right.y), Pt(left.x + 0.5 * i, left.y)));
    EXPECT_EQ(1, Begins()) << recognizertest::Describe(events);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERPAN));
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERPAN);
    ASSERT_FALSE(moves.empty());
    for (const SeenEvent& m : moves)
        EXPECT_NEAR(0.5, m.dx, 1e-3);
}

class TwoFingerPanAfterMergeTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<bool> {};

// Fingers 5.0 apart sliding along their own line: each candidate has to leave its own start
// point by more than 3.0 before a pan; after the targets merged and split again, it has to leave
// every start point but its partner's too.
TEST_P(TwoFingerPanAfterMergeTest, SlideAlongTheirLinePansOnceTheStartPointsAreLeft)
{
    const bool mergeSeen = GetParam();
    const _POINTD a = Pt(40.0, 30.0);
    const _POINTD b = Pt(44.0, 33.0);
    Hold(a, b, 2);
    if (mergeSeen) {
        Feed(MergedFingers(a, b));
        Feed(TwoFingers(a, b));
    }
    ASSERT_TRUE(recognizer.m_bReferenceTaken);
    double slidAtBegin = 0.0;
    for (int i = 1; i <= 28 && slidAtBegin == 0.0; ++i) {
        const double slid = 0.25 * i;
        Feed(TwoFingers(Pt(a.x + 0.8 * slid, a.y + 0.6 * slid), Pt(b.x + 0.8 * slid, b.y + 0.6 * slid)));
        if (Begins() > 0)
            slidAtBegin = slid;
    }
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERPAN)) << recognizertest::Describe(events);
    if (mergeSeen) {
        EXPECT_GT(slidAtBegin, 5.09);
        EXPECT_LE(slidAtBegin, 6.0);
    } else {
        EXPECT_GT(slidAtBegin, 3.0);
        EXPECT_LE(slidAtBegin, 3.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Merges, TwoFingerPanAfterMergeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterAMerge" : "Unmerged");
                         });

// The first pairing spreads by more than 3.0 while the other pairing keeps its spread: the
// fingers still slid together, and a pan begins.
TEST_F(TwoFingerGestureTest, PanWhenTheOtherPairingKeepsItsSpread)
{
    auto frame = [](double slid) {
        _GESTTOUCH t = TwoFingers(Pt(40.0 + slid, 30.0), Pt(50.0 + 2.2 * slid, 34.0));
        t.ptTouch[2] = Pt(40.0 + 1.6 * slid, 34.0);
        t.ptTouch[3] = Pt(50.0 + 1.6 * slid, 30.0);
        return t;
    };
    Feed(frame(0.0));
    Feed(frame(0.0));
    for (int i = 1; i <= 12 && Begins() == 0; ++i)
        Feed(frame(0.5 * i));
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERPAN)) << recognizertest::Describe(events);
    EXPECT_GT(std::fabs(recognizer.m_fTotalDistanceChange), 3.0f);
}

struct PivotJumpCase {
    const char* name;
    bool swapped;   // the frame of the jump has the targets' order just swapped
    bool switched;  // the jump comes from a nearer candidate taking over as the staying finger
    double jump;
    bool rotates;
};

class TwoFingerPivotJumpTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<PivotJumpCase> {};

// Around a staying finger, a pivot-angle jump counts towards a rotate unless it comes with the
// targets' order swapping (and is 5 degrees or more) or with a switch of the staying finger.
TEST_P(TwoFingerPivotJumpTest, OnlyPlainPivotJumpsCount)
{
    const PivotJumpCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    PointAt(pivot);
    Hold(pivot, Pt(60.0, 30.0), 4);
    ASSERT_TRUE(recognizer.m_bPivotMode);
    _GESTTOUCH jumped = c.switched ? SplitFrame(pivot, 0.0, 4.0, 0.0, 1.0, c.jump)
                                   : TwoFingers(pivot, Around(pivot, 10.0, c.jump));
    jumped.bTargetOrderSwapped = c.swapped;
    Feed(jumped);
    jumped.bTargetOrderSwapped = false;
    for (int i = 0; i < 3; ++i)
        Feed(jumped);
    EXPECT_EQ(c.rotates ? 1 : 0, Count(Kind::Begin, GEST_TWOFINGERROTATE)) << recognizertest::Describe(events);
}

INSTANTIATE_TEST_SUITE_P(Jumps, TwoFingerPivotJumpTest,
                         ::testing::Values(PivotJumpCase{"Plain", false, false, 25.0, true},
                                           PivotJumpCase{"Swapped", true, false, 25.0, false},
                                           PivotJumpCase{"Switched", false, true, 25.0, false}),
                         [](const ::testing::TestParamInfo<PivotJumpCase>& info) { return info.param.name; });

TEST_F(TwoFingerGestureTest, StillFingersStayUndecided)
{
    Hold(Pt(40.0, 30.0), Pt(55.0, 30.0), 60);
    EXPECT_TRUE(events.empty());
}

// Around a staying finger, fingers spreading apart while the pair turns almost as much as they
// spread begin a scale once more than ten frames were classified, as long as the centre stays.
TEST_F(TwoFingerGestureTest, SpreadAroundAPointWithSomeTurnScalesAfterTenFrames)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    PointAt(pivot);
    Hold(pivot, Pt(60.0, 30.0), 14);
    ASSERT_TRUE(recognizer.m_bPivotMode);
    ActiveFingers f{pivot, Pt(60.0, 30.0)};
    for (int i = 1; i <= 10 && Begins() == 1; ++i)
        Feed(TurnedAboutCentre({Pt(f.a.x - 0.5 * i, f.a.y), Pt(f.b.x + 0.5 * i, f.b.y)}, 0.9 * i));
    EXPECT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE)) << recognizertest::Describe(events);
    EXPECT_TRUE(recognizer.m_bPivotMode);
}

class TwoFingerSlowMergedSpreadTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<bool> {};

// Fingers that stay merged from the start and spread slowly while their centre drifts begin a
// scale after more than twenty classification frames; the same movement unmerged stays
// undecided.
TEST_P(TwoFingerSlowMergedSpreadTest, SlowSpreadOfMergedFingersScales)
{
    const bool merged = GetParam();
    auto frame = [&](int i) {
        const double centre = 50.0 + 0.18 * i;
        const double half = 10.0 + 0.08 * i;
        const _POINTD a = Pt(centre - half, 30.0);
        const _POINTD b = Pt(centre + half, 30.0);
        return merged ? MergedFingers(a, b) : TwoFingers(a, b);
    };
    // Held back while merged, start, reference.
    for (int i = 0; i < 6; ++i)
        Feed(frame(0));
    ASSERT_TRUE(recognizer.m_bReferenceTaken);
    int began = 0;
    for (int i = 1; i <= 24 && began == 0; ++i) {
        Feed(frame(i));
        if (Begins() > 0)
            began = i;
    }
    EXPECT_EQ(merged ? 1 : 0, Count(Kind::Begin, GEST_TWOFINGERSCALE)) << recognizertest::Describe(events);
    if (merged) {
        EXPECT_GE(began, 21);
        EXPECT_GT(recognizer.m_fTotalCentreMove, 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, TwoFingerSlowMergedSpreadTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Merged" : "Separate");
                         });

struct WideToleranceCase {
    const char* name;
    double turnFirst;  // degrees turned around the staying finger before it drifts
    bool rotates;
};

class TwoFingerWideToleranceTest : public TwoFingerGestureTest,
                                   public ::testing::WithParamInterface<WideToleranceCase> {};

// Once the other finger has turned more than half of what a rotate needs, the staying finger
// may drift 7.0 and still count as staying, so the turn goes on into a rotate; before that the
// drift ends the staying finger and no rotate follows.
TEST_P(TwoFingerWideToleranceTest, TurnWidensTheStayingFingersReach)
{
    const WideToleranceCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    PointAt(pivot);
    Hold(pivot, Pt(60.0, 30.0), 14);
    for (int i = 1; i <= int(c.turnFirst); ++i)
        Feed(TwoFingers(pivot, Around(pivot, 10.0, i)));
    // The staying finger drifts 7.0 away from the other one, in line with it.
    const _POINTD drifted = Around(pivot, 7.0, c.turnFirst + 180.0);
    for (int i = 0; i <= 8; ++i)
        Feed(TwoFingers(drifted, Around(pivot, 10.0, c.turnFirst + i)));
    EXPECT_EQ(c.rotates ? 1 : 0, Count(Kind::Begin, GEST_TWOFINGERROTATE)) << recognizertest::Describe(events);
}

INSTANTIATE_TEST_SUITE_P(Drifts, TwoFingerWideToleranceTest,
                         ::testing::Values(WideToleranceCase{"AfterTwelveDegrees", 12.0, true},
                                           WideToleranceCase{"AfterEightDegrees", 8.0, false}),
                         [](const ::testing::TestParamInfo<WideToleranceCase>& info) { return info.param.name; });

// ---- the two-finger tap ------------------------------------------------------------------------

struct TapCase {
    const char* name;
    double dx;  // where the second finger lands, from the first
    bool tap;
};

class TwoFingerTapStartTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TwoFingerTapStartTest, SecondFingerCloseOnTheRightMakesATap)
{
    const TapCase& c = GetParam();
    const _POINTD first = Pt(50.0, 30.0);
    PointAt(first);
    Hold(first, Pt(first.x + c.dx, first.y), 6);
    Feed(NoTouch());
    EXPECT_EQ(1, Count(Kind::End, GEST_POINT));
    EXPECT_EQ(c.tap ? 1 : 0, Count(Kind::Begin, GEST_TWOFINGERTAP));
    if (c.tap) {
        const SeenEvent begin = Events(Kind::Begin, GEST_TWOFINGERTAP).front();
        EXPECT_FLOAT_EQ(50.0f, begin.x);
        EXPECT_FLOAT_EQ(30.0f, begin.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Landings, TwoFingerTapStartTest,
                         ::testing::Values(TapCase{"RightClose", 10.0, true}, TapCase{"Left", -10.0, false},
                                           TapCase{"RightFar", 25.0, false}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

struct TapDropCase {
    const char* name;
    double spread, slide;  // how far the second finger moved away, and both fingers to the right
    bool tap;
};

class TwoFingerTapDropTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<TapDropCase> {};

// A tap candidate survives fingers that stay about where they landed; spreading them or
// sliding them more than 3.0 drops it, even though no gesture begins.
TEST_P(TwoFingerTapDropTest, MovingFingersAreNoTap)
{
    const TapDropCase& c = GetParam();
    const _POINTD first = Pt(50.0, 30.0);
    PointAt(first);
    Hold(first, Pt(60.0, 30.0), 3);
    for (int i = 1; i <= 4; ++i)
        Feed(TwoFingers(Pt(first.x + c.slide * i / 4, first.y),
                        Pt(60.0 + (c.slide + c.spread) * i / 4, first.y)));
    Hold(Pt(first.x + c.slide, first.y), Pt(60.0 + c.slide + c.spread, first.y), 2);
    ASSERT_EQ(1, Begins()) << recognizertest::Describe(events);
    Feed(NoTouch());
    EXPECT_EQ(c.tap ? 1 : 0, Count(Kind::Begin, GEST_TWOFINGERTAP)) << recognizertest::Describe(events);
}

INSTANTIATE_TEST_SUITE_P(Moves, TwoFingerTapDropTest,
                         ::testing::Values(TapDropCase{"Still", 0.0, 0.0, true},
                                           TapDropCase{"SpreadALittle", 2.0, 0.0, true},
                                           TapDropCase{"Spread", 4.0, 0.0, false},
                                           TapDropCase{"Slide", 0.0, 4.0, false}),
                         [](const ::testing::TestParamInfo<TapDropCase>& info) { return info.param.name; });

// Fingers lifted in the very frame after they came more than 20.0 apart are no tap.
TEST_F(TwoFingerGestureTest, FingersFarApartWhenLiftedAreNoTap)
{
    const _POINTD first = Pt(50.0, 30.0);
    PointAt(first);
    Hold(first, Pt(60.0, 30.0), 3);
    Feed(TwoFingers(first, Pt(71.0, 30.0)));
    Feed(NoTouch());
    EXPECT_EQ(0, Count(Kind::Begin, GEST_TWOFINGERTAP)) << recognizertest::Describe(events);
}

class TwoFingerSignificantMotionTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<bool> {};

// Undecided fingers that moved markedly hold off the finger left behind for 200 ms after the
// last two-finger frame; after still fingers it starts a point at once.
TEST_P(TwoFingerSignificantMotionTest, MarkedMotionHoldsOffTheRemainingFinger)
{
    const bool moved = GetParam();
    const _POINTD a = Pt(40.0, 30.0);
    Hold(a, Pt(60.0, 30.0), 14);
    // The second finger 7.0 up: the centre moves 3.5, the spread hardly changes.
    for (int i = 1; i <= 7; ++i)
        Feed(TwoFingers(a, Pt(60.0, 30.0 - (moved ? i : 0))));
    Feed(TwoFingers(a, Pt(60.0, moved ? 23.0 : 30.0)));
    ASSERT_EQ(0, Begins()) << recognizertest::Describe(events);
    int frames = 0;
    while (frames < 40 && Begins() == 0) {
        Feed(OneFinger(a));
        ++frames;
    }
    ASSERT_EQ(1, Count(Kind::Begin, GEST_POINT));
    if (moved) {
        // Held while within 200 ms of the last two-finger frame, then down and begun.
        EXPECT_EQ(21, frames);
    } else {
        EXPECT_EQ(2, frames);
    }
}

INSTANTIATE_TEST_SUITE_P(Fingers, TwoFingerSignificantMotionTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Moved" : "Still");
                         });

// ---- active gestures ---------------------------------------------------------------------------

TEST_F(TwoFingerGestureTest, RotateSkipsAFrameWithoutTurn)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 15);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    const int moves = Count(Kind::Move, GEST_TWOFINGERROTATE);
    Feed(TwoFingers(pivot, Around(pivot, 10.0, 45.0)));
    EXPECT_EQ(moves, Count(Kind::Move, GEST_TWOFINGERROTATE));
    Feed(TwoFingers(pivot, Around(pivot, 10.0, 48.0)));
    EXPECT_EQ(moves + 1, Count(Kind::Move, GEST_TWOFINGERROTATE));
}

struct RotateJumpCase {
    const char* name;
    bool merged;
    bool orderSwapped;
    double step;  // the frame's turn
    bool moves;
};

class TwoFingerRotateJumpTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<RotateJumpCase> {};

// A jump of the pivot angle is skipped while the targets are merged (over 10 degrees) or have
// just swapped their order (over 5).
TEST_P(TwoFingerRotateJumpTest, RotateSkipsUnsteadyJumps)
{
    const RotateJumpCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    const int before = Count(Kind::Move, GEST_TWOFINGERROTATE);
    const _POINTD moving = Around(pivot, 10.0, 36.0 + c.step);
    _GESTTOUCH frame = c.merged ? MergedFingers(pivot, moving) : TwoFingers(pivot, moving);
    frame.bTargetOrderSwapped = c.orderSwapped;
    Feed(frame);
    EXPECT_EQ(before + (c.moves ? 1 : 0), Count(Kind::Move, GEST_TWOFINGERROTATE));
}

INSTANTIATE_TEST_SUITE_P(Jumps, TwoFingerRotateJumpTest,
                         ::testing::Values(RotateJumpCase{"MergedSmall", true, false, 9.0, true},
                                           RotateJumpCase{"MergedLarge", true, false, 12.0, false},
                                           RotateJumpCase{"SteadyLarge", false, false, 12.0, true},
                                           RotateJumpCase{"SwappedSmall", false, true, 4.0, true},
                                           RotateJumpCase{"SwappedLarge", false, true, 6.0, false}),
                         [](const ::testing::TestParamInfo<RotateJumpCase>& info) { return info.param.name; });

TEST_F(TwoFingerGestureTest, RotateEndsWhenTheStayingFingerLeaves)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 15.0, 0.0, 3.0, 15);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    // No candidate, the other pairing's included, stays within 10.0 of the staying finger.
    Feed(TwoFingers(Pt(pivot.x - 12.0, pivot.y - 12.0), Around(pivot, 15.0, 48.0)));
    EXPECT_EQ(1, Count(Kind::End, GEST_TWOFINGERROTATE));
    EXPECT_EQ(GEST_NONE, recognizer.GetGestureType());
}

TEST_F(TwoFingerGestureTest, ScaleSkipsATinyDistanceChange)
{
    Spread(Pt(50.0, 30.0), 20.0, 30.0, 10);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
    const int moves = Count(Kind::Move, GEST_TWOFINGERSCALE);
    // 0.05 per cent of 30.0
    Feed(TwoFingers(Pt(50.0 - 15.0075, 30.0), Pt(50.0 + 15.0075, 30.0)));
    EXPECT_EQ(moves, Count(Kind::Move, GEST_TWOFINGERSCALE));
    Feed(TwoFingers(Pt(50.0 - 15.5, 30.0), Pt(50.0 + 15.5, 30.0)));
    ASSERT_EQ(moves + 1, Count(Kind::Move, GEST_TWOFINGERSCALE));
    EXPECT_NEAR(31.0 / 30.015, events.back().scale, 1e-4);
}

TEST_F(TwoFingerGestureTest, ScaleEndsWhenThePairTurnsFar)
{
    Spread(Pt(50.0, 30.0), 20.0, 30.0, 10);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
    const _POINTD centre = Pt(50.0, 30.0);
    Feed(TwoFingers(Around(centre, 15.0, 215.0), Around(centre, 15.0, 35.0)));
    Feed(TwoFingers(Around(centre, 15.5, 215.0), Around(centre, 15.5, 35.0)));
    EXPECT_EQ(1, Count(Kind::End, GEST_TWOFINGERSCALE));
    // Classification starts again without lifting the fingers.
    for (int i = 1; i <= 12; ++i)
        Feed(TwoFingers(Around(centre, 15.5 + i, 215.0), Around(centre, 15.5 + i, 35.0)));
    EXPECT_EQ(2, Count(Kind::Begin, GEST_TWOFINGERSCALE));
}

TEST_F(TwoFingerGestureTest, PanSkipsASidewaysJumpButCountsIt)
{
    _POINTD a = Pt(40.0, 30.0);
    _POINTD b = Pt(50.0, 30.0);
    Hold(a, b, 2);
    for (int i = 0; i < 8; ++i) {
        a.x += 1.0;
        b.x += 1.0;
        Feed(TwoFingers(a, b));
    }
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERPAN));
    const int moves = Count(Kind::Move, GEST_TWOFINGERPAN);
    const float travel = recognizer.m_fTotalCentreMove;
    Feed(TwoFingers(Pt(a.x + 3.0, a.y), Pt(b.x + 3.0, b.y)));
    EXPECT_EQ(moves, Count(Kind::Move, GEST_TWOFINGERPAN));
    EXPECT_GT(recognizer.m_fTotalCentreMove, travel + 2.9f);
    Feed(TwoFingers(Pt(a.x + 4.0, a.y), Pt(b.x + 4.0, b.y)));
    ASSERT_EQ(moves + 1, Count(Kind::Move, GEST_TWOFINGERPAN));
    EXPECT_NEAR(1.0, events.back().dx, 1e-4);
}

// While a gesture is active the totals restart at most once per 100 ms.
TEST_F(TwoFingerGestureTest, ActiveTotalsRestartAtMostEvery100Ms)
{
    Spread(Pt(50.0, 30.0), 20.0, 30.0, 10);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
    std::vector<int> restarts;
    float previous = recognizer.m_fTotalDistanceChange;
    for (int i = 1; i <= 40; ++i) {
        Feed(TwoFingers(Pt(50.0 - 15.0 - 0.5 * i, 30.0), Pt(50.0 + 15.0 + 0.5 * i, 30.0)));
        const float total = recognizer.m_fTotalDistanceChange;
        if (total < previous) {
            restarts.push_back(i);
            EXPECT_FLOAT_EQ(1.0f, total);
        }
        previous = total;
    }
    ASSERT_GE(restarts.size(), 3u);
    for (size_t k = 1; k < restarts.size(); ++k)
        EXPECT_EQ(11, restarts[k] - restarts[k - 1]);
}

// How an active gesture was started; the fingers it ends on.
enum class Active { Pan, Scale, ScaleAroundAPoint, Rotate };

class TwoFingerActiveTest : public TwoFingerGestureTest {
protected:
    static _GESTURE_TYPE TypeOf(Active active)
    {
        switch (active) {
        case Active::Pan:
            return GEST_TWOFINGERPAN;
        case Active::Rotate:
            return GEST_TWOFINGERROTATE;
        default:
            return GEST_TWOFINGERSCALE;
        }
    }

    ActiveFingers Start(Active active)
    {
        ActiveFingers f;
        switch (active) {
        case Active::Pan:  // 10.0 apart, slid 8.0 to the right
            f = {Pt(40.0, 30.0), Pt(50.0, 30.0)};
            Hold(f.a, f.b, 2);
            for (int i = 0; i < 8; ++i) {
                f.a.x += 1.0;
                f.b.x += 1.0;
                Feed(TwoFingers(f.a, f.b));
            }
            break;
        case Active::Scale:  // spread from 20.0 to 30.0 about (50, 30)
            Spread(Pt(50.0, 30.0), 20.0, 30.0, 10);
            f = {Pt(35.0, 30.0), Pt(65.0, 30.0)};
            break;
        case Active::ScaleAroundAPoint:  // a point, then a second finger moving away from it
            f = {Pt(50.0, 30.0), Pt(60.0, 30.0)};
            PointAt(f.a);
            Hold(f.a, f.b, 2);
            for (int i = 0; i < 10; ++i) {
                f.b.x += 1.0;
                Feed(TwoFingers(f.a, f.b));
            }
            break;
        case Active::Rotate:  // a finger 10.0 from a staying one, turned to 45 degrees, held
            Turn(Pt(50.0, 30.0), 10.0, 0.0, 3.0, 15);
            f = {Pt(50.0, 30.0), Around(Pt(50.0, 30.0), 10.0, 45.0)};
            // Until the totals restart, so that what follows is measured alone.
            for (int i = 0; i < 12 && recognizer.m_fTotalCentreMove != 0.0f; ++i)
                Feed(TwoFingers(f.a, f.b));
            EXPECT_EQ(0.0f, recognizer.m_fTotalCentreMove);
            break;
        }
        return f;
    }
};

struct ActiveEndCase {
    const char* name;
    Active active;
    _GESTTOUCH (*frame)(ActiveFingers end, int i);  // the i-th frame (from 1) after the start
    int frames;
    bool ends;
};

class TwoFingerActiveEndTest : public TwoFingerActiveTest, public ::testing::WithParamInterface<ActiveEndCase> {};

// An active gesture ends (soft release) once the fingers, within one reference period, clearly
// do something else: a pan or a rotate whose fingers spread in place, a pan or a scale whose
// pair turns far, a scale whose centre travels without spreading, a scale around a staying
// finger that turns the other finger.
TEST_P(TwoFingerActiveEndTest, GestureEndsWhenTheFingersDoSomethingElse)
{
    const ActiveEndCase& c = GetParam();
    const _GESTURE_TYPE type = TypeOf(c.active);
    const ActiveFingers end = Start(c.active);
    ASSERT_EQ(1, Count(Kind::Begin, type)) << recognizertest::Describe(events);
    ASSERT_EQ(c.active == Active::ScaleAroundAPoint || c.active == Active::Rotate, recognizer.m_bPivotMode);
    ASSERT_EQ(0, Count(Kind::End, type));
    for (int i = 1; i <= c.frames; ++i)
        Feed(c.frame(end, i));
    EXPECT_EQ(c.ends, Count(Kind::End, type) > 0) << recognizertest::Describe(events);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TwoFingerActiveEndTest,
    ::testing::Values(
        ActiveEndCase{"PanSpreadsInPlace", Active::Pan,
                      [](ActiveFingers f, int i) { return TwoFingers(Pt(f.a.x - i, f.a.y), Pt(f.b.x + i, f.b.y)); },
                      12, true},
        ActiveEndCase{"PanSpreadsSlowly", Active::Pan,
                      [](ActiveFingers f, int i) {
                          return TwoFingers(Pt(f.a.x - 0.4 * i, f.a.y), Pt(f.b.x + 0.4 * i, f.b.y));
                      },
                      20, false},
        ActiveEndCase{"PanTurns", Active::Pan, [](ActiveFingers f, int i) { return TurnedAboutCentre(f, 4.0 * i); },
                      12, true},
        ActiveEndCase{"PanTurnsSlowly", Active::Pan,
                      [](ActiveFingers f, int i) { return TurnedAboutCentre(f, 2.0 * i); }, 12, false},
        ActiveEndCase{"ScaleSlides", Active::Scale,
                      [](ActiveFingers f, int i) { return TwoFingers(Pt(f.a.x + i, f.a.y), Pt(f.b.x + i, f.b.y)); },
                      20, true},
        ActiveEndCase{"ScaleSlidesSlowly", Active::Scale,
                      [](ActiveFingers f, int i) {
                          return TwoFingers(Pt(f.a.x + 0.3 * i, f.a.y), Pt(f.b.x + 0.3 * i, f.b.y));
                      },
                      30, false},
        ActiveEndCase{"ScaleTurnsItsPair", Active::Scale,
                      [](ActiveFingers f, int i) { return TurnedAboutCentre(f, 2.5 * i); }, 12, false},
        ActiveEndCase{"ScaleAroundAPointTurns", Active::ScaleAroundAPoint,
                      [](ActiveFingers f, int i) {
                          return TwoFingers(f.a, Around(f.a, f.b.x - f.a.x, 2.5 * i));
                      },
                      12, true},
        ActiveEndCase{"RotateSpreadsFromItsCentre", Active::Rotate,
                      [](ActiveFingers f, int i) {
                          return TwoFingers(Around(f.a, 1.6 * i, 225.0), Around(f.a, 10.0 + 1.6 * i, 45.0));
                      },
                      6, true},
        ActiveEndCase{"RotateSpreadsFromTheStayingFinger", Active::Rotate,
                      [](ActiveFingers f, int i) { return TwoFingers(f.a, Around(f.a, 10.0 + 2.0 * i, 45.0)); },
                      10, false}),
    [](const ::testing::TestParamInfo<ActiveEndCase>& info) { return info.param.name; });

struct TapAgainCase {
    const char* name;
    _GESTTOUCH (*frame)(int i);  // the i-th frame (from 1) after the second finger came back
    bool ends;
};

class TwoFingerTapAgainTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<TapAgainCase> {};

// A two-finger tap that began when one finger lifted goes on when that finger comes back: still
// fingers move the tap at their centre; spreading, turning or sliding them ends it.
TEST_P(TwoFingerTapAgainTest, TapWithBothFingersDownAgain)
{
    const TapAgainCase& c = GetParam();
    const _POINTD first = Pt(50.0, 30.0);
    PointAt(first);
    Hold(first, Pt(60.0, 30.0), 6);
    Feed(OneFinger(first));
    Feed(OneFinger(first));
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERTAP)) << recognizertest::Describe(events);
    const int before = Count(Kind::Move, GEST_TWOFINGERTAP);
    const int frames = 8;
    for (int i = 1; i <= frames; ++i)
        Feed(c.frame(i));
    EXPECT_EQ(c.ends, Count(Kind::End, GEST_TWOFINGERTAP) > 0) << recognizertest::Describe(events);
    if (!c.ends) {
        const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERTAP);
        ASSERT_EQ(size_t(before + frames), moves.size());
        EXPECT_FLOAT_EQ(55.0f, moves.back().x);
        EXPECT_FLOAT_EQ(30.0f, moves.back().y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Returns, TwoFingerTapAgainTest,
    ::testing::Values(
        TapAgainCase{"Still", [](int) { return TwoFingers(Pt(50.0, 30.0), Pt(60.0, 30.0)); }, false},
        TapAgainCase{"Spread", [](int i) { return TwoFingers(Pt(50.0 - 1.5 * i, 30.0), Pt(60.0 + 1.5 * i, 30.0)); },
                     true},
        TapAgainCase{"Turn", [](int i) { return TurnedAboutCentre({Pt(50.0, 30.0), Pt(60.0, 30.0)}, 5.0 * i); }, true},
        TapAgainCase{"Slide", [](int i) { return TwoFingers(Pt(50.0 + i, 30.0), Pt(60.0 + i, 30.0)); }, true}),
    [](const ::testing::TestParamInfo<TapAgainCase>& info) { return info.param.name; });

struct ActiveJumpCase {
    const char* name;
    Active active;
    bool merged;
    double dx, dy, spread;  // the jump of both fingers, and of their distance
    bool moves;
};

class TwoFingerActiveJumpTest : public TwoFingerActiveTest, public ::testing::WithParamInterface<ActiveJumpCase> {};

// A scale's distance jump of more than 30 per cent and a pan's vertical jump of more than 2.0
// are skipped while a camera merges the fingers, and moved on otherwise.
TEST_P(TwoFingerActiveJumpTest, JumpsAreSkippedOnlyWhileMerged)
{
    const ActiveJumpCase& c = GetParam();
    const _GESTURE_TYPE type = TypeOf(c.active);
    const ActiveFingers end = Start(c.active);
    ASSERT_EQ(1, Count(Kind::Begin, type));
    const int before = Count(Kind::Move, type);
    const _POINTD a = Pt(end.a.x + c.dx - c.spread / 2, end.a.y + c.dy);
    const _POINTD b = Pt(end.b.x + c.dx + c.spread / 2, end.b.y + c.dy);
    Feed(c.merged ? MergedFingers(a, b) : TwoFingers(a, b));
    EXPECT_EQ(0, Count(Kind::End, type));
    ASSERT_EQ(before + (c.moves ? 1 : 0), Count(Kind::Move, type)) << recognizertest::Describe(events);
    if (c.moves && type == GEST_TWOFINGERSCALE)
        EXPECT_NEAR((30.0 + c.spread) / 30.0, events.back().scale, 1e-4);
    if (c.moves && type == GEST_TWOFINGERPAN)
        EXPECT_NEAR(c.dy, events.back().dy, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, TwoFingerActiveJumpTest,
    ::testing::Values(ActiveJumpCase{"ScaleMerged", Active::Scale, true, 0.0, 0.0, 12.0, false},
                      ActiveJumpCase{"ScaleMergedSmall", Active::Scale, true, 0.0, 0.0, 6.0, true},
                      ActiveJumpCase{"ScaleSteady", Active::Scale, false, 0.0, 0.0, 12.0, true},
                      ActiveJumpCase{"PanMerged", Active::Pan, true, 1.0, 3.0, 0.0, false},
                      ActiveJumpCase{"PanMergedSmall", Active::Pan, true, 1.0, 1.5, 0.0, true},
                      ActiveJumpCase{"PanSteady", Active::Pan, false, 1.0, 3.0, 0.0, true}),
    [](const ::testing::TestParamInfo<ActiveJumpCase>& info) { return info.param.name; });

// ---- merged targets ----------------------------------------------------------------------------

TEST_F(TwoFingerGestureTest, MergedStartHoldsFourFramesBack)
{
    const _POINTD first = Pt(50.0, 30.0);
    PointAt(first);
    for (int i = 0; i < 4; ++i)
        Feed(MergedFingers(first, Pt(54.0, 30.0)));
    EXPECT_EQ(0, Count(Kind::End, GEST_POINT));
    Feed(MergedFingers(first, Pt(54.0, 30.0)));
    EXPECT_EQ(1, Count(Kind::End, GEST_POINT));
}

struct MergedTapCase {
    const char* name;
    double firstDx;  // where the second finger is in the first merged frame
    double laterDx;  // and in the three held frames after it
    bool tap;
};

class TwoFingerMergedTapTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<MergedTapCase> {};

// Both fingers lifted while the merged start is still held back: the tap is what the first
// merged frame showed.
TEST_P(TwoFingerMergedTapTest, TapCandidateComesFromTheFirstMergedFrame)
{
    const MergedTapCase& c = GetParam();
    const _POINTD first = Pt(50.0, 30.0);
    PointAt(first);
    Feed(MergedFingers(first, Pt(first.x + c.firstDx, first.y)));
    for (int i = 0; i < 3; ++i)
        Feed(MergedFingers(first, Pt(first.x + c.laterDx, first.y)));
    Feed(NoTouch());
    EXPECT_EQ(c.tap ? 1 : 0, Count(Kind::Begin, GEST_TWOFINGERTAP)) << recognizertest::Describe(events);
}

INSTANTIATE_TEST_SUITE_P(Landings, TwoFingerMergedTapTest,
                         ::testing::Values(MergedTapCase{"RightThenLeft", 4.0, -4.0, true},
                                           MergedTapCase{"LeftThenRight", -4.0, 4.0, false}),
                         [](const ::testing::TestParamInfo<MergedTapCase>& info) { return info.param.name; });

// A rotate through frames where a camera merges the fingers, split again with the pairings of
// the views exchanged: the staying finger is found among the other pairing and every frame turns
// by its own step.
TEST_F(TwoFingerGestureTest, RotateKeepsTheStayingFingerThroughMergeAndExchangedSplit)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    const int before = Count(Kind::Move, GEST_TWOFINGERROTATE);
    double angle = 36.0;
    for (int i = 0; i < 3; ++i) {
        angle += 3.0;
        Feed(MergedFingers(pivot, Around(pivot, 10.0, angle)));
    }
    for (int i = 0; i < 6; ++i) {
        angle += 3.0;
        const _POINTD moving = Around(pivot, 10.0, angle);
        _GESTTOUCH split = TwoFingers(Pt(pivot.x, moving.y), Pt(moving.x, pivot.y));
        split.ptTouch[2] = pivot;
        split.ptTouch[3] = moving;
        Feed(split);
    }
    EXPECT_EQ(0, Count(Kind::End, GEST_TWOFINGERROTATE));
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_EQ(size_t(before + 9), moves.size()) << recognizertest::Describe(events);
    for (const SeenEvent& m : moves)
        EXPECT_NEAR(3.0, m.angle, 0.01);
}

struct AlternativePairCase {
    const char* name;
    bool alternatives;
    double firstMergedTurn;  // what the rotate's Move reports for the frame the targets merge in
};

class TwoFingerAlternativePairTest : public TwoFingerGestureTest,
                                     public ::testing::WithParamInterface<AlternativePairCase> {};

// The targets merge during a rotate and the plain pair reads the moving finger 5 degrees ahead.
// With alternative pairs the split of the merged target that agrees in direction but turns less
// gives the pivot angle; without them the plain pair's jump shows in the first merged frame.
TEST_P(TwoFingerAlternativePairTest, MergedRotateFollowsTheAlternativePair)
{
    const AlternativePairCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    const size_t before = Events(Kind::Move, GEST_TWOFINGERROTATE).size();
    double angle = 36.0;
    for (int i = 0; i < 3; ++i) {
        angle += 3.0;
        _GESTTOUCH merged = MergedFingers(pivot, Around(pivot, 10.0, angle + 5.0));
        if (c.alternatives) {
            merged.bAlternativePairs = true;
            merged.ptTouch[2] = pivot;
            merged.ptTouch[3] = Around(pivot, 10.0, angle);
            merged.ptTouch[4] = pivot;
            merged.ptTouch[5] = Around(pivot, 10.0, angle - 40.0);
        }
        Feed(merged);
    }
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_EQ(before + 3, moves.size()) << recognizertest::Describe(events);
    EXPECT_NEAR(c.firstMergedTurn, moves[before].angle, 0.01);
    EXPECT_NEAR(3.0, moves[before + 1].angle, 0.01);
    EXPECT_NEAR(3.0, moves[before + 2].angle, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Readings, TwoFingerAlternativePairTest,
                         ::testing::Values(AlternativePairCase{"WithAlternatives", true, 3.0},
                                           AlternativePairCase{"PlainPairOnly", false, 8.0}),
                         [](const ::testing::TestParamInfo<AlternativePairCase>& info) { return info.param.name; });

// A merged frame of a finger turning about `pivot`: the plain pair reads it at `plain` degrees,
// the two alternative pairs at `first` and `second`.
_GESTTOUCH MergedWithAlternatives(_POINTD pivot, double plain, double first, double second)
{
    _GESTTOUCH t = MergedFingers(pivot, Around(pivot, 10.0, plain));
    t.bAlternativePairs = true;
    t.ptTouch[2] = pivot;
    t.ptTouch[3] = Around(pivot, 10.0, first);
    t.ptTouch[4] = pivot;
    t.ptTouch[5] = Around(pivot, 10.0, second);
    return t;
}

// The second alternative pair gives the pivot angle when it turns less than the first, from the
// frame the targets merge in on.
TEST_F(TwoFingerGestureTest, MergedRotateTakesTheCalmerSecondAlternative)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    const size_t before = Events(Kind::Move, GEST_TWOFINGERROTATE).size();
    double angle = 36.0;
    for (int i = 0; i < 3; ++i) {
        angle += 3.0;
        Feed(MergedWithAlternatives(pivot, angle + 5.0, angle - 40.0, angle));
    }
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_EQ(before + 3, moves.size()) << recognizertest::Describe(events);
    for (size_t i = before; i < moves.size(); ++i)
        EXPECT_NEAR(3.0, moves[i].angle, 0.01) << i;
}

// A frame of another kind while the alternative pair is in use: once the merged frames resume,
// the pair it gave is no longer trusted and the rotate emits no further Moves.
TEST_F(TwoFingerGestureTest, MergedRotateThatLosesItsAlternativePairStopsMoving)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    double angle = 36.0;
    for (int i = 0; i < 3; ++i) {
        angle += 3.0;
        Feed(MergedWithAlternatives(pivot, angle + 5.0, angle, angle - 40.0));
    }
    const size_t before = Events(Kind::Move, GEST_TWOFINGERROTATE).size();
    // One finger for a frame: the rotate stays active within 200 ms.
    Feed(OneFinger(pivot));
    for (int i = 0; i < 4; ++i) {
        angle += 3.0;
        Feed(MergedWithAlternatives(pivot, angle + 5.0, angle, angle - 40.0));
    }
    EXPECT_EQ(GEST_TWOFINGERROTATE, recognizer.GetGestureType());
    EXPECT_EQ(before, Events(Kind::Move, GEST_TWOFINGERROTATE).size()) << recognizertest::Describe(events);
}

struct SplitCase {
    const char* name;
    int merged;  // merged frames before the split, turning 3 degrees each
    double nearOff, nearTurn, otherOff, otherTurn;
    bool moves;   // the split frame's rotate Move
    double turn;  // and its turn
};

class TwoFingerSplitChoiceTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<SplitCase> {};

// At the split the staying finger is the nearest candidate when its pair turns little or keeps
// turning the way it did while merged; else another close candidate that stays still or keeps
// the turn (after at least two frames of the same turn); else the pairing that turns far less.
TEST_P(TwoFingerSplitChoiceTest, RotateChoosesTheStayingFingerAtTheSplit)
{
    const SplitCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    double angle = 36.0;
    for (int i = 0; i < c.merged; ++i) {
        angle += 3.0;
        Feed(MergedFingers(pivot, Around(pivot, 10.0, angle)));
    }
    const size_t before = Events(Kind::Move, GEST_TWOFINGERROTATE).size();
    Feed(SplitFrame(pivot, angle, c.nearOff, c.nearTurn, c.otherOff, c.otherTurn));
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    EXPECT_EQ(0, Count(Kind::End, GEST_TWOFINGERROTATE));
    ASSERT_EQ(before + (c.moves ? 1 : 0), moves.size()) << recognizertest::Describe(events);
    if (c.moves)
        EXPECT_NEAR(c.turn, moves.back().angle, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Splits, TwoFingerSplitChoiceTest,
    ::testing::Values(SplitCase{"NearestTurnsLittle", 4, 0.5, 1.5, 1.5, -1.0, true, 1.5},
                      SplitCase{"OtherStaysStill", 4, 0.5, 5.0, 1.5, 1.0, true, 1.0},
                      SplitCase{"OtherKeepsTheTurn", 4, 0.5, -6.0, 1.5, 4.0, true, 4.0},
                      SplitCase{"OtherKeepsTheTurnTooBriefly", 3, 0.5, -6.0, 1.5, 4.0, true, -6.0},
                      SplitCase{"FarCalmerPairing", 4, 0.5, 30.0, 1.5, -3.0, true, -3.0},
                      SplitCase{"FarCalmerPairingOutOfReach", 4, 0.5, 30.0, 12.0, -3.0, false, 0.0}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

struct SplitConfirmCase {
    const char* name;
    std::vector<double> mergedTurns;  // the pivot angle's turn in each merged frame
    double stayingOff;                // how far the staying finger's candidate is off after the split
    bool keeps;                       // the staying finger stays with that candidate
};

class TwoFingerSplitConfirmTest : public TwoFingerGestureTest,
                                  public ::testing::WithParamInterface<SplitConfirmCase> {};

// A split where the nearest candidate keeps the turn the merged frames had for four frames in a
// row is confirmed: the staying finger then stays with it even when another candidate comes
// nearer, unless it is more than 5.0 off. Unconfirmed, the staying finger switches to the nearer
// candidate; the frame of the switch emits no Move, the next one turns from there.
TEST_P(TwoFingerSplitConfirmTest, AConfirmedSplitKeepsTheStayingFinger)
{
    const SplitConfirmCase& c = GetParam();
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    double angle = 36.0;
    for (double turn : c.mergedTurns) {
        angle += turn;
        Feed(MergedFingers(pivot, Around(pivot, 10.0, angle)));
    }
    // The split: the nearest candidate turned 3 degrees on, the other pairing far off.
    Feed(SplitFrame(pivot, angle, 0.0, 3.0, 1.5, -40.0));
    angle += 3.0;
    const size_t before = Events(Kind::Move, GEST_TWOFINGERROTATE).size();
    ASSERT_NEAR(3.0, Events(Kind::Move, GEST_TWOFINGERROTATE).back().angle, 0.01);
    // The staying finger's candidate off, another 1.0 off; then both turned 3 degrees on.
    Feed(SplitFrame(pivot, angle, c.stayingOff, 3.0, 1.0, -40.0));
    std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_EQ(before + (c.keeps ? 1 : 0), moves.size()) << recognizertest::Describe(events);
    if (c.keeps)
        EXPECT_NEAR(3.0, moves.back().angle, 0.01);
    Feed(SplitFrame(pivot, angle + 3.0, c.stayingOff, 3.0, 1.0, -40.0));
    moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_EQ(before + (c.keeps ? 2 : 1), moves.size()) << recognizertest::Describe(events);
    EXPECT_NEAR(3.0, moves.back().angle, 0.01);
    EXPECT_EQ(0, Count(Kind::End, GEST_TWOFINGERROTATE));
}

INSTANTIATE_TEST_SUITE_P(
    Merges, TwoFingerSplitConfirmTest,
    ::testing::Values(
        SplitConfirmCase{"FourSameTurns", {3.0, 3.0, 3.0, 3.0, 3.0, 3.0}, 4.0, true},
        SplitConfirmCase{"FourSameTurnsStayingFingerGone", {3.0, 3.0, 3.0, 3.0, 3.0, 3.0}, 6.0, false},
        SplitConfirmCase{"ThreeSameTurns", {3.0, 3.0, 3.0, 3.0, 3.0}, 4.0, false},
        SplitConfirmCase{"TurnReversedWhileMerged", {3.0, 3.0, 3.0, 3.0, 3.0, -3.0, 3.0, 3.0}, 4.0, false},
        SplitConfirmCase{"FourSameTurnsAfterAReversal", {3.0, 3.0, -3.0, 3.0, 3.0, 3.0, 3.0, 3.0}, 4.0, true}),
    [](const ::testing::TestParamInfo<SplitConfirmCase>& info) { return info.param.name; });

// Without any merge, a candidate more than 2.0 nearer to the staying finger than its own takes
// over as the staying finger; the frame of the switch emits no Move.
TEST_F(TwoFingerGestureTest, RotateSwitchesToANearerStayingFinger)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 12);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    const size_t before = Events(Kind::Move, GEST_TWOFINGERROTATE).size();
    Feed(SplitFrame(pivot, 36.0, 4.0, 3.0, 1.0, -40.0));
    ASSERT_EQ(before, Events(Kind::Move, GEST_TWOFINGERROTATE).size()) << recognizertest::Describe(events);
    Feed(SplitFrame(pivot, 39.0, 4.0, 3.0, 1.0, -40.0));
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_EQ(before + 1, moves.size()) << recognizertest::Describe(events);
    EXPECT_NEAR(3.0, moves.back().angle, 0.01);
    EXPECT_EQ(0, Count(Kind::End, GEST_TWOFINGERROTATE));
}

TEST_F(TwoFingerGestureTest, MergeAndSplitFramesAddNothingToTheTotals)
{
    Hold(Pt(40.0, 30.0), Pt(60.0, 30.0), 3);
    const float before = recognizer.m_fTotalDistanceChange;
    // The pair jumps apart while the targets merge, and back as they split.
    Feed(MergedFingers(Pt(38.0, 30.0), Pt(62.0, 30.0)));
    EXPECT_EQ(before, recognizer.m_fTotalDistanceChange);
    Feed(TwoFingers(Pt(40.0, 30.0), Pt(60.0, 30.0)));
    EXPECT_EQ(before, recognizer.m_fTotalDistanceChange);
    EXPECT_EQ(0, Begins());
}

// Two fingers closing until a camera merges them: the scale goes on through the merged frames at
// the fingers' centre, and its ratios follow the real distances.
TEST_F(TwoFingerGestureTest, ClosingFingersKeepTheirPositionsThroughTheMerge)
{
    const _POINTD centre = Pt(60.0, 40.0);
    double distance = 30.0;
    auto fingers = [&](double d, bool merged) {
        const _POINTD a = Pt(centre.x - d / 2, centre.y);
        const _POINTD b = Pt(centre.x + d / 2, centre.y);
        return merged ? MergedFingers(a, b) : TwoFingers(a, b);
    };
    Hold(Pt(centre.x - 15, centre.y), Pt(centre.x + 15, centre.y), 2);
    while (distance > 4.0) {
        distance -= 0.5;
        Feed(fingers(distance, distance < 12.0));
    }
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
    EXPECT_EQ(0, Count(Kind::End, GEST_TWOFINGERSCALE));
    double product = 1.0;
    int merged = 0;
    for (const SeenEvent& m : Events(Kind::Move, GEST_TWOFINGERSCALE)) {
        EXPECT_NEAR(centre.x, m.x, 0.01);
        EXPECT_NEAR(centre.y, m.y, 0.01);
        EXPECT_LT(m.scale, 1.0f);
        product *= m.scale;
        ++merged;
    }
    EXPECT_GE(merged, 40);
    EXPECT_LT(product, 0.25);
}

// ---- angle arithmetic --------------------------------------------------------------------------

struct AngleCase {
    float a, b, change;
};

TEST_F(TwoFingerGestureTest, AngleChangeWrapsOnce)
{
    const AngleCase cases[] = {{10, 350, 20},   {350, 10, -20}, {180, 0, 180}, {0, 180, -180},
                               {0, 0, 0},       {359, 1, -2},   {1, 359, 2},   {90, 45, 45},
                               {181, 0, -179},  {0, 181, 179}};
    for (const AngleCase& c : cases)
        EXPECT_FLOAT_EQ(c.change, recognizer.CalculateAngleChange(c.a, c.b)) << c.a << " - " << c.b;
}

// ---- degenerate frames ------------------------------------------------------------------------

struct DegenerateCase {
    const char* name;
    _POINTD a, b;
};

class TwoFingerDegenerateTest : public TwoFingerGestureTest, public ::testing::WithParamInterface<DegenerateCase> {
protected:
    // Every event finite; rotate and scale Moves carry only the value they compute.
    void ExpectSoundEvents()
    {
        recognizertest::ExpectSoundEvents(events);
        for (const SeenEvent& e : events) {
            EXPECT_TRUE(std::isfinite(e.angle) && std::isfinite(e.scale)) << recognizertest::Describe(e);
            if (e.kind != char(Kind::Move) || e.type != GEST_TWOFINGERROTATE)
                EXPECT_EQ(0.0f, e.angle) << recognizertest::Describe(e);
            if (e.kind != char(Kind::Move) || e.type != GEST_TWOFINGERSCALE)
                EXPECT_EQ(1.0f, e.scale) << recognizertest::Describe(e);
        }
    }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_P(TwoFingerDegenerateTest, ScaleSurvivesTheFrame)
{
    Spread(Pt(50.0, 30.0), 20.0, 30.0, 10);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
    Feed(TwoFingers(GetParam().a, GetParam().b));
    Spread(Pt(50.0, 30.0), 30.0, 40.0, 10);
    ExpectSoundEvents();
}

TEST_P(TwoFingerDegenerateTest, RotateSurvivesTheFrame)
{
    const _POINTD pivot = Pt(50.0, 30.0);
    Turn(pivot, 10.0, 0.0, 3.0, 15);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE));
    Feed(TwoFingers(GetParam().a, GetParam().b));
    for (int i = 16; i < 26; ++i)
        Feed(TwoFingers(pivot, Around(pivot, 10.0, 3.0 * i)));
    ExpectSoundEvents();
}

TEST_P(TwoFingerDegenerateTest, PanSurvivesTheFrame)
{
    Hold(Pt(40.0, 30.0), Pt(50.0, 30.0), 2);
    for (int i = 1; i <= 10; ++i)
        Feed(TwoFingers(Pt(40.0 + i, 30.0), Pt(50.0 + i, 30.0)));
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERPAN));
    Feed(TwoFingers(GetParam().a, GetParam().b));
    for (int i = 11; i <= 20; ++i)
        Feed(TwoFingers(Pt(40.0 + i, 30.0), Pt(50.0 + i, 30.0)));
    ExpectSoundEvents();
}

TEST_P(TwoFingerDegenerateTest, ClassificationSurvivesTheFrame)
{
    Hold(Pt(40.0, 30.0), Pt(50.0, 30.0), 4);
    Feed(TwoFingers(GetParam().a, GetParam().b));
    Spread(Pt(45.0, 30.0), 10.0, 30.0, 20);
    ExpectSoundEvents();
    // A frame that was dropped leaves the totals as they were.
    if (std::string(GetParam().name) != "SamePoint")
        EXPECT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TwoFingerDegenerateTest,
    ::testing::Values(DegenerateCase{"SamePoint", {50.0, 30.0}, {50.0, 30.0}},
                      DegenerateCase{"NaN", {kNaN, 30.0}, {50.0, 30.0}},
                      DegenerateCase{"Infinite", {40.0, 30.0}, {kInf, kInf}},
                      DegenerateCase{"Huge", {-1.0e300, 30.0}, {1.0e300, 30.0}}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) { return info.param.name; });

// ---- synthetic camera scenes ----------------------------------------------------------------

// The scene generator's cameras seen through the touch-data builder: grid positions (0..4095)
// become what the two cameras see, the builder turns that into board units of a 111 by 64 board.
class TwoFingerSceneTest : public ::testing::Test {
protected:
    static constexpr double kWidth = 111.0;
    static constexpr double kHeight = 64.0;

    explicit TwoFingerSceneTest(double fingerWidth = 10.0) : cameras(fingerWidth)
    {
        for (int k = 0; k < 2; ++k) {
            numerics::VecDoub focal(2, cameras.Focal(k)[0]);
            info.SetCamIntrinsicParameters(k, focal, cameras.Principal(k), cameras.Undistortion(k));
            info.SetCamExtrinsicParameters(k, cameras.Projection(k));
        }
        info.SetBoardParameters(kWidth, kHeight);
        info.SetScaleFactorAndAspectRatio(kWidth / kHeight, 4095, 4095);
    }

    // A board-unit position as a grid point.
    static mt::cartesian Grid(_POINTD p) { return mt::cartesian(p.x / kWidth * 4095.0, p.y / kHeight * 4095.0); }

    // What the builder made of these fingers (board units) goes to the recogniser.
    _GESTTOUCH Feed(std::vector<_POINTD> fingers)
    {
        scenetest::Fingers grid;
        for (const _POINTD& p : fingers)
            grid.push_back(Grid(p));
        scenetest::SceneFrame frame = cameras.See(grid);
        _GESTTOUCH touch = info.GetTouchDataForGestureRecognition(frame);
        run.Feed(touch);
        return touch;
    }

    std::vector<SeenEvent> Events(Kind kind, _GESTURE_TYPE type) const
    {
        std::vector<SeenEvent> found;
        for (const SeenEvent& e : run.sink.all)
            if (e.kind == char(kind) && e.type == type)
                found.push_back(e);
        return found;
    }
    int Count(Kind kind, _GESTURE_TYPE type) const { return int(Events(kind, type).size()); }

    scenetest::SceneCameras cameras;
    TouchInfo info;
    recognizertest::RecognizerRun run;
};

TEST_F(TwoFingerSceneTest, PinchScalesByTheFingersRatio)
{
    const _POINTD centre = Pt(55.0, 40.0);
    double atBegin = 0.0;
    double d = 20.0;
    for (int i = 0; i < 40; ++i) {
        if (i >= 2)
            d += 0.75;
        Feed({Pt(centre.x - d / 2, centre.y), Pt(centre.x + d / 2, centre.y)});
        if (atBegin == 0.0 && Count(Kind::Begin, GEST_TWOFINGERSCALE) == 1)
            atBegin = d;
    }
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE)) << recognizertest::Describe(run.sink.all);
    double product = 1.0;
    for (const SeenEvent& m : Events(Kind::Move, GEST_TWOFINGERSCALE)) {
        EXPECT_GT(m.scale, 1.0f);
        product *= m.scale;
    }
    EXPECT_NEAR(d / atBegin, product, 0.02 * d / atBegin);
    recognizertest::ExpectSoundEvents(run.sink.all);
}

class TwoFingerSceneTurnTest : public TwoFingerSceneTest, public ::testing::WithParamInterface<double> {};

TEST_P(TwoFingerSceneTurnTest, TurnRotatesWithItsSign)
{
    const double step = GetParam();
    const _POINTD pivot = Pt(50.0, 40.0);
    Feed({pivot});
    Feed({pivot});
    for (int i = 0; i <= 25; ++i)
        Feed({pivot, Around(pivot, 14.0, step * i)});
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERROTATE)) << recognizertest::Describe(run.sink.all);
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERROTATE);
    ASSERT_GE(moves.size(), 10u);
    double sum = 0.0;
    for (const SeenEvent& m : moves) {
        EXPECT_EQ(step > 0, m.angle > 0.0f) << m.angle;
        sum += m.angle;
    }
    EXPECT_NEAR(step * double(moves.size()), sum, 0.1 * std::fabs(step) * double(moves.size()));
}

INSTANTIATE_TEST_SUITE_P(Directions, TwoFingerSceneTurnTest, ::testing::Values(3.0, -3.0));

TEST_F(TwoFingerSceneTest, ParallelMovePans)
{
    _POINTD a = Pt(40.0, 30.0);
    _POINTD b = Pt(58.0, 36.0);
    for (int i = 0; i < 30; ++i) {
        if (i >= 2) {
            a.x += 0.8;
            b.x += 0.8;
        }
        Feed({a, b});
    }
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERPAN)) << recognizertest::Describe(run.sink.all);
    const std::vector<SeenEvent> moves = Events(Kind::Move, GEST_TWOFINGERPAN);
    ASSERT_GE(moves.size(), 10u);
    for (const SeenEvent& m : moves) {
        EXPECT_NEAR(0.8, m.dx, 0.05);
        EXPECT_NEAR(0.0, m.dy, 0.05);
    }
}

// Wide fingers closing until one camera sees them as one target: the touch data keeps both
// fingers where they are, and the scale runs on through the merged frames at their centre.
class TwoFingerSceneMergeTest : public TwoFingerSceneTest {
protected:
    TwoFingerSceneMergeTest() : TwoFingerSceneTest(30.0) {}
};

// Where camera k sits, in board units: the point its projection cannot map.
_POINTD CameraPosition(const numerics::MatDoub& p)
{
    const double x = p[0][1] * p[1][2] - p[0][2] * p[1][1];
    const double y = p[0][2] * p[1][0] - p[0][0] * p[1][2];
    const double w = p[0][0] * p[1][1] - p[0][1] * p[1][0];
    return Pt(x / w / 4095.0 * 111.0, y / w / 4095.0 * 64.0);
}

TEST_F(TwoFingerSceneMergeTest, ClosingFingersKeepTheirPositionsThroughTheMerge)
{
    // The pair lies 12 degrees off camera 0's line of sight, so that camera merges it first.
    const _POINTD centre = Pt(55.0, 35.0);
    const _POINTD camera = CameraPosition(cameras.Projection(0));
    const double sight = std::atan2(camera.y - centre.y, camera.x - centre.x) + 12.0 * kRadPerDeg;
    const double ux = std::cos(sight);
    const double uy = std::sin(sight);
    double d = 24.0;
    int merged = 0;
    for (int i = 0; i < 40; ++i) {
        if (i >= 2)
            d -= 0.4;
        const _POINTD a = Pt(centre.x - ux * d / 2, centre.y - uy * d / 2);
        const _POINTD b = Pt(centre.x + ux * d / 2, centre.y + uy * d / 2);
        const _GESTTOUCH touch = Feed({a, b});
        ASSERT_EQ(2, touch.nTouchCount) << "frame " << i;
        if (!touch.bMergedTargets)
            continue;
        ++merged;
        // Either order of the two fingers.
        const double straight = std::max(std::hypot(touch.ptTouch[0].x - a.x, touch.ptTouch[0].y - a.y),
                                         std::hypot(touch.ptTouch[1].x - b.x, touch.ptTouch[1].y - b.y));
        const double crossed = std::max(std::hypot(touch.ptTouch[0].x - b.x, touch.ptTouch[0].y - b.y),
                                        std::hypot(touch.ptTouch[1].x - a.x, touch.ptTouch[1].y - a.y));
        // Within the width of a finger (3.0).
        EXPECT_LT(std::min(straight, crossed), 2.5) << "frame " << i;
    }
    EXPECT_GE(merged, 5);
    ASSERT_EQ(1, Count(Kind::Begin, GEST_TWOFINGERSCALE)) << recognizertest::Describe(run.sink.all);
    EXPECT_EQ(0, Count(Kind::End, GEST_TWOFINGERSCALE));
    for (const SeenEvent& m : Events(Kind::Move, GEST_TWOFINGERSCALE)) {
        EXPECT_NEAR(centre.x, m.x, 1.0);
        EXPECT_NEAR(centre.y, m.y, 1.0);
        EXPECT_LT(m.scale, 1.0f);
    }
}

} // namespace twofingertest
