// The real program keeps the service-wide options a client set over a clean restart: the next
// program reads them back from the store. Runs in a network namespace of its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "C2IntMessage.h"
#include "CAtlString.h"
#include "CIntMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CZBSDKServerObject.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"
#include "ServiceProcess.h"

namespace sdkoptionsprogram {
namespace {

using Object = CZBSDKServerObject;
constexpr int kOptionsProgramWaitMs = 30000;

// The int values of an answer as text ("none" without one).
std::string Values(const std::optional<SdkReply>& reply)
{
    if (!reply)
        return "none";
    std::string text;
    for (int32_t value : reply->values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

// The answer to a question that names board 1.
std::optional<SdkReply> AskOfBoard(SdkWireClient& sdk, int id, uint32_t blockingId)
{
    CSmartPointer<CVariableIntRequestMessage> request(new CVariableIntRequestMessage(id, id + 1, 1, 1));
    request->SetBlockingID(blockingId);
    std::optional<std::string> reply = sdk.AskWith(zbtest::MessageBytes(*request), blockingId, kOptionsProgramWaitMs);
    return reply ? ParseReply(*reply) : std::nullopt;
}

std::string AskText(SdkWireClient& sdk, int id, uint32_t blockingId)
{
    std::optional<std::string> reply = sdk.AskWith(EmptyRequestBytes(id, blockingId), blockingId, kOptionsProgramWaitMs);
    CSmartPointer<CStringResponseMessage> answer(new CStringResponseMessage(id + 1, 0));
    if (!reply || !answer->Deserialize(zbtest::BufferOfBytes(*reply)))
        return "none";
    const wchar_t* text = answer->GetStringW();
    return std::string(CAtlStringToAscii(text ? text : L""));
}

// Each option as a client reads it: "name value".
std::vector<std::string> ReadOptions(SdkWireClient& sdk, uint32_t& blockingId)
{
    return {
        "calligraphic ink " + Values(sdk.Ask(Object::GET_CALLIGRAPHIC_INK_ID, ++blockingId, kOptionsProgramWaitMs)),
        "touch-and-hold " + Values(AskOfBoard(sdk, Object::GET_TOUCH_HOLD_ID, ++blockingId)),
        "hardware pop-ups " + Values(AskOfBoard(sdk, Object::GET_HARDWARE_POPUP_ID, ++blockingId)),
        "mobile board name " + AskText(sdk, Object::GET_PLEXA_BOARD_NAME_ID, ++blockingId),
        "manager autostart " + Values(sdk.Ask(Object::GET_PDA_SETTING_ID, ++blockingId, kOptionsProgramWaitMs)),
    };
}

class SdkOptionsProgramTest : public zbtest::ServiceProgramTest {};

TEST_F(SdkOptionsProgramTest, ServiceWideOptionsAClientSetAreKeptOverARestart)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(150000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::vector<std::string> defaults = {"calligraphic ink 0", "touch-and-hold 1", "hardware pop-ups 1",
                                               "mobile board name ", "manager autostart 0"};
    const std::vector<std::string> set = {"calligraphic ink 1", "touch-and-hold 0", "hardware pop-ups 0",
                                          "mobile board name Room 12", "manager autostart 1"};
    // The options of a running program: before and after the client's settings when `change`.
    const auto optionsOfRunningService = [&](bool change) {
        std::vector<std::vector<std::string>> seen;
        auto service = Start();
        EXPECT_NO_FATAL_FAILURE(WaitUntilUp(*service));
        const unsigned short port = zbtest::DiscoverServicePort(10000);
        EXPECT_NE(port, 0);
        {
            SdkWireClient sdk(port);
            EXPECT_TRUE(sdk.Register(2));
            uint32_t blockingId = 0;
            seen.push_back(ReadOptions(sdk, blockingId));
            if (change) {
                sdk.Send(SdkWireBytes(new CIntMessage(Object::SET_CALLIGRAPHIC_INK_ID, 1)));
                sdk.Send(SdkWireBytes(new CVariableIntMessage(Object::SET_TOUCH_HOLD_ID, 2, 1, 0)));
                sdk.Send(SdkWireBytes(new CVariableIntMessage(Object::SET_HARDWARE_POPUP_ID, 2, 1, 0)));
                sdk.Send(StringMessageBytes(Object::SET_PLEXA_BOARD_NAME_ID, L"Room 12"));
                // The manager's autostart entry is written only while the mobile-device client is on.
                sdk.Send(SdkWireBytes(new C2IntMessage(Object::SET_PLEXA_SETTINGS_ID, 1, 1)));
                sdk.Send(SdkWireBytes(new CIntMessage(Object::SET_PDA_SETTING_ID, 1)));
                seen.push_back(ReadOptions(sdk, blockingId));
            }
        }
        service->Signal(SIGTERM);
        EXPECT_EQ(service->Wait(kOptionsProgramWaitMs), 0) << service->Output();
        return seen;
    };

    EXPECT_EQ(optionsOfRunningService(true), (std::vector<std::vector<std::string>>{defaults, set})) << Log();
    EXPECT_EQ(optionsOfRunningService(false), std::vector<std::vector<std::string>>{set})
        << "read again after the restart\n"
        << Log();
}

}  // namespace
}  // namespace sdkoptionsprogram
