// Every wrapper method over its core: the request reaches the service (a stand-in that writes
// down what arrives and answers the questions), its answer comes back through the method, and
// without a service requests answer -3 while "value" methods answer 0.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CIntArrayResponseMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "WrapperMethodTable.h"

namespace wrappermethods {
namespace {

constexpr int kStandInWaitMs = 20000;
constexpr int kAnswer = 7;

// The stand-in's answer of the given form for request `id`.
RecordingSdkServer::Reply Answer(Reply reply, int id)
{
    const int replyId = id + 1;
    using VD = CVariableData;
    return [reply, replyId](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        switch (reply) {
        case Reply::Int1: CVariableIntResponseMessage::Create(out, replyId, blocking, 1, kAnswer); break;
        case Reply::Int2: CVariableIntResponseMessage::Create(out, replyId, blocking, 2, kAnswer, kAnswer); break;
        case Reply::Int4:
            CVariableIntResponseMessage::Create(out, replyId, blocking, 4, kAnswer, kAnswer, kAnswer, kAnswer);
            break;
        case Reply::Text:
        case Reply::WideText: CStringResponseMessage::CreateW(out, replyId, blocking, L"answer"); break;
        case Reply::FiveInts: CVariableIntResponseMessage::Create(out, replyId, blocking, 5, 1, 2, 3, 4, 5); break;
        case Reply::IntArray: {
            const int window[3] = {0x700, 1, 2};
            CIntArrayResponseMessage::Create(out, replyId, blocking, window, 3);
            break;
        }
        default: {
            const uint32_t window = 0x700;
            const VD data = reply == Reply::Found      ? VD(1, VD::DATA_TYPE_BOOLEAN, 1)
                            : reply == Reply::Double   ? VD(1, VD::DATA_TYPE_DOUBLE, 2.5)
                            : reply == Reply::Uint32   ? VD(1, VD::DATA_TYPE_INT32, kAnswer)
                            : VD(1, VD::DATA_TYPE_MEMORYBUFFER, reinterpret_cast<const char*>(&window),
                                 static_cast<long>(sizeof window));
            CVariableDataResponseMessage::Create(out, replyId, blocking, &data);
            break;
        }
        }
    };
}

}  // namespace

TEST(WrapperMethods, WithoutAServiceRequestsAnswerMinus3AndValuesAnswer0)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    Wrappers w(true);
    ASSERT_FALSE(w.main.GetZBSDKInternal()->IsConnected());
    Scratch s;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.method);
        switch (row.kind) {
        case Request:
        case Question:
        case Cached: EXPECT_EQ(row.call(w, s), CZBSDKInternal::RESULT_NOT_CONNECTED); break;
        case Value:
        case CachedValue:
        case Zero:
        case Flush:
        case Presence:
        case Annotation: EXPECT_EQ(row.call(w, s), 0); break;
        case Local: break;
        }
    }
}

TEST(WrapperMethods, EachRequestReachesTheServiceAndItsAnswerComesBack)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    RecordingSdkServer server;
    tagZBSDK_BOARD_SETTINGS board;
    board.boardNumber = 1;
    server.SetBoardList({board});
    const std::vector<Row> rows = Rows();
    for (const Row& row : rows)
        if (row.reply != Reply::Nothing)
            server.SetReply(row.id, Answer(row.reply, row.id));
    server.SetReply(207, Answer(Reply::Int1, 207));
    server.Start();
    Wrappers w(true);
    ASSERT_TRUE(w.main.GetZBSDKInternal()->IsConnected());
    ASSERT_TRUE(zbtest::Eventually([&] { return server.Registrations() == 1; }, kStandInWaitMs));
    Scratch s;
    for (const Row& row : rows) {
        if (row.kind == Local)
            continue;
        SCOPED_TRACE(row.method);
        server.ClearRequests();
        const long long result = row.call(w, s);
        switch (row.kind) {
        case Value: EXPECT_EQ(result, row.value); break;
        case Annotation: EXPECT_EQ(result, kAnswer); break;
        case CachedValue: break;  // what earlier rows wrote into the cache
        default: EXPECT_EQ(result, 0); break;
        }
        if (row.id == 0)
            continue;
        const bool arrived = zbtest::Eventually(
            [&] {
                for (const std::string& bytes : server.RawRequests())
                    if (RequestIdOf(bytes) == row.id)
                        return true;
                return false;
            },
            kStandInWaitMs);
        EXPECT_TRUE(arrived) << "request " << row.id;
    }
}

}  // namespace wrappermethods
