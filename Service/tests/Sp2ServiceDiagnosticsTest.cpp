// Protocol-2 diagnostics: the resistive-board test data with their report sentences and ranges
// (short, long and model-specific answers), and the blocking tests, which wait for their own
// answer only: a late or foreign answer never ends a wait.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "PathHelpers.h"
#include "Sp2Floats.h"
#include "Sp2ServiceTestSupport.h"

namespace sp2service {
namespace {

const int kDiagnosticsWaitMs = 20000;

// Records the values the test data give the board.
class DiagnosticsAnalyzer : public sp2test::RecordingAnalyzer {
public:
    explicit DiagnosticsAnalyzer(int board = 0) : m_board(board) {}
    int GetBoardNumber() override { return m_board; }
    void OnXMinusVoltage(float v) override { volts.push_back(v); }
    void OnYMinusVoltage(float v, bool) override { volts.push_back(v); }
    void OnYPlusVoltage(float v, bool) override { volts.push_back(v); }
    void OnXPlusVoltage(float v) override { volts.push_back(v); }
    void OnUSBPower(float v) override { supplies.push_back(v); }
    void OnPwrIn(float v) override { supplies.push_back(v); }
    void OnVDD(float v) override { supplies.push_back(v); }
    void OnResistanceX(double ohms) override { resistances.push_back(ohms); }
    void OnResistanceY(double ohms, bool) override { resistances.push_back(ohms); }
    void OnBoardTestMsg(int test, int value) override { testMessages.emplace_back(test, value); }
    void OnArbxPxlRequest(unsigned char* pixels, int count, unsigned char camera, bool last) override
    {
        pieces.push_back({camera, count, last, pixels[count - 1]});
    }
    void OnHalcyraTestResult(unsigned char a, unsigned char b, unsigned char c, unsigned char d) override
    {
        results.push_back({a, b, c, d});
    }
    void OnCameraFocalLength(unsigned char camera, float length) override
    {
        lens.push_back({static_cast<float>(camera), length});
    }
    void OnCameraPrinciplePoint(unsigned char camera, float x, float y) override
    {
        lens.push_back({static_cast<float>(camera), x, y});
    }
    void OnCameraDistortionCoefficients(unsigned char camera, float a, float b, float c) override
    {
        lens.push_back({static_cast<float>(camera), a, b, c});
    }
    void OnCameraUndistortionCoefficients(unsigned char camera, float a, float b, float c) override
    {
        lens.push_back({static_cast<float>(camera), a, b, c});
    }
    void OnRawData(int command, unsigned char* data, int length) override
    {
        forwarded.push_back(Bytes{static_cast<unsigned char>(command)});
        forwarded.back().insert(forwarded.back().end(), data, data + length);
    }

    std::string Text(ORVANE_TESTS slot)
    {
        return MakeUTF8StringFromUnicodeString(GetOrvaneTestString(slot)).GetString();
    }
    // Whether the frames sent so far hold `count` of the command.
    bool HasSent(unsigned char command, size_t count = 1)
    {
        return zbtest::Eventually(
            [&] {
                size_t found = 0;
                for (unsigned char c : sp2test::Commands(Sent()))
                    found += c == command;
                return found >= count;
            },
            kDiagnosticsWaitMs);
    }

