// A board's multi-point handler and its gesture chains, in process on the test's own X display:
// the gesture flags of the window under the first finger choose between whole-touch gesture
// recognition and plain contacts, the hit test's routing decides what switching a window's
// contacts does, the detection layer turns touches into clicks on the service's mouse (a
// recording injector), and the board's camera parameters and the gesture-set switches reach
// their stages.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BoardTestSupport.h"
#include "CGestureDetectionLayer.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"
#include "CameraGestureFramesTestSupport.h"
#include "Eventually.h"
#include "GestureRoutingTestSupport.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MultiPointTestSupport.h"
#include "RecordingMouse.h"
#include "ZBrdSDK.h"

// Qt's headers before Xlib's macros.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

using gesturerouting::RecordingSdkApp;
using gesturerouting::RecordingSdkWindow;
using pointertest::Events;
using pointertest::RecordingMouse;

constexpr int kWiringWaitMs = 10000;

// A board whose positions are display pixels as they come.
class PixelBoard : public CZENTABoard {
public:
    explicit PixelBoard(int board) : CZENTABoard(board) {}
    bool CorrectRawPoint(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, int* displayIndex) override
    {
        *calibrated = raw;
        *display = raw;
        *displayIndex = 0;
        return true;
    }
    bool IsOriented(int) override { return true; }
    void StabCoord2DisplayCoord(tagPOINT*, int) override {}
};

struct PixelTouch {
    int id;
    float x, y;
};

class MultiPointGestureWiringTest : public desktoptest::XWindowsTest {
public:
    static void SetUpTestSuite()
    {
        XWindowsTest::SetUpTestSuite();
        multipointtest::InitMouseRecord("multipoint-gesture-wiring");
    }
    static void TearDownTestSuite()
    {
        multipointtest::ReleaseMouseRecord();
        XWindowsTest::TearDownTestSuite();
    }

protected:
    // Inside the SDK window, inside the window that wants the mouse, outside both.
    static constexpr float kSdkX = 150, kSdkY = 160;
    static constexpr float kMouseX = 450, kMouseY = 160;
    static constexpr float kOutX = 20, kOutY = 20;

    void SetUp() override
    {
        XvfbTest::SetUp();
        clock.Set(10000);
        mouse->SetIMouse(&injector);
        theApp_G.m_mouseHandler = mouse;
        Settings().SetTouchHold(1);
        number = multipointtest::AddPlainMultiPointBoard(L"/dev/multipoint-wiring");
        sdkWindow = windows.Make(100, 100, 200, 200);
        mouseWindow = windows.Make(400, 100, 200, 200);
        registered = gesturerouting::RegisterSdkAndMouseWindows(app, sdkWindow, mouseWindow);
    }
    void TearDown() override
    {
        board.reset();
        theApp_G.m_oldWndSDK.UnregisterHeedraApp(app);
        theApp_G.m_mouseHandler.reset();
        boardtest::ResetBoards();
        XWindowsTest::TearDown();
    }

    static CServiceSettings& Settings() { return theApp_G.m_serviceSettings; }
    // The board reads the settings of its gesture chain when it is made.
    void MakeBoard()
    {
        board = std::make_unique<PixelBoard>(number);
        board->SetProtocol2ModelNumber(0);
        board->ReloadMultiPointSettings();
    }
    CMultiPointContactHandler& Handler() { return board->GetMultiPointContactHandler(); }
    void SetGestureFlags(int flags)
    {
        ZBrdSDKLockAppData lock;
        registered->SetSendGestures(number, flags);
    }
    void Feed(std::initializer_list<PixelTouch> touches, unsigned long gap = 20)
    {
        now += gap;
        std::vector<CContactPoint> list;
        for (const PixelTouch& t : touches)
            list.emplace_back(now, t.id, t.x, t.y, 0, 0, 0, 0, 0, 0, 0, 0);
        board->OnXYMessageList(list, nullptr);
    }
    bool WaitForEvent(const std::string& prefix)
    {
        return multipointtest::WaitForMouseEvent(injector, events, prefix, kWiringWaitMs);
    }
    // A window that takes gestures through the SDK, over the whole of FeedCameraPinch's pinch.
    unsigned long MakePinchWindow()
    {
        const unsigned long window = windows.Make(100, 320, 1100, 500);
        ZBrdSDKLockAppData lock;
        auto* registeredPinch = new RecordingSdkWindow(app, CZBSDKWnd(window), false);
        app->AddHeedraWindow(registeredPinch);
        registeredPinch->SetSendGestures(number, ZB_GEF_SEND_THROUGH_SDK);
        return window;
    }
    // A camera pinch, each frame with two contacts outside every window: the touch is the gestures'.
    void FeedCameraPinch()
    {
        for (auto frame : cameragesturetest::Pinch({640, 560}, 200, 450, 30)) {
            clock.Advance(20);
            now += 20;
            std::vector<CContactPoint> contacts = {multipointtest::At(kOutX, kOutY, 1, now),
                                                   multipointtest::At(kOutX + 30, kOutY + 10, 2, now)};
            board->OnXYMessageList(contacts, &frame);
        }
    }

