// The real ZENTABoardService detecting a new serial board's line speed on the controller
// simulator's pty (own X server, network namespace and settings): a protocol-2 controller that
// listens at 19200 only, a legacy one at 9600 only, and a dead line. A detected controller is
// opened in its protocol and its taps reach the X pointer; what was found is stored, and the next
// start opens the line at it without a detection. Each case is a suite of its own, so that they run side by side.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ShellTestSupport.h"
#include "XPointerObserver.h"

namespace shelltest {
namespace {

constexpr int kDetectionNamespaceTimeMs = 120000;
// RTS pulses, two settings at 9600 with two probes each and the answer at 19200, in real time
// on a loaded machine.
constexpr int kDetectionWaitMs = 40000;

zbtest::Protocol2Profile Protocol2At19200()
{
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
    profile.baud = 19200;
    profile.contactFormat = 0;
    return profile;
}

zbtest::LegacyProfile LegacyAt9600()
{
    zbtest::LegacyProfile profile;
    profile.baud = 9600;
    profile.statusIntervalMs = 100;
    return profile;
}

bool IsAtWrongRate(const zbtest::LoggedFrame& frame)
{
    return frame.verdict == zbtest::LoggedFrame::Verdict::kWrongRate;
}

std::string StoredValue(const std::string& name, const std::string& absent = "(none)")
{
    std::string value;
    return ReadServiceValue("Board1", name, &value) ? value : absent;
}

// The pixel of a raw position on both axes of an unoriented board.
std::pair<int, int> Pixel(const zbtest::XPointerObserver& observer, int raw, bool legacy)
{
    return DefaultCorrectionPixel(raw, raw, observer.Width(), observer.Height(), legacy);
}

class LineDetectionProgramTest : public ServiceProgramTest {
protected:
    // Board 1 as a board just added: its line is detected at the first open, RTS pulses included.
    void EnterNewBoard(const std::string& link)
    {
        EnterSimulatorBoard(link, false);
        WriteServiceInt("Board1", "IsAutoDetectCommState", 1);
        WriteServiceInt("Board1", "IsDoAutoDetectCommStateNextOpen", 1);
        WriteServiceInt("Board1", "IsDoRTSReset", 1);
        WriteServiceInt("Board1", "IsDoChecksum", 0);
        WriteServiceInt("Board1", "IsProjected", 1);
        WriteServiceInt("Board1", "BDOUBLECLICKASSISTON", 0);
        WriteServiceInt("Board1", "BMOUSEASSISTON", 0);
    }

    void StartOn(std::unique_ptr<zbtest::CControllerSimulator> simulator)
    {
        m_simulator = std::move(simulator);
        EnterNewBoard(m_simulator->LinkPath());
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    }

    // A detected controller: the line at its rate, the board open in its protocol, a tap at the
    // pointer; after the stop the protocol and rate are stored and the next open detects nothing.
    void ExpectDetectedAndWorking(int rate, bool protocol2)
    {
        const std::string detected = "SIMULATOR: Baud rate detected at " + std::to_string(rate) + ":8";
        ASSERT_TRUE(LoggedWithin(detected, kDetectionWaitMs)) << Log();
        EXPECT_EQ(rate, m_simulator->HostRate());
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kDetectionWaitMs)) << Log();
        EXPECT_EQ(0u, Count(Log(), "Baud rate not detected")) << Log();

        setenv("DISPLAY", m_x->Display().c_str(), 1);
        zbtest::XPointerObserver observer;
        m_simulator->Touch(0, 2000, 2000);
        EXPECT_EQ(observer.TakeButtons(2, [] {}, kDetectionWaitMs), zbtest::kLeftClick) << Log();
        const std::pair<int, int> pixel = Pixel(observer, 2000, !protocol2);
        EXPECT_TRUE(zbtest::Eventually([&] { return observer.Pointer() == pixel; }, kDetectionWaitMs))
            << observer.Pointer().first << "," << observer.Pointer().second;

