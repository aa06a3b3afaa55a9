// The diagnostics programs' test commands on a protocol-2 board: what each sends to the controller,
// what it reports to clients and which test stays current; raw data both ways; the measurements
// as hardware parameters; and the board's line-settings log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoardTestsSdkClient.h"
#include "NetNamespace.h"
#include "Sp2TestSupport.h"

namespace boardevents {
namespace {

using boardtest::Settings;

constexpr int kBoardTest = 138;

class BoardTestCommandsTest : public BoardEventsFixture {
protected:
    BoardTestCommandsTest() { theApp_G.m_hal.m_pEnumerator = &enumerator; }
    ~BoardTestCommandsTest() override { theApp_G.m_hal.m_pEnumerator = savedEnumerator; }

    // An open protocol-2 board of `model`, with no device-table entry (so the device type is the
    // model number).
    std::unique_ptr<CZENTABoard> OpenBoard(const wchar_t* path, unsigned char model)
    {
        connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path));
        const int board = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(board, true);
        connection->Open();
        auto object = std::make_unique<CZENTABoard>(board);
        object->SetBoardModelNumber(model);
        reference.SetProtocol2ModelNumber(model);
        reference.TakeSent();
        return object;
    }
    // Whether the connection got, since `from` pieces, exactly the frames given, or else the pieces
    // the reference analyser sent for the same operations.
    bool WroteAsReference(size_t from, std::vector<ConnectionBytes> expected = {})
    {
        const std::vector<ConnectionBytes> written = connection->Written();
        if (expected.empty())
            expected = reference.TakeSent();
        if (written.size() - from != expected.size())
            return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            const ConnectionBytes& piece = written[from + i];
            if (std::search(piece.begin(), piece.end(), expected[i].begin(), expected[i].end()) == piece.end())
                return false;
        }
        return true;
    }

    boardtest::FakeConnection* connection = nullptr;  // owned by the board record
    sp2test::RecordingAnalyzer reference;
    IZBEnumerator* const savedEnumerator = theApp_G.m_hal.m_pEnumerator;
    TableEnumerator enumerator;  // no entries: a board's device type is its model number
};

RUN_CASES_INSIDE_NET_NAMESPACE(BoardTestCommandsTest);

