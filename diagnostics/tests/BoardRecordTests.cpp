// The board record: what it reads of a board from the service, and its defaults when there is no
// service. Statuses the simulated controllers never reach come from the stand-in server.

#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "BoardOneServiceTest.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBDiagBoardProperty.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "ControllerProfiles.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace boardrecordtests {

constexpr int kWaitMs = 30000;

// The five SDK objects of a program, on a core of their own.
struct SdkObjects {
    SdkObjects() : sdk(true), advanced(&sdk), boardSettings(&sdk), diag(&sdk) {}
    std::unique_ptr<CZBDiagBoardProperty> Record(int board)
    {
        return std::make_unique<CZBDiagBoardProperty>(board, &sdk, &advanced, &boardSettings, &diag);
    }
    CZBSDK2 sdk;
    CZBSDK2Advanced advanced;
    CZBSDK2BoardSettings boardSettings;
    CZBSDK2Diag diag;
};

void ExpectDefaults(const CZBDiagBoardProperty& record, int board)
{
    EXPECT_EQ(board, record.boardNumber());
    EXPECT_EQ(ZB_BOARD_STATUS(1), record.boardStatus());
    EXPECT_EQ(0, record.getBoardQCModel());
    EXPECT_FALSE(record.boardIsProjected());
    EXPECT_FALSE(record.boardIsUsb());
    EXPECT_FALSE(record.boardIsWorking());
    EXPECT_TRUE(record.getBoardPortName().isEmpty());
}

TEST(BoardRecordWithoutService, KeepsItsDefaultsAndSaysSo)
{
    RUN_INSIDE_NET_NAMESPACE();
    SdkObjects objects;
    ASSERT_FALSE(objects.advanced.ZBSDKIsConnected());
    auto record = objects.Record(3);
    ExpectDefaults(*record, 3);
    EXPECT_FALSE(record->getBoardProperties());
    EXPECT_FALSE(record->init());
    ExpectDefaults(*record, 3);
}

tagZBSDK_BOARD_SETTINGS Board(int number, int status, uint8_t model, bool projected)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.status = ZB_BOARD_STATUS(status);
    record.modelNumber = model;
    record.isProjected = projected;
    return record;
}

class BoardRecordStandIn : public ::testing::Test {
protected:
    void Serve(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, bool usb, const wchar_t* port)
    {
        if (!m_server) {
            m_server = std::make_unique<RecordingSdkServer>();
            m_server->Start();
        }
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB, [usb](CSmartPointer<MessageIntf>* out, unsigned long id) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_IS_USB + 1, id, 1, usb ? 1 : 0);
        });
        const std::wstring name = port;
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [name](CSmartPointer<MessageIntf>* out, unsigned long id) {
                               CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, id,
                                                               name.c_str());
                           });
    }

    std::unique_ptr<RecordingSdkServer> m_server;
};

TEST_F(BoardRecordStandIn, WorkingOnlyForOpenAndCalibrationNeeded)
{
    RUN_INSIDE_NET_NAMESPACE();
    const struct {
        int status;
        bool working;
    } cases[] = {{0, true}, {11, true}, {1, false}, {4, false}, {8, false}, {12, false}, {13, false}};
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    int number = 0;
    for (const auto& c : cases) {
        ++number;
        boards.push_back(Board(number, c.status, static_cast<uint8_t>(150 + number), number % 2 == 0));
    }
    ASSERT_NO_FATAL_FAILURE(Serve(boards, true, L"USB Controller (ttyACM0)"));
    SdkObjects objects;
    ASSERT_TRUE(objects.advanced.ZBSDKIsConnected());

    number = 0;
    for (const auto& c : cases) {
        ++number;
        SCOPED_TRACE(c.status);
        auto record = objects.Record(number);
        EXPECT_TRUE(record->getBoardProperties());
        EXPECT_EQ(number, record->boardNumber());
        EXPECT_EQ(ZB_BOARD_STATUS(c.status), record->boardStatus());
        EXPECT_EQ(c.working, record->boardIsWorking());
        EXPECT_EQ(150 + number, record->getBoardQCModel());
        EXPECT_EQ(number % 2 == 0, record->boardIsProjected());
        EXPECT_TRUE(record->boardIsUsb());
        EXPECT_EQ(QStringLiteral("USB Controller (ttyACM0)"), record->getBoardPortName());
    }
}

