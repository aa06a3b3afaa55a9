// The numbered board settings over the wire: every integer setting set (229), stored under its
// key and read back (230); the double setting kept as a float (288, 286).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "C3IntMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"

namespace sdksettingstest {
namespace {

class SdkSettingsNumberedTest : public SdkSettingsFixture {
protected:
    void SetInt(int setting, int board, int value)
    {
        Send(new C3IntMessage(Ids::SET_BOARD_INT_SETTING_ID, setting, board, value));
    }
    int GetInt(int setting, int board)
    {
        const std::vector<int32_t> values = AskForInts(Ids::GET_BOARD_INT_SETTING_ID, {setting, board});
        return values.size() == 1 ? values[0] : -777;
    }
    void SetDouble(int setting, int board, double value)
    {
        const CVariableData data(3, CVariableData::DATA_TYPE_INT32, setting, CVariableData::DATA_TYPE_INT32, board,
                                 CVariableData::DATA_TYPE_DOUBLE, value);
        Send(new CVariableDataAsyncMessage(Ids::SET_BOARD_DOUBLE_SETTING_ID, &data));
    }
    // The reply's double; NaN when there is none.
    double GetDouble(int setting, int board)
    {
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, setting, CVariableData::DATA_TYPE_INT32, board);
        CSmartPointer<CVariableDataRequestMessage> request(
            new CVariableDataRequestMessage(Ids::GET_BOARD_DOUBLE_SETTING_ID, Ids::GET_BOARD_DOUBLE_SETTING_ID + 1,
                                            &data));
        request->SetBlockingID(4242);
        const std::string reply = client.AskWith(zbtest::MessageBytes(*request), 4242, kPatientMs).value_or("");
        CSmartPointer<CVariableDataResponseMessage> message(
            new CVariableDataResponseMessage(Ids::GET_BOARD_DOUBLE_SETTING_ID + 1, 0));
        double value = std::nan("");
        if (!reply.empty() && message->Deserialize(zbtest::BufferOfBytes(reply)))
            message->GetVariableData()->GetData(1, CVariableData::DATA_TYPE_DOUBLE, &value);
        return value;
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkSettingsNumberedTest);

TEST_F(SdkSettingsNumberedTest, EveryIntegerSettingIsStoredUnderItsKeyAndReadBack)
{
    const int kNotWritten = -12345;
    const struct {
        int setting;
        const wchar_t* key;
        int value;
        int stored;  // kNotWritten: the key keeps what it held
        int read;
    } cases[] = {
        {0, L"Colinear Threshold", 3, 3, 3},
        {1, L"Dead Zone", 4, 4, 4},
        {2, L"Point 1 Timeout", 5, 5, 5},
        {3, L"Point 2 Timeout", 6, 6, 6},
        {4, L"Head Rejection", 7, 7, 7},
        {5, L"DragAssistDelayTime", 300, 300, 300},
        {6, L"DragAssistMaxGap", 20, 20, 20},
        {7, L"DragAssistMinGap", 2, 2, 2},
        {8, L"DragAssistEnable", 5, 1, 1},
        {9, L"ContactDelay", 1, 1, 1},
        {10, L"BDOUBLECLICKASSISTON", 0, 0, 0},
        {11, L"NoiseThreshold", 9, 9, 9},
        {12, L"QC7NoiseThreshold", 10, 10, 10},
        {13, L"PointsPerSecond", 7, 7, 7},
        {14, L"QC7PointsPerSecond", 6, 6, 6},
        {15, L"SampleDelay", 11, 11, 11},
        {16, L"QC7SampleDelay", 12, 12, 12},
        {17, L"StabDelay", 13, 13, 13},
        {18, L"StepSize", 14, 14, 14},
        {19, L"DisplayDelayTime", 15, 15, 15},
        {20, L"DisplayForceOff", 2, 1, 1},
        {21, L"IsAutoDetectCommState", 0, 0, 0},
        {22, L"IsDoChecksum", 0, 0, 0},
        {23, L"IsDoPNPEnumerate", 1, 1, 1},
        {24, L"IsDoRTSReset", 0, 0, 0},
        {25, L"AspectRatio", 99, kNotWritten, 0},
        {26, L"IsSwitchTo8N1", 0, 0, 0},
        {27, L"IsPlayStripClick", 0, 0, 0},
        {28, L"IsVerifyBluetoothConnection", 2, 2, 2},
        {29, L"AspectRatio", 98, kNotWritten, -1},  // read: whatever the record holds
        {30, L"EdgeOrientEnable", 0, 0, 0},
        {31, L"BaudRate", 19200, 19200, 19200},
        {32, L"Parity", 2, 2, 2},
        {33, L"ByteSize", 7, 7, 7},
        {34, L"StopBits", 0x102, 2, 2},
        {35, L"FlowControl", 1, 1, 1},
        {36, L"SkyquillTemplate", 4, 4, 4},
        {37, L"SkyquillCenterColor", 0xFF00, 0xFF00, 0xFF00},
        {38, L"SkyquillBorderColor", 0xFF, 0xFF, 0xFF},
        {39, L"SkyquillBackgroundColor", 0xFF0000, 0xFF0000, 0xFF0000},
        {40, L"BoardMute", 1, kNotWritten, 0},  // not a slate
        {41, L"PenTrayExists", 0, kNotWritten, 1},
        {42, L"StableCalibratePoints", 16, 16, 16},
        {43, L"NumberOfBezelPoints", 17, 17, 17},
        {44, L"ChangeForCalibratePoints", 18, 18, 18},
        {45, L"OrientCustomPoints", 19, 19, 19},
        {46, L"ToolOperatingModeEnable", 1, 1, 1},
        {47, L"BoardMute", 1, 1, 0},
        {48, L"SpikeFilterEnable", 7, 1, 1},
        {49, L"OverlappedBoardMode", 1, 1, 1},
        {50, L"DunlowID", 21, 21, 21},
        {51, L"PanelIndex", 0xFF, 0xFF, -1},
        {52, L"TriangulationResidualX", 22, 22, 22},
        {53, L"TriangulationResidualY", 23, 23, 23},
        {54, L"CorvexCropping", 0, 0, 0},
        {55, L"ResizableOrient", 1, 1, 1},
        {56, L"KillProjectedEvents", 1, 1, 1},
        {57, L"UsageCount", 24, 24, 24},
        {58, L"CorvexCalibrationType", 2, 2, 2},
        {59, L"CorvexUmbrelThreshold", 25, 25, 25},
        {60, L"Enable4TouchMode", 0, 0, 0},
        {61, L"IsSerialProtocol2", 1, 1, 1},
    };
    static_assert(sizeof(cases) / sizeof(cases[0]) == 62, "every setting");
    const int board = OnlineBoard(L"/dev/sdk-int-settings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const int before = StoredInt(board, c.key);
        const int heldBefore = GetInt(c.setting, board);
        SetInt(c.setting, board, c.value);
        EXPECT_EQ(StoredInt(board, c.key), c.stored == kNotWritten ? before : c.stored);
        EXPECT_EQ(GetInt(c.setting, board), c.read == -1 ? heldBefore : c.read);
    }
    // The slate-only mute reads what the any-board one stored; the baud rate kept its value.
    EXPECT_EQ(GetInt(40, board), 1);
    EXPECT_EQ(StoredInt(board, L"BaudRate"), 19200);
    EXPECT_EQ(GetInt(62, board), 0);
    EXPECT_EQ(GetInt(-1, board), 0);
}

TEST_F(SdkSettingsNumberedTest, BoardsBeyondTheCountAreLeftAloneAndMinusOneMeansEveryBoardForFourTouch)
{
    const int first = boardtest::AddBoard(L"/dev/sdk-int-a");
    const int second = boardtest::AddBoard(L"/dev/sdk-int-b");
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_SDK);
    SetInt(5, second + 1, 333);
    EXPECT_EQ(log.Count("ZBSDK Set board"), 0u);
    EXPECT_EQ(GetInt(5, second + 1), 0);
    EXPECT_EQ(GetInt(61, second + 1), 0);

