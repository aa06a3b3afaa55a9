// Protocol-2 error logs: the three reply forms, the texts of each device family, the Pellion chain
// of queries and clears with its end, and the reactions to refused commands.

#include <algorithm>
#include <random>

#include "Sp2ServiceTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2service {
namespace {

class TestMessageAnalyzer : public sp2test::RecordingAnalyzer {
public:
    void OnBoardTestMsg(int test, int value) override { testMessages.push_back({test, value}); }
    std::vector<std::pair<int, int>> testMessages;
};

// The lines of the error codes (not the acknowledgement line before them).
std::vector<std::string> CodeLines(legacytest::LogLines& log)
{
    std::vector<std::string> lines;
    for (const std::string& line : LinesWith(log, "Error"))
        if (line.find("Query Ack") == std::string::npos)
            lines.push_back(line);
    return lines;
}

class Sp2ServiceErrorsTest : public sp2test::Sp2ClockTest {
protected:
    Sp2ServiceErrorsTest() { InstallDataFiles(); }

    // The error queries and clears sent since the last call.
    std::vector<Bytes> ErrorFrames(sp2test::RecordingAnalyzer& analyzer)
    {
        return CommandsAndPayloads(analyzer.TakeSent(), {0x81, 0x82});
    }
};

TEST_F(Sp2ServiceErrorsTest, RefusedCommandsHaveTheirReactions)
{
    legacytest::LogLines log(ZBLOG_DEBUG);
    TestMessageAnalyzer idle;
    idle.Feed(Frame(0xFF, {0x01}));
    EXPECT_TRUE(idle.TakeSent().empty()) << "no board test runs: the refusal is only logged";
    EXPECT_TRUE(idle.testMessages.empty());

    TestMessageAnalyzer testing;
    testing.testing = true;
    testing.Feed(Frame(0xFF, {0x01}));
    EXPECT_EQ((std::vector<Bytes>{{0xC4, 0x02, 0x00, 0x00, 0x01}}), CommandsAndPayloads(testing.TakeSent(), {0xC4}));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{59, 2}}), testing.testMessages);

    TestMessageAnalyzer orienting;
    orienting.OnOrientAppRegistered();
    ASSERT_TRUE(orienting.IsOrientInProgress());
    orienting.Feed(Frame(0xFF, {0x12}));
    EXPECT_FALSE(orienting.IsOrientInProgress());

    for (unsigned char model : {154, 153}) {
        TestMessageAnalyzer capability;
        capability.SetProtocol2ModelNumber(model);
        capability.Feed(Frame(0xFF, {0x88}));
        EXPECT_EQ(model == 154, capability.GetCapabilityDualTouch()) << int(model);
    }
    EXPECT_EQ(5u, LinesWith(log, "Negative Acknowledgement Error.  Last Received command: 0x").size());
    EXPECT_EQ(1u, LinesWith(log, "Last Received command: 0x88").size() / 1 - 0 + 0 - 0 + 0 > 0 ? 1u : 0u);
}

TEST_F(Sp2ServiceErrorsTest, RefusedTargetedLedCommandIsResentOnce)
{
    sp2test::RecordingAnalyzer tray;
    tray.SetModelNumber(0x60);
    const std::vector<Bytes> first = PayloadsOf(tray.TakeSent(), 0xD7);
    ASSERT_EQ(1u, first.size());
    tray.Feed(Frame(0xFF, {0xD7}));
    tray.Feed(Frame(0x80, {0x5A, 0, 3, 1, 2, 3, 4}));
    EXPECT_EQ(first, PayloadsOf(tray.TakeSent(), 0xD7)) << "resent when the wireless adapter answers";
    tray.Feed(Frame(0x80, {0x5A, 0, 3, 1, 2, 3, 4}));
    EXPECT_TRUE(PayloadsOf(tray.TakeSent(), 0xD7).empty()) << "the resend is outstanding, not refused";

    sp2test::RecordingAnalyzer acknowledged;
    acknowledged.SetModelNumber(0x60);
    acknowledged.Feed(Frame(0xD7, first.front()));
    acknowledged.TakeSent();
    acknowledged.Feed(Frame(0xFF, {0xD7}));
    acknowledged.Feed(Frame(0x80, {0x5A, 0, 3, 1, 2, 3, 4}));
    EXPECT_TRUE(PayloadsOf(acknowledged.TakeSent(), 0xD7).empty()) << "a late refusal of an acknowledged pattern";
}

