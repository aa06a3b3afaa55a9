// A board's multi-point road, in process: lists fed to a board object through OnXYMessageList
// reach its multi-point handler, which tracks the contacts and routes them to SDK applications
// of the service's registry (recording ones) or to the service's mouse (a recording injector).

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "BoardTestSupport.h"
#include "CBoardZBSDKServer.h"
#include "CEmptyMessage.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CMultiPointContactHandler.h"
#include "CZBSDKContactList.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MultiPointTestSupport.h"
#include "NewTCPHeedraApp.h"
#include "QtTestApplication.h"
#include "RecordingMouse.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"
#include "ZBSDKCatalogue.h"
#include "ZBHeedraWindow.h"
#include "ZBrdSDK.h"

namespace {

using pointertest::Events;
using pointertest::RecordingMouse;

// A board whose correction hands back the raw point and whose display lies at (1000, 2000) in
// board units; or, when told, an oriented board that refuses every point.
class DisplayBoard : public CZENTABoard {
public:
    explicit DisplayBoard(int board) : CZENTABoard(board) {}
    bool CorrectRawPoint(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, int* displayIndex) override
    {
        if (refuses)
            return false;
        *calibrated = raw;
        *display = raw;
        *displayIndex = 0;
        return true;
    }
    bool IsOriented(int) override { return true; }
    void StabCoord2DisplayCoord(tagPOINT* p, int) override
    {
        p->x += 1000;
        p->y += 2000;
    }
    bool refuses = false;
};

// A socket-SDK application and its windows, recording what reaches them.
class ContactRecordingApp : public NewTCPHeedraApp {
public:
    class Window : public ZBHeedraWindow {
    public:
        Window(ContactRecordingApp* app, unsigned long window)
            : ZBHeedraWindow(app, CZBSDKWnd(window), false), m_app(app)
        {
        }
        void SendProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, int, tagPOINT point, long) override
        {
            m_app->calls.push_back("proj " + std::to_string(GetRegWindow().GetWindow()) + " " +
                                   std::to_string(pointer) + " " + std::to_string(state) + " " +
                                   std::to_string(point.x) + "," + std::to_string(point.y));
        }

    private:
        ContactRecordingApp* m_app;
    };

    ContactRecordingApp(int id, bool multiPoint) : NewTCPHeedraApp(CZBSDKWnd(), id, 1), m_bMultiPoint(multiPoint) {}

    void AddWindow(unsigned long window) { AddHeedraWindow(new Window(this, window)); }
    bool GetSendMultiPointContacts() override { return m_bMultiPoint; }
    // Monitored contacts come through MonitorXY, where they are recorded.
    int GetMonitorClientId() const override { return -1; }
    void SendMultiPointContact(CZBSDKContactList& contacts) override
    {
        std::string text = "list";
        for (const multipointtest::SdkContact& c : multipointtest::EssentialsOf(contacts))
            text += " " + std::to_string(c.id) + "@" + std::to_string(c.window.GetWindow());
        calls.push_back(text);
    }
    void SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point) override
    {
        calls.push_back("nonproj " + std::to_string(pointer) + " " + std::to_string(state) + " " +
                        std::to_string(point.x) + "," + std::to_string(point.y));
    }
    using NewTCPHeedraApp::MonitorXY;
    void MonitorXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, tagPOINT raw, bool projected) override
    {
        calls.push_back("monitor " + std::to_string(contact) + " " + std::to_string(state) + " " +
                        std::to_string(point.x) + "," + std::to_string(point.y) + " raw " + std::to_string(raw.x) +
                        "," + std::to_string(raw.y) + (projected ? " proj" : ""));
    }

    // The registry asks the application for the flags it stored.
    void SetCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int) override { m_capture[board] = flags; }
    ZBSDK_CAPTURE_FLAG GetCaptureContactsFlags(int board) override
    {
        auto found = m_capture.find(board);
        return found == m_capture.end() ? ZB_CF_NONE : found->second;
    }
    std::vector<std::string> calls;