    QtTestApplication application;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingMouse injector;
    boost::shared_ptr<CMouseHandler> mouse = boost::make_shared<CMouseHandler>();
    RecordingSdkApp* app = new RecordingSdkApp(57);
    RecordingSdkWindow* registered = nullptr;
    unsigned long sdkWindow = 0;
    unsigned long mouseWindow = 0;
    int number = 0;
    std::unique_ptr<PixelBoard> board;
    unsigned long now = 1000;
    Events events;
};

// --- routing by the window under the first finger ---

TEST_F(MultiPointGestureWiringTest, TheWindowUnderTheFirstFingerChoosesGestureRecognitionAndWhatSwitchingDoes)
{
    const struct {
        const char* what;
        float x, y;
        int flags;  // of the SDK window
        bool frameMode;
        bool toWindow;  // else to the mouse
        int routing;  // of the hit test; -1: not asked
        bool switchToSdk, switchToMouse;
    } cases[] = {
        {"no window", kOutX, kOutY, 0, true, false, 0, false, false},
        {"an SDK window asking nothing", kSdkX, kSdkY, 0, true, true, 1, false, true},
        {"an SDK window with gesture flags 1", kSdkX, kSdkY, 1, true, true, 1, false, true},
        {"an SDK window with gesture flags 3", kSdkX, kSdkY, 3, true, true, 1, false, true},
        {"an SDK window asking for plain contacts", kSdkX, kSdkY, 4, false, true, -1, false, true},
        {"a window that wants the mouse", kMouseX, kMouseY, 0, true, false, 0, true, false},
    };
    MakeBoard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGestureFlags(c.flags);
        app->contacts.clear();
        injector.Take();
        const CZBSDKWnd target(c.x == kMouseX ? mouseWindow : sdkWindow);
        Feed({{1, c.x, c.y}});
        EXPECT_EQ(c.frameMode, Handler().IsGestureFrameMode());
        EXPECT_EQ(c.frameMode, Handler().GetGestureHasBegun()) << "the hit test tells the handler";
        if (c.routing >= 0)
            EXPECT_EQ(c.routing, Handler().GetGestureHitTest().GetGestureEventFlag());
        EXPECT_EQ(c.toWindow, !app->contacts.empty()) << ::testing::PrintToString(app->contacts);
        EXPECT_EQ(c.toWindow, injector.Take().empty());
        EXPECT_EQ(c.switchToSdk, Handler().SwitchContactsToSDK(target));
        EXPECT_EQ(c.switchToMouse, Handler().SwitchContactsToMouse(target));
        Feed({});
        Feed({});
        EXPECT_FALSE(Handler().GetGestureHasBegun());
    }
}

// --- the detection layer ---

TEST_F(MultiPointGestureWiringTest, WithGestureRecognitionOnATapClicksAtTheLiftAndATwoFingerTapClicksButtonThree)
{
    Settings().SetBoardGestureRecognition(number, true);
    MakeBoard();
    Feed({{1, kOutX, kOutY}});
    Feed({{1, kOutX, kOutY}});
    Feed({});
    ASSERT_TRUE(WaitForEvent("up L")) << ::testing::PrintToString(events);
    EXPECT_EQ(0u, events.front().rfind("down L 20,20", 0)) << ::testing::PrintToString(events);
    Feed({});

    events.clear();
    Feed({{1, 500, 500}}, 3000);
    Feed({{1, 500, 500}, {2, 530, 510}});
    Feed({});
    ASSERT_TRUE(WaitForEvent("up R")) << ::testing::PrintToString(events);
    EXPECT_EQ(0u, events.front().rfind("down R", 0)) << ::testing::PrintToString(events);
}