    std::vector<float> volts;
    std::vector<float> supplies;
    std::vector<double> resistances;
    std::vector<std::pair<int, int>> testMessages;
    std::vector<Bytes> forwarded;
    // Camera, then the values of one lens callback.
    std::vector<std::vector<float>> lens;
    struct Piece {
        unsigned char camera;
        int count;
        bool last;
        unsigned char lastPixel;
    };
    std::vector<Piece> pieces;
    std::vector<Bytes> results;

private:
    int m_board;
};

Bytes DiagnosticValues(unsigned char selector, std::vector<int> raw)
{
    Bytes payload{selector};
    for (int value : raw) {
        payload.push_back(static_cast<unsigned char>(value >> 8));
        payload.push_back(static_cast<unsigned char>(value));
    }
    return payload;
}

class Sp2ServiceDiagnosticsTest : public boardtest::BoardRecordsTest {};

TEST_F(Sp2ServiceDiagnosticsTest, SupplyVoltagesGiveSentencesWithTheirRanges)
{
    DiagnosticsAnalyzer analyzer;
    analyzer.testing = true;
    analyzer.Feed(Frame(0x30, DiagnosticValues(2, {2480, 2480, 3720})));
    ASSERT_EQ(3u, analyzer.supplies.size());
    EXPECT_FLOAT_EQ(2.0f, analyzer.supplies[0]);
    EXPECT_FLOAT_EQ(3.0f, analyzer.supplies[2]);
    EXPECT_EQ("is OUT OF RANGE at 2.00 V  (Range 4.06 - 5.60).", analyzer.Text(ORVANE_USB_POWER));
    EXPECT_EQ("is OUT OF RANGE at 2.00 V  (Range 3.66 - 7.75).", analyzer.Text(ORVANE_PWR_IN));
    EXPECT_EQ("is good at 3.00 V  (Range 2.95 - 3.66).", analyzer.Text(ORVANE_VDD));

    // Without a test running the values still reach the board, the sentences stay as they were.
    DiagnosticsAnalyzer quiet;
    const std::string before = quiet.Text(ORVANE_VDD);
    quiet.Feed(Frame(0x30, DiagnosticValues(2, {2480, 2480, 3720})));
    EXPECT_EQ(3u, quiet.supplies.size());
    EXPECT_EQ(before, quiet.Text(ORVANE_VDD));
}

TEST_F(Sp2ServiceDiagnosticsTest, SheetResistancesUseTheRangesOfTheFormatAndAspectRatio)
{
    const int board = boardtest::AddBoard(L"/dev/resistive-board");
    const struct {
        const char* name;
        int aspect;
        Bytes frame;
        std::string x;
        std::string y;
        int message;
    } cases[] = {
        {"old format, aspect 2", 2, Frame(0x30, DiagnosticValues(1, {6400, 2400})), "is good at 400 ohms  (Range 288 - 480).",
         "is good at 150 ohms  (Range 113 - 188).", 400 * 65536 + 150},
        {"old format, aspect 1", 1, Frame(0x30, DiagnosticValues(1, {6400, 2400})), "is good at 400 ohms  (Range 314 - 617).",
         "is good at 150 ohms  (Range 100 - 198).", 400 * 65536 + 150},
        {"old format, aspect 0", 0, Frame(0x30, DiagnosticValues(1, {9600, 1600})),
         "is OUT OF RANGE at 600 ohms  (Range 240 - 533).", "is OUT OF RANGE at 100 ohms  (Range 135 - 263).",
         600 * 65536 + 100},
        // Model 154: device type 0x61 and a byte before the raw ohms; three sheets.
        {"three sheets", 0, Frame(0xA0, {0x61, 0, 1, 0, 0x01, 0x90, 0x01, 0x2C, 0x00, 0xFA}),
         "is good at 400 ohms  (Range 300 - 500).", "is good at 300 ohms  (Range 200 - 400).", 400 * 65536 + 300},
    };
    for (const auto& c : cases) {
        boardtest::Settings().SetBoardAspectRatio(board, c.aspect);
        DiagnosticsAnalyzer analyzer(board);
        analyzer.SetProtocol2ModelNumber(154);
        analyzer.testing = true;
        analyzer.Feed(c.frame);
        EXPECT_EQ(c.x, analyzer.Text(ORVANE_X_RESISTANCE)) << c.name;
        EXPECT_EQ(c.y, analyzer.Text(ORVANE_Y_RESISTANCE)) << c.name;
        EXPECT_EQ((std::vector<std::pair<int, int>>{{12, c.message}}), analyzer.testMessages) << c.name;
    }
}

TEST_F(Sp2ServiceDiagnosticsTest, ElectrodeVoltagesCountValuesAcrossAnswers)
{
    // Eight values need a long frame; slots 6 and 7 get sentences without a label.
    DiagnosticsAnalyzer whole;
    whole.testing = true;
    whole.Feed(LongFrame(0x30, DiagnosticValues(0, {1240, 1240, 1240, 1240, 4092, 1240, 1240, 1240})));
    EXPECT_EQ(6u, whole.volts.size());  // electrodes 6 and 7 have no operation
    EXPECT_EQ("is good at 1.00 V  (Range 0.00 - 3.66).", whole.Text(ORVANE_X_MINUS));
    EXPECT_EQ("is good at 3.30 V  (Range 0.00 - 3.66).", whole.Text(ORVANE_YR_MINUS));
    EXPECT_EQ("is good at 1.00 V  (Range 0.00 - 3.66).", whole.Text(ORVANE_USB_POWER));

    // The same values in a short answer of four and a long one of four: complete after the second,
    // and the next answer starts again at the first electrode.
    DiagnosticsAnalyzer split;
    std::future<bool> test = std::async(std::launch::async, [&] { return split.OrvaneTest(0); });
    ASSERT_TRUE(split.HasSent(0x30));
    split.Feed(Frame(0x30, DiagnosticValues(0, {1240, 1240, 1240, 1240})));
    split.Feed(LongFrame(0x30, DiagnosticValues(0, {4092, 1240, 1240, 1240})));
    EXPECT_TRUE(test.get());
    EXPECT_EQ(6u, split.volts.size());
    EXPECT_FLOAT_EQ(3.3f, split.volts[4]);
    split.Feed(Frame(0x30, DiagnosticValues(0, {0})));
    ASSERT_EQ(7u, split.volts.size());
    EXPECT_FLOAT_EQ(0.0f, split.volts[6]) << "the first electrode again";

    // Models 152 and 154 answer with 0xA0, in short and long frames, with the count first.
    DiagnosticsAnalyzer model;
    model.SetProtocol2ModelNumber(152);
    model.Feed(LongFrame(0xA0, {0x0B, 0, 0, 6, 0x04, 0xD8, 0x04, 0xD8, 0x04, 0xD8, 0x04, 0xD8, 0x04, 0xD8, 0x0F,
                                0xFC}));
    EXPECT_EQ(6u, model.volts.size());
}

// Each electrode's voltage under its name; `during` runs once, inside the first Y- callback.
class NamedElectrodesAnalyzer : public DiagnosticsAnalyzer {
public:
    void OnXMinusVoltage(float v) override { Add("X-", v); }
    void OnYMinusVoltage(float v, bool left) override
    {
        Add(left ? "Y-" : "YR-", v);
        if (during)
            std::exchange(during, nullptr)();
    }
    void OnYPlusVoltage(float v, bool left) override { Add(left ? "Y+" : "YR+", v); }
    void OnXPlusVoltage(float v) override { Add("X+", v); }

