// Mouse-event requests on a service with several boards, each running its own data thread: the
// request switches each chosen board's contact over the window on that board's thread, every
// board for pointer -1, and only the named board and contact otherwise; on the way back each
// board's contact on the window ends there with an up the client gets. The boards are
// projectors on device-less connections, the client speaks the wire on loopback, and the window
// is a real X window on a private display.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "C3IntMessage.h"
#include "CBoardZBSDKServer.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "PointerRoadFixture.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"
#include "ZBSDKCatalogue.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

using Object = CZBSDKServerObject;
constexpr tagRECT kBoardScreen = {0, 0, 1280, 1024};
constexpr int kBoards = 3;
constexpr int kMouseEventsWaitMs = 10000;

// A contact event over a window: its pointer id and state; none for another message.
struct WindowContact {
    int pointer;
    int state;
};
std::optional<WindowContact> ContactOf(const std::string& bytes, int x, int y, unsigned long window)
{
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(ZBSDKCatalogue::Id(113), 6, 0, 0, 0, 0, 0, 0));
    if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
        return std::nullopt;
    int v[6] = {};
    message->GetVariableIntData(6, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    EXPECT_EQ(v[0], x);
    EXPECT_EQ(v[1], y);
    EXPECT_EQ(static_cast<unsigned long>(static_cast<unsigned int>(v[5])), window);
    return WindowContact{v[3], v[4]};
}

class SdkMouseEventsBoardsTest : public desktoptest::XWindowsOn<pointertest::PointerRoadFixture> {
protected:
    void SetUp() override
    {
        XWindowsOn::SetUp();
        window = windows.Make(200, 150, 400, 300);
        CServiceSettings& settings = boardtest::Settings();
        for (int i = 0; i < kBoards; ++i) {
            const std::wstring path = L"/dev/switch-projector-" + std::to_wstring(i + 1);
            tagZBCONNECTIONINFO info = boardtest::ConnectionInfo(path.c_str());
            info.m_eProductFamily = ZB_FAMILY_PROJECTOR;
            const int board = boardtest::AddBoard(new boardtest::FakeConnection(info));
            settings.SetBoardIsProjected(board, true);
            settings.SetBoardDisplayRectangle(board, kBoardScreen, 0);
            settings.SetBoardDoubleClickZoneSize(board, 20);
            settings.SetBoardIsDoubleClickAssistOn(board, false);
            settings.SetBoardIsMouseAssistOn(board, false);
            boardtest::Router().BringBoardOnline(board);
            numbers.push_back(board);
        }
        for (int board : numbers) {
            ASSERT_TRUE(zbtest::Eventually(
                [board] { return boardtest::Settings().GetBoardStatus(board) == BOARD_STATUS_OPEN; },
                kMouseEventsWaitMs));
            ASSERT_TRUE(boardtest::Settings().GetBoardCZENTABoardPtr(board)->IsRunning());
        }
        client = std::make_unique<SdkWireClient>(server.GetServerPort());
        ASSERT_TRUE(client->Register(2));
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(window),
                                 CVariableData::DATA_TYPE_BOOLEAN, 0);
        Request(SdkWireBytes(new CVariableDataAsyncMessage(Object::REGISTER_WINDOW_ID, &data)));
    }
    void TearDown() override
    {
        client.reset();
        EXPECT_TRUE(zbtest::Eventually([] { return theApp_G.m_oldWndSDK.GetWindowCountForAllApps() == 0; }, 10000));
        XWindowsOn::TearDown();
    }

    // Sends the request and waits until the service has handled it (not the boards' threads).
    // What the boards' threads send meanwhile stays with the client for Next.
    void Request(const std::string& request)
    {
        client->Send(request);
        ASSERT_TRUE(client->Ask(Object::FLUSH_REQUEST_ID, ++m_blocking, kMouseEventsWaitMs))
            << "no answer to the flush";
    }
    std::optional<std::string> Next(int timeoutMs) { return client->Receive(timeoutMs); }
    void MouseEvents(int flag, int pointer)
    {
        Request(SdkWireBytes(new C3IntMessage(Object::MOUSE_EVENTS_ID, static_cast<int>(window), flag, pointer)));
    }
    // A contact under way on each board over the window, as each board's device would report it.
    void ContactsDown()
    {
        for (int board : numbers) {
            Object(board).OnContactDown();
            for (int i = 0; i < 3; ++i)
                Object(board).OnXYMessage(0, 1024, 1024, 0);
        }
    }
    static CZENTABoard& Object(int board) { return *boardtest::Settings().GetBoardCZENTABoardPtr(board); }
    // Once each board's thread has ended the board's contact to move it, the device's next point
    // brings it down again (a contact's first point waits for its second).
    void NextPointWhenMoved(const std::vector<int>& boards)
    {
        for (int board : boards)
            ASSERT_TRUE(zbtest::Eventually(
                [board] { return Object(board).GetContactHandler(0)->GetContactState() == CContactHandler::kNone; },
                kMouseEventsWaitMs))
                << "board " << board;
        for (int board : boards)
            Object(board).OnXYMessage(0, 1024, 1024, 0);
    }
    // Every board's contact under way and switched over to the window, whose client got each down.
    void ContactsOnWindow()
    {
        MouseEvents(1, -1);
        ContactsDown();
        ASSERT_TRUE(zbtest::Eventually([&] { return HasDown(mouse.Take()); }, kMouseEventsWaitMs))
            << "the pointer went down";
        std::map<int, std::vector<int>> down;
        for (int board : numbers)
            down[board] = {1};
        MouseEvents(2, -1);
        NextPointWhenMoved(numbers);
        ASSERT_EQ(WindowContacts(kBoards), down);
    }
    static bool HasDown(const pointertest::Events& events) { return pointertest::CountOf(events, "down") > 0; }
    // The downs and ups of the window's contacts by pointer id, until `count` have come; moves
    // are passed over.
    std::map<int, std::vector<int>> WindowContacts(size_t count, int timeoutMs = kMouseEventsWaitMs)
    {
        const tagPOINT at = Pixel(1024, 1024, kBoardScreen);
        std::map<int, std::vector<int>> states;
        size_t seen = 0;
        while (seen < count) {
            std::optional<std::string> bytes = Next(timeoutMs);
            if (!bytes)
                break;
            std::optional<WindowContact> contact = ContactOf(*bytes, at.x, at.y, window);
            if (contact && contact->state != 2) {
                states[contact->pointer].push_back(contact->state);
                ++seen;
            }
        }
        return states;
    }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    std::unique_ptr<SdkWireClient> client;
    unsigned long window = 0;
    std::vector<int> numbers;