TEST_F(BoardTestCommandsTest, EachTestSendsItsCommandsReportsAndLeavesItsCurrentTest)
{
    auto board = OpenBoard(L"/dev/zb-tests-table", 142);
    const int number = board->GetBoardNumber();
    const struct Case {
        int before;  // a test run first (0: none)
        int test;
        int value;
        std::function<void(sp2test::RecordingAnalyzer&)> sends;
        std::vector<std::pair<int, int>> reports;
        int current;
        std::vector<ConnectionBytes> frames = {};  // device-information queries and other frames written as they are
        int pieces = -1;                 // not -1: only so many pieces are written (their bytes not compared)
    } cases[] = {
        {0, 3, 9, {}, {}, 3},
        {0, 78, 9, {}, {}, 78},
        {0, 4, 0, {}, {{4, 1}}, 4},
        {0, 5, 255, [](auto&) {}, {}, 5, {sp2test::Frame(0x80, {0xFF, 0, 2})}},
        {0, 5, 7, [](auto&) {}, {}, 5, {sp2test::Frame(0x80, {142, 0, 2})}},
        {0, 7, 9, [](auto&) {}, {}, 7, {sp2test::Frame(0x80, {142, 0, 9})}},
        {0, 13, 0, [](auto& a) { a.SendQueryCalibrationData(0); }, {}, 13},
        {0, 38, 3, {}, {}, 0},
        {0, 38, 1, {}, {{38, 1}}, 38},
        {0, 44, 1, {}, {{44, 1}}, 0},
        {0, 44, 0, {}, {}, 0},
        {0, 47, 0, [](auto& a) { a.SendSetLEDCmdOnOff(8, true); }, {}, 47},
        {0, 55, 0, [](auto& a) { a.SendSetLEDCmdOnOff(1, false); }, {}, 55},
        {0, 57, 0, {}, {{57, 1}}, 57, {}, 1},
        {3, 58, 0, [](auto&) {}, {{58, -1}}, 3, {sp2test::Frame(0x80, {142, 0, 10})}},
        {0, 59, 2, {}, {{59, -2}}, 59, {}, 1},  // -2: the board number
        {3, 60, 0, [](auto& a) { a.SendSystemQuery(); }, {{60, 1}}, 3},
        {3, 62, 0, {}, {{62, 0}}, 3},
        {3, 64, 1, [](auto& a) { a.SendMasterInterfaceSwitch(1); }, {{64, 1}}, 3},
        {3,
         65,
         0,
         {},
         {},
         3,
         {sp2test::Frame(0x80, {142, 0, 1}), sp2test::Frame(0x80, {142, 0, 2}), sp2test::Frame(0x80, {142, 0, 4}),
          sp2test::Frame(0x80, {142, 0, 3})}},
        {3, 66, 0x010203, [](auto& a) { a.SendHalcyraTestCommand(1, 2, 3); }, {}, 3},
        {0, 66, 0x010203, [](auto& a) { a.SendHalcyraTestCommand(1, 2, 3); }, {}, 66},
        {0, 75, 120, [](auto& a) { a.SendPointRate(120); }, {}, 75},
    };
    for (const Case& c : cases) {
        board->BoardTestCommand(44, 0);  // clears the current test, sends nothing
        if (c.before)
            board->BoardTestCommand(c.before, 0);
        const size_t from = connection->Written().size();
        reference.TakeSent();
        if (c.sends)
            c.sends(reference);
        std::vector<std::string> expected;
        for (const auto& report : c.reports)
            expected.push_back(TwoInts(kBoardTest, report.first, report.second == -2 ? number : report.second));
        EXPECT_EQ(Events([&] { board->BoardTestCommand(c.test, c.value); }), expected) << c.test << "," << c.value;
        if (c.pieces >= 0) {
            reference.TakeSent();
            EXPECT_EQ(from + static_cast<size_t>(c.pieces), connection->Written().size()) << c.test << "," << c.value;
        } else {
            EXPECT_TRUE(WroteAsReference(from, c.frames)) << c.test << "," << c.value;
        }
        EXPECT_EQ(c.current, board->GetCurrentTest()) << c.test << "," << c.value;
    }
}

