// Protocol-2 reports that reach a registered SDK client end to end: a board on the simulated
// controller's serial line, a real board object and the service's SDK server. A camera board that
// needs calibration raises the calibration bubble of its family and takes it back once calibrated,
// and the board serial number the controller reports is announced.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "BoardTestSupport.h"
#include "C2i1bStringMessage.h"
#include "CBoardZBSDKServer.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "MessageBytes.h"
#include "MonotonicClock.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace {

using zbtest::CControllerSimulator;

constexpr int kEventWaitMs = 30000;
constexpr int kBubbleEvent = ZBSDKCatalogue::Id(264);
constexpr int kSerialNumberEvent = ZBSDKCatalogue::Id(76);
// A large camera board of model 153 (device type 0x60), whose start-up asks its board serial number.
constexpr uint8_t kPellionDevice = 0x60;
constexpr int kUnitBoard = 16;
constexpr uint8_t kDeviceInfoCommand = 0x80;
constexpr uint8_t kStatusNeedsCalibration = 0x10;
constexpr uint8_t kStatusCommand = 0x00;
constexpr int kBubbleCalibrationDone = 10;

// The id of a received message: its first four bytes, big-endian.
int MessageId(const std::string& bytes)
{
    int id = 0;
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        id = (id << 8) | static_cast<unsigned char>(bytes[i]);
    return id;
}

class Sp2SdkEventsSimulatorTest : public boardtest::BoardRecordsTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(CloseAndWaitForApplicationGone(m_client, 1));
        boardtest::BoardRecordsTest::TearDown();
    }

    // The client registered first, then a board on a serial line to a controller of `profile`.
    void Connect(const zbtest::Protocol2Profile& profile)
    {
        ASSERT_TRUE(m_client.Register(2));
        ASSERT_NO_FATAL_FAILURE(Plug(profile));
    }

    // A board on a serial line to a controller of `profile`, in place of any before it; what the
    // going boards told the client is passed over.
    void Plug(const zbtest::Protocol2Profile& profile)
    {
        boardtest::ResetBoards();
        ASSERT_TRUE(m_client.Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, ++m_blockingId));
        m_client.TakeKept();
        m_simulator.reset();  // its link path is the next one's
        m_simulator = std::make_unique<CControllerSimulator>(profile, std::getenv("TMPDIR"));
        m_board = boardtest::BringSerialProtocol2BoardOnline(m_simulator->LinkPath());
    }

    // The first message of `id` the client gets (the others passed over), or none in time; with a
    // `type`, the first whose second value (after the board number) is that type.
    std::optional<std::string> Await(int id, std::optional<int> type = std::nullopt)
    {
        const uint64_t deadline = MonotonicClock::Milliseconds() + kEventWaitMs;
        while (MonotonicClock::Milliseconds() < deadline) {
            const std::optional<std::string> message = m_client.Receive(1000);
            if (message && MessageId(*message) == id && (!type || *message == BubbleBytes(*type)))
                return message;
        }
        return std::nullopt;
    }

    // The bubble of `type` at the lower right of the board's display.
    std::string BubbleBytes(int type) const
    {
        const tagRECT display = boardtest::Settings().GetBoardDisplayRectangle(m_board, 0);
        CSmartPointer<CVariableIntMessage> bubble(new CVariableIntMessage(
            kBubbleEvent, 4, m_board, type, static_cast<int>(display.right), static_cast<int>(display.bottom)));
        return zbtest::MessageBytes(*bubble);
    }

    CBoardZBSDKServer m_server;
    ServiceServerScope m_service{m_server};
    SdkWireClient m_client{m_server.GetServerPort()};
    std::unique_ptr<CControllerSimulator> m_simulator;
    int m_board = -1;
    uint32_t m_blockingId = 0;
};

