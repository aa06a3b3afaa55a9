// The SDK server's own requests over a real loopback connection: version, flush, own client id
// and prepare-report, and the messages it drops without an answer.
#include <gtest/gtest.h>

#include <memory>

#include "CIntMessage.h"
#include "CMessageConstants.h"
#include "CZBSDKServerObject.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"

namespace {

using Ids = CZBSDKServerObject;

// Each case runs in a network namespace of its own: the server is published on the discovery
// group, where clients of other processes would find it and be counted among its hooks.
class SdkServerRequestsTest : public ::testing::Test {
protected:
    void Prepare()
    {
        serverHeld = std::make_unique<RecordingSdkServer>();
        clientHeld = std::make_unique<SdkWireClient>(serverHeld->GetServerPort());
        ASSERT_TRUE(Client().Register(2));
        ASSERT_TRUE(Server().WaitForEvents(1));
    }
    RecordingSdkServer& Server() { return *serverHeld; }
    SdkWireClient& Client() { return *clientHeld; }

    // Whether the connection still answers: a flush comes back.
    bool StillServed() { return Client().Ask(Ids::FLUSH_REQUEST_ID, 999).has_value(); }

    std::unique_ptr<RecordingSdkServer> serverHeld;
    std::unique_ptr<SdkWireClient> clientHeld;  // after the server: goes first
};

TEST_F(SdkServerRequestsTest, VersionIsAnsweredWithTheFourPartsInOrder)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    std::optional<SdkReply> reply = Client().Ask(Ids::GET_VERSION_REQUEST_ID, 0x01020304);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, CMessageConstants::USER_MESSAGE_BASE_ID + 2);
    EXPECT_EQ(reply->kind, CMessageConstants::MESSAGE_TYPE_BLOCKING_RESPONSE);
    EXPECT_EQ(reply->blockingId, 0x01020304u);
    EXPECT_EQ(reply->values, (std::vector<int32_t>{4, 1, 2, 3}));
}

TEST_F(SdkServerRequestsTest, FlushIsAnsweredEmptyAfterEveryEarlierRequest)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Client().Send(StringMessageBytes(Ids::PREPARE_REPORT_ID, L"/a"));
    Client().Send(StringMessageBytes(Ids::PREPARE_REPORT_ID, L"/b"));
    std::optional<SdkReply> reply = Client().Ask(Ids::FLUSH_REQUEST_ID, 42);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, CMessageConstants::USER_MESSAGE_BASE_ID + 4);
    EXPECT_EQ(reply->blockingId, 42u);
    EXPECT_TRUE(reply->values.empty());
    // Both requests were handled before the answer was sent.
    EXPECT_EQ(Server().Events().size(), 5u);
}

TEST_F(SdkServerRequestsTest, OwnIdIsAnsweredWithTheBlockingIdOfEachRequest)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (uint32_t blockingId : {1u, 0xFFFFFFFFu}) {
        std::optional<SdkReply> reply = Client().Ask(Ids::GET_MY_APP_ID_REQUEST_ID, blockingId);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->id, CMessageConstants::USER_MESSAGE_BASE_ID + 255);
        EXPECT_EQ(reply->blockingId, blockingId);
        EXPECT_EQ(reply->values, std::vector<int32_t>{1});
    }
}

// Two requests of one id outstanding at once: each reply carries its own request's blocking id.
TEST_F(SdkServerRequestsTest, TwoOutstandingRequestsOfOneIdGetTheirOwnReplies)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Client().Send(EmptyRequestBytes(Ids::GET_VERSION_REQUEST_ID, 11));
    Client().Send(EmptyRequestBytes(Ids::GET_VERSION_REQUEST_ID, 22));
    std::vector<uint32_t> blockingIds;
    for (int i = 0; i < 2; ++i) {
        std::optional<std::string> bytes = Client().Receive();
        ASSERT_TRUE(bytes);
        std::optional<SdkReply> reply = ParseReply(*bytes);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->id, CMessageConstants::USER_MESSAGE_BASE_ID + 2);
        EXPECT_EQ(reply->values, (std::vector<int32_t>{4, 1, 2, 3}));
        blockingIds.push_back(reply->blockingId);
    }
    EXPECT_EQ(blockingIds, (std::vector<uint32_t>{11, 22}));
    EXPECT_FALSE(Client().Receive(200)) << "one reply each";
}

