// Contact requests of SDK clients on the wire, carried out by the service's own board objects: a
// mouse-events request for one pointer id among several boards switches that board's contact of
// that index alone; capture requests decide which client takes a board's contacts; the raw-input
// chunks of two clients become each client's own block on a protocol-2 board. The clients speak
// the wire on loopback; windows are real X windows on a private display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "BoardTestSupport.h"
#include "C2IBufMessage.h"
#include "C3IntMessage.h"
#include "CBoardZBSDKServer.h"
#include "CContactHandler.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "PointerRoadFixture.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"
#include "Sp2Codec.h"
#include "ZBSDKCatalogue.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace sdkboardcontacts {
namespace {

using Object = CZBSDKServerObject;
constexpr tagRECT kBoardScreen = {0, 0, 1280, 1024};
constexpr int kMouseAlways = 1;  // ZB_MEF_ALWAYS
constexpr int kMouseNever = 2;   // ZB_MEF_NEVER: SDK delivery
constexpr int kWireWaitMs = 10000;

// The id and the `count` ints of a counted-int event; only the id for another shape.
std::vector<int> EventInts(const std::string& bytes, int count)
{
    const int id = MessageIdOf(bytes);
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, count, 0, 0, 0, 0, 0, 0));
    if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
        return {id};
    int v[6] = {};
    message->GetVariableIntData(count, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    std::vector<int> out{id};
    out.insert(out.end(), v, v + count);
    return out;
}

// Clients of the service's server on loopback, client n (from 1) being application n.
class WireClients {
public:
    explicit WireClients(CBoardZBSDKServer& server) : m_server(server) {}

    SdkWireClient& Connect()
    {
        m_clients.push_back(std::make_unique<SdkWireClient>(m_server.GetServerPort()));
        EXPECT_TRUE(m_clients.back()->Register(2));
        const int id = static_cast<int>(m_clients.size());
        EXPECT_TRUE(zbtest::Eventually(
            [id] {
                ZBrdSDKLockAppData lock;
                return theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(id) != nullptr;
            },
            kWireWaitMs));
        return *m_clients.back();
    }
    // Sends the request and waits until the service has handled it. What came before the
    // answer stays with the client to be read.
    void Request(SdkWireClient& client, const std::string& request)
    {
        client.Send(request);
        ASSERT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, ++m_blocking, kWireWaitMs)) << "no answer to the flush";
    }
    // Every message the client got before the answer to a flush sent now.
    std::vector<std::string> Drain(SdkWireClient& client)
    {
        EXPECT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, ++m_blocking, kWireWaitMs)) << "no answer to the flush";
        return client.TakeKept();
    }
    // Closes every client; whether the service removed their applications in time.
    bool Close()
    {
        m_clients.clear();
        return zbtest::Eventually(
            [] {
                ZBrdSDKLockAppData lock;
                return theApp_G.m_oldWndSDK.HeedraAppList().First() == nullptr;
            },
            kWireWaitMs);
    }

private:
    CBoardZBSDKServer& m_server;
    std::vector<std::unique_ptr<SdkWireClient>> m_clients;
    uint32_t m_blocking = 500;
};

// Boards without data threads (their contacts handled on the test's thread) and one window.
class SdkBoardContactsTest : public desktoptest::XWindowsOn<pointertest::PointerRoadFixture> {
protected:
    void SetUp() override
    {
        XWindowsOn::SetUp();
        if (HasFatalFailure())
            return;
        window = windows.Make(200, 150, 400, 300);
    }
    void TearDown() override
    {
        EXPECT_TRUE(clients.Close());
        XWindowsOn::TearDown();
    }

    // A projected board on line with its object; the records take the object's life.
    CZENTABoard& AddBoard(const wchar_t* path)
    {
        CZENTABoard* board = MakeBoard(path, kBoardScreen).release();
        boardtest::Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        boardtest::Settings().SetBoardStatus(board->GetBoardNumber(), BOARD_STATUS_OPEN);
        return *board;
    }
    void RegisterWindow(SdkWireClient& client)
    {
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(window),
                                 CVariableData::DATA_TYPE_BOOLEAN, 0);
        clients.Request(client, SdkWireBytes(new CVariableDataAsyncMessage(Object::REGISTER_WINDOW_ID, &data)));
        client.TakeKept();  // the current tools
    }
    void MouseEvents(SdkWireClient& client, int flag, int pointer)
    {
        clients.Request(client, SdkWireBytes(new C3IntMessage(Object::MOUSE_EVENTS_ID, static_cast<int>(window), flag,
                                                              pointer)));
    }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    WireClients clients{server};
    unsigned long window = 0;
};

