// The board gesture chain's stages: the coordinate converter, the single-point recogniser and the
// board gesture object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CBoardGestureObject.h"
#include "CGlobals.h"
#include "CSinglePointGestureRecognizer.h"
#include "CZBSDKContactList.h"
#include "CZentaGestureCoordConverter.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MultiPointTestSupport.h"

namespace {

using multipointtest::EventAt;
using multipointtest::RecordingStage;

// Maps a raw point to display (x / 2, y + 1000); fails for negative x.
class HalvingCorrection : public IZentaGesturePointCorrection {
public:
    bool CorrectRawPt(CFPoint& raw, CFPoint& calibrated, CFPoint& display, CFPoint& displaySecond) override
    {
        ++calls;
        calibrated = raw;
        displaySecond = raw;
        display = CFPoint(raw.x / 2, raw.y + 1000);
        return raw.x >= 0;
    }
    int calls = 0;
};

TEST(CoordConverterTest, ScalesFromSourceToDestinationWithoutACorrection)
{
    const struct {
        float srcW, srcH, dstW, dstH;
        float x, y, outX, outY;
    } cases[] = {
        {1, 1, 1, 1, 123.25f, -7.5f, 123.25f, -7.5f},
        {4096, 4096, 1920, 1080, 2048, 4096, 960, 1080},
        {4096, 4096, 1920, 1080, 1, 1, 0.46875f, 0.263671875f},
    };
    for (const auto& c : cases) {
        RecordingStage next;
        CZentaGestureCoordConverter converter;
        converter.Initialize(&next, c.srcW, c.srcH, c.dstW, c.dstH);
        _GESTURE_EVENT e = EventAt(c.x, c.y, 513);
        EXPECT_EQ(7, converter.GestureMove(e));
        EXPECT_FLOAT_EQ(c.outX, e.ptContact.X()) << c.x;
        EXPECT_FLOAT_EQ(c.outY, e.ptContact.Y()) << c.y;
        ASSERT_EQ(1u, next.calls.size());
        EXPECT_EQ(513, next.calls[0].id);
    }
}

TEST(CoordConverterTest, TakesTheDisplayPointOfItsCorrectionForEveryOperation)
{
    RecordingStage next;
    HalvingCorrection correction;
    CZentaGestureCoordConverter converter;
    converter.Initialize(&next, &correction);
    converter.Initialize(&next, 2, 2, 1, 1);  // sizes do not matter with a correction
    _GESTURE_EVENT e = EventAt(200, 10);
    converter.GestureBegin(e);
    e = EventAt(300, 20);
    converter.GestureMove(e);
    e = EventAt(-4, 30);
    converter.GestureEnd(e);  // the display point even when the correction fails
    ASSERT_EQ(3u, next.calls.size());
    EXPECT_EQ("begin", next.calls[0].what);
    EXPECT_EQ(100.0f, next.calls[0].x);
    EXPECT_EQ(1010.0f, next.calls[0].y);
    EXPECT_EQ("move", next.calls[1].what);
    EXPECT_EQ(150.0f, next.calls[1].x);
    EXPECT_EQ("end", next.calls[2].what);
    EXPECT_EQ(-2.0f, next.calls[2].x);
    EXPECT_EQ(3, correction.calls);
}

TEST(CoordConverterTest, ExtendedEventsStopHereAndThresholdsGoOn)
{
    RecordingStage next;
    CZentaGestureCoordConverter converter;
    converter.Initialize(&next, 1, 1, 1, 1);
    _GESTURE_EVENT_EX ex;
    EXPECT_EQ(0, converter.GestureBeginEx(ex));
    EXPECT_EQ(0, converter.GestureMoveEx(ex));
    EXPECT_EQ(0, converter.GestureEndEx(ex));
    EXPECT_TRUE(next.calls.empty());
    converter.SetThresholds(2.5f);
    EXPECT_EQ(std::vector<float>({2.5f}), next.thresholds);
}

TEST(CoordConverterTest, WithoutANextStageEventsAreLeftAloneAndYield1)
{
    HalvingCorrection correction;
    CZentaGestureCoordConverter converter;
    converter.Initialize(nullptr, &correction);
    _GESTURE_EVENT e = EventAt(80, 80);
    EXPECT_EQ(1, converter.GestureBegin(e));
    EXPECT_EQ(1, converter.GestureMove(e));
    EXPECT_EQ(1, converter.GestureEnd(e));
    EXPECT_EQ(80.0f, e.ptContact.X());
    EXPECT_EQ(0, correction.calls);
    converter.SetThresholds(1.0f);
}

// --- single-point recogniser --------------------------------------------------------------------

class SinglePointRecognizerTest : public ::testing::Test {
protected:
    SinglePointRecognizerTest()
    {
        clock.Set(50000);
        recognizer.Initialize(&next);
        theApp_G.m_serviceSettings.SetTouchHold(1);
    }
    ~SinglePointRecognizerTest() override { theApp_G.m_serviceSettings.SetTouchHold(0); }

