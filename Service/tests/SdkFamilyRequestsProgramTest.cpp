// Requests of the legacy camera bar's family sent to a protocol-2 board of the real
// ZENTABoardService: the controller simulator's pty is Board1, on the test's own X server inside
// namespaces of its own. The board is refused with a log line, keeps its line and its stored
// protocol, hears no bytes that are no protocol-2 frame, does not spin, and a tap still clicks.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "CIntMessage.h"
#include "CLongMessage.h"
#include "CZBSDKServerObject.h"
#include "NetNamespace.h"
#include "ProcStat.h"
#include "SdkWireBytes.h"
#include "SimulatedBoardServiceTest.h"

using namespace shelltest;

namespace {

using Object = CZBSDKServerObject;
constexpr int kFamilyNamespaceTimeMs = 120000;
// The window over which the service's processor time is taken after a request.
constexpr int kCpuWindowMs = 3000;

class SdkFamilyRequestsProgramTest : public SimulatedBoardServiceTest {
protected:
    // The service's processor time over kCpuWindowMs, in clock ticks.
    unsigned long long CpuTicksOverWindow()
    {
        const auto before = zbtest::ReadProcStat(m_service->Pid());
        usleep(kCpuWindowMs * 1000);
        const auto after = zbtest::ReadProcStat(m_service->Pid());
        EXPECT_TRUE(before && after);
        return before && after ? after->cpuTicks - before->cpuTicks : 0;
    }

    // The board still works: a tap clicks button 1, its line kept its rate, its stored protocol
    // is protocol 2, and it never heard bytes that begin no protocol-2 frame.
    void ExpectBoardUnchanged()
    {
        ExpectTapClicks();
        EXPECT_EQ(m_rates->Changes().size(), 1u) << "the line's rate was changed";
        std::string stored;
        EXPECT_TRUE(ReadServiceValue("Board1", "IsSerialProtocol2", &stored));
        EXPECT_EQ(stored, "1");
        const size_t junk = m_simulator->Log().Count([](const zbtest::LoggedFrame& frame) {
            return frame.direction == zbtest::LoggedFrame::Direction::kFromHost &&
                   frame.verdict == zbtest::LoggedFrame::Verdict::kJunk;
        });
        EXPECT_EQ(junk, 0u) << m_simulator->Log().Text();
        m_service->Signal(SIGTERM);
        EXPECT_EQ(0, m_service->Wait(kSimulatedBoardWaitMs)) << m_service->Output();
        EXPECT_EQ(Count(Log(), "Baud rate not detected"), 0u) << Log();
    }
};

TEST_F(SdkFamilyRequestsProgramTest, APlugAndPlayEnumerationLeavesAProtocol2BoardAsItWas)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kFamilyNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    m_sdk->Send(SdkWireBytes(new CIntMessage(Object::PNP_ENUMERATION_ID, 1)));
    EXPECT_TRUE(LoggedWithin("SIMULATOR: The plug and play enumeration is a camera bar request", kSimulatedBoardWaitMs))
        << Log();
    ExpectBoardUnchanged();
}

TEST_F(SdkFamilyRequestsProgramTest, AFlashWizardStopLeavesAProtocol2BoardIdleAndAsItWas)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kFamilyNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    const unsigned long long idle = CpuTicksOverWindow();
    m_sdk->Send(SdkWireBytes(new CLongMessage(Object::STOP_FLASH_WIZARD_ID, 1)));
    EXPECT_TRUE(LoggedWithin("SIMULATOR: The camera flash wizard stop is a camera bar request", kSimulatedBoardWaitMs))
        << Log();
    // A thread that spins takes the whole window; an idle service a small share of it.
    const unsigned long long window = static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)) * kCpuWindowMs / 1000;
    const unsigned long long after = CpuTicksOverWindow();
    EXPECT_LT(after, window / 3) << "idle before the request: " << idle << " of " << window << " ticks";
    ExpectBoardUnchanged();
}

}  // namespace
