// The per-contact filters of multi-point contacts: camera spike, dead zone and smoothing filters,
// the filter set that chains them with the single-pointer filters, and the filters as gesture
// stages.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BoardTestSupport.h"
#include "CBellagonSpikeFilter.h"
#include "CContactFilters.h"
#include "CDeadZoneFilter.h"
#include "CSmoothingFilter.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MultiPointTestSupport.h"

namespace {

using multipointtest::At;
typedef std::vector<CContactPoint> FilteredPoints;

class ContactFilterClock : public ::testing::Test {
protected:
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

// Runs one point through a filter; its output (empty when refused).
FilteredPoints Filter(IContactFilter& filter, const CContactPoint& p, bool* passed = nullptr)
{
    FilteredPoints out;
    const bool result = filter.FilterPt(p, out);
    if (passed)
        *passed = result;
    return out;
}

// --- camera spike filter -------------------------------------------------------------------------

TEST(BellagonSpikeFilterTest, JumpsOfMoreThan200OnAnAxisAreRefusedAgainstThePointBefore)
{
    const struct {
        const char* what;
        std::vector<CContactPoint> points;
        std::vector<bool> passes;
    } cases[] = {
        {"steps of 150 pass", {At(0, 0), At(150, 0), At(300, 150)}, {true, true, true}},
        {"exactly 200.0 is no spike", {At(100, 100), At(300, 100), At(300, 300)}, {true, true, true}},
        {"201 in x, back near the first, then close",
         {At(100, 100), At(301, 100), At(110, 100), At(120, 100)},
         {true, false, true, true}},
        {"201 in y, then still far from the refused point",
         {At(100, 100), At(100, 301), At(100, 50), At(100, 60)},
         {true, false, false, true}},
    };
    for (const auto& c : cases) {
        CBellagonSpikeFilter filter;
        for (size_t i = 0; i < c.points.size(); ++i) {
            bool passed = false;
            const FilteredPoints out = Filter(filter, c.points[i], &passed);
            EXPECT_EQ(c.passes[i], passed) << c.what << ", point " << i;
            EXPECT_EQ(c.passes[i] ? 1u : 0u, out.size()) << c.what << ", point " << i;
        }
    }
}

TEST(BellagonSpikeFilterTest, ASpikeIsLoggedAndTheEndForgetsTheReference)
{
    boardtest::LogCapture log(0x40);
    CBellagonSpikeFilter filter;
    Filter(filter, At(0, 0));
    bool passed = true;
    Filter(filter, At(0, 500), &passed);
    EXPECT_FALSE(passed);
    EXPECT_EQ(1u, log.Count("Zadar found in the middle of the contact."));
    EXPECT_FALSE(filter.CheckForSpike());

    FilteredPoints out;
    EXPECT_FALSE(filter.EndFilter(out));
    EXPECT_TRUE(out.empty());
    Filter(filter, At(4000, 4000), &passed);
    EXPECT_TRUE(passed) << "a new contact has no reference";
}

// --- dead zone -----------------------------------------------------------------------------------

TEST_F(ContactFilterClock, DeadZoneHoldsANewContactUntilItMovesOrTimesOut)
{
    struct Step {
        unsigned long afterMs;
        float x, y;
        float outX, outY;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"inside the square, then on its edge",
         {{0, 100, 100, 100, 100}, {300, 124, 76, 100, 100}, {10, 125, 100, 125, 100}, {10, 100, 100, 100, 100}}},
        {"still inside, but at the time-out", {{0, 100, 100, 100, 100}, {499, 101, 101, 100, 100}, {1, 102, 102, 102, 102}}},
        {"released contacts are never held again",
         {{0, 100, 100, 100, 100}, {600, 101, 100, 101, 100}, {0, 100, 100, 100, 100}}},
    };
    for (const auto& c : cases) {
        CDeadZoneFilter filter;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            clock.Advance(s.afterMs);
            bool passed = false;
            const FilteredPoints out = Filter(filter, At(s.x, s.y, 4, 1000 + i), &passed);
            EXPECT_TRUE(passed);
            ASSERT_EQ(1u, out.size()) << c.what << ", step " << i;
            EXPECT_EQ(s.outX, out[0].X()) << c.what << ", step " << i;
            EXPECT_EQ(s.outY, out[0].Y()) << c.what << ", step " << i;
        }
    }
}