private:
    std::map<int, ZBSDK_CAPTURE_FLAG> m_capture;
    bool m_bMultiPoint;
};

struct ContactTouch {
    int id;
    float x, y;
};

class MultiPointHandlerTest : public boardtest::BoardRecordsTest {
public:
    static void SetUpTestSuite() { multipointtest::InitMouseRecord("multipoint-handler"); }
    static void TearDownTestSuite() { multipointtest::ReleaseMouseRecord(); }

protected:
    void SetUp() override
    {
        clock.Set(10000);
        mouse->SetIMouse(&injector);
        theApp_G.m_mouseHandler = mouse;
        Settings().SetTouchHold(0);
        // Every point reaches the mouse where it is (the assist has its own tests).
        number = multipointtest::AddPlainMultiPointBoard(L"/dev/multipoint-handler");
        board = std::make_unique<DisplayBoard>(number);
        UseModel(0);
        Handler().SetClock([this] { return now; });
    }
    void TearDown() override
    {
        for (int id : apps)
            theApp_G.m_oldWndSDK.UnregisterHeedraApp(id);
        board.reset();
        theApp_G.m_mouseHandler.reset();
        boardtest::BoardRecordsTest::TearDown();
    }

    static CServiceSettings& Settings() { return theApp_G.m_serviceSettings; }
    CMultiPointContactHandler& Handler() { return board->GetMultiPointContactHandler(); }
    void UseModel(unsigned char model)
    {
        board->SetProtocol2ModelNumber(model);
        board->ReloadMultiPointSettings();
    }
    void Feed(std::initializer_list<ContactTouch> touches)
    {
        std::vector<CContactPoint> list;
        for (const ContactTouch& t : touches)
            list.emplace_back(now, t.id, t.x, t.y, 0, 0, 0, 0, 0, 0, 0, 0);
        board->OnXYMessageList(list, nullptr);
    }
    int Pointer(int id) const { return GetPointerId(id, number); }
    ContactRecordingApp* AddApp(int id, bool multiPoint, std::initializer_list<unsigned long> windows)
    {
        auto* app = new ContactRecordingApp(id, multiPoint);
        for (unsigned long window : windows)
            app->AddWindow(window);
        ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
        theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
        apps.push_back(id);
        return app;
    }

    QtTestApplication application;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingMouse injector;
    boost::shared_ptr<CMouseHandler> mouse = boost::make_shared<CMouseHandler>();
    int number = 0;
    std::unique_ptr<DisplayBoard> board;
    unsigned long now = 1000;
    std::vector<int> apps;
};

// --- states and frames ---

TEST_F(MultiPointHandlerTest, ContactsGoDownMoveUpAndVanishAndAReturningContactStartsAfresh)
{
    boardtest::LogCapture log(ZBLOG_PROCESSED_DATA);
    CMultiPointContactHandler& handler = Handler();
    Feed({{1, 10, 20}, {2, 30, 40}});
    EXPECT_EQ(2u, log.Count("Contact Down ("));
    EXPECT_EQ(ZBSDK_CONTACT_DOWN, handler.GetContactState(1));
    EXPECT_EQ(ZBSDK_CONTACT_DOWN, handler.GetContactState(2));
    Feed({{1, 11, 21}, {2, 31, 41}});
    EXPECT_EQ(ZBSDK_CONTACT_MOVE, handler.GetContactState(1));
    EXPECT_EQ(ZBSDK_CONTACT_MOVE, handler.GetContactState(2));
    handler.SetContactWindow(1, CZBSDKWnd(0x55));

    Feed({{2, 32, 42}});
    EXPECT_EQ(ZBSDK_CONTACT_UP, handler.GetContactState(1));
    EXPECT_EQ(1u, log.Count("Contact Up (1)."));
    float x = 0, y = 0;
    ASSERT_TRUE(handler.GetRawContactPoint(1, x, y));
    EXPECT_EQ(11.0f, x) << "the up is at the last raw position";
    EXPECT_EQ(21.0f, y);

    Feed({{1, 50, 60}, {2, 33, 43}});
    EXPECT_EQ(ZBSDK_CONTACT_DOWN, handler.GetContactState(1)) << "back right after its up frame";
    EXPECT_TRUE(handler.GetContactWindow(1).IsEmpty());
    EXPECT_EQ(0u, handler.GetContactProcess(1));
    Feed({{1, 51, 61}});
    Feed({{1, 52, 62}});
    EXPECT_EQ(ZBSDK_CONTACT_NONE, handler.GetContactState(2));
    EXPECT_EQ(1u, log.Count("Contact None (2)."));
    EXPECT_FALSE(handler.GetRawContactPoint(2, x, y)) << "the record is gone";
}

