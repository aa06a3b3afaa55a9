// The gesture detection layer: the gesture sets it registers from the settings and at run time,
// and the chain events it makes from what the framework recognises (accumulated zoom, rotate and
// pan moves, taps, tap-and-hold, two-finger taps), first from recogniser outputs the test makes,
// then from contact lists through the real framework.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CGSFClone.h"
#include "CGSFDrag.h"
#include "CGSFTap.h"
#include "CGSFTapHold.h"
#include "CGestureDetectionLayer.h"
#include "CGestureProperties.h"
#include "CGestureRecognizer.h"
#include "CGlobals.h"
#include "CZBSDKContactList.h"
#include "Eventually.h"
#include "GestureRoutingTestSupport.h"
#include "LegacyTestSupport.h"

namespace gesturerouting {
namespace {

using legacytest::LogLines;

// A gesture that is every kind the layer asks for, with the values the test sets.
class NamedGesture : public IGSFZoomOrScale,
                     public IGSFClone,
                     public IGSFRotate,
                     public IGSFDrag,
                     public IGSFTap,
                     public IGSFTapHold,
                     public IGSTwoTap {
public:
    explicit NamedGesture(const char* name) : m_name(name) { IGestureRecognizer::CreateGestureProperties(this); }

    void* queryInterface(const char* name) override
    {
        const std::string asked = name;
        if (asked != m_name)
            return nullptr;
        if (asked == "IGSFZoomOrScale")
            return static_cast<IGSFZoomOrScale*>(this);
        if (asked == "IGSFClone")
            return static_cast<IGSFClone*>(this);
        if (asked == "IGSFRotate")
            return static_cast<IGSFRotate*>(this);
        if (asked == "IGSFDrag")
            return static_cast<IGSFDrag*>(this);
        if (asked == "IGSFTap")
            return static_cast<IGSFTap*>(this);
        if (asked == "IGSFTapHold")
            return static_cast<IGSFTapHold*>(this);
        if (asked == "IGSTwoTap")
            return static_cast<IGSTwoTap*>(this);
        return nullptr;
    }
    void OnBegin(IStateInfo&) override {}
    void OnBegin(IStateInfo&, int) override {}
    void OnMove(IStateInfo&, GSPoint2&) override {}
    void OnEnd(IStateInfo&) override {}

    int GetPointerId() const override { return pointerId; }
    GSPoint2 GetPoint1() const override { return point1; }
    GSPoint2 GetPoint2() const override { return point2; }
    bool IsCloneDetected() const override { return true; }
    bool IsCloneDragEnd() const override { return false; }
    bool IsCloneDragBegin() const override { return false; }
    bool IsCloneDragMove() const override { return false; }
    void SetTapHoldThreshold(int) override {}
    void SetRnTEnable(bool) override {}
    bool IsRnTDetected() const override { return false; }
    GSPoint2 GetDragPoint() const override { return dragPoint; }
    GSPoint2 GetInitialPoint() const override { return initialPoint; }
    int GetNumContactForInitialPt() const override { return contacts; }
    void SetTapTime(int) override {}
    void SetWTapEnable(bool, int) override {}
    bool IsWTapDetected() const override { return wide; }
    void SetWTapArea(int) override {}
    int GetActiveContacts() const override { return contacts; }
    GSPoint2 GetPos() const override { return GSPoint2(); }
    float GetRadius() const override { return 0; }
    void SetHoldTime(int) override {}
    void SetTouchTime(int) override {}
    void SetTouchDistance(int) override {}

    void SetData(float x, float y = 0) { GetProperties()->SetData(GSPoint2(x, y)); }
    void SetRecognizedState(int state) { GetProperties()->SetRecognizedState(state); }

    int pointerId = 0x301;
    GSPoint2 point1{90, 80};
    GSPoint2 point2{110, 120};
    GSPoint2 dragPoint;
    GSPoint2 initialPoint;
    int contacts = 1;
    bool wide = false;

private:
    std::string m_name;
};

// One output of the recogniser: its state, caller, average centre and recognised gestures.
class FakeOutput : public IGestureOutputStream {
public:
    GSIDs::GSID GetStateID() const override { return state; }
    CallerID GetCallerID() const override { return caller; }
    IGestureObject* GetObject() const override { return nullptr; }
    GSPoint2 GetAvgCenter() const override { return centre; }
    GSPoint2 GetMovingContactPos() const override { return centre; }
    IGesture* operator[](int id) const override
    {
        auto found = gestures.find(id);
        return found == gestures.end() ? nullptr : found->second;
    }