    for (int value : {0, 1}) {
        SetInt(60, -1, value);
        EXPECT_EQ(StoredInt(first, L"Enable4TouchMode"), value);
        EXPECT_EQ(StoredInt(second, L"Enable4TouchMode"), value);
        EXPECT_EQ(GetInt(60, first), value);
        EXPECT_EQ(GetInt(60, second), value);
    }
    EXPECT_EQ(log.Count("ZBSDK Set board -1 int setting 60 = 0."), 1u);
    // A mute for a board that is not a slate changes nothing.
    SetInt(40, first, 1);
    EXPECT_EQ(GetInt(40, first), 0);
}

TEST_F(SdkSettingsNumberedTest, TheAspectRatioIsKeptAsAFloat)
{
    const int board = OnlineBoard(L"/dev/sdk-double");
    const int offline = boardtest::AddBoard(L"/dev/sdk-double-off");
    SetDouble(0, board, 1.7778);
    EXPECT_EQ(GetDouble(0, board), static_cast<double>(1.7778f));
    EXPECT_EQ(GetDouble(1, board), 0.0);
    EXPECT_EQ(GetDouble(0, board + 5), 0.0);
    Settings().SetBoardBellagonAspectRatio(board, 0.0f);
    Settings().LoadBoardBellagonAspectRatio(board);
    EXPECT_NEAR(Settings().GetBoardBellagonAspectRatio(board), 1.7778f, 1e-3);
    // A board without an object is not changed.
    const double before = GetDouble(0, offline);
    SetDouble(0, offline, 2.5);
    EXPECT_EQ(GetDouble(0, offline), before);
}


// A mute that is stored is applied by the board object, which takes it for its contacts and tells
// every client (event 256).
TEST_F(SdkSettingsNumberedTest, AStoredMuteIsAppliedByTheBoardAndAnnounced)
{
    const int board = OnlineBoard(L"/dev/sdk-mute");
    const int slate = OnlineBoard(L"/dev/sdk-mute-slate");
    Settings().SetBoardIsWirelessSlate(slate, true);
    const int boardMute = CMessageConstants::USER_MESSAGE_BASE_ID + 251;
    const struct {
        int setting;
        int board;
        int value;
        bool announced;
    } cases[] = {
        {47, board, 1, true}, {47, board, 0, true}, {40, slate, 1, true}, {40, board, 1, false},
    };
    for (const auto& c : cases) {
        client.Send(Bytes(new C3IntMessage(Ids::SET_BOARD_INT_SETTING_ID, c.setting, c.board, c.value)));
        const std::optional<std::vector<std::string>> events = Drain(client);
        ASSERT_TRUE(events);
        const auto mutes = std::count_if(events->begin(), events->end(),
                                         [&](const std::string& event) { return MessageId(event) == boardMute; });
        EXPECT_EQ(mutes, c.announced ? 1 : 0) << c.setting << " on board " << c.board;
        if (c.announced) {
            EXPECT_EQ(Settings().GetBoardMute(c.board), c.value != 0);
            // The contacts take the mute at once.
            CZENTABoard* object = Settings().GetBoardCZENTABoardPtr(c.board);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->PointerSettings()->muted, c.value != 0) << c.setting << " on board " << c.board;
        }
    }
}

}  // namespace
}  // namespace sdksettingstest