TEST_F(MultiPointHandlerTest, AccessorsOfUnknownContactsGiveDefaultsAndOnlyWindowAndProcessCreateRecords)
{
    CMultiPointContactHandler& handler = Handler();
    float x = 5, y = 5;
    int app = 9;
    EXPECT_FALSE(handler.SetContactPoint(7, 1, 2));
    EXPECT_FALSE(handler.GetContactPoint(7, x, y));
    EXPECT_FALSE(handler.SetCorrectedRawContactPoint(7, 1, 2));
    EXPECT_FALSE(handler.SetContactCapture(7, 3));
    EXPECT_FALSE(handler.GetContactCapture(7, app));
    EXPECT_EQ(9, app);
    EXPECT_EQ(5.0f, x);
    handler.SetContactProcess(7, 44);
    EXPECT_EQ(44u, handler.GetContactProcess(7));
    EXPECT_TRUE(handler.SetContactCapture(7, 3));
    EXPECT_TRUE(handler.GetContactCapture(7, app));
    EXPECT_EQ(3, app);
    EXPECT_EQ(ZBSDK_CONTACT_NONE, handler.GetContactState(7));
}

TEST_F(MultiPointHandlerTest, ResendNeedsTheWholeGapAndSendsTheLiveContactsAtTheirRawPositions)
{
    Feed({{1, 10, 20}, {2, 30, 40}});
    injector.Take();
    now += 499;
    EXPECT_FALSE(Handler().ResendAllContacts(500));
    now += 1;
    EXPECT_TRUE(Handler().ResendAllContacts(500));
    EXPECT_EQ(ZBSDK_CONTACT_MOVE, Handler().GetContactState(1));
    EXPECT_EQ(ZBSDK_CONTACT_MOVE, Handler().GetContactState(2));
    EXPECT_TRUE(injector.Take().empty()) << "the first finger's pointer is already there";
    EXPECT_FALSE(Handler().ResendAllContacts(500)) << "the resend itself was a list";
    Feed({});
    now += 1000;
    EXPECT_FALSE(Handler().ResendAllContacts(500)) << "no live contact";
}

TEST_F(MultiPointHandlerTest, EndContactEndsOnlyALiveContact)
{
    CMultiPointContactHandler& handler = Handler();
    Feed({{1, 10, 20}, {2, 30, 40}});
    Feed({{1, 11, 21}, {2, 31, 41}});
    EXPECT_FALSE(board->EndMultiPointContact(5, 0));
    EXPECT_EQ(ZBSDK_CONTACT_MOVE, handler.GetContactState(1));
    EXPECT_TRUE(board->EndMultiPointContact(1, 0));
    EXPECT_EQ(ZBSDK_CONTACT_UP, handler.GetContactState(1));
    EXPECT_EQ(ZBSDK_CONTACT_MOVE, handler.GetContactState(2));
    handler.EndAllContacts();
    EXPECT_EQ(ZBSDK_CONTACT_UP, handler.GetContactState(2));
}