private:
    uint32_t m_blocking = 900;
};

// Pointer -1: every board's contact over the window leaves the pointer for the window's client.
TEST_F(SdkMouseEventsBoardsTest, EveryBoardSwitchesItsOwnContact)
{
    MouseEvents(1, -1);
    ContactsDown();
    EXPECT_TRUE(zbtest::Eventually([&] { return !mouse.Take().empty(); }, kMouseEventsWaitMs))
        << "the pointer went down";

    std::map<int, std::vector<int>> down;
    for (int board : numbers)
        down[board] = {1};
    MouseEvents(2, -1);
    NextPointWhenMoved(numbers);
    EXPECT_EQ(WindowContacts(kBoards), down);
    EXPECT_TRUE(WindowContacts(1, 200).empty()) << "nothing more";
}

// A named pointer visits its board alone, and there the handler of its contact index: board 3's
// contact 2 has none under way, contact 0 moves; the other boards keep theirs until pointer -1.
TEST_F(SdkMouseEventsBoardsTest, ANamedPointerSwitchesOnlyItsBoardsContact)
{
    const int third = numbers[2];
    MouseEvents(1, -1);
    ContactsDown();
    EXPECT_TRUE(zbtest::Eventually([&] { return !mouse.Take().empty(); }, kMouseEventsWaitMs));

    MouseEvents(2, (2 << 8) | third);
    MouseEvents(2, third);
    NextPointWhenMoved({third});
    EXPECT_EQ(WindowContacts(1), (std::map<int, std::vector<int>>{{third, {1}}}));
    for (int board : {numbers[0], numbers[1]})
        EXPECT_NE(Object(board).GetContactHandler(0)->GetContactState(), CContactHandler::kNone)
            << "board " << board << " was not visited";

    // Pointer -1 moves the other two; board 3's contact is on the window already.
    MouseEvents(2, -1);
    NextPointWhenMoved({numbers[0], numbers[1]});
    EXPECT_EQ(WindowContacts(2), (std::map<int, std::vector<int>>{{numbers[0], {1}}, {numbers[1], {1}}}));
    EXPECT_TRUE(WindowContacts(1, 200).empty()) << "nothing more";
}

// The pointer back, pointer -1: each board's contact on the window ends there with an up that
// reaches the client, also when the boards' threads send them before the request's answer; the
// contacts' next points drive the pointer again, and the window gets no more.
TEST_F(SdkMouseEventsBoardsTest, ThePointerBackEndsEveryBoardsContactOnTheWindow)
{
    ContactsOnWindow();

    MouseEvents(1, -1);
    std::map<int, std::vector<int>> up;
    for (int board : numbers)
        up[board] = {3};
    EXPECT_EQ(WindowContacts(kBoards), up);
    mouse.Take();
    NextPointWhenMoved(numbers);
    EXPECT_TRUE(zbtest::Eventually([&] { return HasDown(mouse.Take()); }, kMouseEventsWaitMs))
        << "the pointer went down";
    EXPECT_TRUE(WindowContacts(1, 200).empty()) << "nothing more";
}

// A named pointer takes back only its board's contact; pointer -1 then ends the other two, and
// the board already back on the mouse sends nothing more.
TEST_F(SdkMouseEventsBoardsTest, ANamedPointerBackEndsOnlyItsBoardsContact)
{
    const int second = numbers[1];
    ContactsOnWindow();

    MouseEvents(1, second);
    EXPECT_EQ(WindowContacts(1), (std::map<int, std::vector<int>>{{second, {3}}}));
    EXPECT_TRUE(WindowContacts(1, 200).empty()) << "only the named board's contact";
    for (int board : {numbers[0], numbers[2]})
        EXPECT_EQ(Object(board).GetContactHandler(0)->GetContactState(), CContactHandler::kMove)
            << "board " << board << " was not visited";

    MouseEvents(1, -1);
    EXPECT_EQ(WindowContacts(2), (std::map<int, std::vector<int>>{{numbers[0], {3}}, {numbers[2], {3}}}));
    EXPECT_TRUE(WindowContacts(1, 200).empty()) << "nothing more";
}

}  // namespace

#include "XlibMacrosOff.h"

RUN_CASES_INSIDE_NET_NAMESPACE(SdkMouseEventsBoardsTest);
