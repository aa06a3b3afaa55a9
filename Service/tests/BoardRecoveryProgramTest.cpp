// The real ZENTABoardService recovering controllers that do not talk sense, on the controller
// simulator's ptys (own X server, network namespace and settings). Three serial boards entered
// by hand run in one service: one whose controller babbles undecodable bytes, and two silent
// ones, with and without line detection. Each board's log lines carry its port name. A second
// suite stops the service while a line detection runs.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LineWatch.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "ShellTestSupport.h"

namespace shelltest {
namespace {

constexpr int kRecoveryNamespaceTimeMs = 180000;
// The slowest step: four unanswered model queries of a legacy board, 5 s apart.
constexpr int kRecoveryWaitMs = 60000;
// Bytes no frame of either protocol begins with.
const std::vector<uint8_t> kBabble = {0x00, 0x11, 0x22, 0x33, 0x44, 0x66};
constexpr int kBabbleIntervalMs = 10;
// A stop during a line speed detection or a plug-and-play identification ends the service
// within this, however much of either is left.
constexpr uint64_t kStopWithinMs = 2000;

// The settings named after each `prefix` in `log`, in order ("9600:8N1" ...).
std::vector<std::string> SettingsLogged(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> settings;
    for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1)) {
        const size_t from = at + prefix.size();
        settings.push_back(log.substr(from, log.find_first_of("\r\n", from) - from));
    }
    return settings;
}

bool IsLegacyModelQuery(const zbtest::LoggedFrame& frame)
{
    return frame.IsFrom(0x16) && !frame.payload.empty() && frame.payload[0] == 0x02;
}

// A controller that answers nothing and reports nothing.
void Mute(zbtest::CControllerSimulator& simulator)
{
    simulator.PauseHeartbeat(true);
    for (int command = 0; command <= 0xFF; ++command)
        simulator.Silence(static_cast<uint8_t>(command));
}

struct BoardEntry {
    std::string name;
    std::string link;
    bool protocol2 = false;
    bool autoDetect = false;
    int baud = 9600;
};

class BoardRecoveryProgramTest : public ServiceProgramTest {
protected:
    // The board's record: its stored line is used as it is at the first connection, without
    // plug-and-play or RTS pulses.
    static void EnterBoard(int number, const BoardEntry& board)
    {
        const std::string section = "Board" + std::to_string(number);
        WriteServiceString(section, "DevicePath", board.link);
        WriteServiceString(section, "FriendlyPortName", board.name);
        WriteServiceInt(section, "IsSerialProtocol2", board.protocol2 ? 1 : 0);
        WriteServiceInt(section, "IsAutoDetectCommState", board.autoDetect ? 1 : 0);
        WriteServiceInt(section, "IsDoAutoDetectCommStateNextOpen", 0);
        WriteServiceInt(section, "IsDoPNPEnumerate", 0);
        WriteServiceInt(section, "IsDoRTSReset", 0);
        WriteServiceInt(section, "BaudRate", board.baud);
        WriteServiceInt(section, "BoardStatus", 1);
    }

    bool Logged(const std::string& part) { return LoggedWithin(part, kRecoveryWaitMs); }

    // The log up to the first `part` (all of it when there is none).
    std::string LogBefore(const std::string& part) const
    {
        const std::string log = Log();
        return log.substr(0, log.find(part));
    }
};