TEST_F(MultiPointHandlerTest, RestartLiftsEveryLiveContactAndPutsItDownAgain)
{
    Feed({{1, 10, 20}});
    Feed({{1, 12, 22}});
    injector.Take();
    Handler().RestartAllContacts();
    EXPECT_EQ(ZBSDK_CONTACT_DOWN, Handler().GetContactState(1));
    const Events events = injector.Take();
    ASSERT_EQ(2u, events.size()) << ::testing::PrintToString(events);
    EXPECT_EQ(0u, events[0].rfind("up ", 0)) << events[0];
    EXPECT_EQ(0u, events[1].rfind("down ", 0)) << events[1];
    EXPECT_NE(std::string::npos, events[1].find("1012,2022")) << events[1];
}

TEST_F(MultiPointHandlerTest, FilterSetsHoldPointsBackAndSpreadFlushedPointsOverFrames)
{
    // The analog-resistive spike filter holds a contact's first point until the next one.
    Settings().SetBoardEnableSpikeFilter(number, true);
    UseModel(131);
    CMultiPointContactHandler& handler = Handler();
    Feed({{1, 100, 100}});
    EXPECT_EQ(ZBSDK_CONTACT_NONE, handler.GetContactState(1)) << "held back: absent from the frame";
    EXPECT_TRUE(injector.Take().empty());
    Feed({{1, 110, 100}});
    EXPECT_EQ(ZBSDK_CONTACT_DOWN, handler.GetContactState(1));
    Feed({{1, 120, 100}});
    Feed({});
    EXPECT_EQ(ZBSDK_CONTACT_UP, handler.GetContactState(1)) << "the flushed points came first, then the up";
    const Events events = injector.Take();
    ASSERT_GE(events.size(), 3u) << ::testing::PrintToString(events);
    EXPECT_EQ(0u, events.front().rfind("down ", 0)) << events.front();
    EXPECT_NE(std::string::npos, events.front().find("1100,2100")) << events.front();
    EXPECT_EQ(0u, events.back().rfind("up ", 0)) << events.back();
    EXPECT_EQ("move 1120,2100 finger", events[events.size() - 2]) << "the last flushed point before the up";
}

TEST_F(MultiPointHandlerTest, TheSpikeFilterSettingDecidesTheResendExceptForOldAnalogResistiveFirmware)
{
    const struct {
        unsigned char model;
        unsigned short firmware;
        bool setting;
        bool resends;
    } cases[] = {
        {130, 1814, false, true}, {130, 1815, false, false}, {130, 1815, true, true},
        {144, 1000, false, false}, {144, 1000, true, true},
    };
    for (const auto& c : cases) {
        Settings().SetLumetaVersion(number, c.firmware);
        Settings().SetBoardEnableSpikeFilter(number, c.setting);
        UseModel(c.model);
        EXPECT_EQ(c.resends, Handler().ResendsWhileSpikeFiltered()) << int(c.model) << " " << c.firmware;
    }
}

// --- the mouse ---

TEST_F(MultiPointHandlerTest, TheFirstFingerOwnsThePointerUntilItLifts)
{
    boardtest::LogCapture log(ZBLOG_DEBUG);
    Feed({{1, 10, 20}});
    EXPECT_EQ(Pointer(1), mouse->GetPointerID()) << "the first mouse contact: no 0x8000";
    Feed({{1, 11, 21}, {2, 30, 40}});
    EXPECT_EQ(1u, log.Count("Did not find mouse handler for contact id " + std::to_string(Pointer(2))));
    Feed({{1, 12, 22}, {2, 31, 41}});
    Feed({{2, 32, 42}});
    Feed({{2, 33, 43}, {3, 50, 60}});
    EXPECT_EQ(1u, log.Count("Unused mouse handler with id " + std::to_string(Pointer(1)) + " found for contact id " +
                            std::to_string(Pointer(3))));
    EXPECT_EQ(Pointer(3), mouse->GetPointerID()) << "the first mouse contact again";
    const Events events = injector.Take();
    ASSERT_EQ(5u, events.size()) << ::testing::PrintToString(events);
    EXPECT_EQ(0u, events[0].rfind("down ", 0)) << events[0];
    EXPECT_NE(std::string::npos, events[0].find("1010,2020"));
    EXPECT_EQ("move 1011,2021 finger", events[1]);
    EXPECT_EQ("move 1012,2022 finger", events[2]);
    EXPECT_EQ(0u, events[3].rfind("up ", 0)) << "contact 2 never reached the mouse: " << events[3];
    EXPECT_NE(std::string::npos, events[4].find("1050,2060")) << events[4];
}