    GSIDs::GSID state = GSIDs::GSID_BEGIN;
    CallerID caller = CALLER_RECOGNIZER;
    GSPoint2 centre{100, 100};
    std::map<int, IGesture*> gestures;
};

class GestureDetectionLayerTest : public ::testing::Test {
protected:
    static constexpr int kDisplayWidth = 1000;
    static constexpr int kDisplayHeight = 800;

    void TearDown() override { boardtest::ResetBoards(); }

    // The board settings live in the board's record.
    bool Configure(bool gestures, bool touchHold, int doubleClickZone)
    {
        theApp_G.m_serviceSettings.SetBoardGestureRecognition(board, gestures);
        theApp_G.m_serviceSettings.SetTouchHold(touchHold ? 1 : 0);
        theApp_G.m_serviceSettings.SetBoardDoubleClickZoneSize(board, doubleClickZone);
        return true;
    }
    static CGestureRecognizer& Recognizer(CGestureDetectionLayer& layer)
    {
        return *static_cast<CGestureRecognizer*>(layer.GetRecognizer());
    }
    static std::vector<int> Registered(CGestureDetectionLayer& layer)
    {
        std::vector<int> ids;
        for (int id = GS_SHAKE; id <= GS_MARQUEE_SELECT; ++id)
            if (Recognizer(layer).GetStream().Find(id))
                ids.push_back(id);
        return ids;
    }
    // The output in `state` with one gesture.
    bool Output(GSIDs::GSID state, int id, NamedGesture& gesture)
    {
        output.state = state;
        output.gestures = {{id, &gesture}};
        return layer.OnRecognizerOutput(output);
    }

    LogLines log;
    RecordingStage next;
    const int board = boardtest::AddBoard(L"/dev/gesture-layer");
    // Before the layer, which reads the settings when it is made.
    const bool configured = Configure(true, true, 0);
    CGestureDetectionLayer layer{&next, board};
    FakeOutput output;
};

TEST_F(GestureDetectionLayerTest, ZoomAndCloneSendAScaleMoveOnlyWhenTheChangeAddsUpToTheThreshold)
{
    const struct {
        int id;
        const char* name;
        const char* log;
    } cases[] = {{GS_ZOOM_OR_SCALE, "IGSFZoomOrScale", "Zoom"}, {GS_CLONE, "IGSFClone", "Clone"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        next.events.clear();
        NamedGesture zoom(c.name);
        zoom.SetData(0.0f);
        EXPECT_TRUE(Output(GSIDs::GSID_BEGIN, c.id, zoom));
        zoom.SetData(0.02f);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Output(GSIDs::GSID_MOVE, c.id, zoom));
        // Accumulation starts again from 0 and counts either way (clear of the threshold: the
        // offsets add the float data up as doubles).
        EXPECT_TRUE(Output(GSIDs::GSID_MOVE, c.id, zoom));
        zoom.SetData(-0.04f);
        EXPECT_TRUE(Output(GSIDs::GSID_MOVE, c.id, zoom));
        zoom.SetData(-0.035f);
        EXPECT_TRUE(Output(GSIDs::GSID_MOVE, c.id, zoom));
        EXPECT_TRUE(Output(GSIDs::GSID_END, c.id, zoom));

        EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin 2", "beginEx 2", "move 2", "moveEx 2", "move 2",
                                                          "moveEx 2", "end 2", "endEx 2"}));
        ASSERT_EQ(next.events.size(), 8u);
        EXPECT_NEAR(next.events[2].scale, 0.06f, 1e-6);
        EXPECT_NEAR(next.events[3].scale, 0.06f, 1e-6);
        EXPECT_NEAR(next.events[4].scale, -0.055f, 1e-6);
        for (const SeenEvent& e : next.events) {
            EXPECT_EQ(e.id, 0x301);
            EXPECT_EQ(e.x, 100);
        }
        EXPECT_EQ(next.events[1].firstX, 90);
        EXPECT_EQ(next.events[1].secondY, 120);
        EXPECT_EQ(log.Count(std::string(c.log) + " begin"), 1);
        EXPECT_EQ(log.Count(std::string(c.log) + " end"), 1);
    }
}

