// A single-pointer contact over a window that an SDK client registered reaches that client
// instead of the X pointer, as the window's subscriptions decide; monitoring clients hear every
// projected contact. A real board object on the pointer road, the SDK server on loopback and
// real X windows on a private display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "C3IntMessage.h"
#include "CBoardZBSDKServer.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "PointerRoadFixture.h"
#include "SdkTestSupport.h"
#include "XvfbFixture.h"
#include "ZBSDKCatalogue.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

using ServerObject = CZBSDKServerObject;
constexpr tagRECT kRegisteredScreen = {0, 0, 1280, 1024};

std::string SerializedBytes(MessageIntf* message)
{
    CSmartPointer<MessageIntf> held(message);
    return zbtest::MessageBytes(*held);
}

// The id and the `count` ints of a counted-int event; empty for another shape.
std::vector<int> EventInts(const std::string& bytes, int count)
{
    if (bytes.size() < 4)
        return {};
    const int id = static_cast<unsigned char>(bytes[0]) << 24 | static_cast<unsigned char>(bytes[1]) << 16 |
                   static_cast<unsigned char>(bytes[2]) << 8 | static_cast<unsigned char>(bytes[3]);
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, count, 0, 0, 0, 0, 0, 0));
    if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
        return {};
    int v[6] = {};
    message->GetVariableIntData(count, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    std::vector<int> out{id};
    out.insert(out.end(), v, v + count);
    return out;
}

class PointerRegisteredWindowTest : public desktoptest::XWindowsOn<pointertest::PointerRoadFixture> {
protected:
    void SetUp() override
    {
        XWindowsOn::SetUp();
        if (HasFatalFailure())
            return;
        board = MakeBoard(L"COM31", kRegisteredScreen);
        boardtest::Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board.get());
        boardtest::Settings().SetBoardStatus(board->GetBoardNumber(), BOARD_STATUS_OPEN);
        window = windows.Make(200, 150, 400, 300);
    }
    void TearDown() override
    {
        clients.clear();
        EXPECT_TRUE(zbtest::Eventually([] { return theApp_G.m_oldWndSDK.GetWindowCountForAllApps() == 0; }, 10000));
        // The router takes the object's life when the boards go: it forgets it as its current
        // board too.
        static_cast<void>(board.release());
        XWindowsOn::TearDown();
    }

    SdkWireClient& Connect()
    {
        clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
        EXPECT_TRUE(clients.back()->Register(2));
        return *clients.back();
    }
    static void Request(SdkWireClient& client, const std::string& request)
    {
        client.Send(request);
        ASSERT_TRUE(client.Ask(ServerObject::FLUSH_REQUEST_ID, 99));
    }
    void RegisterWindow(SdkWireClient& client)
    {
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(window),
                                 CVariableData::DATA_TYPE_BOOLEAN, 0);
        Request(client, SerializedBytes(new CVariableDataAsyncMessage(ServerObject::REGISTER_WINDOW_ID, &data)));
        // The registrations tell the client the current tools before the answer, and nothing else.
        const std::vector<std::string> first = client.TakeKept();
        EXPECT_FALSE(first.empty());
        for (const std::string& message : first)
            EXPECT_EQ(MessageIdOf(message), ZBSDKCatalogue::Id(6));
    }
    // The events of one contact until its up (or none within the time), each as its ints.
    static std::vector<std::vector<int>> ContactEvents(SdkWireClient& client, int count, int stateIndex)
    {
        std::vector<std::vector<int>> events;
        while (std::optional<std::string> bytes = client.Receive(1000)) {
            events.push_back(EventInts(*bytes, count));
            if (events.back().size() > static_cast<size_t>(stateIndex) && events.back()[stateIndex] == 3)
                break;
        }
        return events;
    }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    std::unique_ptr<CZENTABoard> board;
    Window window = 0;
    std::vector<std::unique_ptr<SdkWireClient>> clients;
};

// Down, moves and up of a contact over the window arrive as 118 with the window; the X pointer
// hears nothing. A contact beside the window still drives the pointer.
TEST_F(PointerRegisteredWindowTest, AContactOverTheWindowGoesToItsClientNotToThePointer)
{
    SdkWireClient& client = Connect();
    RegisterWindow(client);
    // Without a tool the default would give the contact to the pointer.
    Request(client, SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), 2, -1)));
    Tap(*board, 1024, 1024);
    const tagPOINT at = Pixel(1024, 1024, kRegisteredScreen);
    const std::vector<std::vector<int>> events = ContactEvents(client, 6, 5);
    ASSERT_GE(events.size(), 2u);
    const int pointer = board->GetBoardNumber();
    EXPECT_EQ(events.front(),
              (std::vector<int>{ZBSDKCatalogue::Id(113), at.x, at.y, 0, pointer, 1, static_cast<int>(window)}));
    EXPECT_EQ(events.back(),
              (std::vector<int>{ZBSDKCatalogue::Id(113), at.x, at.y, 0, pointer, 3, static_cast<int>(window)}));
    for (const std::vector<int>& event : events)
        ASSERT_EQ(event.size(), 7u);
    EXPECT_TRUE(mouse.Take().empty());

    Tap(*board, 3800, 3800);
    EXPECT_EQ(mouse.Take().size(), 2u);
    EXPECT_FALSE(client.Receive(100));
}