TEST_F(MultiPointHandlerTest, TheToolOfTheContactChoosesTheButtonBehaviour)
{
    const struct {
        unsigned short tool;
        ZENTABoardPrivate::NEXTMOUSECLICK behaviour;
    } cases[] = {
        {0, ZENTABoardPrivate::FINGER_MOUSE_CLICK},
        {1, ZENTABoardPrivate::ERASER_MOUSE_CLICK},
        {3, ZENTABoardPrivate::PEN_MOUSE_CLICK},
    };
    for (const auto& c : cases) {
        board->SetCurrentTool(c.tool);
        Feed({{1, 10, 20}});
        EXPECT_EQ(c.behaviour, mouse->GetMouseButtonBehaviour()) << c.tool;
        Feed({});
        Feed({});
    }
}

TEST_F(MultiPointHandlerTest, AnArmedNextClickSendsANewContactToTheMouse)
{
    boardtest::LogCapture log(ZBLOG_DEBUG);
    mouse->SetNextMouseClick(ZENTABoardPrivate::RIGHT_MOUSE_CLICK);
    Feed({{1, 10, 20}});
    EXPECT_EQ(1u, log.Count("Multi-touch hit test for contact 1 - next click set, send mouse events"));
    EXPECT_FALSE(injector.Take().empty());
}

TEST_F(MultiPointHandlerTest, AnOrientedBoardThatRefusesAPointDropsANewContactAndHoldsAMovingOne)
{
    Feed({{1, 10, 20}});
    board->refuses = true;
    Feed({{1, 15, 25}, {2, 30, 40}});
    EXPECT_EQ(ZBSDK_CONTACT_NONE, Handler().GetContactState(2)) << "a refused down is forgotten";
    float x = 0, y = 0;
    ASSERT_TRUE(Handler().GetContactPoint(1, x, y));
    EXPECT_EQ(1010.0f, x) << "a moving contact stays at its last display position";
    EXPECT_EQ(2020.0f, y);
    const Events events = injector.Take();
    ASSERT_EQ(1u, events.size()) << "the held contact does not move the pointer: " << ::testing::PrintToString(events);
    EXPECT_EQ("down L 1010,2020 finger", events[0]);
}

// --- gesture frame mode ---

TEST_F(MultiPointHandlerTest, GestureFrameModeTakesTheWholeTouchOnlyWhenGesturesAreOnAndNothingIsATool)
{
    const struct {
        const char* what;
        bool doGesture;
        int touchHold;
        unsigned short tool;
        unsigned char model;
        bool multiPointer;
        bool frameMode;
    } cases[] = {
        {"gestures off", false, 0, 0, 0, false, false},
        {"gesture recognition on", true, 0, 0, 0, false, true},
        {"touch-and-hold on", false, 1, 0, 0, false, true},
        {"a pen tool", true, 0, 3, 0, false, false},
        {"model 152 in multi-pointer mode", true, 0, 0, 152, true, false},
        {"model 152 otherwise", true, 0, 0, 152, false, true},
    };
    for (const auto& c : cases) {
        Settings().SetBoardGestureRecognition(number, c.doGesture);
        Settings().SetTouchHold(c.touchHold);
        Settings().SetMultiPointerModeSetting(static_cast<unsigned short>(number), c.multiPointer);
        board->SetCurrentTool(c.tool);
        UseModel(c.model);
        Feed({{1, 10, 20}, {2, 30, 40}});
        EXPECT_EQ(c.frameMode, Handler().IsGestureFrameMode()) << c.what;
        Feed({{1, 11, 21}, {2, 31, 41}});
        EXPECT_EQ(c.frameMode, Handler().IsGestureFrameMode()) << c.what;
        Feed({});
        EXPECT_FALSE(Handler().IsGestureFrameMode()) << c.what << ": the up frame ends it";
        Feed({});
        injector.Take();
    }
}