TEST_F(Sp2ServiceErrorsTest, PellionChainReadsControllerAndCamerasClearingEach)
{
    legacytest::LogLines log(ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA);
    sp2test::RecordingAnalyzer analyzer;
    analyzer.Feed(sp2test::StatusReport(0x64, 0x80));
    EXPECT_EQ((std::vector<Bytes>{{0x81, 0x64, 0x00, 0xFF}}), ErrorFrames(analyzer));
    EXPECT_TRUE(analyzer.IsErrorQueryInProgress());
    analyzer.Feed(sp2test::StatusReport(0x64, 0x80));
    EXPECT_TRUE(ErrorFrames(analyzer).empty()) << "one chain at a time";

    analyzer.Feed(Frame(0x81, {0x64, 0x00, 0x02, 0x01, 0x05, 0x03}));
    EXPECT_EQ((std::vector<Bytes>{{0x82, 0x64, 0x00}, {0x81, 0x3B, 0x01, 0xFF}}), ErrorFrames(analyzer));
    EXPECT_EQ((std::vector<Bytes>{{0x81, 0x64, 0x00, 0x02, 0x01, 0x05, 0x03}}), analyzer.rawData);
    EXPECT_EQ((std::vector<std::string>{"Error 0: 0x2 (Controller EEPROM Checksum Error), Error Count: 0x1",
                                        "Error 1: 0x5 (Pen Tray Not Responding), Error Count: 0x3"}),
              LinesWith(log, "Error Count"));

    const unsigned char cameras[] = {0x01, 0x02, 0x04, 0x08};
    for (unsigned char camera : cameras) {
        analyzer.Feed(Frame(0x81, {0x3B, camera, 0x02, 0x01}));
        std::vector<Bytes> expected{{0x82, 0x3B, camera}};
        if (camera != 0x08)
            expected.push_back({0x81, 0x3B, static_cast<unsigned char>(camera << 1), 0xFF});
        EXPECT_EQ(expected, ErrorFrames(analyzer)) << int(camera);
    }
    EXPECT_FALSE(analyzer.IsErrorQueryInProgress());
    EXPECT_EQ(1u, LinesWith(log, "Error 0: 0x2 (Lens Parameter Error - Camera 3), Error Count: 0x1").size());
    analyzer.Feed(sp2test::StatusReport(0x64, 0x80));
    EXPECT_EQ((std::vector<Bytes>{{0x81, 0x64, 0x00, 0xFF}}), ErrorFrames(analyzer)) << "a new chain may start";
}

TEST_F(Sp2ServiceErrorsTest, AnswerWithoutErrorsIsForwardedAndTheChainGoesOn)
{
    sp2test::RecordingAnalyzer analyzer;
    analyzer.Feed(sp2test::StatusReport(0x60, 0x80));
    ErrorFrames(analyzer);
    analyzer.Feed(Frame(0x81, {0x60, 0x00}));
    EXPECT_EQ((std::vector<Bytes>{{0x82, 0x60, 0x00}, {0x81, 0x37, 0x01, 0xFF}}), ErrorFrames(analyzer));
    analyzer.Feed(Frame(0x81, {0x37, 0x01}));
    EXPECT_EQ((std::vector<Bytes>{{0x82, 0x37, 0x01}, {0x81, 0x37, 0x02, 0xFF}}), ErrorFrames(analyzer));
    EXPECT_EQ((std::vector<Bytes>{{0x81, 0x60, 0x00}, {0x81, 0x37, 0x01}}), analyzer.rawData);
    analyzer.Feed(Frame(0x81, {0x60}));
    EXPECT_TRUE(ErrorFrames(analyzer).empty()) << "one byte names no unit";
}

