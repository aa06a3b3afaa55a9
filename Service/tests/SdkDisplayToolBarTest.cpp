// Display tool bar requests over the wire: each query and setting type reaches the bar as its
// command, types outside the tables send nothing, and reads answer from what the analyser holds.
#include "C2IntMessage.h"
#include "C3IntMessage.h"
#include "CIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "NetNamespace.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

constexpr unsigned char kLegacyModel = 14;

class SdkDisplayToolBarTest : public SdkDeviceTest {
protected:
    std::vector<zbtest::LegacyPayload> After(MessageIntf* message)
    {
        Request(message);
        return TakeLegacy(m_board);
    }
    int Get(int type, int board)
    {
        CSmartPointer<CVariableIntRequestMessage> request(
            new CVariableIntRequestMessage(Object::QBAR_GET_ID, Object::QBAR_GET_ID + 1, 2, type, board));
        request->SetBlockingID(++blockingId);
        std::optional<std::string> reply = client.AskWith(zbtest::MessageBytes(*request), blockingId);
        std::optional<SdkReply> parsed = reply ? ParseReply(*reply) : std::nullopt;
        return parsed && parsed->values.size() == 1 ? parsed->values[0] : -1;
    }
    int m_board = AddBoard(kLegacyModel, false);
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkDisplayToolBarTest);

TEST_F(SdkDisplayToolBarTest, QueriesAndSettingsReachTheBarAsTheirCommands)
{
    const struct {
        const char* name;
        MessageIntf* message;
        std::vector<zbtest::LegacyPayload> sent;
    } cases[] = {
        {"query presence", new C2IntMessage(Object::QBAR_QUERY_ID, 0, m_board), {{0x80, 0x00, 0, 0}}},
        {"query lamp hours", new C2IntMessage(Object::QBAR_QUERY_ID, 10, m_board), {{0x80, 0x0B, 0, 0}}},
        {"query operational mode", new C2IntMessage(Object::QBAR_QUERY_ID, 12, m_board), {{0x80, 0x11, 0, 0}}},
        {"query type 13: nothing", new C2IntMessage(Object::QBAR_QUERY_ID, 13, m_board), {}},
        {"query on a board beyond the records", new C2IntMessage(Object::QBAR_QUERY_ID, 0, m_board + 1), {}},
        {"set brightness", new C3IntMessage(Object::QBAR_SET_ID, 1, m_board, 40), {{0x80, 0x05, 0x01, 40}}},
        {"set operational mode", new C3IntMessage(Object::QBAR_SET_ID, 7, m_board, 2), {{0x80, 0x11, 0x01, 2}}},
        {"set type 8: nothing", new C3IntMessage(Object::QBAR_SET_ID, 8, m_board, 2), {}},
        {"presence", new CIntMessage(Object::QBAR_QUERY_PRESENCE_ID, m_board), {{0x80, 0x00, 0, 0}}},
        {"checksums", new CIntMessage(Object::QBAR_GET_FW_CHECKSUMS_ID, m_board), {{0x80, 0x01, 0, 0}}},
        {"firmware version", new C2IntMessage(Object::QBAR_GET_FW_VERSIONS_ID, m_board, 2), {{0x80, 0x02, 0, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(After(c.message), c.sent) << c.name;
}

TEST_F(SdkDisplayToolBarTest, TargetZeroAsksForTheBootLoaderVersion)
{
    const std::vector<zbtest::LegacyPayload> sent = After(new C2IntMessage(Object::QBAR_GET_FW_VERSIONS_ID, m_board, 0));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x81) << "the boot loader's command, not the firmware query";
}

TEST_F(SdkDisplayToolBarTest, ReadsAnswerWhatTheAnalyserHoldsAndZeroOtherwise)
{
    EXPECT_EQ(Get(0, m_board), static_cast<int>(Board(m_board).GetQBarInputMode()));
    EXPECT_EQ(Get(6, m_board), 0) << "not a display tool bar board";
    EXPECT_EQ(Get(9, m_board), 0) << "no such value";
    EXPECT_EQ(Get(0, m_board + 1), 0) << "beyond the board records";
    EXPECT_TRUE(TakeLegacy(m_board).empty()) << "reads never reach the bar";
}

TEST_F(SdkDisplayToolBarTest, FirmwareQueriesWaitWhileTheCameraFlashWizardRuns)
{
    Board(m_board).SetFlashWizardRunning(true);
    EXPECT_TRUE(After(new CIntMessage(Object::QBAR_QUERY_PRESENCE_ID, m_board)).empty());
    EXPECT_TRUE(After(new CIntMessage(Object::QBAR_GET_FW_CHECKSUMS_ID, m_board)).empty());
    EXPECT_TRUE(After(new C2IntMessage(Object::QBAR_GET_FW_VERSIONS_ID, m_board, 2)).empty());
    EXPECT_EQ(After(new C2IntMessage(Object::QBAR_QUERY_ID, 0, m_board)).size(), 1u) << "value queries do not wait";
    Board(m_board).SetFlashWizardRunning(false);
    EXPECT_EQ(After(new CIntMessage(Object::QBAR_QUERY_PRESENCE_ID, m_board)).size(), 1u);
}

}  // namespace
}  // namespace sdkdevicetest