TEST_F(MultiPointHandlerTest, InGestureFrameModeOnlyAToolEndsAContactAndItEndsThemAll)
{
    Settings().SetBoardGestureRecognition(number, true);
    Feed({{1, 10, 20}, {2, 30, 40}});
    ASSERT_TRUE(Handler().IsGestureFrameMode());
    EXPECT_FALSE(Handler().EndContact(1, 0));
    EXPECT_EQ(ZBSDK_CONTACT_DOWN, Handler().GetContactState(2));
    EXPECT_TRUE(Handler().EndContact(1, 2));
    EXPECT_EQ(ZBSDK_CONTACT_UP, Handler().GetContactState(1));
    EXPECT_EQ(ZBSDK_CONTACT_UP, Handler().GetContactState(2));
    EXPECT_FALSE(Handler().IsGestureFrameMode());
}

TEST_F(MultiPointHandlerTest, WithTouchAndHoldOnAFingerHeldStillForTwoSecondsIsARightClick)
{
    Settings().SetTouchHold(1);
    Feed({{1, 10, 20}});
    clock.Advance(1999);
    Feed({{1, 12, 22}});
    EXPECT_EQ(2u, injector.Take().size()) << "down and move of the pointer gesture";
    clock.Advance(1);
    Feed({{1, 13, 23}});
    Feed({});
    const Events events = injector.Take();
    ASSERT_EQ(4u, events.size()) << ::testing::PrintToString(events);
    EXPECT_EQ("move 1013,2023", events[0]) << "the pointer follows the finger first";
    EXPECT_EQ(0u, events[1].rfind("up L", 0)) << events[1];
    EXPECT_EQ(0u, events[2].rfind("down R 1013,2023", 0)) << events[2];
    EXPECT_EQ(0u, events[3].rfind("up R", 0)) << "the lift is swallowed: " << events[3];
}

// --- SDK applications ---

TEST_F(MultiPointHandlerTest, ACapturedContactGoesToItsApplicationUntilItsUpAndNeverToTheMouse)
{
    ContactRecordingApp* app = AddApp(41, false, {});
    theApp_G.m_oldWndSDK.SetCaptureContacts(41, number, ZB_CF_CAPTURE_FINGER, 1);
    Feed({{1, 10, 20}});
    Feed({{1, 12, 22}});
    theApp_G.m_oldWndSDK.SetCaptureContacts(41, number, ZB_CF_NONE, 1);
    Feed({{1, 14, 24}});
    Feed({});
    const std::string p = std::to_string(Pointer(1));
    EXPECT_EQ(std::vector<std::string>({"nonproj " + p + " 1 10,20", "nonproj " + p + " 2 12,22",
                                        "nonproj " + p + " 2 14,24", "nonproj " + p + " 3 14,24"}),
              app->calls)
        << "corrected board units; the capture lasts until the up";
    EXPECT_TRUE(injector.Take().empty());
    int capture = 7;
    EXPECT_TRUE(Handler().GetContactCapture(1, capture));
    EXPECT_EQ(0, capture);
}