TEST_F(BoardRecordStandIn, ARefreshFollowsTheBoardButKeepsItsNumber)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 0, 200, true), Board(2, 0, 157, false)}, true, L"USB (ttyACM0)"));
    SdkObjects objects;
    auto record = objects.Record(2);
    EXPECT_TRUE(record->boardIsUsb());
    EXPECT_EQ(QStringLiteral("USB (ttyACM0)"), record->getBoardPortName());
    EXPECT_TRUE(record->boardIsWorking());
    EXPECT_EQ(157, record->getBoardQCModel());

    // The board moves to a serial line and needs calibration (the client's cached list carries
    // the new status).
    ASSERT_NO_FATAL_FAILURE(Serve({Board(1, 0, 200, true), Board(2, 11, 157, false)}, false, L"COM3"));
    ASSERT_EQ(0, objects.boardSettings.ZBSDKSetBoardStatus(2, ZB_BOARD_STATUS(11)));
    EXPECT_TRUE(record->getBoardProperties());
    EXPECT_EQ(2, record->boardNumber());
    EXPECT_FALSE(record->boardIsUsb());
    EXPECT_EQ(QStringLiteral("COM3"), record->getBoardPortName());
    EXPECT_EQ(ZB_BOARD_STATUS(11), record->boardStatus());
    EXPECT_TRUE(record->boardIsWorking());

    // A board the list does not hold reads as the SDK's unknown board.
    auto unknown = objects.Record(7);
    EXPECT_EQ(ZB_BOARD_STATUS(4), unknown->boardStatus());
    EXPECT_EQ(133, unknown->getBoardQCModel());
    EXPECT_TRUE(unknown->boardIsProjected());
    EXPECT_FALSE(unknown->boardIsWorking());
}

class BoardRecordService : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override { StopBoardOne(); }
};

TEST_F(BoardRecordService, ReadsTheSimulatedBoardAndFollowsItsStatus)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
    SdkObjects objects;
    ASSERT_TRUE(zbtest::Eventually([&] { return objects.advanced.ZBSDKIsConnected(); }, kWaitMs));

    auto record = objects.Record(1);
    EXPECT_EQ(1, record->boardNumber());
    EXPECT_EQ(ZB_BOARD_STATUS(0), record->boardStatus()) << Log();
    EXPECT_TRUE(record->boardIsWorking());
    EXPECT_FALSE(record->boardIsProjected());
    EXPECT_FALSE(record->boardIsUsb()) << "a serial line";
    EXPECT_NE(0, record->getBoardQCModel());
    EXPECT_NE(133, record->getBoardQCModel());
    EXPECT_FALSE(record->getBoardPortName().isEmpty());

    // Taken out of use, the board no longer works; put back, it leaves that status.
    ASSERT_EQ(0, objects.boardSettings.ZBSDKSetBoardStatus(1, ZB_BOARD_STATUS(8)));
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            objects.sdk.ZBSDKProcessData();
            return record->getBoardProperties() && record->boardStatus() == 8;
        },
        kWaitMs))
        << Log();
    EXPECT_FALSE(record->boardIsWorking());
    ASSERT_EQ(0, objects.boardSettings.ZBSDKSetBoardStatus(1, ZB_BOARD_STATUS(1)));
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            objects.sdk.ZBSDKProcessData();
            return record->getBoardProperties() && record->boardStatus() != 8 && record->boardStatus() != 1;
        },
        kWaitMs))
        << Log();
    const ZB_BOARD_STATUS reopened = record->boardStatus();
    EXPECT_EQ(reopened == 0 || reopened == 11, record->boardIsWorking()) << reopened;

    // The service gone: the record keeps what it read.
    StopBoardOne();
    ASSERT_TRUE(zbtest::Eventually([&] { return !objects.advanced.ZBSDKIsConnected(); }, kWaitMs));
    EXPECT_FALSE(record->getBoardProperties());
    EXPECT_EQ(reopened, record->boardStatus());
    EXPECT_EQ(1, record->boardNumber());
}

}  // namespace boardrecordtests
