// The corrector's grid mapping, double-click target assistance and the small intrusive list.

#include <gtest/gtest.h>

#include <vector>

#include "CCorrector.h"
#include "CGetTarget.h"
#include "DesktopWindows.h"
#include "IDeviceClock.h"
#include "LinkedList.h"
#include "ManualClock.h"
#include "QtTestApplication.h"
#include "PointerTestSupport.h"

namespace {

// --- corrector -----------------------------------------------------------------------------------

// A grid of nx × ny orientation points, stored x-major, whose raw points are an affine image of
// the targets: target (500 + 1000 i, 500 + 1500 j), raw (300 + 900 i, 200 + 1200 j).
std::vector<tagCORRECTINFO> AffineGrid(int nx, int ny)
{
    std::vector<tagCORRECTINFO> points(nx * ny);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            points[i * ny + j] = {500 + 1000 * i, 500 + 1500 * j, 300 + 900 * i, 200 + 1200 * j};
    return points;
}

// Where the affine grid sends a raw point.
tagPOINT AffineTarget(tagPOINT raw)
{
    return {static_cast<LONG>(500 + (raw.x - 300) * 1000.0 / 900), static_cast<LONG>(500 + (raw.y - 200) * 1500.0 / 1200)};
}

TEST(Corrector, GridsOfMoreThanEighteenNodesEmptyIt)
{
    struct Case {
        int rows;
        int columns;
        bool empty;
    } cases[] = {{19, 3, true}, {3, 19, true}, {18, 3, false}, {4, 3, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.rows << "x" << test.columns);
        const std::vector<tagCORRECTINFO> points = AffineGrid(test.rows, test.columns);
        CCorrector corrector;
        corrector.SetCorrectInfo(test.rows, test.columns, points.data());
        EXPECT_EQ(corrector.IsEmpty(), test.empty);
        tagPOINT display = {};
        EXPECT_EQ(corrector.CorrectRawPoint({750, 800}, &display, nullptr, false), !test.empty);
    }
}

TEST(Corrector, AColumnByColumnGridMapsRawCornersToTheirTargets)
{
    const std::vector<tagCORRECTINFO> points = AffineGrid(4, 3);
    CCorrector corrector;
    corrector.SetCorrectInfo(4, 3, points.data());
    for (const tagCORRECTINFO& node : points) {
        SCOPED_TRACE(testing::Message() << node.rx << "," << node.ry);
        tagPOINT display = {};
        ASSERT_TRUE(corrector.CorrectRawPoint({node.rx, node.ry}, &display, nullptr, true));
        EXPECT_EQ(display, tagPOINT({node.x, node.y}));
    }
}

TEST(Corrector, PointsBetweenNodesAndOnTheExtrapolatedRingFollowTheGrid)
{
    const std::vector<tagCORRECTINFO> points = AffineGrid(4, 3);
    CCorrector corrector;
    corrector.SetCorrectInfo(4, 3, points.data());
    const tagPOINT raws[] = {{750, 800}, {1650, 2000}, {2000, 1500}, {100, 100}, {3100, 2800}, {301, 2500}};
    for (const tagPOINT& raw : raws) {
        SCOPED_TRACE(raw);
        tagPOINT display = {};
        ASSERT_TRUE(corrector.CorrectRawPoint(raw, &display, nullptr, true));
        const tagPOINT expected = AffineTarget(raw);
        EXPECT_NEAR(display.x, expected.x, 1);
        EXPECT_NEAR(display.y, expected.y, 1);
    }
}

TEST(Corrector, ResultsOutsideTheRangeAreClampedOrRejected)
{
    const std::vector<tagCORRECTINFO> points = AffineGrid(4, 3);
    CCorrector corrector;
    corrector.SetCorrectInfo(4, 3, points.data());
    const tagPOINT raw = {-200, 200};  // target x about -55
    tagPOINT display = {};
    tagPOINT unclipped = {};
    EXPECT_FALSE(corrector.CorrectRawPoint(raw, &display, &unclipped, true));
    ASSERT_TRUE(corrector.CorrectRawPoint(raw, &display, &unclipped, false));
    EXPECT_EQ(display.x, 0);
    EXPECT_NEAR(unclipped.x, AffineTarget(raw).x, 1);
    EXPECT_LT(unclipped.x, 0);
    // Far beyond the ring no quadrangle holds the point.
    EXPECT_FALSE(corrector.CorrectRawPoint({-5000, -5000}, &display, nullptr, false));
}

TEST(Corrector, PseudoAnglesRunOnceAroundAndBetweenWraps)
{
    const tagPOINT origin = {0, 0};
    EXPECT_FLOAT_EQ(CCorrector::CalculateAngle(origin, {-1, 0}), 0);
    EXPECT_FLOAT_EQ(CCorrector::CalculateAngle(origin, {0, -1}), 1);
    EXPECT_FLOAT_EQ(CCorrector::CalculateAngle(origin, {1, 0}), 2);
    EXPECT_FLOAT_EQ(CCorrector::CalculateAngle(origin, {0, 1}), 3);
    EXPECT_FLOAT_EQ(CCorrector::CalculateAngle(origin, origin), 0);
    EXPECT_TRUE(CCorrector::Between(3.5f, 3.0f, 0.5f));
    EXPECT_TRUE(CCorrector::Between(0.2f, 3.0f, 0.5f));
    EXPECT_FALSE(CCorrector::Between(2.0f, 3.0f, 0.5f));
    EXPECT_TRUE(CCorrector::Between(1.0f, 0.5f, 3.0f));
}

// --- double-click target assistance --------------------------------------------------------------

class TargetTest : public ::testing::Test {
protected:
    TargetTest()
        : target([this](int) { return settings; })
    {
        settings.doubleClickAssistOn = true;
        settings.doubleClickEdge = 20;
        clock.Set(1000);
    }