TEST_F(MultiPointHandlerTest, ContactsOverWindowsOfMultiPointApplicationsGoInOneListPerWindow)
{
    ContactRecordingApp* app = AddApp(42, true, {0xA, 0xB});
    Feed({{1, 10, 20}, {2, 30, 40}, {3, 50, 60}});
    Handler().SetContactWindow(1, CZBSDKWnd(0xA));
    Handler().SetContactWindow(3, CZBSDKWnd(0xA));
    Handler().SetContactWindow(2, CZBSDKWnd(0xB));
    Feed({{1, 11, 21}, {2, 31, 41}, {3, 51, 61}});
    const std::string a = "@" + std::to_string(0xA), b = "@" + std::to_string(0xB);
    EXPECT_EQ(std::vector<std::string>({"list " + std::to_string(Pointer(1)) + a + " " + std::to_string(Pointer(3)) + a,
                                        "list " + std::to_string(Pointer(2)) + b}),
              app->calls);
}

TEST_F(MultiPointHandlerTest, OtherSocketApplicationsGetOneEventPerContactOnTheirWindow)
{
    ContactRecordingApp* app = AddApp(43, false, {0xC});
    Feed({{1, 10, 20}});
    Handler().SetContactWindow(1, CZBSDKWnd(0xC));
    Feed({{1, 11, 21}});
    Feed({});
    const std::string p = std::to_string(Pointer(1) & 0xFFFF);
    EXPECT_EQ(std::vector<std::string>({"proj 12 " + p + " 2 1011,2021", "proj 12 " + p + " 3 1011,2021"}),
              app->calls);
}

TEST_F(MultiPointHandlerTest, AMonitorGetsEveryContactAndANonProjectedBoardSendsFullScalePositions)
{
    Settings().SetBoardIsProjected(number, false);
    Settings().SetBoardFullScaleCalData(number, tagFULLSCALECALDATA{100, 0, 3896, 4096});
    UseModel(0);
    ContactRecordingApp* app = AddApp(44, false, {});
    Feed({{1, 50, 10}, {2, 3996, 20}});
    const std::string p1 = std::to_string(Pointer(1)), p2 = std::to_string(Pointer(2));
    EXPECT_EQ(std::vector<std::string>({"nonproj " + p1 + " 1 0,10", "nonproj " + p2 + " 1 4096,20"}), app->calls);
    Feed({});
    app->calls.clear();

    // A captured contact of a projected board is also shown to the monitors, at its display position.
    app->SetIsMonitor(true);
    Settings().SetBoardIsProjected(number, true);
    UseModel(0);
    theApp_G.m_oldWndSDK.SetCaptureContacts(44, number, ZB_CF_CAPTURE_ALL, 1);
    Feed({{3, 7, 8}});
    const std::string p3 = std::to_string(Pointer(3));
    EXPECT_EQ(std::vector<std::string>({"nonproj " + p3 + " 1 7,8", "monitor " + p3 + " 1 1007,2008 raw 7,8 proj"}),
              app->calls);
}

TEST_F(MultiPointHandlerTest, AFullScaleSizeOf0SendsNothingAndIsLoggedOnce)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    Settings().SetBoardIsProjected(number, false);
    Settings().SetBoardFullScaleCalData(number, tagFULLSCALECALDATA{0, 0, 0, 4096});
    UseModel(0);
    ContactRecordingApp* app = AddApp(45, false, {});
    Feed({{1, 50, 10}});
    Feed({{1, 51, 10}});
    EXPECT_TRUE(app->calls.empty());
    EXPECT_EQ(1u, log.Count("Full-scale size is 0"));
}

TEST_F(MultiPointHandlerTest, SwitchingToTheSdkChangesNothingWhileEveryLiveContactHasAWindow)
{
    Feed({{1, 10, 20}});
    Handler().SetContactWindow(1, CZBSDKWnd(0xD));
    EXPECT_FALSE(Handler().SwitchContactsToSDK(CZBSDKWnd(0xD)));
    EXPECT_EQ(ZBSDK_CONTACT_DOWN, Handler().GetContactState(1));
    EXPECT_EQ(CZBSDKWnd(0xD), Handler().GetContactWindow(1));
}

// --- monitors on sockets ---