TEST_F(GestureDetectionLayerTest, RotateMovesCarryTheAccumulatedAngleInDegreesWithTheSignInverted)
{
    NamedGesture rotate("IGSFRotate");
    rotate.SetData(0.0f);
    Output(GSIDs::GSID_BEGIN, GS_ROTATE, rotate);
    rotate.SetData(0.03f);
    Output(GSIDs::GSID_MOVE, GS_ROTATE, rotate);
    Output(GSIDs::GSID_MOVE, GS_ROTATE, rotate);
    Output(GSIDs::GSID_END, GS_ROTATE, rotate);
    EXPECT_EQ(next.Kinds(),
              (std::vector<std::string>{"begin 3", "beginEx 3", "move 3", "moveEx 3", "end 3", "endEx 3"}));
    ASSERT_EQ(next.events.size(), 6u);
    EXPECT_NEAR(next.events[2].angle, -3.4377f, 1e-3);
    EXPECT_NEAR(next.events[3].angle, -3.4377f, 1e-3);
    EXPECT_EQ(log.Count("Rotate begin"), 1);
}

TEST_F(GestureDetectionLayerTest, AMoveOfAPointerNeverBegunOnlyStartsItsOffset)
{
    const struct {
        int id;
        const char* name;
        float first;  // data of the first move: past the threshold on its own
        float second;
        int type;
    } cases[] = {
        {GS_ZOOM_OR_SCALE, "IGSFZoomOrScale", 0.1f, 0.0f, 2},
        {GS_ROTATE, "IGSFRotate", 0.1f, 0.0f, 3},
        {GS_DRAG, "IGSFDrag", 5.0f, 0.0f, 1},
    };
    layer.Initialize(55.7f, 41.9f, kDisplayWidth, kDisplayHeight);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next.events.clear();
        NamedGesture gesture(c.name);
        gesture.SetData(c.first);
        Output(GSIDs::GSID_MOVE, c.id, gesture);
        EXPECT_TRUE(next.events.empty());
        gesture.SetData(c.second);
        Output(GSIDs::GSID_MOVE, c.id, gesture);
        ASSERT_FALSE(next.events.empty());
        EXPECT_EQ(next.events[0].what + " " + std::to_string(next.events[0].type),
                  "move " + std::to_string(c.type));
        Output(GSIDs::GSID_END, c.id, gesture);
    }
}

