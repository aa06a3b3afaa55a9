// Volume and mute requests over the wire: clamped volumes written to the controller and announced
// to subscribing clients only, the levels a new subscriber is told, and the devices and values
// that are refused.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "C2IntMessage.h"
#include "CIntMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "SdkDeviceTestSupport.h"

// Xlib's Status macro, when a test file compiled before this one brought it in, would rename the
// simulator helpers' Status.
#pragma push_macro("Status")
#undef Status
#include "Sp2TestSupport.h"
#pragma pop_macro("Status")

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

RUN_CASES_INSIDE_NET_NAMESPACE(SdkAudioTest);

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


TEST_F(SdkAudioTest, ClampedVolumesGoToTheController)
{
    const int board = AddBoard(kAudioModel, true);
    const struct {
        int device;
        float volume;
        std::function<void(sp2test::RecordingAnalyzer&)> expected;
    } cases[] = {
        {0, 1.7f, [](sp2test::RecordingAnalyzer& r) { r.SendSetSpeakerVolumeControl(63); }},
        {0, -0.5f, [](sp2test::RecordingAnalyzer& r) { r.SendSetSpeakerVolumeControl(0); }},
        {3, 1.7f, [](sp2test::RecordingAnalyzer& r) { r.SendSetHeadsetVolumeControl(31, 31, 63, 31); }},
    };
    for (const auto& c : cases) {
        sp2test::RecordingAnalyzer reference;
        c.expected(reference);
        const std::vector<Bytes> sent = reference.TakeSent();
        SetVolume(board, static_cast<unsigned int>(c.device), c.volume);
        IdsBeforeFlush(client);
        const std::vector<Bytes> written = TakeWritten(board);
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(written.size(), 1u) << c.device << " " << c.volume;
        EXPECT_NE(std::search(written[0].begin(), written[0].end(), sent[0].begin(), sent[0].end()), written[0].end())
            << c.device << " " << c.volume;
    }
}

// A client that switches the events on hears, per connected audio board, the five levels and
// then the speaker's mute flag; boards off line or without audio are left out.
TEST_F(SdkAudioTest, ASubscriberIsToldTheLevelsOfEveryConnectedAudioBoard)
{
    const int first = AddBoard(kAudioModel, true);
    const int silent = AddBoard(143, true);
    const int offline = AddBoard(kAudioModel, true);
    const int second = AddBoard(kAudioModel, true);
    for (int board : {first, silent, second})
        boardtest::Settings().SetBoardStatus(board, BOARD_STATUS_OPEN);
    boardtest::Settings().SetBoardStatus(offline, BOARD_STATUS_CLOSED);
    Board(second).SendSetMuteVolumeControl(0, true);
    TakeWritten(second);

    other.Send(WireBytes(new CIntMessage(Object::VOLUME_MUTE_EVENTS_ID, 1)));
    const std::vector<Event> events = Events(other, 12);
    ASSERT_EQ(events.size(), 12u);
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].id, i % 6 == 5 ? kMuteEvent : kVolumeEvent) << i;
    EXPECT_EQ(events[5].values, (std::vector<int32_t>{first, 0, 0}));
    EXPECT_EQ(events[11].values, (std::vector<int32_t>{second, 0, 1}));
    EXPECT_TRUE(IdsBeforeFlush(other).empty()) << "nothing more";
    EXPECT_TRUE(IdsBeforeFlush(client).empty()) << "the first client is told nothing";

    other.Send(WireBytes(new CIntMessage(Object::VOLUME_MUTE_EVENTS_ID, 0)));
    EXPECT_TRUE(IdsBeforeFlush(other).empty()) << "switched off";
}


// A stylus-tip configuration is kept by slates and announced on request; other boards keep none.
TEST_F(SdkAudioTest, StylusTipStatesAreKeptAndAnnouncedBySlatesOnly)
{
    const int slate = AddBoard(143, false);
    boardtest::Settings().SetBoardIsWirelessSlate(slate, true);
    const int plain = AddBoard(143, false);
    const int tipState = CMessageConstants::USER_MESSAGE_BASE_ID + 162;
    const struct {
        int board;
        std::vector<Event> events;
    } cases[] = {{slate, {Event{tipState, {slate, 7}}}}, {plain, {}}, {plain + 1, {}}};
    for (const auto& c : cases) {
        Send(new C2IntMessage(Object::STYLUS_TIP_CONFIG_ID, c.board, 7));
        Send(new CIntMessage(Object::STYLUS_TIP_STATE_ID, c.board));
        if (!c.events.empty()) {
            const std::vector<Event> events = Events(client, 1);
            ASSERT_EQ(events.size(), 1u) << c.board;
            EXPECT_EQ(events[0].id, c.events[0].id);
            EXPECT_EQ(events[0].values, c.events[0].values);
        }
        EXPECT_TRUE(IdsBeforeFlush(client).empty()) << c.board;
    }
    EXPECT_NE(boardtest::Settings().GetBoardTipPressure(plain), 7);
}

}  // namespace
}  // namespace sdkdevicetest