TEST_F(BoardRecoveryProgramTest, BabblingAndSilentControllersAreCycledAndReset)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kRecoveryNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string folder = std::getenv("TMPDIR");
    zbtest::CControllerSimulator noisy(zbtest::StandardProtocol2Profile(), folder, "noisy");
    zbtest::CControllerSimulator silent(zbtest::LegacyProfile(), folder, "silent");
    zbtest::CControllerSimulator fixed(zbtest::LegacyProfile(), folder, "fixed");
    for (zbtest::CControllerSimulator* simulator : {&noisy, &silent, &fixed})
        Mute(*simulator);
    zbtest::CLineRateRecorder noisyRates(noisy);
    zbtest::CJunkStream babble(noisy, kBabble, kBabbleIntervalMs);

    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    WriteServiceInt("Machine", "TraceFlags", 0x1 | 0x10);
    EnterBoard(1, {"NOISY", noisy.LinkPath(), true, true, 19200});
    EnterBoard(2, {"SILENT", silent.LinkPath(), false, true, 9600});
    EnterBoard(3, {"FIXED", fixed.LinkPath(), false, false, 9600});
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));

    // Undecodable bytes: the line's settings are cycled three times (9600 odd two-stop, 9600,
    // 19200: the pty's speed leaves the stored 19200 and comes back) before the connection is set
    // up again with plug-and-play and line detection.
    const std::string noisyReset = "NOISY: Auto detecting comm state...";
    ASSERT_TRUE(Logged(noisyReset)) << Log();
    EXPECT_TRUE(Logged("NOISY: The device is not Plug and Play.")) << Log();
    const std::string beforeNoisyReset = LogBefore(noisyReset);
    // The stored line at the start, then one line per cycle.
    EXPECT_LE(4u, Count(beforeNoisyReset, "NOISY: Setting baud rate to ")) << beforeNoisyReset;
    EXPECT_LE(3u, Count(beforeNoisyReset, "Board not responding.  Toggling baud settings...")) << beforeNoisyReset;
    const std::vector<std::string> settings = SettingsLogged(beforeNoisyReset, "NOISY: Setting baud rate to ");
    ASSERT_LE(4u, settings.size()) << beforeNoisyReset;
    EXPECT_EQ("19200:8N1", settings[0]) << "the stored line";
    const char* const cycle[] = {"9600:8O2", "9600:8N1", "19200:8N1", "57600:8N1"};
    for (size_t i = 1; i < settings.size(); ++i)
        EXPECT_EQ(cycle[(i - 1) % 4], settings[i]) << "cycle step " << i;
    const std::vector<zbtest::CLineRateRecorder::Change> rates = noisyRates.Changes();
    const auto stored = std::find_if(rates.begin(), rates.end(), [](const auto& c) { return c.rate == 19200; });
    ASSERT_NE(rates.end(), stored);
    EXPECT_NE(rates.end(), std::find_if(stored, rates.end(), [](const auto& c) { return c.rate == 9600; }));
    EXPECT_EQ(0u, Count(Log(), "NOISY:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_NO_DATA")) << Log();

    // Silence: no data, no cycling of the line while there is none, then a reset.
    const std::string silentReset = "SILENT: Auto detecting comm state...";
    ASSERT_TRUE(Logged("SILENT:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_NO_DATA")) << Log();
    ASSERT_TRUE(Logged(silentReset)) << Log();
    EXPECT_TRUE(Logged("SILENT: The device is not Plug and Play.")) << Log();
    const std::string beforeSilentReset = LogBefore(silentReset);
    EXPECT_EQ(1u, Count(beforeSilentReset, "SILENT: Setting baud rate to ")) << beforeSilentReset;
    EXPECT_EQ(1u, Count(beforeSilentReset, "SILENT:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_NO_DATA"))
        << beforeSilentReset;
    EXPECT_EQ(0u, Count(Log(), "SILENT:  STATUS CHANGE from BOARD_NO_DATA to BOARD_NOT_RESPONDING")) << Log();

    // Without line detection: one reset for the connection, however many time-outs follow. The
    // fourth model query is sent after the third went unanswered, which gave a time-out besides
    // the idle check's.
    ASSERT_TRUE(fixed.Log().WaitForCount(IsLegacyModelQuery, 4, kRecoveryWaitMs)) << fixed.Log().Text();
    const std::string log = Log();
    EXPECT_EQ(1u, Count(log, "FIXED:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_NO_DATA")) << log;
    EXPECT_EQ(1u, Count(log, "FIXED:  Board not responding. IsAutoDetectCommState = FALSE. Trying to reset..."))
        << log;
    EXPECT_EQ(1u, Count(log, "FIXED: The device is not Plug and Play.")) << log;
    EXPECT_EQ(0u, Count(log, "FIXED: Auto detecting comm state...")) << log;

    service->Signal(SIGTERM);
    EXPECT_EQ(0, service->Wait(kRecoveryWaitMs)) << service->Output();
    const std::string end = Log();
    EXPECT_EQ(1u, Count(end, "NOISY:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_CLOSED")) << end;
    EXPECT_EQ(1u, Count(end, "SILENT:  STATUS CHANGE from BOARD_NO_DATA to BOARD_CLOSED")) << end;
    EXPECT_EQ(1u, Count(end, "FIXED:  STATUS CHANGE from BOARD_NO_DATA to BOARD_CLOSED")) << end;
}