TEST_F(MultiPointGestureWiringTest, WithGestureRecognitionOnCameraObservationsKeepTheTouchFromTheMouse)
{
    Settings().SetBoardGestureRecognition(number, true);
    MakeBoard();
    std::vector<std::vector<std::pair<double, double>>> camera = {{{10.0, 20.0}}, {{30.0, 40.0}}};
    std::vector<CContactPoint> list = {multipointtest::At(kOutX, kOutY, 1, now)};
    board->OnXYMessageList(list, &camera);
    EXPECT_TRUE(Handler().IsGestureFrameMode());
    list.clear();
    board->OnXYMessageList(list, &camera);
    board->OnXYMessageList(list, &camera);
    // The camera stage answers at once: nothing is left to come to the mouse.
    EXPECT_TRUE(injector.Take().empty());
}

// The camera front end's events go through the board's own chain (dead-zone filter, smoothing,
// coordinate conversion, hit test) to the SDK window under the pinch.
TEST_F(MultiPointGestureWiringTest, WithGestureRecognitionOnACameraPinchReachesTheNextStageAsScaleEventsOnTheFramesThread)
{
    Settings().SetBoardGestureRecognition(number, true);
    MakeBoard();
    // A window that takes gestures through the SDK, over the whole pinch (output range = pixels).
    const unsigned long pinchWindow = MakePinchWindow();
    CBellagonGesture& front = Handler().GetBellagonGesture();
    cameragesturetest::WithoutLens(front);
    FeedCameraPinch();
    EXPECT_TRUE(Handler().IsGestureFrameMode());
    // "<state> <board> <window> <type> x,y <angle> <scale>"
    const std::string scaleMove = std::to_string(int(ZBSDK_GESTURE_MOVE)) + " " + std::to_string(number) + " " +
                                  std::to_string(pinchWindow) + " " + std::to_string(int(ZBSDK_GT_SCALE)) + " ";
    int scales = 0;
    for (const std::string& seen : app->gestures) {
        if (seen.rfind(scaleMove, 0) != 0)
            continue;
        ++scales;
        const float scale = std::stof(seen.substr(seen.rfind(' ') + 1));
        EXPECT_GE(scale, 1.0f) << seen << ": fingers apart, growing";
    }
    EXPECT_GT(scales, 5) << ::testing::PrintToString(app->gestures);
    ASSERT_EQ(app->gestureThreads.size(), app->gestures.size());
    for (const auto& id : app->gestureThreads)
        EXPECT_EQ(std::this_thread::get_id(), id);
    EXPECT_TRUE(injector.Take().empty()) << "the camera frames stay away from the mouse";
}

// With the board's gesture recognition off (touch hold keeps the touch with the gestures), the
// camera observations never reach the camera stage: the same pinch gives no scale events.
TEST_F(MultiPointGestureWiringTest, WithGestureRecognitionOffACameraPinchGivesNoCameraGestures)
{
    Settings().SetBoardGestureRecognition(number, false);
    MakeBoard();
    const unsigned long pinchWindow = MakePinchWindow();
    cameragesturetest::WithoutLens(Handler().GetBellagonGesture());
    FeedCameraPinch();
    const std::string scaleEvent = " " + std::to_string(int(ZBSDK_GT_SCALE)) + " ";
    for (const std::string& seen : app->gestures)
        EXPECT_EQ(std::string::npos, seen.find(" " + std::to_string(pinchWindow) + scaleEvent)) << seen;
}

// --- what the board and the SDK server hand the chain ---