class MultiPointMonitorSocketTest : public MultiPointHandlerTest {
protected:
    void TearDown() override
    {
        clients.clear();
        EXPECT_TRUE(zbtest::Eventually([] { return RegisteredCount() == 0; }, 10000));
        MultiPointHandlerTest::TearDown();
    }
    static size_t RegisteredCount()
    {
        ZBrdSDKLockAppData lock;
        size_t count = 0;
        for (ZBHeedraApp* app = theApp_G.m_oldWndSDK.HeedraAppList().First(); app; app = app->Next())
            count += app->GetMonitorClientId() >= 0 ? 1 : 0;
        return count;
    }
    // Client n (from 1) connected and registered; a monitor when asked, taking contact lists when asked.
    void Connect(bool monitor, bool lists)
    {
        clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
        SdkWireClient& client = *clients.back();
        ASSERT_TRUE(client.Register(2));
        const size_t count = clients.size();
        ASSERT_TRUE(zbtest::Eventually([count] { return RegisteredCount() == count; }, 10000));
        if (monitor) {
            client.Send(SdkWireBytes(new CEmptyMessage(CZBSDKServerObject::SET_AS_MONITOR_ID)));
            ASSERT_TRUE(client.Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, 99));
        }
        ZBrdSDKLockAppData lock;
        auto* app = dynamic_cast<NewTCPHeedraApp*>(
            theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(static_cast<int>(count)));
        ASSERT_TRUE(app);
        app->SetSendMultiPointContacts(lists);
    }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    std::vector<std::unique_ptr<SdkWireClient>> clients;
};

// Each socket monitor of a frame gets the same bytes as the others of its kind: the contact list,
// or every point's touch position (the raw contact) then its display position (the projected
// contact); an application that is no monitor gets nothing, and a monitor that is no socket client
// is told the same points.
TEST_F(MultiPointMonitorSocketTest, EveryMonitorClientOfAKindGetsTheSameBytesOfAFrame)
{
    Connect(true, false);
    Connect(true, true);
    Connect(false, false);
    Connect(true, true);
    Connect(true, false);
    ContactRecordingApp* recorder = AddApp(50, false, {});
    recorder->SetIsMonitor(true);
    Feed({{1, 7, 8}, {2, 30, 40}});

    const std::string p1 = std::to_string(Pointer(1)), p2 = std::to_string(Pointer(2));
    EXPECT_EQ(std::vector<std::string>(
                  {"monitor " + p1 + " 1 1007,2008 raw 7,8 proj", "monitor " + p2 + " 1 1030,2040 raw 30,40 proj"}),
              recorder->calls);
    auto point = [](int event, int x, int y, int pointer) {
        return SdkWireBytes(new CVariableIntMessage(ZBSDKCatalogue::Id(event), 5, x, y, 0, pointer,
                                                    static_cast<int>(ZBSDK_CONTACT_DOWN)));
    };
    const std::vector<std::string> points{point(88, 7, 8, Pointer(1)), point(5, 1007, 2008, Pointer(1)),
                                          point(88, 30, 40, Pointer(2)), point(5, 1030, 2040, Pointer(2))};
    for (int client : {1, 5}) {
        SCOPED_TRACE(client);
        std::vector<std::string> got;
        for (size_t i = 0; i < points.size(); ++i)
            got.push_back(clients[static_cast<size_t>(client - 1)]->Receive().value_or("nothing"));
        EXPECT_EQ(points, got);
    }
    const std::optional<std::string> list = clients[1]->Receive();
    ASSERT_TRUE(list);
    EXPECT_EQ(list, clients[3]->Receive());
    for (int client : {1, 2, 3, 4, 5})
        EXPECT_FALSE(clients[static_cast<size_t>(client - 1)]->Receive(200)) << client;
}

}  // namespace

RUN_CASES_INSIDE_NET_NAMESPACE(MultiPointHandlerTest, MultiPointMonitorSocketTest);