TEST_F(GestureDetectionLayerTest, PansAreBoundByThreeUnitsAndReportTheirStepInCentimetres)
{
    layer.Initialize(55.7f, 41.9f, kDisplayWidth, kDisplayHeight);
    const struct {
        int contacts;
        int type;
    } cases[] = {{1, GEST_POINT}, {2, GEST_TWOFINGERPAN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contacts);
        next.events.clear();
        NamedGesture pan("IGSFDrag");
        pan.contacts = c.contacts;
        pan.initialPoint = GSPoint2(10, 20);
        pan.dragPoint = GSPoint2(12, 21);
        Output(GSIDs::GSID_BEGIN, GS_DRAG, pan);
        // The offset holds (2, 1) from the begin: 0.5 more stays below 3, a post-processed 0.5
        // more reaches it and sends that step; the offset starts again, so 1.0 more stays below.
        pan.dragPoint = GSPoint2(40, 50);
        pan.SetData(0.5f, 0.0f);
        Output(GSIDs::GSID_MOVE, GS_DRAG, pan);
        pan.SetData(0.5f, 0.8f);
        Output(GSIDs::GSID_POST_PROCESS, GS_DRAG, pan);
        pan.SetData(1.0f, 1.6f);
        Output(GSIDs::GSID_MOVE, GS_DRAG, pan);
        Output(GSIDs::GSID_END, GS_DRAG, pan);

        const std::string t = std::to_string(c.type);
        EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin " + t, "move " + t, "end " + t}));
        ASSERT_EQ(next.events.size(), 3u);
        EXPECT_EQ(next.events[0].x, 10);
        EXPECT_EQ(next.events[0].y, 20);
        EXPECT_EQ(next.events[1].x, 40);
        EXPECT_EQ(next.events[1].y, 50);
        EXPECT_NEAR(next.events[1].deltaX, 55.7f * 0.5f / kDisplayWidth, 1e-6);
        EXPECT_NEAR(next.events[1].deltaY, 41.9f * 0.8f / kDisplayHeight, 1e-6);
        EXPECT_EQ(next.events[2].x, 40);
        EXPECT_EQ(next.events[1].id, 0x301);
    }
    EXPECT_EQ(log.Count("Pan begin"), 2);
    EXPECT_EQ(log.Count("Pan end"), 2);
}

TEST_F(GestureDetectionLayerTest, PostProcessedPanNotificationsMoveTheOffsetButSendNothing)
{
    layer.Initialize(55.7f, 41.9f, kDisplayWidth, kDisplayHeight);
    NamedGesture pan("IGSFDrag");
    pan.initialPoint = GSPoint2(0, 0);
    pan.dragPoint = GSPoint2(2.5f, 0);
    output.gestures = {{GS_DRAG, &pan}};
    const struct {
        IGestureOutputStream::CallerID caller;
        bool followed;  // whether the notification started the offset
    } cases[] = {
        {IGestureOutputStream::CALLER_POST_PROCESSOR, true},
        {IGestureOutputStream::CALLER_REDIRECT, true},
        {IGestureOutputStream::CALLER_RECOGNIZER, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.caller));
        next.events.clear();
        output.caller = c.caller;
        output.state = GSIDs::GSID_BEGIN;
        layer.OnGestureRecognizerEvent(output);
        EXPECT_TRUE(next.events.empty());
        // With the begin's offset of 2.5 a move of 0.5 reaches 3; without it, it only starts one.
        output.caller = IGestureOutputStream::CALLER_RECOGNIZER;
        pan.SetData(0.5f, 0.0f);
        Output(GSIDs::GSID_MOVE, GS_DRAG, pan);
        EXPECT_EQ(next.Kinds(), c.followed ? std::vector<std::string>{"move 1"} : std::vector<std::string>{});
        output.caller = c.caller;
        output.state = GSIDs::GSID_END;
        layer.OnGestureRecognizerEvent(output);
        Output(GSIDs::GSID_END, GS_DRAG, pan);
    }
}