TEST_F(BoardTestCommandsTest, HalcyraResultsBecomeTheirHardwareParameters)
{
    auto board = OpenBoard(L"/dev/zb-tests-halcyra", 142);
    const int number = board->GetBoardNumber();
    const struct {
        unsigned char kind, result, test;
        int parameter;  // -1: nothing sent
    } cases[] = {
        {'1', 0, 0, 11}, {'1', 1, 0, 12}, {'1', 0, 1, 13}, {'1', 1, 1, 14}, {'1', 0, 3, 15}, {'1', 1, 3, 16},
        {2, 0, 2, 17},   {'1', 1, 2, -1}, {'1', 0, 4, -1}, {2, 1, 2, -1},   {1, 0, 0, -1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        if (c.parameter >= 0)
            expected.push_back(HardwareParameter(number, c.parameter, 42.0));
        EXPECT_EQ(Events([&] { board->OnHalcyraTestResult(c.kind, c.result, c.test, 42); }), expected)
            << int(c.kind) << " " << int(c.result) << " " << int(c.test);
    }
}

TEST_F(BoardTestCommandsTest, MeasurementsAreSentAsTheirParameters)
{
    auto board = OpenBoard(L"/dev/zb-tests-measurements", 142);
    const int number = board->GetBoardNumber();
    const struct {
        const char* name;
        std::function<void()> report;
        std::vector<std::pair<int, double>> parameters;
    } cases[] = {
        {"usb power", [&] { board->OnUSBPower(4.75f); }, {{0, 4.75}}},
        {"power in", [&] { board->OnPwrIn(12.5f); }, {{1, 12.5}}},
        {"vdd", [&] { board->OnVDD(3.25f); }, {{2, 3.25}}},
        {"x minus", [&] { board->OnXMinusVoltage(1.5f); }, {{3, 1.5}}},
        {"x plus", [&] { board->OnXPlusVoltage(1.75f); }, {{4, 1.75}}},
        {"y minus", [&] { board->OnYMinusVoltage(2.5f, true); }, {{5, 2.5}}},
        {"y minus, flag off", [&] { board->OnYMinusVoltage(2.5f, false); }, {{33, 2.5}}},
        {"y plus, flag off", [&] { board->OnYPlusVoltage(0.5f, false); }, {{34, 0.5}}},
        {"x resistance", [&] { board->OnResistanceX(310.5); }, {{7, 310.5}}},
        {"y resistance, flag off", [&] { board->OnResistanceY(290.0, false); }, {{35, 290.0}}},
        {"size", [&] { board->OnBoardSizeInches(77); }, {{9, 77.0}}},
        {"aspect", [&] { board->OnBoardAspectRatio(2); }, {{10, 2.0}}},
        {"thresholds", [&] { board->OnModeSwitchThreshold(30, 70, false); }, {{18, 30.0}, {19, 70.0}}},
        {"min/max", [&] { board->OnModeSwitchThresholdMinMax(5, 95, true); }, {{20, 5.0}, {21, 95.0}}},
        {"defaults", [&] { board->OnModeSwitchThresholdDefault(25, 75, false); }, {{22, 25.0}, {23, 75.0}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const auto& parameter : c.parameters)
            expected.push_back(HardwareParameter(number, parameter.first, parameter.second));
        EXPECT_EQ(Events(c.report), expected) << c.name;
    }
}

TEST_F(BoardTestCommandsTest, RawDataGoesToTheControllerOnlyForDestinationZeroAndComesBackToClients)
{
    auto board = OpenBoard(L"/dev/zb-tests-raw", 142);
    const int number = board->GetBoardNumber();
    ConnectionBytes out{0x80, 0x03, 0x01, 0x02};
    const size_t from = connection->Written().size();
    board->RawDataToController(1, out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(from, connection->Written().size());
    board->RawDataToController(0, out.data(), static_cast<int>(out.size()));
    ASSERT_EQ(from + 1, connection->Written().size());
    const ConnectionBytes written = connection->Written().back();
    EXPECT_NE(std::search(written.begin(), written.end(), out.begin(), out.end()), written.end());

    ConnectionBytes in{9, 8, 7};
    EXPECT_EQ(Events([&] { board->OnRawData(172, in.data(), 3); }), (std::vector<std::string>{RawData(number, 172, in)}));
    // Data a client asked for reaches the applications that asked.
    theApp_G.m_oldWndSDK.AppRequestRawData(RecordingEventsApp::kId, -1, -1);
    board->OnRequestedRawData(33, in.data(), 3);
    EXPECT_EQ(app->Calls(), (std::vector<std::string>{"raw " + std::to_string(number) + " 33 9 8 7"}));
}

TEST_F(BoardTestCommandsTest, TestReportsAndThresholdsAreLoggedWithTheirPort)
{
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA);
    auto board = OpenBoard(L"/dev/zb-tests-log", 142);
    theApp_G.m_pZBSDKServer = nullptr;
    board->BoardTestCommand(4, 0);
    board->OnModeSwitchThresholdMinMax(5, 95, false);
    board->OnUSBPower(5.0f);  // nothing without the server
    theApp_G.m_pZBSDKServer = &server;
    EXPECT_EQ(1u, log.Count(Port(*board) + ": Board test message 4,1"));
    EXPECT_EQ(1u, log.Count(Port(*board) + ":  Mode switch min/max thresholds, pen/finger 5, finger/eraser 95"));
    EXPECT_TRUE(Events([] {}).empty());
}

TEST_F(BoardTestCommandsTest, LineSettingsAreLoggedAsBaudBitsParityAndStopBits)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    auto board = OpenBoard(L"/dev/zb-tests-baud", 142);
    const struct {
        tagPORTINFO port;
        int kind;
        const char* line;
    } cases[] = {
        {{9600, 8, 0, 0, 0}, 1, ": Baud rate detected at 9600:8N1"},
        {{19200, 7, 2, 1, 0}, 2, ": Baud rate not detected at 19200:7E1.5"},
        {{38400, 8, 4, 2, 0}, 0, ": Setting baud rate to 38400:8S2"},
        {{1200, 8, 9, 7, 0}, 5, ": Setting baud rate to 1200:8??"},
    };
    for (const auto& c : cases) {
        board->LogBaudRate(c.port, c.kind);
        EXPECT_EQ(1u, log.Count(Port(*board) + c.line)) << c.line;
    }
}

}  // namespace
}  // namespace boardevents