// Request 21 for pointer id 0x0203 on three boards, each with its contacts 0 and 2 under way over
// the window on the pointer: board 3's contact 2 alone leaves the pointer and comes down again on
// the window; board 3's contact 0 and the other boards' contacts are not touched.
TEST_F(SdkBoardContactsTest, APointerIdSwitchesOnlyItsBoardsContactOfItsIndex)
{
    std::vector<CZENTABoard*> boards;
    for (const wchar_t* path : {L"/dev/pointer-board-1", L"/dev/pointer-board-2", L"/dev/pointer-board-3"})
        boards.push_back(&AddBoard(path));
    ASSERT_EQ(boards[2]->GetBoardNumber(), 3);
    SdkWireClient& client = clients.Connect();
    RegisterWindow(client);
    MouseEvents(client, kMouseAlways, -1);

    // Contact 0 and contact 2 of each board, more than a mouse gesture's reach apart, both in the window.
    const tagPOINT first = {1024, 1024}, second = {1700, 1300};
    for (CZENTABoard* board : boards) {
        board->OnContactDown();
        for (int i = 0; i < 3; ++i) {
            board->OnXYMessage(0, first.x, first.y, 0);
            board->GetContactHandler(2)->HandleXY(second.x, second.y, 0);
        }
    }
    const auto states = [&] {
        std::vector<int> all;
        for (CZENTABoard* board : boards)
            for (unsigned short contact : {0, 2})
                all.push_back(board->GetContactHandler(contact)->GetContactState());
        return all;
    };
    const int move = CContactHandler::kMove, none = CContactHandler::kNone;
    ASSERT_EQ(states(), std::vector<int>(6, move)) << "every contact under way on the pointer";

    MouseEvents(client, kMouseNever, 0x0203);
    EXPECT_EQ(states(), (std::vector<int>{move, move, move, move, move, none}))
        << "board 3's contact 2 ended on the pointer, waiting for its next point";
    EXPECT_EQ(clients.Drain(client), std::vector<std::string>{});

    boards[2]->GetContactHandler(2)->HandleXY(second.x, second.y, 0);
    const tagPOINT at = Pixel(second.x, second.y, kBoardScreen);
    const std::vector<std::string> down = clients.Drain(client);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(EventInts(down[0], 6),
              (std::vector<int>{ZBSDKCatalogue::Id(113), at.x, at.y, 0, 0x0203, 1, static_cast<int>(window)}));

    // The others go on with the pointer.
    for (CZENTABoard* board : boards) {
        board->OnXYMessage(0, first.x + 200, first.y, 0);
        if (board != boards[2])
            board->GetContactHandler(2)->HandleXY(second.x - 200, second.y, 0);
    }
    EXPECT_EQ(clients.Drain(client), std::vector<std::string>{});
}