TEST_F(MultiPointGestureWiringTest, TheCameraStageIsSetUpFromTheBoardsSettings)
{
    const struct {
        const char* name;
        float width, height, aspect;
        double expectedAspect;
    } cases[] = {
        {"stored values", 150.0f, 80.0f, 1.5f, 1.5},
        {"no stored aspect ratio", 150.0f, 80.0f, 0.0f, 1.73},
    };
    for (const auto& c : cases) {
        Settings().SetBoardPhysicalSize(number, c.width, c.height);
        Settings().SetBoardBellagonAspectRatio(number, c.aspect);
        MakeBoard();
        const TouchInfo info = Handler().GetBellagonGesture().GetTouchInfoCopy();
        EXPECT_EQ(double(c.width), info.BoardWidth()) << c.name;
        EXPECT_EQ(double(c.height), info.BoardHeight()) << c.name;
        EXPECT_NEAR(c.expectedAspect, info.AspectRatio(), 1e-6) << c.name;
        EXPECT_EQ(4095, info.ScaleX()) << c.name;
        board.reset();
    }
}

TEST_F(MultiPointGestureWiringTest, CameraParametersOfTheAnalyserReachTheCameraStage)
{
    MakeBoard();
    board->OnCameraPrinciplePoint(1, 320.5f, 240.25f);
    board->OnCameraFocalLength(1, 800.0f);
    board->OnCameraUndistortionCoefficients(1, 0.5f, 0.25f, 0.125f);
    std::vector<std::vector<double>> matrix = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    board->OnBellagonProjectionMatrix(1, matrix);
    const CBellagonGesture::CameraParameters camera = Handler().GetBellagonGesture().GetCameraParameters(1);
    EXPECT_EQ((std::vector<double>{320.5, 240.25}), camera.principalPoint);
    EXPECT_EQ((std::vector<double>{800.0, 800.0}), camera.focalLength) << "the focal length on both axes";
    EXPECT_EQ((std::vector<double>{0.5, 0.25, 0.125}), camera.undistortion);
    EXPECT_EQ(matrix, camera.extrinsic);
    EXPECT_EQ((std::vector<double>{432.844, 432.844}), Handler().GetBellagonGesture().GetCameraParameters(0).focalLength)
        << "the other camera keeps its default";
    Handler().OnBellagonAspectRatio(1.5);
    EXPECT_EQ(1.5, Handler().GetBellagonGesture().GetAspectRatio());
}

TEST_F(MultiPointGestureWiringTest, TheBoardsGestureSwitchesReachTheDetectionLayer)
{
    Settings().SetBoardGestureRecognition(number, true);
    Settings().SetBoardPhysicalSize(number, 160.0f, 90.0f);
    MakeBoard();
    auto* layer = dynamic_cast<CGestureDetectionLayer*>(Handler().GetGestureDetectionLayer());
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(layer->GesturesEnabled());
    EXPECT_TRUE(layer->TouchHoldEnabled());
    board->OnSetTouchHold(0, 0);
    board->SetMouseGestures(false);
    EXPECT_FALSE(layer->TouchHoldEnabled());
    EXPECT_FALSE(layer->GesturesEnabled());
    board->OnSetTouchHold(0, 1);
    board->SetMouseGestures(true);
    EXPECT_TRUE(layer->TouchHoldEnabled());
    EXPECT_TRUE(layer->GesturesEnabled());
    // The layer's display is the board's display rectangle; its size the board's physical size.
    EXPECT_FLOAT_EQ(160.0f, layer->HorizontalToCm(4096));
    EXPECT_FLOAT_EQ(90.0f, layer->VerticalToCm(4096));
}

TEST_F(MultiPointGestureWiringTest, TheServiceTouchHoldSwitchReachesTheLayerAtTheNextTouch)
{
    Settings().SetBoardGestureRecognition(number, true);
    MakeBoard();
    auto* layer = dynamic_cast<CGestureDetectionLayer*>(Handler().GetGestureDetectionLayer());
    ASSERT_NE(nullptr, layer);
    ASSERT_TRUE(layer->TouchHoldEnabled());
    // As the SDK server switches it: the setting only, from another thread.
    Settings().SetTouchHold(0);
    Feed({{1, kOutX, kOutY}});
    Feed({});
    EXPECT_FALSE(layer->TouchHoldEnabled());
    Settings().SetTouchHold(1);
    Feed({{1, kOutX, kOutY}}, 3000);
    Feed({});
    EXPECT_TRUE(layer->TouchHoldEnabled());
}

}  // namespace

#include "XlibMacrosOff.h"