TEST_F(Sp2SdkEventsSimulatorTest, ABoardThatNeedsCalibrationRaisesTheBubbleOfItsFamilyAtItsDisplaysLowerRight)
{
    struct Case {
        const char* name;
        uint8_t deviceType;
        int bubble;
    };
    const Case cases[] = {
        {"a multi-touch camera board", 0x62, 7},
        {"a large camera board", kPellionDevice, 9},
        {"a camera system", 0x7A, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(c.deviceType);
        profile.statusBits = kStatusNeedsCalibration;
        if (&c == cases)
            ASSERT_NO_FATAL_FAILURE(Connect(profile));
        else
            ASSERT_NO_FATAL_FAILURE(Plug(profile));
        const std::optional<std::string> bubble = Await(kBubbleEvent);
        ASSERT_TRUE(bubble) << m_simulator->Log().Text();
        EXPECT_EQ(*bubble, BubbleBytes(c.bubble));
    }
}

TEST_F(Sp2SdkEventsSimulatorTest, ACalibratedBoardTakesTheBubbleBack)
{
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(kPellionDevice);
    profile.statusBits = kStatusNeedsCalibration;
    ASSERT_NO_FATAL_FAILURE(Connect(profile));
    ASSERT_TRUE(Await(kBubbleEvent)) << m_simulator->Log().Text();

    m_simulator->SetHandler(kStatusCommand, [](const zbtest::LoggedFrame&) {
        return std::vector<zbtest::SimulatorReply>{{kStatusCommand, {kPellionDevice, 0x00}}};
    });
    EXPECT_TRUE(Await(kBubbleEvent, kBubbleCalibrationDone)) << m_simulator->Log().Text();
}

// The board serial number the controller reports, and a serial number that the device at
// address 0xFF reports as its own, reach the client as the board's serial number.
TEST_F(Sp2SdkEventsSimulatorTest, TheBoardSerialNumberReachesTheClient)
{
    const std::string own = "ZB-FF-0017";
    struct Case {
        const char* name;
        uint8_t deviceType;
        bool askedFromTheBoard;  // the test asks item 2, which the device answers from 0xFF
        const char* serial;
    };
    const Case cases[] = {
        {"the board serial number of a large camera board", kPellionDevice, false, "SB880-77-0042"},
        {"the serial number of the device at 0xFF", 0x01, true, own.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(c.deviceType);
        // No text of its own that could interleave with the one asked for below.
        if (c.askedFromTheBoard)
            profile.deviceInfo.erase({c.deviceType, 0, 2});
        if (&c == cases)
            ASSERT_NO_FATAL_FAILURE(Connect(profile));
        else
            ASSERT_NO_FATAL_FAILURE(Plug(profile));
        if (c.askedFromTheBoard) {
            m_simulator->SetHandler(kDeviceInfoCommand, [&own](const zbtest::LoggedFrame& heard) {
                std::vector<zbtest::SimulatorReply> replies;
                if (heard.payload.size() >= 3 && heard.payload[2] == 2) {
                    std::vector<uint8_t> text{0xFF, 0, 2, static_cast<uint8_t>(own.size())};
                    text.insert(text.end(), own.begin(), own.end());
                    replies.push_back({kDeviceInfoCommand, text});
                }
                return replies;
            });
            boardtest::Settings().GetBoardCZENTABoardPtr(m_board)->SendDeviceInfoQuerySet(c.deviceType, 0, 2, false);
        }
        CSmartPointer<MessageIntf> expected;
        C2i1bStringMessage::CreateA(&expected, kSerialNumberEvent, kUnitBoard, m_board, 0, false, c.serial);
        const std::string bytes = zbtest::MessageBytes(*expected);
        std::optional<std::string> serial;
        do
            serial = Await(kSerialNumberEvent);
        while (serial && *serial != bytes);
        ASSERT_TRUE(serial) << m_simulator->Log().Text();
        EXPECT_EQ(*serial, bytes);
    }
}

}  // namespace

RUN_CASES_INSIDE_NET_NAMESPACE(Sp2SdkEventsSimulatorTest);
