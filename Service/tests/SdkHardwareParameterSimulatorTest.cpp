// Hardware parameters end to end: an SDK client's read goes through the service's SDK server and a
// real board object to the simulated controller on its serial line, and the controller's answer
// comes back to the client as the hardware-parameter events of the board (a multi-touch camera
// board's thresholds under the numbers of the other boards); a written USB-to-video map is what
// the display reports afterwards, and a display without a panel type is sent nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardZBSDKServer.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"
#include "Sp2StartUpSchedule.h"
#include "ZBSDKCatalogue.h"

namespace {

using Object = CZBSDKServerObject;
using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

constexpr int kParameterReplyWaitMs = 20000;
constexpr int kHardwareParameterEvent = ZBSDKCatalogue::Id(259);
constexpr int kIntHardwareParameterEvent = ZBSDKCatalogue::Id(310);

// A hardware-parameter event as the client reads it.
struct ParameterEvent {
    int id = 0;
    int board = 0;
    int parameter = 0;
    double value = 0;  // the double of event 264, the unsigned value of event 315
};

std::optional<ParameterEvent> ParseParameterEvent(const std::string& bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    ParameterEvent event;
    for (int i = 0; i < 4; ++i)
        event.id = (event.id << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    if (event.id != kHardwareParameterEvent && event.id != kIntHardwareParameterEvent)
        return std::nullopt;
    CSmartPointer<CVariableDataAsyncMessage> message(new CVariableDataAsyncMessage(event.id));
    if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
        return std::nullopt;
    uint32_t board = 0, parameter = 0, value = 0;
    double real = 0;
    const bool read = event.id == kHardwareParameterEvent
                          ? message->GetVariableData()->GetData(3, CVariableData::DATA_TYPE_INT32, &board,
                                                                CVariableData::DATA_TYPE_INT32, &parameter,
                                                                CVariableData::DATA_TYPE_DOUBLE, &real)
                          : message->GetVariableData()->GetData(3, CVariableData::DATA_TYPE_INT32, &board,
                                                                CVariableData::DATA_TYPE_INT32, &parameter,
                                                                CVariableData::DATA_TYPE_INT32, &value);
    if (!read)
        return std::nullopt;
    event.board = static_cast<int>(board);
    event.parameter = static_cast<int>(parameter);
    event.value = event.id == kHardwareParameterEvent ? real : static_cast<double>(value);
    return event;
}

class SdkHardwareParameterSimulatorTest : public boardtest::BoardRecordsTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(CloseAndWaitForApplicationGone(m_client, 1));
        boardtest::BoardRecordsTest::TearDown();
    }

