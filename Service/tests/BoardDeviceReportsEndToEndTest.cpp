// The real ZENTABoardService on its own X server, network namespace and settings, with Board1 a
// legacy controller on the simulator's pty and an SDK client on loopback: a controller register, a camera register
// and a firmware version the controller reports reach the service's log and the client.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "C3IntMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "ControllerSimulator.h"
#include "MessageBytes.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "ShellTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace shelltest {
namespace {

constexpr int kReportsNamespaceTimeMs = 120000;
constexpr int kReportWaitMs = 30000;

template <class M, class... Args>
std::string EventBytesOf(Args... args)
{
    CSmartPointer<M> message(new M(args...));
    return zbtest::MessageBytes(*message);
}

class BoardDeviceReportsEndToEndTest : public ServiceProgramTest {
protected:
    // Events the client receives until every one of `expected` came (or the time is up); the
    // others are passed over. The ones that came, in the order of `expected`.
    std::vector<std::string> Awaited(SdkWireClient& client, const std::vector<std::string>& expected)
    {
        std::vector<bool> seen(expected.size(), false);
        const uint64_t deadline = MonotonicClock::Milliseconds() + kReportWaitMs;
        while (std::find(seen.begin(), seen.end(), false) != seen.end() &&
               MonotonicClock::Milliseconds() < deadline) {
            const std::optional<std::string> event = client.Receive(1000);
            for (size_t i = 0; event && i < expected.size(); ++i)
                seen[i] = seen[i] || *event == expected[i];
        }
        std::vector<std::string> came;
        for (size_t i = 0; i < expected.size(); ++i)
            if (seen[i])
                came.push_back(expected[i]);
        return came;
    }
};

TEST_F(BoardDeviceReportsEndToEndTest, ACameraRegisterAndAFirmwareVersionReachTheLogAndAnSdkClient)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kReportsNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_EQ(0, setenv("DISPLAY", m_x->Display().c_str(), 1));
    zbtest::LegacyProfile profile;
    profile.frameMode = 3;
    profile.baud = 0;
    profile.statusIntervalMs = 100;
    zbtest::CControllerSimulator simulator(profile, std::getenv("TMPDIR"));
    EnterSimulatorBoard(simulator.LinkPath(), false);
    WriteServiceInt("Board1", "IsDoChecksum", 1);
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));
    ASSERT_TRUE(LoggedWithin("SIMULATOR:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kReportWaitMs))
        << Log();

    const unsigned short port = DiscoverServicePort(2000);
    ASSERT_NE(0, port) << Log();
    SdkWireClient client(port);
    ASSERT_TRUE(client.Register(2));
    // Registered once a request has its answer.
    ASSERT_TRUE(client.Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, 1));

    // An A/D register read back; camera 1's row delay 0x0107; the master's boot loader version 1.9.
    simulator.SendFrame(0x17, {0x01, 0x00, 0x09});
    simulator.SendFrame(0xC4, {0x01, 0x01, 0x07});
    simulator.SendFrame(0xB0, {0x18, 0x0F, 0x09});

    const std::vector<std::string> expected = {
        EventBytesOf<C3IntMessage>(ZBSDKCatalogue::Id(67), 1, 1, 0x0107),
        EventBytesOf<CVariableIntMessage>(ZBSDKCatalogue::Id(78), 5, 1, 8, 0, 1, 9),
    };
    EXPECT_EQ(expected, Awaited(client, expected));
    EXPECT_TRUE(LoggedWithin("SIMULATOR: Stabilization delay value at 9 (Range 5 - 25, Default 7).", kReportWaitMs))
        << Log();
    EXPECT_TRUE(LoggedWithin("SIMULATOR: Camera 1: \tRow Delay - \t263 ", kReportWaitMs)) << Log();
    EXPECT_TRUE(LoggedWithin("SIMULATOR: Kavio firmware version: bootloader master - 1.9.0.0.", kReportWaitMs))
        << Log();
}

}  // namespace
}  // namespace shelltest
