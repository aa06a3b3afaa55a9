#pragma once
// Fixture of the board-settings request tests: the service's SDK server with one wire client,
// board records in the sandboxed store, and boards the router brings on line without a device.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CBoardZBSDKServer.h"
#include "CMessageConstants.h"
#include "CVariableData.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "MessageBytes.h"
#include "SdkTestSupport.h"

namespace sdksettingstest {

using Ids = CZBSDKServerObject;
using boardtest::Router;
using boardtest::Settings;

inline std::string Bytes(MessageIntf* message)
{
    CSmartPointer<MessageIntf> held(message);
    return zbtest::MessageBytes(*held);
}

inline int MessageId(const std::string& message)
{
    if (message.size() < 4)
        return -1;
    return (static_cast<unsigned char>(message[0]) << 24) | (static_cast<unsigned char>(message[1]) << 16) |
           (static_cast<unsigned char>(message[2]) << 8) | static_cast<unsigned char>(message[3]);
}

// The text of a string reply (16-bit length, then UTF-8, after the 9-byte header).
inline std::string ReplyText(const std::string& reply)
{
    if (reply.size() < 11)
        return "<none>";
    const size_t length = (static_cast<unsigned char>(reply[9]) << 8) | static_cast<unsigned char>(reply[10]);
    return reply.substr(11, length);
}

// How long an answer may take: a request that makes a board record writes the store many times.
constexpr int kPatientMs = 30000;

// A stored int of the board's section, `fallback` when it is not there.
inline int StoredInt(int board, const wchar_t* key, int fallback = -12345)
{
    return Settings().LoadBoardInt(board, CAtlString(key), fallback, CAtlString());
}

class SdkSettingsFixture : public boardtest::BoardRecordsTest {
protected:
    SdkSettingsFixture()
    {
        Router().SetBoardFactory([](int board) { return new CZENTABoard(board); });
    }
    ~SdkSettingsFixture() override { Router().SetBoardFactory(nullptr); }
    void SetUp() override
    {
        ASSERT_TRUE(client.Register(2));
        ASSERT_TRUE(Drain(client));
    }

    // A board record for the path, on line through the router (its object has no thread).
    int OnlineBoard(const wchar_t* path)
    {
        const int board = boardtest::AddBoard(path);
        Router().BringBoardOnline(board);
        return board;
    }

    // Every message `to` gets before the answer to a flush sent now; none when no answer came.
    std::optional<std::vector<std::string>> Drain(SdkWireClient& to)
    {
        const uint32_t id = ++m_blockingId;
        to.Send(EmptyRequestBytes(Ids::FLUSH_REQUEST_ID, id));
        std::vector<std::string> before;
        for (;;) {
            std::optional<std::string> message = to.Receive(kPatientMs);
            if (!message)
                return std::nullopt;
            if (MessageId(*message) == Ids::FLUSH_RESPONSE_ID)
                return before;
            before.push_back(*message);
        }
    }
    // Sends the message and waits until the service has handled it.
    void Send(MessageIntf* message)
    {
        client.Send(Bytes(message));
        ASSERT_TRUE(Drain(client));
    }
    // A blocking request of ints; the whole reply.
    std::string AskInts(int id, std::vector<int> values)
    {
        CSmartPointer<CVariableIntRequestMessage> request(
            values.size() == 1 ? new CVariableIntRequestMessage(id, id + 1, 1, values[0])
                               : new CVariableIntRequestMessage(id, id + 1, 2, values[0], values[1]));
        const uint32_t blocking = ++m_blockingId;
        request->SetBlockingID(blocking);
        return client.AskWith(zbtest::MessageBytes(*request), blocking, kPatientMs).value_or("");
    }
    // The ints of a reply to a request of ints.
    std::vector<int32_t> AskForInts(int id, std::vector<int> values)
    {
        std::optional<SdkReply> reply = ParseReply(AskInts(id, std::move(values)));
        return reply ? reply->values : std::vector<int32_t>{};
    }

    // The id of a new remote board `by` asks for; -777 without an answer.
    int CreateRemote(SdkWireClient& by)
    {
        const std::optional<SdkReply> reply = by.Ask(Ids::GET_REMOTE_BOARD_ID, ++m_blockingId, kPatientMs);
        return reply && reply->values.size() == 1 ? reply->values[0] : -777;
    }
    // The service's answer to the annotation `by` sends for the remote id; -777 without one.
    int AnnotateRemote(SdkWireClient& by, uint32_t id, const wchar_t* xml)
    {
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, id, CVariableData::DATA_TYPE_STRING_W, xml);
        CSmartPointer<CVariableDataRequestMessage> request(
            new CVariableDataRequestMessage(Ids::SEND_XML_ANNOTATION_ID, Ids::SEND_XML_ANNOTATION_ID + 1, &data));
        const uint32_t blocking = ++m_blockingId;
        request->SetBlockingID(blocking);
        std::optional<SdkReply> reply =
            ParseReply(by.AskWith(zbtest::MessageBytes(*request), blocking, kPatientMs).value_or(""));
        return reply && reply->values.size() == 1 ? reply->values[0] : -777;
    }

    CBoardZBSDKServer server;
    ServiceServerScope scope{server};
    SdkWireClient client{server.GetServerPort()};

private:
    uint32_t m_blockingId = 100;
};

}  // namespace sdksettingstest