// Capture requests (297) decide who takes a board's contacts: the client of the highest-priority
// capture that takes fingers, alone, as non-projected contacts (13); without one, the pointer.
TEST_F(SdkBoardContactsTest, CaptureRequestsDecideWhichClientTakesTheBoardsContacts)
{
    CZENTABoard& board = AddBoard(L"/dev/capture-board");
    const int number = board.GetBoardNumber();
    SdkWireClient& low = clients.Connect();
    SdkWireClient& high = clients.Connect();
    const struct {
        const char* name;
        SdkWireClient* asking;
        int flags;
        int priority;
        SdkWireClient* taker;  // none: the pointer
    } steps[] = {
        {"fingers captured at priority 1", &low, 2, 1, &low},
        {"everything captured at priority 5 goes first", &high, 3, 5, &high},
        {"the priority-5 capture taken back", &high, 0, 5, &low},
        {"the priority-1 capture taken back", &low, 0, 1, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        clients.Request(*step.asking,
                        SdkWireBytes(new CVariableIntMessage(Object::CAPTURE_CONTACTS_ID, 3, number, step.flags,
                                                             step.priority)));
        mouse.Take();
        Tap(board, 2048, 1024);
        for (SdkWireClient* client : {&low, &high}) {
            const std::vector<std::string> events = clients.Drain(*client);
            if (client != step.taker) {
                EXPECT_EQ(events, std::vector<std::string>{});
                continue;
            }
            ASSERT_GE(events.size(), 2u);
            std::vector<int> states;
            for (const std::string& event : events) {
                const std::vector<int> ints = EventInts(event, 5);
                ASSERT_EQ(ints.size(), 6u);
                EXPECT_EQ(ints[0], ZBSDKCatalogue::Id(8));
                EXPECT_EQ(ints[4], number) << "contact 0 of the board";
                states.push_back(ints[5]);
            }
            EXPECT_EQ(states.front(), 1);
            EXPECT_EQ(states.back(), 3);
        }
        EXPECT_EQ(mouse.Take().size(), step.taker ? 0u : 2u);
    }
}

// A protocol-2 projector on line, its data thread running, and three clients of the service.
class SdkRawInputWireTest : public boardtest::BoardRecordsTest {
protected:
    static constexpr unsigned char kPassThroughData = 0x16;

    void SetUp() override
    {
        tagZBCONNECTIONINFO info = boardtest::ConnectionInfo(L"/dev/raw-input-projector");
        info.m_eProductFamily = ZB_FAMILY_PROJECTOR;
        board = boardtest::AddBoard(new boardtest::FakeConnection(info));
        boardtest::Settings().SetBoardIsSerialProtocol2(board, true);
        boardtest::Router().BringBoardOnline(board);
        const int number = board;
        ASSERT_TRUE(zbtest::Eventually(
            [number] { return boardtest::Settings().GetBoardStatus(number) == BOARD_STATUS_OPEN; }, kWireWaitMs));
    }
    void TearDown() override
    {
        EXPECT_TRUE(clients.Close());
        BoardRecordsTest::TearDown();
    }

    // Raw input 128: four bytes (those past `bytes` 0) and the count code.
    void RawInput(SdkWireClient& client, const std::vector<uint8_t>& bytes, int code)
    {
        uint8_t b[4] = {};
        for (size_t i = 0; i < bytes.size() && i < 4; ++i)
            b[i] = bytes[i];
        clients.Request(client, SdkWireBytes(new CVariableIntMessage(Object::RAW_INPUT_ID, 6, board, b[0], b[1], b[2],
                                                                     b[3], code)));
    }
    // Board, message id and bytes of the next raw-data event, passing over other events; empty
    // when none came.
    static std::vector<int> NextRawData(SdkWireClient& client, int timeoutMs = kWireWaitMs)
    {
        std::optional<std::string> bytes = client.SkipUntil(Object::RAW_DATA_TO_CONTROLLER_ID, timeoutMs);
        if (!bytes)
            return {};
        CSmartPointer<C2IBufMessage> message(new C2IBufMessage(Object::RAW_DATA_TO_CONTROLLER_ID));
        if (!message->Deserialize(zbtest::BufferOfBytes(*bytes)))
            return std::vector<int>{-1, MessageIdOf(*bytes)};
        int number = 0, id = 0, length = 0;
        message->Get2IBufData(&number, &id, nullptr, &length);
        std::vector<unsigned char> data(static_cast<size_t>(std::max(length, 0)));
        message->Get2IBufData(&number, &id, data.data(), &length);
        std::vector<int> out{number, id};
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }

    QtTestApplication application;
    int board = 0;
    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    WireClients clients{server};
};

// Two clients send their frames chunk by chunk, in turns (6, 6 and then 5: 4 + 4 + 3 bytes):
// each client's chunks make its own 11-byte block, which the board decodes as a frame of its
// controller; a client that asked for the board's pass-through data hears both frames.
TEST_F(SdkRawInputWireTest, TheChunksOfTwoClientsInTurnsBecomeEachClientsOwnFrame)
{
    SdkWireClient& first = clients.Connect();
    SdkWireClient& second = clients.Connect();
    SdkWireClient& listener = clients.Connect();
    clients.Request(listener, SdkWireBytes(new CVariableIntMessage(Object::REQUEST_RAW_DATA_ID, 3, board,
                                                                   kPassThroughData, 1)));
    const std::vector<uint8_t> firstPayload = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> secondPayload = {11, 12, 13, 14, 15, 16, 17, 18};
    const std::vector<uint8_t> firstFrame = zbtest::EncodeSp2(kPassThroughData, firstPayload, zbtest::Sp2Form::kShort);
    const std::vector<uint8_t> secondFrame =
        zbtest::EncodeSp2(kPassThroughData, secondPayload, zbtest::Sp2Form::kShort);
    ASSERT_EQ(firstFrame.size(), 11u);
    const auto chunk = [](const std::vector<uint8_t>& frame, size_t from, size_t count) {
        return std::vector<uint8_t>(frame.begin() + static_cast<long>(from),
                                    frame.begin() + static_cast<long>(from + count));
    };
    RawInput(first, chunk(firstFrame, 0, 4), 6);
    RawInput(second, chunk(secondFrame, 0, 4), 6);
    RawInput(first, chunk(firstFrame, 4, 4), 6);
    RawInput(second, chunk(secondFrame, 4, 4), 6);
    RawInput(first, chunk(firstFrame, 8, 3), 5);
    RawInput(second, chunk(secondFrame, 8, 3), 5);

    std::vector<int> expected = {board, kPassThroughData};
    expected.insert(expected.end(), firstPayload.begin(), firstPayload.end());
    EXPECT_EQ(NextRawData(listener), expected);
    expected.resize(2);
    expected.insert(expected.end(), secondPayload.begin(), secondPayload.end());
    EXPECT_EQ(NextRawData(listener), expected);
    RawInput(first, {}, 1);
    RawInput(second, {}, 1);
    EXPECT_EQ(NextRawData(listener, 200), std::vector<int>{}) << "nothing more";
}

}  // namespace
}  // namespace sdkboardcontacts

#include "XlibMacrosOff.h"

RUN_CASES_INSIDE_NET_NAMESPACE(SdkBoardContactsTest, SdkRawInputWireTest);
