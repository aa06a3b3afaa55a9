// Gestures recognised from contact lists reach the mouse: the detection layer, the hit test, the
// mouse assist and the mouse stage linked as on a board with gesture recognition on, over a real
// mouse handler with a recording injector. No window is registered, so every gesture goes to the
// desktop. Runs on the test's private X display (the hit test looks up the window under a point).

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CGestureDetectionLayer.h"
#include "CGestureHitTest.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CMultipointMouseAssist.h"
#include "CZBSDKContactList.h"
#include "CZentaGesture.h"
#include "Eventually.h"
#include "GestureRoutingTestSupport.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MultiPointTestSupport.h"
#include "QtTestApplication.h"
#include "RecordingMouse.h"
#include "XvfbFixture.h"

namespace gesturerouting {
namespace {

using pointertest::Events;
using pointertest::RecordingMouse;

class GestureChainMouseTest : public zbtest::XvfbTest {
public:
    // The process's record lives under the suite's own key file.
    static void SetUpTestSuite()
    {
        XvfbTest::SetUpTestSuite();
        multipointtest::InitMouseRecord("gesture-chain");
    }
    static void TearDownTestSuite()
    {
        multipointtest::ReleaseMouseRecord();
        XvfbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        clock.Set(10000);
        mouse->SetIMouse(&injector);
        theApp_G.m_mouseHandler = mouse;
        assist.Initialize(&stage, boardNumber);
        hitTest.Initialize(&assist, boardNumber, &board, nullptr);
        layer.Initialize(55.7f, 41.9f, 1024, 768);
    }
    void TearDown() override
    {
        layer.TerminateGestureDetectionLayer();
        theApp_G.m_mouseHandler.reset();
        boardtest::ResetBoards();
    }
    static CServiceSettings& Settings() { return theApp_G.m_serviceSettings; }
    // The board's settings live in its record.
    bool Configure()
    {
        Settings().SetBoardGestureRecognition(boardNumber, true);
        Settings().SetTouchHold(0);
        Settings().SetIsDragEnabled(true);
        Settings().SetMouseMoveDelay(0);
        return true;
    }

    // One contact list of (id, state, x, y) at a time.
    struct Contact {
        int id;
        ZBSDK_CONTACT_STATE state;
        float x, y;
    };
    void List(unsigned long time, const std::vector<Contact>& contacts)
    {
        CZBSDKContactList list;
        for (const Contact& c : contacts)
            list.Add(CZBSDKContact(CZBSDKWnd(), c.state, time, GetPointerId(c.id, boardNumber), c.x, c.y, 0, 0, 0, 0, 0,
                                   0, 0, 0));
        layer.CheckForGestures(list);
    }
    // Waits until the injector has seen `count` events; all it saw.
    Events MouseEvents(size_t count)
    {
        zbtest::Eventually(
            [&] {
                for (std::string& event : injector.Take())
                    seen.push_back(event);
                return seen.size() >= count;
            },
            10000);
        return seen;
    }

    QtTestApplication application;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingMouse injector;
    Events seen;
    FakeBoard board;
    const int boardNumber = boardtest::AddBoard(L"/dev/gesture-chain");
    // Before the chain, whose stages read the settings when they are made.
    const bool configured = Configure();
    boost::shared_ptr<CMouseHandler> mouse = boost::make_shared<CMouseHandler>();
    CZentaGesture stage{mouse, static_cast<CMultiPointContactHandler*>(nullptr), boardNumber};
    CMultipointMouseAssist assist;
    CGestureHitTest hitTest;
    CGestureDetectionLayer layer{&hitTest, boardNumber};
};

TEST_F(GestureChainMouseTest, ATapClicksTheLeftButtonAtTheLift)
{
    List(1000, {{1, ZBSDK_CONTACT_DOWN, 200, 150}});
    List(1040, {{1, ZBSDK_CONTACT_MOVE, 200, 150}});
    List(1080, {{1, ZBSDK_CONTACT_UP, 200, 150}});
    EXPECT_EQ(MouseEvents(2), (Events{"down L 200,150", "up L"}));
}

TEST_F(GestureChainMouseTest, ASecondFingerTappedBesideAHeldOneIsARightClick)
{
    List(1000, {{1, ZBSDK_CONTACT_DOWN, 300, 200}});
    List(1050, {{1, ZBSDK_CONTACT_MOVE, 300, 200}});
    List(1100, {{1, ZBSDK_CONTACT_MOVE, 300, 200}, {2, ZBSDK_CONTACT_DOWN, 320, 200}});
    List(1150, {{1, ZBSDK_CONTACT_MOVE, 300, 200}, {2, ZBSDK_CONTACT_UP, 320, 200}});
    List(1200, {{1, ZBSDK_CONTACT_MOVE, 300, 200}});
    List(1250, {{1, ZBSDK_CONTACT_UP, 300, 200}});
    const Events events = MouseEvents(2);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("down R ", 0), 0u) << events[0];
    EXPECT_TRUE(pointertest::DownsAndUpsPaired(events));
}

}  // namespace
}  // namespace gesturerouting
