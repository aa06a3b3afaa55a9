// Gesture events over the wire: SDK clients on loopback register real windows on a private X
// display and ask for gestures; the gesture hit test sends a gesture's plain and extended events
// (296, 325) only to the client whose window lies under the gesture and asked for gestures on
// that board, and no other client hears them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "CBoardZBSDKServer.h"
#include "CGestureHitTest.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "GestureRoutingTestSupport.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"
#include "ZBSDKCatalogue.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

using Object = CZBSDKServerObject;
using VD = CVariableData;

std::string Plain(int state, int board, unsigned long window, int type, int x, int y, double a, double b)
{
    const VD values(8, VD::DATA_TYPE_INT32, unsigned(state), VD::DATA_TYPE_INT32, unsigned(board), VD::DATA_TYPE_INT32,
                    unsigned(window), VD::DATA_TYPE_INT32, unsigned(type), VD::DATA_TYPE_INT32, unsigned(x),
                    VD::DATA_TYPE_INT32, unsigned(y), VD::DATA_TYPE_FLOAT, a, VD::DATA_TYPE_FLOAT, b);
    return SdkWireBytes(new CVariableDataAsyncMessage(ZBSDKCatalogue::Id(291), &values));
}

std::string Extended(int state, int board, unsigned long window, int type, int x, int y, double a, double b,
                     const int (&points)[4])
{
    const VD values(12, VD::DATA_TYPE_INT32, unsigned(state), VD::DATA_TYPE_INT32, unsigned(board),
                    VD::DATA_TYPE_INT32, unsigned(window), VD::DATA_TYPE_INT32, unsigned(type), VD::DATA_TYPE_INT32,
                    unsigned(x), VD::DATA_TYPE_INT32, unsigned(y), VD::DATA_TYPE_FLOAT, a, VD::DATA_TYPE_FLOAT, b,
                    VD::DATA_TYPE_INT32, unsigned(points[0]), VD::DATA_TYPE_INT32, unsigned(points[1]),
                    VD::DATA_TYPE_INT32, unsigned(points[2]), VD::DATA_TYPE_INT32, unsigned(points[3]));
    return SdkWireBytes(new CVariableDataAsyncMessage(ZBSDKCatalogue::Id(320), &values));
}

_GESTURE_EVENT GestureEvent(_GESTURE_TYPE type, float x, float y, float scale = 0.0f)
{
    _GESTURE_EVENT event;
    event.ptContact = ContactPointAtXY(x, y);
    event.eType = type;
    event.fScale = scale;
    return event;
}

_GESTURE_EVENT_EX GestureEventEx(_GESTURE_TYPE type, float x, float y, float scale = 0.0f)
{
    _GESTURE_EVENT_EX event;
    event.ptContact = ContactPointAtXY(x, y);
    event.ptFirst = ContactPointAtXY(x - 10, y - 5);
    event.ptSecond = ContactPointAtXY(x + 10, y + 5);
    event.eType = type;
    event.fScale = scale;
    return event;
}

class SdkGestureEventsTest : public desktoptest::XWindowsTest {
protected:
    static constexpr int kBoard = 2;
    static constexpr int kScale = 1;  // the SDK type of a two-finger scale

    void SetUp() override
    {
        XvfbTest::SetUp();
        mine = windows.Make(100, 100, 200, 200);
        theirs = windows.Make(400, 100, 200, 200);
        RegisterWindow(Connect(), mine);
        RegisterWindow(Connect(), theirs);
        hitTest.Initialize(&next, kBoard, &board, nullptr);
    }
    void TearDown() override
    {
        clients.clear();
        EXPECT_TRUE(zbtest::Eventually([] { return theApp_G.m_oldWndSDK.GetWindowCountForAllApps() == 0; }, 10000));
        XWindowsTest::TearDown();
    }

    SdkWireClient& Connect()
    {
        clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
        EXPECT_TRUE(clients.back()->Register(2));
        return *clients.back();
    }
    SdkWireClient& Owner() { return *clients[0]; }
    SdkWireClient& Other() { return *clients[1]; }

    // Every message the client got before the answer to a flush sent now.
    std::vector<std::string> Drain(SdkWireClient& client)
    {
        const uint32_t id = ++m_blocking;
        client.Send(EmptyRequestBytes(Object::FLUSH_REQUEST_ID, id));
        std::vector<std::string> seen;
        while (std::optional<std::string> message = client.Receive()) {
            std::optional<SdkReply> reply = ParseReply(*message);
            if (reply && reply->id == Object::FLUSH_RESPONSE_ID && reply->blockingId == id)
                return seen;
            seen.push_back(*message);
        }
        ADD_FAILURE() << "no answer to the flush";
        return seen;
    }
    // Sends the request and waits until the service has handled it.
    void Request(SdkWireClient& client, const std::string& request)
    {
        client.Send(request);
        Drain(client);
    }
    void RegisterWindow(SdkWireClient& client, unsigned long window)
    {
        const VD data(2, VD::DATA_TYPE_INT32, static_cast<unsigned int>(window), VD::DATA_TYPE_BOOLEAN, 0);
        Request(client, SdkWireBytes(new CVariableDataAsyncMessage(Object::REGISTER_WINDOW_ID, &data)));
    }
    void AskForGestures(SdkWireClient& client, unsigned long window, int flag, int boardNumber)
    {
        Request(client, SdkWireBytes(new CVariableIntMessage(Object::GESTURES_ID, 3, static_cast<int>(window), flag,
                                                      boardNumber)));
    }

