// The gesture hit test: where a gesture goes at its begin (a socket-SDK window by its gesture
// flags, a registered window for pointer gestures, or the desktop), how moves and ends follow, the
// SDK gesture and contact events it sends, and the events it passes down the chain. Registered
// windows are real windows on the test's private X display.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "CGestureHitTest.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "GestureRoutingTestSupport.h"
#include "LegacyTestSupport.h"

// Qt's headers before Xlib's macros.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace gesturerouting {
namespace {

using legacytest::LogLines;

class RecordingCallbacks : public IGestureStateCallbacks {
public:
    void SetGestureHasBegun(bool begun) override { calls.push_back(begun); }
    std::vector<bool> calls;
};

_GESTURE_EVENT GestureEvent(_GESTURE_TYPE type, float x, float y, int id = 0)
{
    _GESTURE_EVENT event;
    event.ptContact = ContactPointAtXY(x, y, id);
    event.eType = type;
    return event;
}

_GESTURE_EVENT_EX GestureEventEx(_GESTURE_TYPE type, float x, float y)
{
    _GESTURE_EVENT_EX event;
    event.ptContact = ContactPointAtXY(x, y);
    event.ptFirst = ContactPointAtXY(x - 10, y - 5);
    event.ptSecond = ContactPointAtXY(x + 10, y + 5);
    event.eType = type;
    return event;
}

std::string HexWindow(unsigned long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", value);
    return text;
}

class GestureHitTestTest : public desktoptest::XWindowsTest {
protected:
    static constexpr int kBoard = 2;
    static constexpr int kContactIndex = 2;
    // GetPointerId(kContactIndex, kBoard).
    static constexpr int kPointerId = 514;
    // Inside the SDK window, inside the mouse window, outside both.
    static constexpr float kInX = 150, kInY = 160;
    static constexpr float kMouseX = 450, kMouseY = 160;
    static constexpr float kOutX = 20, kOutY = 20;

    void SetUp() override
    {
        XvfbTest::SetUp();
        sdkWindow = windows.Make(100, 100, 200, 200);
        mouseWindow = windows.Make(400, 100, 200, 200);
        registered = gesturerouting::RegisterSdkAndMouseWindows(app, sdkWindow, mouseWindow);
        hitTest.Initialize(&next, kBoard, &board, &callbacks);
        hitTest.SetContactIndex(kContactIndex);
    }
    void TearDown() override
    {
        theApp_G.m_oldWndSDK.UnregisterHeedraApp(app);
        theApp_G.m_mouseHandler.reset();
        XWindowsTest::TearDown();
    }

    void SetGestureFlags(int flags)
    {
        ZBrdSDKLockAppData lock;
        registered->SetSendGestures(kBoard, flags);
    }
    // Begin, move and end of one gesture at a point; the three results.
    std::vector<int> Play(_GESTURE_TYPE type, float x, float y, float angle = 12.5f, float scale = 0.25f)
    {
        _GESTURE_EVENT begin = GestureEvent(type, x, y);
        _GESTURE_EVENT move = GestureEvent(type, x + 4, y + 2);
        move.fAngle = angle;
        move.fScale = scale;
        _GESTURE_EVENT end = GestureEvent(type, x + 6, y + 3);
        end.fAngle = angle;
        end.fScale = scale;
        std::vector<int> results;
        results.push_back(hitTest.GestureBegin(begin));
        results.push_back(hitTest.GestureMove(move));
        results.push_back(hitTest.GestureEnd(end));
        return results;
    }
    std::string Window() const { return std::to_string(sdkWindow); }