TEST_F(ContactFilterClock, DeadZoneReportsTheWholeAnchorAndTheEndStartsANewContact)
{
    CDeadZoneFilter filter;
    filter.SetFilterParams(10.0f, 1000);
    Filter(filter, CContactPoint(11, 3, 50, 50, 1, 2, 3, 4, 5, 6, 7, 8));
    const FilteredPoints held = Filter(filter, CContactPoint(12, 3, 55, 45, 9, 9, 9, 9, 9, 9, 9, 9));
    ASSERT_EQ(1u, held.size());
    EXPECT_EQ(11u, held[0].Time()) << "the first point itself";
    EXPECT_EQ(8.0f, held[0].Measure(10));
    EXPECT_EQ(60.0f, Filter(filter, At(60, 50))[0].X()) << "10 away: released";

    FilteredPoints out;
    EXPECT_FALSE(filter.EndFilter(out));
    EXPECT_TRUE(out.empty());
    Filter(filter, At(500, 500));
    EXPECT_EQ(500.0f, Filter(filter, At(505, 505))[0].X()) << "a new anchor";
}

// --- smoothing -----------------------------------------------------------------------------------

TEST(SmoothingFilterTest, ASecondPointIsPulledTowardsTheFirst)
{
    CSmoothingFilter filter;
    EXPECT_EQ(100.0f, Filter(filter, At(100, 100))[0].X());
    const FilteredPoints out = Filter(filter, At(110, 100, 1, 42));
    ASSERT_EQ(1u, out.size());
    EXPECT_NEAR(104.26f, out[0].X(), 0.005f);
    EXPECT_FLOAT_EQ(100.0f, out[0].Y());
    EXPECT_EQ(42u, out[0].Time());
}