        m_service->Signal(SIGTERM);
        EXPECT_EQ(0, m_service->Wait(kDetectionWaitMs)) << m_service->Output();
        EXPECT_EQ(protocol2 ? "1" : "0", StoredValue("IsSerialProtocol2"));
        // A rate that is the default is not written.
        EXPECT_EQ(std::to_string(rate), StoredValue("BaudRate", "9600"));
        EXPECT_EQ("0", StoredValue("IsDoAutoDetectCommStateNextOpen"));
    }

    // The next start, on the controller just powered again (`profile`, at the same link), opens
    // the line at the stored rate at once and finds the board open.
    template <typename Profile>
    void ExpectTheNextStartOpensAtOnce(const Profile& profile, int rate)
    {
        m_simulator.reset();
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
        const size_t opened = Count(Log(), "STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN");
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service, 2));
        EXPECT_TRUE(zbtest::Eventually(
            [&] { return Count(Log(), "STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN") == opened + 1; },
            kDetectionWaitMs))
            << Log();
        const std::string log = Log();
        EXPECT_EQ(1u, Count(log, "SIMULATOR: Auto detecting comm state...")) << log;
        EXPECT_EQ(1u, Count(log, "SIMULATOR:  Using baud rate from previous connection...")) << log;
        EXPECT_EQ(1u, Count(log, "SIMULATOR: Setting baud rate to " + std::to_string(rate) + ":8N1")) << log;
        EXPECT_EQ(rate, m_simulator->HostRate());
        m_service->Signal(SIGTERM);
        EXPECT_EQ(0, m_service->Wait(kDetectionWaitMs)) << m_service->Output();
    }

    void TearDown() override
    {
        m_service.reset();
        m_simulator.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<ServiceProcess> m_service;
};

class Protocol2LineDetectionProgramTest : public LineDetectionProgramTest {};
class LegacyLineDetectionProgramTest : public LineDetectionProgramTest {};
class DeadLineDetectionProgramTest : public LineDetectionProgramTest {};

TEST_F(Protocol2LineDetectionProgramTest, AControllerAt19200IsFoundAndOpenedAsProtocol2)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kDetectionNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(
        StartOn(std::make_unique<zbtest::CControllerSimulator>(Protocol2At19200(), std::getenv("TMPDIR"))));
    ASSERT_NO_FATAL_FAILURE(ExpectDetectedAndWorking(19200, true));
    // The probes at 9600 came first, at a rate the controller does not hear.
    EXPECT_LE(1u, m_simulator->Log().Count(IsAtWrongRate)) << m_simulator->Log().Text();
    ExpectTheNextStartOpensAtOnce(Protocol2At19200(), 19200);
}

TEST_F(LegacyLineDetectionProgramTest, AControllerAt9600IsFoundAndOpenedAsLegacy)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kDetectionNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(
        StartOn(std::make_unique<zbtest::CControllerSimulator>(LegacyAt9600(), std::getenv("TMPDIR"))));
    ASSERT_NO_FATAL_FAILURE(ExpectDetectedAndWorking(9600, false));
    ExpectTheNextStartOpensAtOnce(LegacyAt9600(), 9600);
}

TEST_F(DeadLineDetectionProgramTest, NothingAnswersAndNothingIsStored)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kDetectionNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto dead = std::make_unique<zbtest::CControllerSimulator>(LegacyAt9600(), std::getenv("TMPDIR"));
    dead->PauseHeartbeat(true);
    for (int command = 0; command <= 0xFF; ++command)
        dead->Silence(static_cast<uint8_t>(command));
    ASSERT_NO_FATAL_FAILURE(StartOn(std::move(dead)));
    ASSERT_TRUE(LoggedWithin("SIMULATOR: Baud rate not detected at 9600:8N1", kDetectionWaitMs)) << Log();
    EXPECT_EQ(9600, m_simulator->HostRate());
    // Every setting of the cycle was tried: the controller heard probes at 19200 and 57600.
    EXPECT_LE(1u, m_simulator->Log().Count(IsAtWrongRate)) << m_simulator->Log().Text();
    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kDetectionWaitMs)) << m_service->Output();
    EXPECT_EQ("0", StoredValue("IsSerialProtocol2"));
    EXPECT_EQ("(none)", StoredValue("BaudRate"));
}

}  // namespace
}  // namespace shelltest