TEST_F(SdkServerRequestsTest, PrepareReportReachesBothHooksWideFirstWithoutAnswer)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Client().Send(StringMessageBytes(Ids::PREPARE_REPORT_ID, L"/home/u/report.html"));
    ASSERT_TRUE(Server().WaitForEvents(3));
    EXPECT_EQ(Server().Events()[1], "reportW /home/u/report.html");
    EXPECT_EQ(Server().Events()[2], "reportA /home/u/report.html");
    EXPECT_FALSE(Client().Receive(200)) << "the request has no answer";

    Client().Send(StringMessageBytes(Ids::PREPARE_REPORT_ID, L"/tmp/caf\u00e9.html"));
    ASSERT_TRUE(Server().WaitForEvents(4));
    EXPECT_EQ(Server().Events()[3], "reportW /tmp/caf\xC3\xA9.html");
}

// Messages the stub drops: no hook, no answer, and the connection goes on.
struct DroppedCase {
    const char* name;
    std::string message;
};

void PrintTo(const DroppedCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string Truncated(const std::string& bytes, size_t drop)
{
    return bytes.substr(0, bytes.size() - drop);
}

std::string EmptyRequestOfId(int id)
{
    return EmptyRequestBytes(id, 7);
}

class SdkServerDroppedTest : public SdkServerRequestsTest, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(SdkServerDroppedTest, NoHookNoAnswer)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Client().Send(GetParam().message);
    EXPECT_FALSE(Client().Receive(300));
    EXPECT_TRUE(StillServed());
    EXPECT_EQ(Server().Events().size(), 1u) << "only the connection was reported: "
                                          << ::testing::PrintToString(Server().Events());
}

std::string IntMessageOfId(int id)
{
    CSmartPointer<CIntMessage> message(new CIntMessage(id, 5));
    return zbtest::MessageBytes(*message);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SdkServerDroppedTest,
    ::testing::Values(
        DroppedCase{"VersionWithoutBlockingId", Truncated(EmptyRequestOfId(Ids::GET_VERSION_REQUEST_ID), 4)},
        DroppedCase{"OwnIdCutInItsBlockingId", Truncated(EmptyRequestOfId(Ids::GET_MY_APP_ID_REQUEST_ID), 1)},
        DroppedCase{"BoardListWithoutBlockingId", Truncated(EmptyRequestOfId(Ids::BOARD_SETTINGS_REQUEST_ID), 4)},
        DroppedCase{"VersionSentAsync", IntMessageOfId(Ids::GET_VERSION_REQUEST_ID)},
        DroppedCase{"ReportPathShorterThanItsLength",
                    Truncated(StringMessageBytes(Ids::PREPARE_REPORT_ID, L"/home/u/report.html"), 3)},
        DroppedCase{"ReportWithoutItsLength", Truncated(StringMessageBytes(Ids::PREPARE_REPORT_ID, L""), 2)},
        DroppedCase{"FirstIdPastTheTable", EmptyRequestOfId(Ids::TABLE_SIZE)},
        DroppedCase{"NegativeId", EmptyRequestOfId(-1)},
        DroppedCase{"FrameworkId", EmptyRequestOfId(4)},
        DroppedCase{"SdkIdWithoutReader", EmptyRequestOfId(CMessageConstants::USER_MESSAGE_BASE_ID + 23)},
        DroppedCase{"NoBytesAtAll", std::string()}),
    [](const ::testing::TestParamInfo<DroppedCase>& info) { return info.param.name; });

}  // namespace