TEST(SmoothingFilterTest, ALongContactsWeightFollowsItsSpeed)
{
    const struct {
        float distance;
        float movedFraction;
    } cases[] = {{12.8f, 0.1f}, {83.2f, 0.65f}, {200.0f, 0.65f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        CSmoothingFilter filter;
        for (int i = 0; i < 200; ++i)
            Filter(filter, At(1000, 1000));
        const FilteredPoints out = Filter(filter, At(1000 + c.distance, 1000));
        EXPECT_NEAR(1000 + c.distance * c.movedFraction, out[0].X(), 0.01f) << c.distance;
        EXPECT_FLOAT_EQ(1000.0f, out[0].Y()) << c.distance;
    }
}

TEST(SmoothingFilterTest, AFullFilterCountOf0PassesEveryPoint)
{
    CSmoothingFilter filter;
    filter.SetFilterParams(0.65f, 0, 128);
    Filter(filter, At(0, 0));
    EXPECT_EQ(300.0f, Filter(filter, At(300, 7))[0].X());
    EXPECT_EQ(7.0f, Filter(filter, At(300, 7))[0].Y());
}

TEST(SmoothingFilterTest, TheEndStartsANewContactCountingFromOne)
{
    CSmoothingFilter filter;
    for (int i = 0; i < 200; ++i)
        Filter(filter, At(0, 0));
    FilteredPoints out;
    EXPECT_FALSE(filter.EndFilter(out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(100.0f, Filter(filter, At(100, 100))[0].X()) << "a first point passes as it is";
    EXPECT_NEAR(104.26f, Filter(filter, At(110, 100))[0].X(), 0.005f) << "the count restarted at 1";
}

// --- the filters as gesture stages ---------------------------------------------------------------

TEST_F(ContactFilterClock, FilterStagesFilterTheEventPositionAndPassItOn)
{
    CDeadZoneFilter deadZone;
    CSmoothingFilter smoothing;
    multipointtest::RecordingStage last;
    deadZone.Initialize(&smoothing);
    smoothing.Initialize(&last);

    _GESTURE_EVENT e = multipointtest::EventAt(100, 100, 9);
    EXPECT_EQ(7, deadZone.GestureBegin(e));
    e = multipointtest::EventAt(110, 100, 9);
    EXPECT_EQ(7, deadZone.GestureMove(e));
    EXPECT_EQ(100.0f, e.ptContact.X()) << "held by the dead zone";
    e = multipointtest::EventAt(200, 100, 9);
    EXPECT_EQ(7, deadZone.GestureEnd(e));
    ASSERT_EQ(3u, last.calls.size());
    EXPECT_EQ("end", last.calls[2].what);
    // Fast: only the duration term of the third point (2 of 160) holds it back.
    EXPECT_NEAR(200.0f - 100.0f * (2.0f / 160) * 0.35f, last.calls[2].x, 0.001f);
    EXPECT_EQ(9, last.calls[2].id);

    // The end ended both filters: a new gesture starts where it is.
    e = multipointtest::EventAt(900, 900);
    deadZone.GestureBegin(e);
    EXPECT_EQ(900.0f, last.calls.back().x);

    _GESTURE_EVENT_EX ex;
    EXPECT_EQ(0, deadZone.GestureBeginEx(ex));
    EXPECT_EQ(0, smoothing.GestureMoveEx(ex));
    EXPECT_EQ(0, smoothing.GestureEndEx(ex));
    deadZone.SetThresholds(3.0f);
    EXPECT_EQ(4u, last.calls.size());
    EXPECT_TRUE(last.thresholds.empty());
}

TEST(FilterStageTest, WithoutANextStageAnEventIsLeftAlone)
{
    CDeadZoneFilter deadZone;
    _GESTURE_EVENT e = multipointtest::EventAt(5, 5);
    EXPECT_EQ(0, deadZone.GestureBegin(e));
    e = multipointtest::EventAt(6, 6);
    EXPECT_EQ(0, deadZone.GestureMove(e));
    EXPECT_EQ(6.0f, e.ptContact.X());
}

// --- the filter set ------------------------------------------------------------------------------

class ContactFilterSetTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_board = boardtest::AddBoard(L"/dev/multipoint-filters");
        boardtest::Settings().SetBoardEnableSpikeFilter(m_board, false);
        boardtest::Settings().SetBoardMultiTouchSpikeFilter(m_board, false);
    }
    void TearDown() override
    {
        boardtest::Settings().SetBoardCZENTABoardPtr(m_board, nullptr);
        m_object.reset();
        boardtest::BoardRecordsTest::TearDown();
    }
    // Gives the record a board object (never opened).
    void GiveBoardObject()
    {
        m_object = std::make_unique<CZENTABoard>(m_board);
        boardtest::Settings().SetBoardCZENTABoardPtr(m_board, m_object.get());
    }

    int m_board = 0;
    std::unique_ptr<CZENTABoard> m_object;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

TEST_F(ContactFilterSetTest, ModelFirmwareAndSettingsChooseTheFilters)
{
    GiveBoardObject();
    CServiceSettings& settings = boardtest::Settings();
    const struct {
        unsigned char model;
        unsigned short firmware;
        bool spikeFilterEnable, multiTouchSpikeFilter;
        bool camera, deadZone, smoothing, analog, head;
    } cases[] = {
        {130, 1814, false, false, false, false, false, true, false},
        {130, 1815, false, false, false, false, false, false, false},
        {130, 1815, true, false, false, false, false, true, false},
        {128, 0, false, false, false, false, false, true, false},
        {133, 1814, false, false, false, false, false, true, false},
        {131, 1000, false, false, false, false, false, false, false},
        {139, 2000, false, false, false, false, false, false, true},
        {139, 2000, true, false, false, false, false, true, true},
        {144, 2000, false, false, false, true, true, false, false},
        {144, 2000, false, true, true, true, true, false, false},
        {155, 2000, true, true, true, true, true, true, false},
        {152, 2000, false, true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        settings.SetLumetaVersion(m_board, c.firmware);
        settings.SetBoardEnableSpikeFilter(m_board, c.spikeFilterEnable);
        settings.SetBoardMultiTouchSpikeFilter(m_board, c.multiTouchSpikeFilter);
        const int model = c.model;
        EXPECT_EQ(c.camera, CContactFilters::EnableBellagonSpikeFilter(m_board, c.model)) << model;
        EXPECT_EQ(c.deadZone, CContactFilters::EnableDeadZoneFilter(m_board, c.model)) << model;
        EXPECT_EQ(c.smoothing, CContactFilters::EnableSmoothingFilter(m_board, c.model)) << model;
        EXPECT_EQ(c.analog, CContactFilters::EnableAnalogResistSpikeFilter(m_board, c.model))
            << model << " firmware " << c.firmware;
        EXPECT_EQ(c.head, CContactFilters::EnableHeadFilter(m_board, c.model)) << model;
        const int count = c.camera + c.deadZone + c.smoothing + c.analog + c.head;
        EXPECT_EQ(count, CContactFilters::GetFilterCount(m_board, c.model)) << model;
        EXPECT_EQ(size_t(count), CContactFilters(m_board, c.model).FilterCount()) << model;
    }
}

TEST_F(ContactFilterSetTest, WithoutABoardObjectCameraModelsGetNoCameraFilters)
{
    boardtest::Settings().SetBoardMultiTouchSpikeFilter(m_board, true);
    boardtest::Settings().SetLumetaVersion(m_board, 2000);
    EXPECT_FALSE(CContactFilters::EnableBellagonSpikeFilter(m_board, 144));
    EXPECT_FALSE(CContactFilters::EnableDeadZoneFilter(m_board, 144));
    EXPECT_FALSE(CContactFilters::EnableSmoothingFilter(m_board, 155));
    EXPECT_EQ(0, CContactFilters::GetFilterCount(m_board, 144));
    EXPECT_EQ(1, CContactFilters::GetFilterCount(m_board, 139)) << "the head filter needs no board object";
}

TEST_F(ContactFilterSetTest, ARefusedPointEndsTheFiltersAfterTheRefusingOne)
{
    GiveBoardObject();
    CServiceSettings& settings = boardtest::Settings();
    settings.SetLumetaVersion(m_board, 2000);
    settings.SetBoardMultiTouchSpikeFilter(m_board, true);
    settings.SetBoardMultiTouchSmoothingFilterFullFilter(m_board, 0);
    CContactFilters set(m_board, 144);
    ASSERT_EQ(3u, set.FilterCount());

    FilteredPoints out;
    EXPECT_TRUE(set.FilterPt(At(100, 100), out));
    ASSERT_EQ(1u, out.size());
    out.clear();
    EXPECT_FALSE(set.FilterPt(At(400, 100), out)) << "a spike";
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(set.FilterPt(At(410, 100), out));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(410.0f, out[0].X()) << "the dead zone starts afresh";
    out.clear();
    EXPECT_TRUE(set.FilterPt(At(415, 100), out));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(410.0f, out[0].X()) << "held at the new anchor, not released by the old one";
}

TEST_F(ContactFilterSetTest, TheEndFlushesHeldPointsThroughTheLaterFiltersKeepingTheContactsId)
{
    boardtest::Settings().SetBoardEnableSpikeFilter(m_board, true);
    CContactFilters set(m_board, 139);
    ASSERT_EQ(2u, set.FilterCount()) << "spike filter, then head filter";
    FilteredPoints emitted;
    for (int i = 0; i < 6; ++i) {
        FilteredPoints out;
        set.FilterPt(At(100 + 10 * i, 200, 5), out);
        emitted.insert(emitted.end(), out.begin(), out.end());
    }
    FilteredPoints flushed;
    EXPECT_TRUE(set.EndFilter(flushed)) << "the spike filter held points back";
    EXPECT_FALSE(flushed.empty());
    emitted.insert(emitted.end(), flushed.begin(), flushed.end());
    // The head filter dropped the first two points of the stroke; every later point came out once.
    ASSERT_EQ(4u, emitted.size());
    for (size_t i = 0; i < emitted.size(); ++i) {
        EXPECT_EQ(5, emitted[i].Id());
        EXPECT_EQ(120.0f + 10 * i, emitted[i].X()) << i;
    }
}

}  // namespace