    // One list of (state, pointer id, x, y) contacts through CheckForGestures.
    struct Contact {
        ZBSDK_CONTACT_STATE state;
        int id;
        float x, y;
    };
    void List(std::initializer_list<Contact> contacts)
    {
        CZBSDKContactList list;
        for (const Contact& c : contacts)
            list.Add(CZBSDKContact(CZBSDKWnd(), c.state, 0, c.id, c.x, c.y, 0, 0, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(0, recognizer.CheckForGestures(list));
    }
    // The calls the next stage saw, as "what type x,y id" texts, taken.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> out;
        for (const auto& c : next.calls)
            out.push_back(c.what + " " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)) + " #" +
                          std::to_string(c.id));
        next.calls.clear();
        return out;
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingStage next;
    CSinglePointGestureRecognizer recognizer;
};

TEST_F(SinglePointRecognizerTest, AStillPressOfTwoSecondsBecomesARightClickAndTheRestIsSwallowed)
{
    List({{ZBSDK_CONTACT_DOWN, 257, 100, 100}});
    clock.Advance(1999);
    List({{ZBSDK_CONTACT_MOVE, 257, 110, 90}});
    clock.Advance(1);
    List({{ZBSDK_CONTACT_MOVE, 257, 104, 96}});
    List({{ZBSDK_CONTACT_MOVE, 257, 300, 300}});
    List({{ZBSDK_CONTACT_UP, 257, 300, 300}});
    EXPECT_EQ(std::vector<std::string>({"begin 100,100 #257", "move 110,90 #257", "end 104,96 #257",
                                        "begin 104,96 #257", "end 104,96 #257"}),
              Calls());
}

TEST_F(SinglePointRecognizerTest, NoRightClickAfterMovingAwayOrWithTouchHoldOff)
{
    const struct {
        const char* what;
        int touchHold;
        float wanderX;
    } cases[] = {{"moved 11 and back", 1, 111}, {"touch-hold off", 0, 100}};
    for (const auto& c : cases) {
        theApp_G.m_serviceSettings.SetTouchHold(c.touchHold);
        List({{ZBSDK_CONTACT_DOWN, 1, 100, 100}});
        List({{ZBSDK_CONTACT_MOVE, 1, c.wanderX, 100}});
        List({{ZBSDK_CONTACT_MOVE, 1, 100, 100}});
        clock.Advance(5000);
        List({{ZBSDK_CONTACT_MOVE, 1, 100, 100}});
        List({{ZBSDK_CONTACT_UP, 1, 100, 100}});
        const std::vector<std::string> calls = Calls();
        ASSERT_EQ(5u, calls.size()) << c.what;
        EXPECT_EQ("begin 100,100 #1", calls.front()) << c.what;
        EXPECT_EQ("end 100,100 #1", calls.back()) << c.what;
    }
}

TEST_F(SinglePointRecognizerTest, OnlyTheFirstContactDownIsFollowedUntilItEnds)
{
    List({{ZBSDK_CONTACT_MOVE, 9, 1, 1}, {ZBSDK_CONTACT_DOWN, 513, 10, 10}, {ZBSDK_CONTACT_DOWN, 769, 20, 20}});
    List({{ZBSDK_CONTACT_MOVE, 769, 21, 21}, {ZBSDK_CONTACT_MOVE, 513, 11, 11}});
    List({{ZBSDK_CONTACT_HOVER, 513, 12, 12}, {ZBSDK_CONTACT_MOVE, 769, 22, 22}});
    List({{ZBSDK_CONTACT_UP, 513, 13, 13}, {ZBSDK_CONTACT_MOVE, 769, 23, 23}});
    List({{ZBSDK_CONTACT_MOVE, 769, 24, 24}});
    List({{ZBSDK_CONTACT_DOWN, 769, 25, 25}});
    EXPECT_EQ(std::vector<std::string>(
                  {"begin 10,10 #513", "move 11,11 #513", "end 13,13 #513", "begin 25,25 #769"}),
              Calls());
}

}  // namespace

// --- board gesture object ------------------------------------------------------------------------

namespace {

TEST(BoardGestureObjectTest, CoversTheWholeDisplayWithoutTransform)
{
    CBoardGestureObject object;
    object.SetGestureBounds(GSPoint2(0, 0), GSPoint2(1920, 1080));
    GSPoint2 min(5, 5), max, centre;
    object.OnGestureGetBounds(min, max, centre);
    EXPECT_EQ(0.0f, min.x);
    EXPECT_EQ(1080.0f, max.y);
    EXPECT_EQ(960.0f, centre.x);
    EXPECT_EQ(540.0f, centre.y);

    GSPoint2 out;
    object.OnGestureTransformPointToLocalSpace(GSPoint2(-7, 3000), out);
    EXPECT_EQ(-7.0f, out.x);
    EXPECT_EQ(3000.0f, out.y);
    EXPECT_TRUE(object.OnGestureHitTestObjectBounds(GSPoint2(-1, -1)));
    EXPECT_TRUE(object.OnGestureHitTestObjectContent(GSPoint2(99999, 0)));
    EXPECT_EQ(static_cast<IGestureObject*>(&object), object.queryInterface("IGestureObject"));
    EXPECT_EQ(nullptr, object.queryInterface("IGestureModel"));
}

}  // namespace