    std::function<void()> during;
    std::vector<std::string> named;

private:
    void Add(const char* name, float v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%s %.2f", name, v);
        named.emplace_back(text);
    }
};

TEST_F(Sp2ServiceDiagnosticsTest, TestStartedWhileAVoltageAnswerIsReadLeavesThatAnswerWhole)
{
    // The start-up tests' query goes out while the data thread reads an earlier query's answer.
    NamedElectrodesAnalyzer analyzer;
    std::future<bool> test;
    analyzer.during = [&] {
        test = std::async(std::launch::async, [&] { return analyzer.OrvaneTest(0); });
        ASSERT_TRUE(analyzer.HasSent(0x30));
    };
    analyzer.Feed(LongFrame(0x30, DiagnosticValues(0, {1240, 1240, 2480, 2480, 1240, 1240, 2480, 2480})));
    const std::vector<std::string> whole{"X- 1.00", "Y- 1.00", "Y+ 2.00", "X+ 2.00", "YR- 1.00", "YR+ 1.00"};
    EXPECT_EQ(whole, analyzer.named);

    // The test's own answer starts again at the first electrode.
    analyzer.named.clear();
    analyzer.Feed(LongFrame(0x30, DiagnosticValues(0, {1240, 1240, 2480, 2480, 1240, 1240, 2480, 2480})));
    EXPECT_TRUE(test.get());
    EXPECT_EQ(whole, analyzer.named);
}

// Runs a blocking test on its own thread and keeps the slot's text as it was when the test
// returned.
template <typename Test>
std::future<std::pair<bool, std::string>> StartDiagnostic(DiagnosticsAnalyzer& analyzer, Test test, ORVANE_TESTS slot)
{
    return std::async(std::launch::async, [&analyzer, test, slot] {
        const bool answered = test();
        return std::make_pair(answered, analyzer.Text(slot));
    });
}

TEST_F(Sp2ServiceDiagnosticsTest, BlockingTestEndsOnlyOnItsOwnAnswer)
{
    DiagnosticsAnalyzer analyzer;
    analyzer.testing = true;
    // An answer nobody asked for, before the test starts.
    analyzer.Feed(Frame(0x30, DiagnosticValues(2, {3000, 3000, 3000})));
    auto test = StartDiagnostic(analyzer, [&] { return analyzer.OrvaneTest(2); }, ORVANE_VDD);
    ASSERT_TRUE(analyzer.HasSent(0x30));
    // Another selector's answer while it waits.
    analyzer.Feed(Frame(0x30, DiagnosticValues(1, {6400, 2400})));
    analyzer.Feed(Frame(0x30, DiagnosticValues(2, {2480, 2480, 3720})));
    const auto result = test.get();
    EXPECT_TRUE(result.first);
    EXPECT_EQ("is good at 3.00 V  (Range 2.95 - 3.66).", result.second);

    // The same answer late, after its test: the next test still waits for its own.
    analyzer.Feed(Frame(0x30, DiagnosticValues(2, {2480, 2480, 3720})));
    auto next = StartDiagnostic(analyzer, [&] { return analyzer.OrvaneTest(2); }, ORVANE_VDD);
    ASSERT_TRUE(analyzer.HasSent(0x30, 2));
    analyzer.Feed(Frame(0x30, DiagnosticValues(2, {3100, 3100, 3100})));
    const auto late = next.get();
    EXPECT_TRUE(late.first);
    EXPECT_EQ("is OUT OF RANGE at 2.50 V  (Range 2.95 - 3.66).", late.second);
}

TEST_F(Sp2ServiceDiagnosticsTest, BoardShapeTestWaitsForBothAnswers)
{
    DiagnosticsAnalyzer analyzer(boardtest::AddBoard(L"/dev/shape-board"));
    auto test = StartDiagnostic(analyzer, [&] { return analyzer.OrvaneTest(255); }, ORVANE_BOARD_SIZE);
    ASSERT_TRUE(analyzer.HasSent(0x0D));
    ASSERT_TRUE(analyzer.HasSent(0x0C));
    analyzer.Feed(Frame(0x0D, {1, 0}));
    analyzer.Feed(Frame(0x0C, {77}));
    const auto result = test.get();
    EXPECT_TRUE(result.first);
    EXPECT_EQ("77 inches", result.second) << "the test ended before the board size came";
    EXPECT_EQ("16x9", analyzer.Text(ORVANE_ASPECT_RATIO));
}

TEST_F(Sp2ServiceDiagnosticsTest, CameraQueriesOfAModelWithoutCamerasSendNothing)
{
    DiagnosticsAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(150);
    EXPECT_FALSE(analyzer.CameraInfo(0));
    EXPECT_FALSE(analyzer.SensorInfo(0, 1));
    EXPECT_TRUE(analyzer.Sent().empty());
}

TEST_F(Sp2ServiceDiagnosticsTest, SensorAnswerEndsItsTestAndReachesTheBoard)
{
    DiagnosticsAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(142);
    std::future<bool> test = std::async(std::launch::async, [&] { return analyzer.SensorInfo(1, 9); });
    ASSERT_TRUE(analyzer.HasSent(0xA6));
    EXPECT_EQ((std::vector<Bytes>{{0xA6, 0x31, 1, 0, 9}}), CommandsAndPayloads(analyzer.Sent(), {0xA6}));
    analyzer.Feed(Frame(0xA6, {0x31, 1, 0, 9}));  // too short: dropped
    analyzer.Feed(Frame(0xA6, {0x31, 1, 0, 9, 0x01, 0x02}));
    EXPECT_TRUE(test.get());
    EXPECT_EQ((std::vector<Bytes>{{0xA6, 0x31, 1, 0, 9, 0x01, 0x02}}), analyzer.forwarded);
}

TEST_F(Sp2ServiceDiagnosticsTest, LensAnswersGiveTheBoardItsValuesInTheOrderOfTheDeviceType)
{
    // The nine floats 1..9 as each device type sends them; the callbacks take focal length,
    // distortion, undistortion, then the principal point.
    struct Case {
        unsigned char deviceType;
        int skipped;  // bytes between the camera and the first float
        std::vector<std::vector<float>> expected;
    };
    const Case cases[] = {
        {0x31, 0, {{2, 1}, {2, 7, 8, 9}, {2, 4, 5, 6}, {2, 2, 3}}},
        {0x36, 4, {{2, 9}, {2, 4, 5, 6}, {2, 1, 2, 3}, {2, 7, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.deviceType));
        DiagnosticsAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(142);
        Bytes payload{c.deviceType, 2};
        payload.insert(payload.end(), c.skipped, 0);
        for (int value = 1; value <= 9; ++value)
            sp2floats::Append(payload, value);
        Bytes shortPayload(payload.begin(), payload.end() - 1);
        analyzer.Feed(LongFrame(0xAC, shortPayload));  // one byte short: dropped
        EXPECT_TRUE(analyzer.lens.empty());
        analyzer.Feed(LongFrame(0xAC, payload));
        EXPECT_EQ(c.expected, analyzer.lens);
        Bytes forwarded{0xAC};
        forwarded.insert(forwarded.end(), payload.begin(), payload.end());
        EXPECT_EQ(std::vector<Bytes>{forwarded}, analyzer.forwarded);
    }
}

TEST_F(Sp2ServiceDiagnosticsTest, StartUpTestsFillTheReportStringsFromTheController)
{
    // Model 143.
    zbtest::CControllerSimulator simulator(zbtest::QuickStandardProtocol2Profile(0x01), std::getenv("TMPDIR"));
    const int board = boardtest::BringSerialProtocol2BoardOnline(simulator.LinkPath());
    const auto text = [&](ORVANE_TESTS slot) {
        CZENTABoard* analyzer = boardtest::Settings().GetBoardCZENTABoardPtr(board);
        return analyzer ? std::string(MakeUTF8StringFromUnicodeString(analyzer->GetOrvaneTestString(slot)))
                        : std::string();
    };
    // The profile's answers: electrodes 1.0 and 2.0 V, supplies 2.0, 2.0, 3.0 V, sheets 400 and
    // 150 ohms on a 16:9 board.
    EXPECT_TRUE(zbtest::Eventually(
        [&] { return text(ORVANE_Y_RESISTANCE) == "is good at 150 ohms  (Range 100 - 198)."; }, kDiagnosticsWaitMs))
        << text(ORVANE_Y_RESISTANCE);
    EXPECT_EQ("is good at 400 ohms  (Range 314 - 617).", text(ORVANE_X_RESISTANCE));
    EXPECT_EQ("is good at 1.00 V  (Range 0.00 - 3.66).", text(ORVANE_X_MINUS));
    EXPECT_EQ("is good at 2.00 V  (Range 0.00 - 3.66).", text(ORVANE_Y_PLUS));
    EXPECT_EQ("is good at 3.00 V  (Range 2.95 - 3.66).", text(ORVANE_VDD));
    EXPECT_EQ("16x9", text(ORVANE_ASPECT_RATIO));
    EXPECT_EQ("77 inches", text(ORVANE_BOARD_SIZE));
}

TEST_F(Sp2ServiceDiagnosticsTest, CameraViewOfBothCamerasMovesEachImageInPieces)
{
    DiagnosticsAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(142);
    analyzer.SendQueryArbxView2(0x31, 4);
    EXPECT_EQ((std::vector<Bytes>{{0xA0, 0x31, 0xFF, 0x10, 0x10}}), CommandsAndPayloads(analyzer.TakeSent(), {0xA0}));
    analyzer.Feed(Frame(0xA0, {0x31, 0, 0x10}));  // view mode on
    // Play the camera: answer each pixel request with the piece it asks for.
    int requests[2] = {0, 0};
    std::vector<int> lengths;
    for (int round = 0; round < 400; ++round) {
        const std::vector<Bytes> asked = CommandsAndPayloads(analyzer.TakeSent(), {0xA8});
        if (asked.empty())
            break;
        ASSERT_EQ(1u, asked.size());
        const Bytes& request = asked[0];  // A8, type, camera, 0, offset, length
        ASSERT_EQ(8u, request.size());
        const int camera = request[2];
        const int offset = request[4] << 8 | request[5];
        const int length = request[6] << 8 | request[7];
        ++requests[camera & 1];
        lengths.push_back(length);
        Bytes reply{0x31, static_cast<unsigned char>(camera), 0, request[4], request[5]};
        for (int i = 0; i < length; ++i)
            reply.push_back(static_cast<unsigned char>(offset + i));
        analyzer.Feed(LongFrame(0xA8, reply));
    }
    EXPECT_EQ(74, requests[0]);
    EXPECT_EQ(74, requests[1]);
    ASSERT_EQ(148u, lengths.size());
    EXPECT_EQ(42, lengths[73]);
    EXPECT_EQ(246, lengths[74]) << "camera 1 starts again with a whole piece";
    ASSERT_EQ(148u, analyzer.pieces.size());
    for (size_t i = 0; i + 1 < analyzer.pieces.size(); ++i)
        EXPECT_FALSE(analyzer.pieces[i].last) << i;
    EXPECT_TRUE(analyzer.pieces.back().last);
    EXPECT_EQ(1, analyzer.pieces.back().camera);

    analyzer.Feed(Frame(0xA8, {0x31, 0, 0, 0}));  // too short: nothing
    EXPECT_EQ(148u, analyzer.pieces.size());
    analyzer.SendSetArbxViewDone2(0x31);
    EXPECT_EQ((std::vector<Bytes>{{0xA0, 0x31, 0xFF, 0x10, 0x00}}), CommandsAndPayloads(analyzer.TakeSent(), {0xA0}));
}

TEST_F(Sp2ServiceDiagnosticsTest, WirelessPenSecurityAndBezelAnswersArePassedOn)
{
    DiagnosticsAnalyzer analyzer;
    analyzer.Feed(Frame(0xE0, {0x01, 0x02, 0x03, 0x04}));
    analyzer.Feed(Frame(0xE0, {0x01, 0x02, 0x04, 0x03, 9, 9, 9, 9, 9}));  // the whole frame goes on
    analyzer.Feed(Frame(0xE0, {0x01, 0x02, 0x04, 0x03}));  // asks for the whole frame, shorter than that
    analyzer.Feed(Frame(0x31, {0x10, 0x20, 0x30, 0x40}));
    analyzer.Feed(Frame(0x31, {0x10}));  // too short
    analyzer.Feed(Frame(0xA7, {7, 8, 9, 10, 11}));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{66, 0x04030201}, {69, 0x40302010}}), analyzer.testMessages);
    EXPECT_EQ((std::vector<Bytes>{{1, 2, 3, 4}, {1, 2, 4, 3}, {1, 2, 4, 3}}), analyzer.results);
    ASSERT_EQ(2u, analyzer.forwarded.size());
    Bytes whole{66};
    const Bytes frame = Frame(0xE0, {0x01, 0x02, 0x04, 0x03, 9, 9, 9, 9, 9});
    whole.insert(whole.end(), frame.begin(), frame.end());
    EXPECT_EQ(whole, analyzer.forwarded[0]);
    EXPECT_EQ((Bytes{0xA7, 7, 8, 9, 10}), analyzer.forwarded[1]);
}