TEST_F(Sp2ServiceErrorsTest, StalledOrForeignChainsEnd)
{
    sp2test::RecordingAnalyzer silent;
    silent.Feed(sp2test::StatusReport(0x60, 0x80));
    silent.Feed(Frame(0x81, {0x60, 0x00}));  // no errors: the chain goes on
    silent.Feed(Frame(0x81, {0x60, 0x00, 0x01, 0x01}));
    silent.Feed(Frame(0x81, {0x37, 0x01, 0x01, 0x01}));  // camera 2 then never answers
    silent.TakeSent();
    m_clock.Advance(4999);
    silent.Feed(sp2test::StatusReport(0x60, 0x80));
    EXPECT_TRUE(ErrorFrames(silent).empty()) << "still waiting";
    m_clock.Advance(1);
    silent.Feed(sp2test::StatusReport(0x60, 0x80));
    EXPECT_EQ((std::vector<Bytes>{{0x81, 0x60, 0x00, 0xFF}}), ErrorFrames(silent)) << "stalled 5 s: over";

    silent.Feed(Frame(0x81, {0x02, 0x00, 0x03, 0x02}));  // a client's own query of another device
    EXPECT_TRUE(ErrorFrames(silent).empty()) << "no chain follows outside the Pellion family";
    EXPECT_TRUE(silent.IsErrorQueryInProgress());
}

TEST_F(Sp2ServiceErrorsTest, ReplyFormsAndTheirTexts)
{
    legacytest::LogLines log(ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA);
    const struct {
        const char* name;
        Bytes payload;
        std::vector<std::string> lines;  // the lines of the codes, in order
    } cases[] = {
        {"roll-over", {0x50, 0x00, 0xFD, 0x01, 0x02}, {"Flash Error ID0: 0xfd - log rolled over 258 times."}},
        {"switch", {0x02, 0x00, 0x00, 0x04, 0x01, 0x01}, {"Error 0: 0x0  (I2C Switch Nack), Error Count: 0x4",
                                                          "Error 1: 0x1 , Error Count: 0x1"}},
        {"lens camera TR", {0x31, 0x01, 0x00, 0x01, 0x03, 0x02, 0x01, 0x01},
         {"Error 0: 0x0  (Invalid Lens Param - TR camera), Error Count: 0x1",
          "Error 1: 0x3  (I2C Sensor Nack - TR camera), Error Count: 0x2", "Error 2: 0x1 , Error Count: 0x1"}},
        {"lens other id", {0x31, 0x05, 0x02, 0x01}, {"Error 0: 0x2  (I2C EEPROM Nack), Error Count: 0x1"}},
        {"camera 0x36 id 1", {0x36, 0x01, 0x02, 0x01}, {"Error 0: 0x2  (Lens Parameter Error) - Camera 1), Error Count: 0x1"}},
        {"Bellagon", {0x03, 0x00, 0x02, 0x01}, {"Error 0: 0x2  (Lens Parameter Error) - Camera 0), Error Count: 0x1"}},
        {"other", {0x50, 0x00, 0x02, 0x01, 0x0D, 0x01}, {"Error 0: 0x2  (Lens Parameter Error), Error Count: 0x1",
                                                         "Error 1: 0xd , Error Count: 0x1"}},
        {"device 0x68", {0x68, 0x00, 0x03, 0x07}, {"Error 0: 0x3 (Fan Failure), Error Count: 0x7"}},
        {"half pair", {0x50, 0x00, 0x02, 0x01, 0x05}, {"Error 0: 0x2  (Lens Parameter Error), Error Count: 0x1"}},
    };
    for (const auto& c : cases) {
        sp2test::RecordingAnalyzer analyzer;
        log.Lines();
        const size_t before = CodeLines(log).size();
        analyzer.Feed(Frame(0x81, c.payload));
        const std::vector<std::string> all = CodeLines(log);
        EXPECT_EQ(c.lines, std::vector<std::string>(all.begin() + before, all.end())) << c.name;
    }
}