    LogLines log;
    FakeBoard board;
    RecordingStage next;
    RecordingCallbacks callbacks;
    RecordingSdkApp* app = new RecordingSdkApp(5);
    RecordingSdkWindow* registered = nullptr;
    unsigned long sdkWindow = 0;
    unsigned long mouseWindow = 0;
    CGestureHitTest hitTest;
};

TEST_F(GestureHitTestTest, TwoContactGesturesFollowTheGestureFlagsOfTheWindowUnderTheBegin)
{
    const struct {
        int flags;
        _GESTURE_TYPE type;
        int routing;  // GetGestureEventFlag after the begin
        int sdkType;  // -1: the gesture goes down the chain
        const char* move;  // angle and scale of the SDK move
    } cases[] = {
        {1, GEST_TWOFINGERSCALE, 1, 1, "0.00 0.25"},
        {1, GEST_TWOBLOBSCALE, 1, 1, "0.00 0.25"},
        {1, GEST_TWOFINGERROTATE, 1, 2, "12.50 0.00"},
        {1, GEST_TWOBLOBROTATE, 1, 2, "12.50 0.00"},
        {1, GEST_MULTIFINGERSWIPE, 1, 3, "0.00 0.00"},
        // The additional gestures reach a window only when it asked for them with flag 3.
        {1, GEST_TWOFINGERPAN, 0, -1, ""},
        {1, GEST_TWOFINGERTAP, 0, -1, ""},
        {3, GEST_TWOFINGERPAN, 3, 0, "0.00 0.00"},
        {3, GEST_TWOFINGERTAP, 3, 4, "0.00 0.00"},
        {3, GEST_TWOFINGERDWELL, 3, 5, "0.00 0.00"},
        {3, GEST_TWOFINGERROTATE, 3, 2, "12.50 0.00"},
        {0, GEST_TWOFINGERSCALE, 0, -1, ""},
        {2, GEST_TWOFINGERROTATE, 2, -1, ""},
        // Not an SDK gesture type: the desktop whatever the window asked.
        {3, GEST_BLOBDWELL, 0, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + "/" + std::to_string(c.type));
        SetGestureFlags(c.flags);
        app->gestures.clear();
        next.events.clear();
        const std::vector<int> results = Play(c.type, kInX, kInY);
        EXPECT_EQ(hitTest.GetGestureEventFlag(), c.routing);
        if (c.sdkType < 0) {
            EXPECT_EQ(results, (std::vector<int>{7, 7, 7}));
            EXPECT_TRUE(app->gestures.empty());
            const std::string t = std::to_string(c.type);
            EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin " + t, "move " + t, "end " + t}));
            continue;
        }
        EXPECT_EQ(results, (std::vector<int>{1, 1, 1}));
        EXPECT_TRUE(next.events.empty());
        const std::string head = " 2 " + Window() + " " + std::to_string(c.sdkType) + " ";
        EXPECT_EQ(app->gestures, (std::vector<std::string>{"0" + head + "150,160 0.00 0.00",
                                                          "1" + head + "154,162 " + c.move,
                                                          "2" + head + "156,163 0.00 0.00"}));
    }
}

TEST_F(GestureHitTestTest, MovesAndEndsKeepTheRoutingOfTheBeginWhereverTheyGo)
{
    SetGestureFlags(1);
    _GESTURE_EVENT begin = GestureEvent(GEST_TWOFINGERSCALE, kInX, kInY);
    _GESTURE_EVENT outside = GestureEvent(GEST_TWOFINGERSCALE, kOutX, kOutY);
    hitTest.GestureBegin(begin);
    hitTest.GestureMove(outside);
    hitTest.GestureEnd(outside);
    EXPECT_EQ(app->gestures.size(), 3u);
    EXPECT_TRUE(next.events.empty());

    // A begin outside every window goes to the desktop, and so does the rest of that gesture.
    app->gestures.clear();
    begin = GestureEvent(GEST_TWOFINGERSCALE, kOutX, kOutY);
    _GESTURE_EVENT inside = GestureEvent(GEST_TWOFINGERSCALE, kInX, kInY);
    hitTest.GestureBegin(begin);
    hitTest.GestureMove(inside);
    hitTest.GestureEnd(inside);
    EXPECT_TRUE(app->gestures.empty());
    EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin 2", "move 2", "end 2"}));
    EXPECT_EQ(log.Count("Board 2:  Gesture hit test - send gestures through SDK for window " + HexWindow(sdkWindow) +
                        "."),
              1);
    EXPECT_EQ(log.Count("Board 2:  Gesture hit test - send gestures through OS for window 0x0."), 1);
    EXPECT_EQ(log.Count("Board 2:  Begin gesture GEST_TWOFINGERSCALE (2), xy = 20.000000, 20.000000"), 1);
    EXPECT_EQ(log.Count("Board 2:  End gesture GEST_TWOFINGERSCALE (2)"), 2);
}

TEST_F(GestureHitTestTest, PointerGesturesGoToARegisteredWindowAsSdkContactsUnlessTheMouseIsWanted)
{
    const std::string sdk = HexWindow(sdkWindow);
    const std::string id = std::to_string(kPointerId);
    const struct {
        const char* name;
        float x, y;
        bool nextClick;
        bool multiPoint;
        std::vector<std::string> contacts;  // empty: the desktop
        std::string log;
    } cases[] = {
        {"single contacts", kInX, kInY, false, false,
         {"proj " + id + " 1 " + id + " 150,160", "proj " + id + " 2 " + id + " 154,162",
          "proj " + id + " 3 " + id + " 156,163"},
         "window found (" + sdk + "), wants SDK events"},
        {"multi-point lists", kInX, kInY, false, true,
         {"list " + Window() + " 1 " + id + " 150,160", "list " + Window() + " 2 " + id + " 154,162",
          "list " + Window() + " 3 " + id + " 156,163"},
         "window found (" + sdk + "), wants SDK events"},
        {"next click pending", kInX, kInY, true, false, {}, "next click set, send mouse events"},
        {"window wants the mouse", kMouseX, kMouseY, false, false, {},
         "window found (" + HexWindow(mouseWindow) + "), wants mouse events"},
        {"no window", kOutX, kOutY, false, false, {}, "no window or process found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theApp_G.m_mouseHandler = boost::make_shared<CMouseHandler>();
        if (c.nextClick)
            theApp_G.m_mouseHandler->SetNextMouseClick(ZENTABoardPrivate::RIGHT_MOUSE_CLICK);
        app->multiPoint = c.multiPoint;
        app->contacts.clear();
        next.events.clear();
        const std::string line = "COM9:  Gesture hit test for pointer - " + c.log;
        const int logged = log.Count(line);
        const std::vector<int> results = Play(GEST_POINT, c.x, c.y);
        EXPECT_EQ(app->contacts, c.contacts);
        EXPECT_EQ(log.Count(line), logged + 1);
        if (c.contacts.empty()) {
            EXPECT_EQ(hitTest.GetGestureEventFlag(), 0);
            EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin 1", "move 1", "end 1"}));
            EXPECT_EQ(results, (std::vector<int>{7, 7, 7}));
        } else {
            EXPECT_EQ(hitTest.GetGestureEventFlag(), 1);
            EXPECT_TRUE(next.events.empty());
            EXPECT_EQ(results, (std::vector<int>{1, 1, 1}));
        }
    }
}

TEST_F(GestureHitTestTest, ABlobSwipeOnTheErasingModelsIsAPointerGestureFromBeginToEnd)
{
    const struct {
        unsigned char model;
        int type;
        std::vector<std::string> toolChanges;
    } cases[] = {
        {144, 1, {"1 1 0 2 0 0 1"}},
        {155, 1, {"1 1 0 2 0 0 1"}},
        {139, 8, {}},
        {0, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        board.model = c.model;
        board.toolChanges.clear();
        next.events.clear();
        Play(GEST_BLOBSWIPE, kOutX, kOutY);
        const std::string t = std::to_string(c.type);
        EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin " + t, "move " + t, "end " + t}));
        EXPECT_EQ(board.toolChanges, c.toolChanges);
    }
}

TEST_F(GestureHitTestTest, DesktopEventsWithoutAnIdTakeThePointerIdOfTheContactIndexAtTheBegin)
{
    hitTest.SetContactIndex(3);
    _GESTURE_EVENT begin = GestureEvent(GEST_TWOFINGERSCALE, kOutX, kOutY);
    hitTest.GestureBegin(begin);
    // A later index applies to the next gesture only.
    hitTest.SetContactIndex(5);
    _GESTURE_EVENT move = GestureEvent(GEST_TWOFINGERSCALE, kOutX, kOutY);
    hitTest.GestureMove(move);
    _GESTURE_EVENT end = GestureEvent(GEST_TWOFINGERSCALE, kOutX, kOutY, 1234);
    hitTest.GestureEnd(end);
    ASSERT_EQ(next.events.size(), 3u);
    EXPECT_EQ(next.events[0].id, 3 * 256 + kBoard);
    EXPECT_EQ(next.events[1].id, 3 * 256 + kBoard);
    EXPECT_EQ(next.events[2].id, 1234);
}

TEST_F(GestureHitTestTest, ExtendedEventsFollowThePlainBeginAndAreNeverPassedOn)
{
    _GESTURE_EVENT_EX ex = GestureEventEx(GEST_TWOFINGERROTATE, kInX, kInY);
    ex.fAngle = 30.0f;
    // Before any begin the routing is the desktop: nothing is sent.
    EXPECT_EQ(hitTest.GestureBeginEx(ex), 1);
    EXPECT_EQ(hitTest.GestureMoveEx(ex), 1);
    EXPECT_EQ(hitTest.GestureEndEx(ex), 1);
    EXPECT_TRUE(app->gestures.empty());
    EXPECT_TRUE(next.events.empty());

    SetGestureFlags(1);
    _GESTURE_EVENT begin = GestureEvent(GEST_TWOFINGERROTATE, kInX, kInY);
    hitTest.GestureBegin(begin);
    app->gestures.clear();
    EXPECT_EQ(hitTest.GestureBeginEx(ex), 1);
    EXPECT_EQ(hitTest.GestureMoveEx(ex), 1);
    EXPECT_EQ(hitTest.GestureEndEx(ex), 1);
    const std::string head = " 2 " + Window() + " 2 150,160 ";
    EXPECT_EQ(app->gestures, (std::vector<std::string>{"ex 0" + head + "0.00 0.00 140,155 160,165",
                                                      "ex 1" + head + "30.00 0.00 140,155 160,165",
                                                      "ex 2" + head + "0.00 0.00 140,155 160,165"}));

    // A pointer gesture sent through the SDK sends no extended events.
    app->gestures.clear();
    begin = GestureEvent(GEST_POINT, kInX, kInY);
    hitTest.GestureBegin(begin);
    _GESTURE_EVENT_EX pointer = GestureEventEx(GEST_POINT, kInX, kInY);
    EXPECT_EQ(hitTest.GestureMoveEx(pointer), 1);
    EXPECT_TRUE(app->gestures.empty());
    EXPECT_TRUE(next.events.empty());
}

TEST_F(GestureHitTestTest, TheHandlerHearsEveryBeginAndEndAndThresholdsGoDownTheChain)
{
    Play(GEST_TWOFINGERSCALE, kOutX, kOutY);
    SetGestureFlags(1);
    Play(GEST_TWOFINGERSCALE, kInX, kInY);
    EXPECT_EQ(callbacks.calls, (std::vector<bool>{true, false, true, false}));
    hitTest.SetThresholds(2.5f);
    EXPECT_EQ(next.thresholds, (std::vector<float>{2.5f}));

    // Without a next stage a desktop-bound event ends with 1.
    CGestureHitTest last;
    last.Initialize(nullptr, kBoard, &board, nullptr);
    _GESTURE_EVENT event = GestureEvent(GEST_TWOFINGERSCALE, kOutX, kOutY);
    EXPECT_EQ(last.GestureBegin(event), 1);
    EXPECT_EQ(last.GestureMove(event), 1);
    EXPECT_EQ(last.GestureEnd(event), 1);
    last.SetThresholds(1.0f);
}

TEST(GestureHitTestTypes, ChainTypesMapToSdkGestureTypes)
{
    const int sdkTypes[] = {0, 0, 1, 2, 0, 4, 5, 0, 6, 1, 2, 3, 0};
    for (int type = 0; type <= 12; ++type)
        EXPECT_EQ(CGestureHitTest::GestureTypeToZBSDKGestureType(type), sdkTypes[type]) << type;
    EXPECT_EQ(CGestureHitTest::GestureTypeToZBSDKGestureType(-1), 0);
}

}  // namespace
}  // namespace gesturerouting

#include "XlibMacrosOff.h"
