#pragma once
// Fixture of the device-family request tests: the service's SDK server, a wire client, and board
// records whose board objects (no data thread) write to a recording connection, so a test sends
// a request and decodes what the board wrote to its controller; or boards on serial lines to the
// controller simulator, whose answers come back to the clients.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardZBSDKServer.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LegacyCodec.h"
#include "MessageBytes.h"
#include "SdkTestSupport.h"
#include "Sp2Codec.h"

namespace sdkdevicetest {

using Object = CZBSDKServerObject;
using Bytes = std::vector<unsigned char>;

// The bytes of a message made for the test (the pointer is taken over).
inline std::string WireBytes(MessageIntf* message)
{
    CSmartPointer<MessageIntf> held(message);
    return zbtest::MessageBytes(*held);
}

// An asynchronous event as read from the wire: its id and the int32 values after its header.
struct Event {
    int id = 0;
    std::vector<int32_t> values;
};

inline std::optional<Event> ParseEvent(const std::string& message)
{
    const size_t header = 5;
    if (message.size() < header)
        return std::nullopt;
    const auto at = [&](size_t offset) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(message[offset + i]);
        return value;
    };
    Event event;
    event.id = static_cast<int>(at(0));
    for (size_t offset = header; offset + 4 <= message.size(); offset += 4)
        event.values.push_back(static_cast<int32_t>(at(offset)));
    return event;
}

// A board object whose camera flash wizard a test can mark as running.
class TestBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void SetFlashWizardRunning(bool running)
    {
        RunExclusive([&] { m_bWizardActive = running; });
    }
};

// Takes the board-object lock on a thread of its own once Take is called, and holds it until
// Release (or its end).
class BoardLockHolder {
public:
    ~BoardLockHolder() { Release(); }
    // Only the first call starts the holder.
    void Take()
    {
        if (m_taken.exchange(true))
            return;
        m_thread = std::thread([this] {
            CCriticalSectionProtectScope boards(&boardtest::Router().GetBoardObjectCS());
            std::unique_lock<std::mutex> hold(m_lock);
            m_held = true;
            m_changed.notify_all();
            m_changed.wait(hold, [this] { return m_release; });
        });
    }
    bool WaitHeld()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, std::chrono::seconds(20), [this] { return m_held; });
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_release = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_taken{false};
    std::mutex m_lock;  // guards the two flags below
    bool m_held = false;
    bool m_release = false;
    std::condition_variable m_changed;
    std::thread m_thread;
};

class SdkDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.Register(2)); }
    void TearDown() override
    {
        EXPECT_TRUE(CloseAndWaitForApplicationGone(client, 1));
        boardtest::ResetBoards();
    }

    // A board record with a board object of `model` on a recording connection; its number.
    int AddBoard(unsigned char model, bool protocol2, unsigned short productId = 0x0001)
    {
        const std::wstring path = L"/dev/sdk-device-" + std::to_wstring(m_connections.size());
        auto* connection =
            new boardtest::FakeConnection(boardtest::ConnectionInfo(path.c_str(), ZB_PORT_NONE, productId));
        const int board = boardtest::AddBoard(connection);
        boardtest::Settings().SetBoardIsSerialProtocol2(board, protocol2);
        // The router takes the object's life.
        auto* object = new TestBoard(board);
        if (protocol2)
            object->SetProtocol2ModelNumber(model);
        else
            object->SetLegacyModelNumber(model);
        boardtest::Settings().SetBoardCZENTABoardPtr(board, object);
        m_connections.resize(static_cast<size_t>(board) + 1, nullptr);
        m_connections[static_cast<size_t>(board)] = connection;
        return board;
    }
    // A board on a serial line to `simulator`, once it is open and known as `model`; its number.
    // The simulator must outlive the test's boards (they go off line in TearDown).
    int AddSimulatedBoard(const zbtest::CControllerSimulator& simulator, unsigned char model)
    {
        const int board = boardtest::BringSerialProtocol2BoardOnline(simulator.LinkPath());
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                CZENTABoard* object = boardtest::Settings().GetBoardCZENTABoardPtr(board);
                return boardtest::Settings().GetBoardStatus(board) == BOARD_STATUS_OPEN && object &&
                       object->GetModelNumber() == model;
            },
            20000))
            << simulator.Log().Text();
        return board;
    }
    TestBoard& Board(int board)
    {
        return *static_cast<TestBoard*>(boardtest::Settings().GetBoardCZENTABoardPtr(board));
    }

    boardtest::FakeConnection& Connection(int board) { return *m_connections.at(static_cast<size_t>(board)); }

    // Waits until the clients 1 to `count` have their registered applications.
    static void WaitForApplications(int count)
    {
        ASSERT_TRUE(zbtest::Eventually(
            [count] {
                ZBrdSDKLockAppData lock;
                for (int id = 1; id <= count; ++id)
                    if (!theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(id))
                        return false;
                return true;
            },
            10000));
    }

    // Sends the request without waiting (what it makes the server send stays to be read).
    void Send(MessageIntf* message) { client.Send(WireBytes(message)); }

    // Sends the request and waits until the server has handled it (a flush round trip on the same
    // connection, which passes over the events sent meanwhile).
    void Request(MessageIntf* message)
    {
        client.Send(WireBytes(message));
        ASSERT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, ++blockingId));
    }

    // The packets the board wrote since the last call, without their report id byte.
    std::vector<Bytes> TakeWritten(int board)
    {
        boardtest::FakeConnection* connection = m_connections.at(static_cast<size_t>(board));
        const std::vector<Bytes> all = connection->Written();
        size_t& taken = m_taken[board];
        std::vector<Bytes> fresh;
        for (size_t i = taken; i < all.size(); ++i)
            fresh.emplace_back(all[i].begin() + 1, all[i].end());
        taken = all.size();
        return fresh;
    }
    // The legacy payloads (c, d1, d2, d3) the board wrote since the last call.
    std::vector<zbtest::LegacyPayload> TakeLegacy(int board)
    {
        zbtest::LegacyDecoder decoder;
        std::vector<zbtest::LegacyPayload> payloads;
        for (const Bytes& packet : TakeWritten(board))
            for (const auto& piece : decoder.Feed(std::vector<uint8_t>(packet.begin(), packet.end())))
                if (!piece.junk)
                    payloads.push_back(piece.payload);
        return payloads;
    }
    // The protocol-2 frames (command, then payload) the board wrote since the last call.
    std::vector<Bytes> TakeSp2(int board)
    {
        zbtest::Sp2Decoder decoder;
        std::vector<Bytes> frames;
        for (const Bytes& packet : TakeWritten(board))
            for (const auto& piece : decoder.Feed(std::vector<uint8_t>(packet.begin(), packet.end())))
                if (piece.kind == zbtest::Sp2Decoder::Kind::kFrame) {
                    Bytes frame{piece.frame.command};
                    frame.insert(frame.end(), piece.frame.payload.begin(), piece.frame.payload.end());
                    frames.push_back(frame);
                }
        return frames;
    }

    // The events `reader` receives within the time, stopping after `count`.
    static std::vector<Event> Events(SdkWireClient& reader, size_t count, int timeoutMs = 3000)
    {
        std::vector<Event> events;
        while (events.size() < count) {
            std::optional<std::string> message = reader.Receive(timeoutMs);
            if (!message)
                break;
            if (std::optional<Event> event = ParseEvent(*message))
                events.push_back(*event);
        }
        return events;
    }

    // The ids of the messages `reader` receives before the answer to a flush it sends now: what
    // the server sent it while handling the requests handled before.
    std::vector<int> IdsBeforeFlush(SdkWireClient& reader)
    {
        const uint32_t flush = ++blockingId;
        reader.Send(EmptyRequestBytes(Object::FLUSH_REQUEST_ID, flush));
        std::vector<int> ids;
        while (std::optional<std::string> message = reader.Receive()) {
            std::optional<SdkReply> reply = ParseReply(*message);
            if (reply && reply->id == Object::FLUSH_RESPONSE_ID && reply->blockingId == flush)
                return ids;
            if (std::optional<Event> event = ParseEvent(*message))
                ids.push_back(event->id);
        }
        ADD_FAILURE() << "no flush answer";
        return ids;
    }

    CBoardZBSDKServer server;
    SdkWireClient client{server.GetServerPort()};
    uint32_t blockingId = 0;

private:
    std::vector<boardtest::FakeConnection*> m_connections;  // by board number; owned by the records
    std::map<int, size_t> m_taken;
};

}  // namespace sdkdevicetest