// A window that goes away in the middle of a contact hears no more of it: the contact's handler
// forgets the window and the rest of the contact drives the pointer.
TEST_F(PointerRegisteredWindowTest, AWindowThatGoesAwayHearsNoMoreOfItsContact)
{
    SdkWireClient& client = Connect();
    RegisterWindow(client);
    Request(client, SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), 2, -1)));
    board->OnContactDown();
    for (int i = 0; i < 3; ++i)
        board->OnXYMessage(0, 1024, 1024, 0);
    const std::optional<std::string> down = client.Receive(3000);
    ASSERT_TRUE(down);
    EXPECT_EQ(EventInts(*down, 6).at(5), 1);

    Request(client, SerializedBytes(new CIntMessage(ServerObject::DEREGISTER_WINDOW_ID, static_cast<int>(window))));
    // Moves sent before the window went may come ahead of the answer; never its up.
    for (const std::string& message : client.TakeKept()) {
        const std::vector<int> event = EventInts(message, 6);
        ASSERT_EQ(event.size(), 7u);
        EXPECT_EQ(event[0], ZBSDKCatalogue::Id(113));
        EXPECT_EQ(event[5], 2);
    }
    for (int i = 0; i < 3; ++i)
        board->OnXYMessage(0, 1400, 1400, 0);
    board->OnContactUp();
    EXPECT_FALSE(client.Receive(100));
    const std::vector<std::string> events = mouse.Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "up L");
}

// The contact forgets a window that goes away at once, not at its next point: a new registration
// of the window that asks for the contact switches it, and its next point comes down on the window
// (a contact still holding the gone window would only move on).
TEST_F(PointerRegisteredWindowTest, AContactWhoseWindowWentSwitchesToTheWindowRegisteredAgain)
{
    SdkWireClient& client = Connect();
    RegisterWindow(client);
    const int number = board->GetBoardNumber();
    const auto mouseEvents = [&](int pointer) {
        Request(client, SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), 2,
                                                         pointer)));
    };
    mouseEvents(-1);
    board->OnContactDown();
    for (int i = 0; i < 3; ++i)
        board->OnXYMessage(0, 1024, 1024, 0);
    const std::vector<std::vector<int>> first = ContactEvents(client, 6, 5);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.front().size(), 7u);
    EXPECT_EQ(first.front()[5], 1);

    Request(client, SerializedBytes(new CIntMessage(ServerObject::DEREGISTER_WINDOW_ID, static_cast<int>(window))));
    client.TakeKept();
    EXPECT_TRUE(mouse.Take().empty()) << "a contact without a mouse button down is not ended";
    RegisterWindow(client);
    mouseEvents(number);
    board->OnXYMessage(0, 1024, 1024, 0);
    const std::vector<std::vector<int>> again = ContactEvents(client, 6, 5);
    ASSERT_FALSE(again.empty());
    const tagPOINT at = Pixel(1024, 1024, kRegisteredScreen);
    EXPECT_EQ(again.front(),
              (std::vector<int>{ZBSDKCatalogue::Id(113), at.x, at.y, 0, number, 1, static_cast<int>(window)}));
    board->OnContactUp();
    const std::vector<std::vector<int>> up = ContactEvents(client, 6, 5);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.back().at(5), 3);
}

// Mouse events asked for the window (every pointer) give its contacts back to the pointer; a
// client that asked for contact lists gets its window's contact as a one-contact list.
TEST_F(PointerRegisteredWindowTest, SubscriptionsDecideHowTheWindowsContactsAreDelivered)
{
    SdkWireClient& client = Connect();
    RegisterWindow(client);
    Request(client, SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), 1, -1)));
    Tap(*board, 1024, 1024);
    EXPECT_EQ(mouse.Take().size(), 2u);
    EXPECT_FALSE(client.Receive(100));

    Request(client, SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), 2, -1)));
    Request(client, SerializedBytes(new CIntMessage(ServerObject::MULTI_POINT_CONTACTS_ID, 1)));
    Tap(*board, 1024, 1024);
    std::optional<std::string> list = client.Receive();
    ASSERT_TRUE(list);
    EXPECT_EQ(static_cast<unsigned char>((*list)[3]), ZBSDKCatalogue::Id(280) & 0xFF);
    EXPECT_TRUE(mouse.Take().empty());
}