    // A two-finger scale at (x, y): its begin, a move with scale 0.5 and its end, each plain and
    // then extended, as the gesture layer gives them.
    void Scale(float x, float y)
    {
        _GESTURE_EVENT begin = GestureEvent(GEST_TWOFINGERSCALE, x, y);
        _GESTURE_EVENT_EX beginEx = GestureEventEx(GEST_TWOFINGERSCALE, x, y);
        _GESTURE_EVENT move = GestureEvent(GEST_TWOFINGERSCALE, x + 4, y + 2, 0.5f);
        _GESTURE_EVENT_EX moveEx = GestureEventEx(GEST_TWOFINGERSCALE, x + 4, y + 2, 0.5f);
        _GESTURE_EVENT end = GestureEvent(GEST_TWOFINGERSCALE, x + 6, y + 3, 0.5f);
        _GESTURE_EVENT_EX endEx = GestureEventEx(GEST_TWOFINGERSCALE, x + 6, y + 3, 0.5f);
        hitTest.GestureBegin(begin);
        hitTest.GestureBeginEx(beginEx);
        hitTest.GestureMove(move);
        hitTest.GestureMoveEx(moveEx);
        hitTest.GestureEnd(end);
        hitTest.GestureEndEx(endEx);
    }
    // The events of Scale(150, 160) over `window`, as its client reads them.
    static std::vector<std::string> ScaleEvents(unsigned long window)
    {
        return {
            Plain(0, kBoard, window, kScale, 150, 160, 0, 0),
            Extended(0, kBoard, window, kScale, 150, 160, 0, 0, {140, 155, 160, 165}),
            Plain(1, kBoard, window, kScale, 154, 162, 0, 0.5),
            Extended(1, kBoard, window, kScale, 154, 162, 0, 0.5, {144, 157, 164, 167}),
            Plain(2, kBoard, window, kScale, 156, 163, 0, 0),
            Extended(2, kBoard, window, kScale, 156, 163, 0, 0, {146, 158, 166, 168}),
        };
    }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    std::vector<std::unique_ptr<SdkWireClient>> clients;
    unsigned long mine = 0;
    unsigned long theirs = 0;
    gesturerouting::FakeBoard board;
    gesturerouting::RecordingStage next;
    CGestureHitTest hitTest;

private:
    uint32_t m_blocking = 600;
};

// Only the owner's own subscription counts: another client asking for gestures on the owner's
// window hears nothing of a gesture over it, and neither does a client with a window elsewhere.
TEST_F(SdkGestureEventsTest, AGestureOverASubscribedWindowReachesItsClientAlone)
{
    AskForGestures(Other(), mine, 1, -1);
    Scale(150, 160);
    EXPECT_EQ(Drain(Owner()), std::vector<std::string>{}) << "the owner did not ask";
    EXPECT_EQ(Drain(Other()), std::vector<std::string>{}) << "not its window";
    EXPECT_EQ(next.events.size(), 3u) << "the gesture went down the chain";

    AskForGestures(Owner(), mine, 1, -1);
    next.events.clear();
    Scale(150, 160);
    EXPECT_EQ(Drain(Owner()), ScaleEvents(mine));
    EXPECT_EQ(Drain(Other()), std::vector<std::string>{});
    EXPECT_TRUE(next.events.empty());
}

// What the owner asked for, by flag and board, decides whether a gesture on board 2 over its
// window reaches it; a gesture over a window whose client asked for nothing reaches nobody.
TEST_F(SdkGestureEventsTest, TheSubscriptionsFlagAndBoardDecideDelivery)
{
    const struct {
        const char* name;
        int flag;
        int board;
        bool overMine;
        bool delivered;
    } cases[] = {
        {"every board", 1, -1, true, true},
        {"this board", 1, kBoard, true, true},
        {"all gestures, this board", 3, kBoard, true, true},
        {"another board only", 1, 3, true, false},
        {"through the desktop", 2, -1, true, false},
        {"asked and taken back", 0, -1, true, false},
        {"over the other client's window", 1, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int boardNumber : {-1, kBoard, 3})
            AskForGestures(Owner(), mine, 0, boardNumber);
        if (c.flag == 0)  // asked first, so that the 0 has something to take back
            AskForGestures(Owner(), mine, 1, c.board);
        AskForGestures(Owner(), mine, c.flag, c.board);
        next.events.clear();
        Scale(c.overMine ? 150 : 450, 160);
        const std::vector<std::string> owner = Drain(Owner());
        EXPECT_EQ(owner, c.delivered ? ScaleEvents(mine) : std::vector<std::string>{});
        EXPECT_EQ(Drain(Other()), std::vector<std::string>{});
        EXPECT_EQ(next.events.size(), c.delivered ? 0u : 3u);
    }
}

}  // namespace

#include "XlibMacrosOff.h"

RUN_CASES_INSIDE_NET_NAMESPACE(SdkGestureEventsTest);