TEST_F(Sp2ServiceDiagnosticsTest, BezelStartRowQueryCarriesItsThirdByteOnlyAfterAFirstByteFour)
{
    DiagnosticsAnalyzer analyzer;
    analyzer.SendQueryFindBezelStartRow(4, 1, 2);
    analyzer.SendQueryFindBezelStartRow(3, 1, 2);
    EXPECT_EQ((std::vector<Bytes>{{0xA7, 4, 1, 2}, {0xA7, 3, 1}}), CommandsAndPayloads(analyzer.Sent(), {0xA7}));
}

Bytes LensReply(unsigned char deviceType, unsigned char camera)
{
    Bytes reply{deviceType, camera};
    if (deviceType == 0x36)
        reply.insert(reply.end(), 4, 0);  // four bytes before the floats
    for (int i = 1; i <= 9; ++i)
        sp2floats::Append(reply, i * 0.5);
    if (deviceType == 0x31)
        reply.insert(reply.end(), {0x00, 0x00, 0xBE, 0xEF});
    return reply;
}

std::string CameraText(DiagnosticsAnalyzer& analyzer, CAMERA_SETTINGS slot, int camera)
{
    return MakeUTF8StringFromUnicodeString(analyzer.GetCameraString(slot, camera)).GetString();
}

