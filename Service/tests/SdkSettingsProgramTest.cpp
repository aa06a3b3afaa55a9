// The real program keeps board settings a client changed with message 15 over a clean restart:
// the next program reads them from the store and lists them to its clients.
#include <gtest/gtest.h>
#include <signal.h>

#include <list>
#include <optional>
#include <string>
#include <cwchar>
#include <utility>

#include "BoardTypes.h"
#include "CBoardSettingsMessage.h"
#include "CBoardSettingsResponseMessage.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "ShellTestSupport.h"

namespace {

using Ids = CZBSDKServerObject;
using SettingsRecord = tagZBSDK_BOARD_SETTINGS;

constexpr int kSettingsProgramWaitMs = 30000;

// The board list a client asks for; none when it does not come or does not decode.
std::optional<std::list<SettingsRecord>> AskList(SdkWireClient& sdk, uint32_t blockingId)
{
    const std::optional<std::string> reply =
        sdk.AskWith(EmptyRequestBytes(Ids::BOARD_SETTINGS_REQUEST_ID, blockingId), blockingId, kSettingsProgramWaitMs);
    if (!reply)
        return std::nullopt;
    CSmartPointer<CBoardSettingsResponseMessage> message(
        new CBoardSettingsResponseMessage(Ids::BOARD_SETTINGS_RESPONSE_ID));
    if (!message->Deserialize(zbtest::BufferOfBytes(*reply)))
        return std::nullopt;
    return message->GetData();
}

std::string DisplayName(const SettingsRecord& record)
{
    const wchar_t* name = record.displayName;
    return std::string(name, name + std::wcslen(name));
}

class SdkSettingsProgramTest : public shelltest::ServiceProgramTest {};

TEST_F(SdkSettingsProgramTest, BoardSettingsAClientChangedAreListedAgainAfterARestart)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(150000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // Board 1 entered by hand on a line that is not there: it stays off its device.
    shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
    shelltest::WriteServiceString("Board1", "DevicePath", zbtest::SandboxPath("no-such-line"));
    shelltest::WriteServiceString("Board1", "FriendlyPortName", "ABSENT");
    shelltest::WriteServiceInt("Board1", "IsAutoDetectCommState", 0);
    shelltest::WriteServiceInt("Board1", "BoardStatus", 1);

    SettingsRecord change;
    change.boardNumber = 1;
    change.changeMask = 0x10 | 0x1000 | 0x8000 | 0x1;
    ZBSDKCopyDisplayName(change.displayName, L"Wall");
    change.doubleClickZoneSize = 17;
    change.isSwapVertical = true;
    change.status = static_cast<ZB_BOARD_STATUS>(BOARD_STATUS_DISABLED);

    // The first record of the list of a running program, after the change when `send`.
    const auto listedBoard = [&](bool send) -> std::optional<SettingsRecord> {
        auto service = Start();
        EXPECT_NO_FATAL_FAILURE(WaitUntilUp(*service));
        const unsigned short port = shelltest::DiscoverServicePort(10000);
        EXPECT_NE(port, 0);
        std::optional<std::list<SettingsRecord>> list;
        {
            SdkWireClient sdk(port);
            EXPECT_TRUE(sdk.Register(2));
            if (send) {
                const std::list<SettingsRecord> records{change};
                CSmartPointer<CBoardSettingsMessage> message(
                    new CBoardSettingsMessage(Ids::BOARD_SETTINGS_CHANGE_ID, &records));
                sdk.Send(zbtest::MessageBytes(*message));
            }
            // Requests of one client are handled in order: the list follows the change. A program
            // just started may list its boards a moment later.
            uint32_t blockingId = 77;
            zbtest::Eventually(
                [&] {
                    list = AskList(sdk, blockingId++);
                    return list && !list->empty();
                },
                kSettingsProgramWaitMs);
        }
        service->Signal(SIGTERM);
        EXPECT_EQ(service->Wait(kSettingsProgramWaitMs), 0) << service->Output();
        if (!list || list->empty())
            return std::nullopt;
        return list->front();
    };

    const std::optional<SettingsRecord> whileRunning = listedBoard(true);
    const std::optional<SettingsRecord> afterRestart = listedBoard(false);
    for (const auto& [when, record] : {std::pair{"while running", whileRunning}, {"after the restart", afterRestart}}) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(record) << Log();
        EXPECT_EQ(record->boardNumber, 1);
        EXPECT_EQ(DisplayName(*record), "Wall");
        EXPECT_EQ(record->doubleClickZoneSize, 17);
        EXPECT_TRUE(record->isSwapVertical);
        EXPECT_EQ(static_cast<int>(record->status), BOARD_STATUS_DISABLED);
    }
}

}  // namespace