// Request 21 switches a contact under way: only the contact its pointer id names, and only
// while the window's subscription now wants SDK delivery; the contact is ended on the pointer
// and comes down again on the window.
TEST_F(PointerRegisteredWindowTest, MouseEventsRequestSwitchesOnlyTheNamedContact)
{
    SdkWireClient& client = Connect();
    RegisterWindow(client);
    const int number = board->GetBoardNumber();
    const auto mouseEvents = [&](int flag, int pointer) {
        Request(client, SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), flag,
                                                         pointer)));
    };
    mouseEvents(1, -1);
    board->OnContactDown();
    for (int i = 0; i < 3; ++i)
        board->OnXYMessage(0, 1024, 1024, 0);
    const tagPOINT at = Pixel(1024, 1024, kRegisteredScreen);
    EXPECT_EQ(mouse.Take().size(), 1u);

    mouseEvents(2, (1 << 8) | number);  // contact 1: none under way
    EXPECT_TRUE(mouse.Take().empty());
    EXPECT_FALSE(client.Receive(100));

    mouseEvents(2, number);  // contact 0
    EXPECT_EQ(mouse.Take().size(), 1u) << "the pointer's button goes up";
    board->OnXYMessage(0, 1024, 1024, 0);
    const std::vector<std::vector<int>> down = ContactEvents(client, 6, 5);
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down.front(),
              (std::vector<int>{ZBSDKCatalogue::Id(113), at.x, at.y, 0, number, 1, static_cast<int>(window)}));
    board->OnContactUp();
    const std::vector<std::vector<int>> up = ContactEvents(client, 6, 5);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.back()[5], 3);
    EXPECT_TRUE(mouse.Take().empty());
}

// Pointer id -1 names every board and every contact: a contact under way goes over to the window
// and back to the pointer as the window's subscription changes, each time ended where it was and
// begun again where it goes.
TEST_F(PointerRegisteredWindowTest, MouseEventsRequestForEveryPointerSwitchesTheContactBothWays)
{
    SdkWireClient& client = Connect();
    RegisterWindow(client);
    const int number = board->GetBoardNumber();
    const auto mouseEvents = [&](int flag) {
        Request(client,
                SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), flag, -1)));
    };
    mouseEvents(1);
    board->OnContactDown();
    for (int i = 0; i < 3; ++i)
        board->OnXYMessage(0, 1024, 1024, 0);
    const tagPOINT at = Pixel(1024, 1024, kRegisteredScreen);
    EXPECT_EQ(mouse.Take().size(), 1u);
    EXPECT_FALSE(client.Receive(100));

    mouseEvents(2);
    EXPECT_EQ(mouse.Take().size(), 1u) << "the pointer's button goes up";
    board->OnXYMessage(0, 1024, 1024, 0);
    const std::optional<std::string> down = client.Receive(3000);
    ASSERT_TRUE(down);
    EXPECT_EQ(EventInts(*down, 6),
              (std::vector<int>{ZBSDKCatalogue::Id(113), at.x, at.y, 0, number, 1, static_cast<int>(window)}));

    // Sent without a flush round trip, which would pass over the window's up.
    client.Send(SerializedBytes(new C3IntMessage(ServerObject::MOUSE_EVENTS_ID, static_cast<int>(window), 1, -1)));
    const std::vector<std::vector<int>> sdk = ContactEvents(client, 6, 5);
    ASSERT_FALSE(sdk.empty());
    EXPECT_EQ(sdk.back()[5], 3) << "the window's contact ends";
    board->OnXYMessage(0, 1024, 1024, 0);
    const std::vector<std::string> pointer = mouse.Take();
    ASSERT_FALSE(pointer.empty()) << "the pointer's button goes down again";
    board->OnContactUp();
    EXPECT_FALSE(client.Receive(100));
    const std::vector<std::string> after = mouse.Take();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "up L");
}

// A monitoring client hears each projected contact as its raw point (93) and its pixel (10),
// wherever it lands.
TEST_F(PointerRegisteredWindowTest, MonitorsHearEveryProjectedContact)
{
    SdkWireClient& monitor = Connect();
    Request(monitor, SerializedBytes(new CEmptyMessage(ServerObject::SET_AS_MONITOR_ID)));
    Tap(*board, 3800, 3800);
    const tagPOINT at = Pixel(3800, 3800, kRegisteredScreen);
    std::vector<std::vector<int>> events;
    while (std::optional<std::string> bytes = monitor.Receive(300))
        events.push_back(EventInts(*bytes, 5));
    ASSERT_GE(events.size(), 4u);
    const int pointer = board->GetBoardNumber();
    EXPECT_EQ(events[0], (std::vector<int>{ZBSDKCatalogue::Id(88), 3800, 3800, 0, pointer, 1}));
    EXPECT_EQ(events[1], (std::vector<int>{ZBSDKCatalogue::Id(5), at.x, at.y, 0, pointer, 1}));
    EXPECT_EQ(events[events.size() - 2], (std::vector<int>{ZBSDKCatalogue::Id(88), 3800, 3800, 0, pointer, 3}));
    EXPECT_EQ(events.back(), (std::vector<int>{ZBSDKCatalogue::Id(5), at.x, at.y, 0, pointer, 3}));
    EXPECT_EQ(mouse.Take().size(), 2u);
}

}  // namespace

#include "XlibMacrosOff.h"

RUN_CASES_INSIDE_NET_NAMESPACE(PointerRegisteredWindowTest);