TEST_F(Sp2ServiceDiagnosticsTest, CameraTextsFromTheBoardsRawAnswers)
{
    DiagnosticsAnalyzer analyzer;
    Bytes lens31 = LensReply(0x31, 1);
    analyzer.SetCameraInfo(0xAC, lens31.data(), static_cast<int>(lens31.size()));
    EXPECT_EQ("0.500000", CameraText(analyzer, CAMERA_FOCAL_LENGTH, 1));
    EXPECT_EQ("1.500000", CameraText(analyzer, CAMERA_Y_OPTICAL_CENTER, 1));
    EXPECT_EQ("4.500000", CameraText(analyzer, CAMERA_DISTORTION_7, 1));
    EXPECT_EQ("0XBEEF", CameraText(analyzer, CAMERA_CHECKSUM, 1));

    Bytes lens36 = LensReply(0x36, 0);
    analyzer.SetCameraInfo(0xAC, lens36.data(), static_cast<int>(lens36.size()));
    EXPECT_EQ("0.500000", CameraText(analyzer, CAMERA_UNDISTORTION_3, 0));
    EXPECT_EQ("4.500000", CameraText(analyzer, CAMERA_FOCAL_LENGTH, 0));

    Bytes sensor{0x36, 0, 0x00, 0x0B, 0x01, 0x2C};
    analyzer.SetCameraInfo(0xA6, sensor.data(), 6);
    EXPECT_EQ("300", CameraText(analyzer, CAMERA_INTEGRATION_TIME, 0));
    char serial[] = "CAM-7";
    analyzer.SetCameraInfo(255, reinterpret_cast<unsigned char*>(serial), 1);
    EXPECT_EQ("CAM-7", CameraText(analyzer, CAMERA_SERIAL_NUMBER, 1));

    // Another device type, or fewer bytes than the reply needs: nothing stored.
    Bytes other = LensReply(0x32, 0);
    Bytes shortLens = LensReply(0x36, 1);
    Bytes wrongSensor{0x32, 0, 0x00, 0x0B, 0x00, 0x07};
    Bytes shortSensor{0x31, 0, 0x00, 0x09, 0x00, 0x07};
    analyzer.SetCameraInfo(0xAC, other.data(), static_cast<int>(other.size()));
    analyzer.SetCameraInfo(0xAC, shortLens.data(), static_cast<int>(shortLens.size()) - 1);
    analyzer.SetCameraInfo(0xA6, wrongSensor.data(), 6);
    analyzer.SetCameraInfo(0xA6, shortSensor.data(), 5);
    EXPECT_EQ("4.500000", CameraText(analyzer, CAMERA_FOCAL_LENGTH, 0));
    EXPECT_EQ("0.500000", CameraText(analyzer, CAMERA_FOCAL_LENGTH, 1)) << "camera 1 keeps its 0x31 values";
    EXPECT_EQ("300", CameraText(analyzer, CAMERA_INTEGRATION_TIME, 0));
}

}  // namespace
}  // namespace sp2service

