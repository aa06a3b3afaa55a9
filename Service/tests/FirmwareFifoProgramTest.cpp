// A FIFO where the real ZENTABoardService looks for its firmware information file: a flash
// request for the controller simulator's board is answered at once that the file is missing, and
// the service still ends on SIGTERM, as no thread waits for a writer of the FIFO.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "C2IntMessage.h"
#include "CZBSDKServerObject.h"
#include "NetNamespace.h"
#include "SdkWireBytes.h"
#include "SimulatedBoardServiceTest.h"

namespace shelltest {
namespace {

using FirmwareFifoProgramTest = SimulatedBoardServiceTest;

TEST_F(FirmwareFifoProgramTest, AFlashRequestWithAFifoAsFirmwareLeavesTheServiceToEndOnSigterm)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string firmware = zbtest::SandboxPath("drivers/bin/Firmware");
    ASSERT_EQ(0, mkdir(firmware.c_str(), 0700));
    ASSERT_EQ(0, mkfifo((firmware + "/FIRMWARE.ini").c_str(), 0600));
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());

    m_sdk->Send(SdkWireBytes(new C2IntMessage(CZBSDKServerObject::DEVICE_START_FLASH_ID, 1, 0)));
    const int flashError = CMessageConstants::USER_MESSAGE_BASE_ID + 137;
    constexpr char kNoFirmwareInfo = 2;
    // Answered that the information file is missing, by a thread that never waits on the FIFO.
    const std::optional<std::string> reply = m_sdk->SkipUntil(flashError, kSimulatedBoardWaitMs);
    EXPECT_TRUE(reply) << Log();
    if (reply)
        EXPECT_EQ(reply->back(), kNoFirmwareInfo);

    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kSimulatedBoardWaitMs)) << m_service->Output();
}

}  // namespace
}  // namespace shelltest