    int Move(tagPOINT& display)
    {
        tagPOINT unclipped = display;
        return target.Move(display, {display.x * 2, display.y * 2}, unclipped);
    }

    // The desktop's double-click time comes from the application.
    QtTestApplication application;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    TargetAssistSettings settings;
    CGetTarget target;
    const uint32_t window = ::GetDoubleClickTime();
};

TEST_F(TargetTest, SmallMovesAfterADownAreHeldThenPlayedBackInOrder)
{
    tagPOINT down = {100, 100};
    EXPECT_EQ(target.FindTarget(down), 0);
    std::vector<tagPOINT> moves = {{102, 100}, {104, 101}};
    for (tagPOINT p : moves) {
        EXPECT_EQ(Move(p), CGetTarget::kHold);
        EXPECT_EQ(p, tagPOINT({100, 100})) << "a held move stands at the down";
    }
    tagPOINT out = {150, 100};
    EXPECT_EQ(Move(out), CGetTarget::kPostAndAskAgain);
    EXPECT_EQ(out, tagPOINT({102, 100}));
    EXPECT_EQ(Move(out), CGetTarget::kPostAndAskAgain);
    EXPECT_EQ(out, tagPOINT({104, 101}));
    EXPECT_EQ(Move(out), CGetTarget::kPost);
    EXPECT_EQ(out, tagPOINT({150, 100}));
    // Nothing held any more: later moves pass unchanged.
    tagPOINT later = {160, 100};
    EXPECT_EQ(Move(later), CGetTarget::kPost);
    EXPECT_EQ(later, tagPOINT({160, 100}));
}

TEST_F(TargetTest, ASecondDownInTheWindowSnapsOntoTheFirstAndHoldsThere)
{
    ASSERT_GT(window, 2u);
    tagPOINT first = {100, 100};
    target.FindTarget(first);
    target.ContactUp();
    clock.Advance(window / 2);
    tagPOINT second = {115, 100};
    EXPECT_EQ(target.FindTarget(second), CGetTarget::kDoubleClickTarget);
    EXPECT_EQ(second, tagPOINT({100, 100}));
    tagPOINT near = {105, 104};
    EXPECT_EQ(Move(near), CGetTarget::kHold);
    EXPECT_EQ(near, tagPOINT({100, 100}));
    tagPOINT away = {140, 100};
    EXPECT_EQ(Move(away), CGetTarget::kPost);
    EXPECT_EQ(away, tagPOINT({140, 100}));
}

TEST_F(TargetTest, ADownAfterTheWindowOrWithAssistOffIsOrdinary)
{
    tagPOINT first = {100, 100};
    target.FindTarget(first);
    target.ContactUp();
    clock.Advance(window + 1);
    tagPOINT late = {105, 100};
    EXPECT_EQ(target.FindTarget(late), 0);
    EXPECT_EQ(late, tagPOINT({105, 100}));
    target.ContactUp();

    settings.doubleClickAssistOn = false;
    clock.Advance(10);
    tagPOINT off = {106, 100};
    EXPECT_EQ(target.FindTarget(off), 0);
    EXPECT_EQ(off, tagPOINT({106, 100}));
    tagPOINT move = {107, 100};
    EXPECT_EQ(Move(move), CGetTarget::kPost);
    EXPECT_EQ(move, tagPOINT({107, 100}));
}

// --- intrusive list ------------------------------------------------------------------------------

struct CountedItem : LinkedListItem {
    explicit CountedItem(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedItem() override { ++*m_destroyed; }
    int* m_destroyed;
};

TEST(LinkedListTest, InsertsAtTheHeadDeletesMembersOnlyAndOwnsItsItems)
{
    int destroyed = 0;
    CountedItem stranger(&destroyed);
    {
        LinkedList list;
        EXPECT_FALSE(list.InsertItem(nullptr));
        EXPECT_FALSE(list.DeleteItem(&stranger));
        auto* a = new CountedItem(&destroyed);
        auto* b = new CountedItem(&destroyed);
        auto* c = new CountedItem(&destroyed);
        list.InsertItem(a);
        list.InsertItem(b);
        list.InsertItem(c);
        EXPECT_EQ(list.GetHead(), c);
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_EQ(list.GetPreviousItem(a), b);
        EXPECT_FALSE(list.DeleteItem(&stranger));
        EXPECT_FALSE(list.MoveToHead(&stranger));
        EXPECT_TRUE(list.MoveToHead(a));
        EXPECT_EQ(list.GetHead(), a);
        EXPECT_EQ(a->GetNext(), c);
        EXPECT_TRUE(list.DeleteItem(c));
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(list.ItemExists(c));
        EXPECT_EQ(a->GetNext(), b);
        EXPECT_EQ(list.GetCount(), 2);
    }
    EXPECT_EQ(destroyed, 3);
}

}  // namespace