    // A board on a serial line to a controller of `profile`, on line and known as `model`.
    void Connect(const zbtest::Protocol2Profile& profile, unsigned char model)
    {
        m_simulator = std::make_unique<CControllerSimulator>(profile, std::getenv("TMPDIR"));
        m_board = boardtest::BringSerialProtocol2BoardOnline(m_simulator->LinkPath());
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return boardtest::Settings().GetBoardStatus(m_board) == BOARD_STATUS_OPEN; }, kParameterReplyWaitMs))
            << m_simulator->Log().Text();
        ASSERT_TRUE(zbtest::Eventually(
            [&] {
                CZENTABoard* board = boardtest::Settings().GetBoardCZENTABoardPtr(m_board);
                return board && board->GetModelNumber() == model;
            },
            kParameterReplyWaitMs));
        // The schedule's filter and device queries answer with parameters of their own.
        ASSERT_TRUE(boardtest::WaitForStartUpSchedule(m_simulator->Log(), kParameterReplyWaitMs));
        ASSERT_TRUE(m_client.Register(2));
    }

    // Sends the request once the client has read what came before, and waits until the
    // controller has heard `query` once more (its command, and its payload's leading bytes).
    void Request(MessageIntf* message, uint8_t command, const std::vector<uint8_t>& leading)
    {
        const std::string bytes = SdkWireBytes(message);
        ASSERT_TRUE(m_client.Ask(Object::FLUSH_REQUEST_ID, ++m_blockingId));
        // Events that came before this request are not its answer.
        m_client.TakeKept();
        const auto heard = [command, leading](const LoggedFrame& frame) {
            return frame.IsFrom(command) && frame.payload.size() >= leading.size() &&
                   std::equal(leading.begin(), leading.end(), frame.payload.begin());
        };
        const size_t before = m_simulator->Log().Count(heard);
        m_client.Send(bytes);
        ASSERT_TRUE(m_simulator->Log().WaitForCount(heard, before + 1, kParameterReplyWaitMs))
            << m_simulator->Log().Text();
    }

    // The values of the events of `id` for the board, by parameter, once each of `parameters`
    // came (or the time is up).
    std::map<int, double> Await(int id, const std::set<int>& parameters)
    {
        std::map<int, double> values;
        const uint64_t deadline = MonotonicClock::Milliseconds() + kParameterReplyWaitMs;
        const auto complete = [&] {
            for (int parameter : parameters)
                if (!values.count(parameter))
                    return false;
            return true;
        };
        while (!complete() && MonotonicClock::Milliseconds() < deadline) {
            const std::optional<std::string> message = m_client.Receive(1000);
            if (!message)
                continue;
            const std::optional<ParameterEvent> event = ParseParameterEvent(*message);
            if (event && event->id == id && event->board == m_board)
                values[event->parameter] = event->value;
        }
        return values;
    }

    CBoardZBSDKServer m_server;
    ServiceServerScope m_service{m_server};
    SdkWireClient m_client{m_server.GetServerPort()};
    std::unique_ptr<CControllerSimulator> m_simulator;
    int m_board = -1;
    uint32_t m_blockingId = 0;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkHardwareParameterSimulatorTest);

// A resistive board: each read sends its query, and one answer reports every value of its kind.
TEST_F(SdkHardwareParameterSimulatorTest, ReadsOfABoardComeBackFromItsController)
{
    ASSERT_NO_FATAL_FAILURE(Connect(zbtest::QuickStandardProtocol2Profile(0x01), 143));
    const auto read = [&](int parameter, uint8_t command, const std::vector<uint8_t>& leading,
                          const std::set<int>& reported) {
        Request(new CVariableIntMessage(Object::GET_HARDWARE_PARAMETER_ID, 2, m_board, parameter), command, leading);
        return Await(kHardwareParameterEvent, reported);
    };

    EXPECT_EQ(read(9, 0x0C, {}, {9}), (std::map<int, double>{{9, 77.0}}));
    EXPECT_EQ(read(10, 0x0D, {}, {10}), (std::map<int, double>{{10, 1.0}}));

    // Supply voltages from counts 2480, 2480, 3720.
    const std::map<int, double> supply = read(1, 0x30, {2}, {0, 1, 2});
    ASSERT_EQ(supply.size(), 3u);
    EXPECT_GT(supply.at(0), 0.0);
    EXPECT_DOUBLE_EQ(supply.at(1), supply.at(0));
    EXPECT_NEAR(supply.at(2), 1.5 * supply.at(0), 1e-4);

    // Electrode voltages from counts 1240, 1240, 2480, 2480, 1240, 1240: X-, Y-, Y+, X+, then
    // the second Y pair.
    const std::map<int, double> electrodes = read(3, 0x30, {0}, {3, 4, 5, 6, 33, 34});
    ASSERT_EQ(electrodes.size(), 6u);
    const double low = electrodes.at(3);
    EXPECT_GT(low, 0.0);
    for (const auto& [parameter, factor] : std::map<int, double>{{4, 2}, {5, 1}, {6, 2}, {33, 1}, {34, 1}})
        EXPECT_NEAR(electrodes.at(parameter), factor * low, 1e-4) << parameter;

    // Sheet resistances from counts 6400 and 2400, in sixteenths.
    EXPECT_EQ(read(7, 0x30, {1}, {7, 8}), (std::map<int, double>{{7, 400.0}, {8, 150.0}}));
}