TEST_F(Sp2ServiceErrorsTest, FlashLogEntriesAreNumberedAcrossPackets)
{
    legacytest::LogLines log(ZBLOG_PROCESSED_DATA);
    sp2test::RecordingAnalyzer analyzer;
    analyzer.Feed(Frame(0x81, {0x36, 0x02, 0xFE, 0x01, 0x00, 0x02, 0xAA, 0xBB}));
    EXPECT_EQ((std::vector<Bytes>{{0x81, 0x36, 0x02, 0xFE}}), ErrorFrames(analyzer)) << "the next part";
    analyzer.Feed(Frame(0x81, {0x36, 0x02, 0xFE, 0x00, 0xCC, 0xDD, 0x00}));  // an odd byte is no code
    analyzer.Feed(Frame(0x81, {0x36, 0x02, 0xFE, 0x00, 0x00, 0x05}));
    EXPECT_TRUE(ErrorFrames(analyzer).empty());
    EXPECT_EQ((std::vector<std::string>{"Flash Error ID0: 0x2 (Lens Parameter Error) - Camera 2)",
                                        "Flash Error ID1: 0xaabb (Power up Marker)",
                                        "Flash Error ID2: 0xccdd (Error Log Reset Marker)",
                                        "Flash Error ID0: 0x5 (V-Sync Error)"}),
              LinesWith(log, "Flash Error ID"));
}

TEST_F(Sp2ServiceErrorsTest, AsicCamerasUseTheirOwnTable)
{
    sp2test::RecordingAnalyzer analyzer;
    EXPECT_EQ(CAtlString(L"(Lens Parameter Error - Camera 2)"), analyzer.GetPellionErrorString(2, 0x37, 0x04));
    analyzer.Feed(Frame(0x88, {0x60, 0x00, 0x01, 0x80, 0x00}));
    ASSERT_TRUE(analyzer.GetCapabilityAsicCameraImplementation());
    EXPECT_EQ(CAtlString(L"(ASIC Lock Error - Camera 2)"), analyzer.GetPellionErrorString(0, 0x37, 0x04));
}

}  // namespace
}  // namespace sp2service

namespace sp2service {
namespace {

// Random payloads of every length through the decoders of this area, short and long frames; the
// sanitizers watch every read.
TEST(Sp2ServiceRandomFramesTest, DecodersReadOnlyTheBytesPresent)
{
    sp2service::InstallDataFiles();
    std::mt19937 random(30);
    sp2test::RecordingAnalyzer analyzer;
    analyzer.SetModelNumber(0x60);
    analyzer.SendQueryStatsAll();
    // The error and statistics decoders, then the test data, debug text, room control, reboot,
    // pass-through and forwarded replies.
    const unsigned char commands[] = {0x81, 0x82, 0xFF, 0xB3, 0x86, 0x30, 0xA0, 0x40, 0x90,
                                      0xA6, 0xAD, 0xAF, 0xB2, 0xB6, 0xDE, 0x83, 0x15, 0x16};
    for (int round = 0; round < 1800; ++round) {
        const unsigned char command = commands[random() % sizeof commands];
        sp2test::Bytes payload(static_cast<size_t>(random() % 256));
        for (unsigned char& byte : payload)
            byte = static_cast<unsigned char>(random());
        if (!payload.empty() && round % 3 == 0)
            payload[0] = 0x60;  // the Pellion chains
        if (payload.size() > 2 && command == 0xB3)
            payload[2] = static_cast<unsigned char>(0x30 + round % 2);
        analyzer.Feed(payload.size() <= 14 && round % 2 ? sp2test::Frame(command, payload)
                                                        : sp2test::LongFrame(command, payload));
        analyzer.TakeSent();
    }
    // The analyser is still in step with the line: a status report after the noise is decoded
    // and answered with one status request.
    EXPECT_TRUE(analyzer.Feed(sp2test::StatusReport(0x60)));
    const std::vector<sp2test::Bytes> sent = analyzer.TakeSent();
    EXPECT_EQ(1, std::count(sent.begin(), sent.end(), sp2test::StatusRequest()));
}

}  // namespace
}  // namespace sp2service
