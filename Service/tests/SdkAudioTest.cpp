// Volume and mute requests over the wire: clamped volumes announced to subscribing clients only,
// and the devices and values that are refused.
#include <cmath>
#include <limits>

#include "CIntMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "Eventually.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

constexpr unsigned char kAudioModel = 170;
const int kVolumeEvent = CMessageConstants::USER_MESSAGE_BASE_ID + 331;
const int kMuteEvent = CMessageConstants::USER_MESSAGE_BASE_ID + 332;

class SdkAudioTest : public SdkDeviceTest {
protected:
    void SetUp() override
    {
        SdkDeviceTest::SetUp();
        ASSERT_TRUE(other.Register(2));
        WaitForApplications(2);
        Request(new CIntMessage(Object::VOLUME_MUTE_EVENTS_ID, 1));
    }
    void SetVolume(int board, unsigned int device, float volume)
    {
        const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                                 CVariableData::DATA_TYPE_INT32, device, CVariableData::DATA_TYPE_FLOAT,
                                 static_cast<double>(volume));
        Send(new CVariableDataAsyncMessage(Object::SET_VOLUME_ID, &list));
    }
    // The volume of the next message, when it is a volume event.
    std::optional<float> NextVolume()
    {
        std::optional<std::string> message = client.Receive();
        if (!message)
            return std::nullopt;
        CSmartPointer<CVariableDataAsyncMessage> event(new CVariableDataAsyncMessage(kVolumeEvent));
        uint32_t board = 0, device = 0;
        float volume = -1.0f;
        if (!event->Deserialize(zbtest::BufferOfBytes(*message)) ||
            !event->GetVariableData()->GetData(3, CVariableData::DATA_TYPE_INT32, &board,
                                               CVariableData::DATA_TYPE_INT32, &device,
                                               CVariableData::DATA_TYPE_FLOAT, &volume))
            return std::nullopt;
        return volume;
    }

    ServiceServerScope service{server};
    SdkWireClient other{server.GetServerPort()};
};

TEST_F(SdkAudioTest, AVolumeAboveOneIsAnnouncedAsOneToSubscribersOnly)
{
    const int board = AddBoard(kAudioModel, true);
    SetVolume(board, 2, 1.7f);
    EXPECT_EQ(NextVolume(), std::optional<float>(1.0f));
    EXPECT_TRUE(IdsBeforeFlush(other).empty()) << "the other client did not subscribe";
    Send(new CVariableIntMessage(Object::SET_MUTE_ID, 3, board, 0, 1));
    EXPECT_EQ(IdsBeforeFlush(client), std::vector<int>{kMuteEvent});
}

TEST_F(SdkAudioTest, BadDevicesNonNumbersAndBoardsWithoutAudioAreRefused)
{
    const int board = AddBoard(kAudioModel, true);
    const int silent = AddBoard(143, true);
    SetVolume(board, 5, 0.5f);
    SetVolume(board, 0xFFFFFFFFu, 0.5f);
    SetVolume(board, 1, std::numeric_limits<float>::quiet_NaN());
    SetVolume(silent, 1, 0.5f);
    Send(new CVariableIntMessage(Object::SET_MUTE_ID, 3, board, 5, 1));
    Send(new CVariableIntMessage(Object::SET_MUTE_ID, 3, silent, 0, 1));
    EXPECT_TRUE(IdsBeforeFlush(client).empty());
    Send(new CIntMessage(Object::VOLUME_MUTE_EVENTS_ID, 0));
    SetVolume(board, 0, 0.25f);
    EXPECT_TRUE(IdsBeforeFlush(client).empty()) << "switched off";
}

}  // namespace
}  // namespace sdkdevicetest