// A multi-touch camera board's mode-switch thresholds: a read of parameter 25 sends the threshold
// query, and the controller's answer comes back as parameters 18 and 19, never as 25 or 26.
TEST_F(SdkHardwareParameterSimulatorTest, AMultiTouchCameraThresholdReadComesBackAsEighteenAndNineteen)
{
    ASSERT_NO_FATAL_FAILURE(Connect(zbtest::QuickStandardProtocol2Profile(0x03), 144));
    constexpr uint8_t kThresholds = 0x33;
    // Pen/finger 0x0123 and finger/eraser 0x0456, answering the query of kind 0.
    m_simulator->SetHandler(kThresholds, [](const LoggedFrame& heard) {
        std::vector<zbtest::SimulatorReply> replies;
        if (heard.payload == std::vector<uint8_t>{0})
            replies.push_back({kThresholds, {0, 0x01, 0x23, 0x04, 0x56}});
        return replies;
    });

    Request(new CVariableIntMessage(Object::GET_HARDWARE_PARAMETER_ID, 2, m_board, 25), kThresholds, {0});
    EXPECT_EQ(Await(kHardwareParameterEvent, {18, 19}), (std::map<int, double>{{18, 0x123}, {19, 0x456}}));
    ASSERT_TRUE(m_client.Ask(Object::FLUSH_REQUEST_ID, ++m_blockingId));
    for (const std::string& message : m_client.TakeKept()) {
        const std::optional<ParameterEvent> event = ParseParameterEvent(message);
        EXPECT_FALSE(event && event->board == m_board) << "parameter " << event->parameter;
    }
}

// A display's USB-to-video map: read in SDK codes, written in SDK codes and read back.
TEST_F(SdkHardwareParameterSimulatorTest, TheUsbVideoMapOfADisplayGoesBothWays)
{
    zbtest::Protocol2Profile display = zbtest::QuickStandardProtocol2Profile(0x63);
    display.usbVideoMap = {9, 8, 2};  // controller codes of SDK ports 2, 4, 5
    ASSERT_NO_FATAL_FAILURE(Connect(display, 157));
    const std::vector<uint8_t> mapQuery{0x59, 0x00, 0x04};

    Request(new CVariableIntMessage(Object::GET_INT_HARDWARE_PARAMETER_ID, 2, m_board, 0), 0x90, mapQuery);
    EXPECT_EQ(Await(kIntHardwareParameterEvent, {0}), (std::map<int, double>{{0, 0x050402}}));

    // SDK ports 5, 3, 1 are the controller's 2, 10, 1.
    Request(new CVariableIntMessage(Object::SET_INT_HARDWARE_PARAMETER_ID, 3, m_board, 0, 0x010305), 0x90,
            {0x59, 0x00, 0x04, 2, 10, 1});
    Request(new CVariableIntMessage(Object::GET_INT_HARDWARE_PARAMETER_ID, 2, m_board, 0), 0x90, mapQuery);
    EXPECT_EQ(Await(kIntHardwareParameterEvent, {0}), (std::map<int, double>{{0, 0x010305}}));
}

// A display whose model has no panel type (168) is sent no integer-parameter request, though its
// controller would answer one: the statistics query sent after them reaches it with nothing of
// the display's room control before.
TEST_F(SdkHardwareParameterSimulatorTest, ADisplayWithoutAPanelTypeIsSentNoIntegerParameterRequest)
{
    zbtest::Protocol2Profile display = zbtest::QuickStandardProtocol2Profile(0x6B);
    display.usbVideoMap = {9, 8, 2};
    ASSERT_NO_FATAL_FAILURE(Connect(display, 168));
    const auto roomControl = [](const LoggedFrame& frame) { return frame.IsFrom(0x90); };
    const size_t before = m_simulator->Log().Count(roomControl);
    for (int parameter : {0, 1, 2, 3}) {
        m_client.Send(SdkWireBytes(
            new CVariableIntMessage(Object::SET_INT_HARDWARE_PARAMETER_ID, 3, m_board, parameter, 0x010305)));
        m_client.Send(
            SdkWireBytes(new CVariableIntMessage(Object::GET_INT_HARDWARE_PARAMETER_ID, 2, m_board, parameter)));
    }
    Request(new CVariableIntMessage(Object::QUERY_HARDWARE_PARAMETER_ID, 2, m_board, 0), 0xB3, {});
    EXPECT_EQ(m_simulator->Log().Count(roomControl), before) << m_simulator->Log().Text();
}

}  // namespace