TEST_F(GestureDetectionLayerTest, TapsHoldsAndTwoFingerTapsBecomeWholeGesturesAtTheCentre)
{
    const struct {
        const char* name;
        int id;
        bool wide;
        int recognized;
        std::vector<std::string> kinds;
        const char* log;
    } cases[] = {
        {"IGSFTap", GS_TAP, false, 0, {"begin 1", "end 1"}, "Tap triggered"},
        {"IGSFTap", GS_TAP, true, 0, {"begin 5", "end 5"}, "WTap triggered"},
        {"IGSFTapHold", GS_TAP_HOLD, false, GSIDs::GSID_BEGIN, {"begin 5", "end 5"}, "TapNHold begin"},
        {"IGSFTapHold", GS_TAP_HOLD, false, GSIDs::GSID_MOVE, {}, nullptr},
        {"IGSTwoTap", GS_TWO_TAP, false, 0, {"begin 5", "move 5", "end 5"}, "TwoTap triggered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.wide) + " " + std::to_string(c.recognized));
        next.events.clear();
        NamedGesture gesture(c.name);
        gesture.wide = c.wide;
        gesture.SetRecognizedState(c.recognized);
        EXPECT_EQ(Output(GSIDs::GSID_END, c.id, gesture), !c.kinds.empty());
        EXPECT_EQ(next.Kinds(), c.kinds);
        for (const SeenEvent& e : next.events) {
            EXPECT_EQ(e.x, 100);
            EXPECT_EQ(e.id, 0x301);
        }
        if (c.log)
            EXPECT_EQ(log.Count(c.log), 1);
    }
    next.events.clear();
    output.gestures.clear();
    EXPECT_FALSE(layer.OnRecognizerOutput(output));
    EXPECT_TRUE(next.events.empty());
}

TEST_F(GestureDetectionLayerTest, TheGestureSetsFollowTheSettingsAndTheRunTimeSwitches)
{
    const struct {
        bool gestures;
        bool touchHold;
        std::vector<int> registered;
    } cases[] = {
        {true, true, {GS_DRAG, GS_CLONE, GS_ZOOM_OR_SCALE, GS_ROTATE, GS_TAP, GS_TAP_HOLD, GS_TWO_TAP}},
        {true, false, {GS_DRAG, GS_CLONE, GS_ZOOM_OR_SCALE, GS_ROTATE, GS_TAP, GS_TWO_TAP}},
        {false, true, {GS_TAP, GS_TAP_HOLD}},
        {false, false, {GS_TAP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gestures) + "/" + std::to_string(c.touchHold));
        Configure(c.gestures, c.touchHold, 0);
        CGestureDetectionLayer made(&next, board);
        made.Initialize(55.7f, 41.9f, kDisplayWidth, kDisplayHeight);
        EXPECT_EQ(Registered(made), c.registered);
    }

    Configure(false, true, 0);
    CGestureDetectionLayer made(&next, board);
    made.Initialize(55.7f, 41.9f, kDisplayWidth, kDisplayHeight);
    made.EnableTouchHold(false);
    made.EnableTouchHold(false);
    EXPECT_EQ(Registered(made), (std::vector<int>{GS_TAP}));
    made.EnableMouseGesture(true);
    EXPECT_EQ(Registered(made),
              (std::vector<int>{GS_DRAG, GS_CLONE, GS_ZOOM_OR_SCALE, GS_ROTATE, GS_TAP, GS_TWO_TAP}));
    made.EnableMouseGesture(false);
    made.EnableTouchHold(true);
    EXPECT_EQ(Registered(made), (std::vector<int>{GS_TAP, GS_TAP_HOLD}));
    EXPECT_EQ(log.Count("Remove TapNHold"), 1);
    EXPECT_EQ(log.Count("Add Zoom, Rotate, PanOrDrg, TwoTap"), 1);
    EXPECT_EQ(log.Count("Remove Zoom, Rotate, PanOrDrg, TwoTap"), 1);
    EXPECT_EQ(log.Count("Add TapNHold"), 1);
}

TEST_F(GestureDetectionLayerTest, AddedGesturesTakeTheirRangesAndTheDoubleClickZone)
{
    const struct {
        int zone;
        int area;
    } zones[] = {{0, 40}, {25, 25}};
    for (const auto& z : zones) {
        Configure(true, true, z.zone);
        CGestureDetectionLayer made(&next, board);
        made.Initialize(55.7f, 41.9f, kDisplayWidth, kDisplayHeight);
        CGestureOutputStream& gestures = Recognizer(made).GetStream();
        auto* tap = dynamic_cast<CGSFTap*>(gestures.Find(GS_TAP));
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(tap->GetWTapArea(), z.area);

        const struct {
            int id;
            int minimum;
            int maximum;
        } ranges[] = {{GS_ZOOM_OR_SCALE, 2, 2}, {GS_CLONE, 1, 2}, {GS_ROTATE, 2, 2}, {GS_DRAG, 1, 2}};
        for (const auto& r : ranges) {
            const CGestureProperties* properties = gestures.Find(r.id)->GetProperties();
            EXPECT_EQ(properties->GetContactsRange().minimum, r.minimum) << r.id;
            EXPECT_EQ(properties->GetContactsRange().maximum, r.maximum) << r.id;
            EXPECT_EQ(properties->GetBlendCoef(), 0.5f) << r.id;
        }
        EXPECT_FALSE(gestures.Find(GS_DRAG)->GetProperties()->IsPostProcessEnable());
    }
}

TEST_F(GestureDetectionLayerTest, ContactListsThroughTheFrameworkBecomeChainEvents)
{
    Configure(true, false, 0);
    CGestureDetectionLayer made(&next, board);
    made.Initialize(55.7f, 41.9f, kDisplayWidth, kDisplayHeight);
    unsigned long time = 1000;
    auto list = [&](ZBSDK_CONTACT_STATE state, float x, float y) {
        CZBSDKContactList contacts;
        contacts.Add(CZBSDKContact(CZBSDKWnd(), state, time, 0x100 + board, x, y, 0, 0, 0, 0, 0, 0, 0, 0));
        time += 20;
        made.CheckForGestures(contacts);
    };
    // A quick touch without movement is a tap: a pointer gesture at the lift.
    list(ZBSDK_CONTACT_DOWN, 200, 150);
    list(ZBSDK_CONTACT_MOVE, 200, 150);
    list(ZBSDK_CONTACT_UP, 200, 150);
    EXPECT_TRUE(zbtest::Eventually([&] { return log.Count("Tap triggered") == 1; }, 10000));
    // One finger dragged far is a pan of one contact: a pointer gesture. The gesture thread drops
    // move lists that queue up behind another move, so the finger goes on moving until the pan
    // has begun, whatever the thread kept.
    time = 5000;
    int step = 0;
    auto x = [&] { return 100.0f + float(step % 80) * 10.0f; };  // within the display
    list(ZBSDK_CONTACT_DOWN, x(), 100);
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            ++step;
            list(ZBSDK_CONTACT_MOVE, x(), 100);
            return log.Count("Pan begin") == 1;
        },
        10000));
    list(ZBSDK_CONTACT_UP, x(), 100);
    EXPECT_TRUE(zbtest::Eventually([&] { return log.Count("Pan end") == 1; }, 10000));
    // Nothing sent to an empty list.
    CZBSDKContactList empty;
    EXPECT_EQ(made.CheckForGestures(empty), 0);
    made.TerminateGestureDetectionLayer();
    const std::vector<std::string> kinds = next.Kinds();
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(kinds[0], "begin 1");
    EXPECT_EQ(kinds[1], "end 1");
    EXPECT_EQ(kinds[2], "begin 1");
    EXPECT_EQ(kinds.back(), "end 1");
}

TEST_F(GestureDetectionLayerTest, WithoutInitialiseTheLayerIsInert)
{
    CZBSDKContactList contacts;
    contacts.Add(CZBSDKContact(CZBSDKWnd(), ZBSDK_CONTACT_DOWN, 10, 0x100 + board, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(layer.CheckForGestures(contacts), 0);
    layer.EnableTouchHold(false);
    layer.EnableMouseGesture(false);
    EXPECT_TRUE(layer.TouchHoldEnabled());
    EXPECT_TRUE(layer.GesturesEnabled());
    output.caller = IGestureOutputStream::CALLER_POST_PROCESSOR;
    layer.OnGestureRecognizerEvent(output);
    EXPECT_TRUE(next.events.empty());
    // No display size yet: no centimetres either.
    EXPECT_EQ(layer.HorizontalToCm(100), 0.0f);
    EXPECT_EQ(layer.VerticalToCm(100), 0.0f);
}

}  // namespace
}  // namespace gesturerouting