// A service on one muted legacy board whose line is detected when it opens (after a plug-and-play
// identification, when asked), stopped while that runs.
class SetUpStopProgramTest : public BoardRecoveryProgramTest {
protected:
    void StartOnAMutedBoard(zbtest::CControllerSimulator& simulator, const std::string& name, bool plugAndPlay)
    {
        Mute(simulator);
        WriteServiceString("Machine", "VersionNumber", ProgramVersion());
        WriteServiceInt("Machine", "TraceFlags", 0x1 | 0x10);
        EnterBoard(1, {name, simulator.LinkPath(), false, true, 9600});
        WriteServiceInt("Board1", "IsDoPNPEnumerate", plugAndPlay ? 1 : 0);
        WriteServiceInt("Board1", "IsDoAutoDetectCommStateNextOpen", 1);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    }
    // SIGTERM now: the service ends with 0 within kStopWithinMs, its board closed.
    void ExpectAPromptStop(const std::string& name, const char* waitedFor)
    {
        const uint64_t signalled = MonotonicClock::Milliseconds();
        m_service->Signal(SIGTERM);
        EXPECT_EQ(0, m_service->Wait(kRecoveryWaitMs)) << m_service->Output();
        EXPECT_LT(MonotonicClock::Milliseconds() - signalled, kStopWithinMs) << "the stop waited for " << waitedFor;
        EXPECT_EQ(1u, Count(Log(), name + ":  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_CLOSED")) << Log();
    }
    void TearDown() override { m_service.reset(); }

    std::unique_ptr<ServiceProcess> m_service;
};

// Suites of their own, so that they run beside the one above.
class LineDetectionStopProgramTest : public SetUpStopProgramTest {};
class PlugAndPlayStopProgramTest : public SetUpStopProgramTest {};

TEST_F(LineDetectionStopProgramTest, AStopEndsALineDetectionUnderWay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kRecoveryNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::CControllerSimulator silent(zbtest::LegacyProfile(), std::getenv("TMPDIR"), "silent");
    ASSERT_NO_FATAL_FAILURE(StartOnAMutedBoard(silent, "SILENT", false));

    // The detection's first probe reads as a model query of the legacy protocol.
    ASSERT_TRUE(Logged("SILENT: Auto detecting comm state...")) << Log();
    ASSERT_TRUE(silent.Log().WaitForCount(IsLegacyModelQuery, 1, kRecoveryWaitMs)) << silent.Log().Text();
    ExpectAPromptStop("SILENT", "the detection");
    EXPECT_EQ(1u, Count(Log(), "SILENT: Baud rate not detected at 9600:8N1")) << Log();
}

TEST_F(PlugAndPlayStopProgramTest, AStopEndsAPlugAndPlayIdentificationUnderWay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kRecoveryNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::CControllerSimulator slow(zbtest::LegacyProfile(), std::getenv("TMPDIR"), "slow");
    ASSERT_NO_FATAL_FAILURE(StartOnAMutedBoard(slow, "SLOW", true));

    // The identification listens at 1200 baud; an answer that begins and never ends keeps it
    // reading for its whole window (2.2 s) after the wake-up's pauses.
    ASSERT_TRUE(zbtest::Eventually([&] { return slow.HostRate() == 1200; }, kRecoveryWaitMs));
    zbtest::CJunkStream endless(slow, {'(', 'Z'}, 50);
    ExpectAPromptStop("SLOW", "the identification");
}

}  // namespace
}  // namespace shelltest
