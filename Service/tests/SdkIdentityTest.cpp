// A board's identity and geometry over the wire: connection facts, tiles, the display layout,
// one display's orientation data, the calibration rectangle, capabilities and boards added on a
// serial port.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "C2IntMessage.h"
#include "COrientDataMessage.h"
#include "CStringRequestMessage.h"
#include "CVariableIntMessage.h"
#include "NetNamespace.h"
#include "PtyPair.h"
#include "SdkSettingsTestSupport.h"

namespace sdksettingstest {
namespace {

int32_t IntAt(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int32_t>(value);
}

class SdkIdentityTest : public SdkSettingsFixture {
protected:
    std::string AskString(int id, int board) { return ReplyText(AskInts(id, {board})); }
    int AskOne(int id, int board)
    {
        const std::vector<int32_t> values = AskForInts(id, {board});
        return values.size() == 1 ? values[0] : -777;
    }
    // The (board, capability, value) events 302 before the next flush answer.
    std::vector<std::vector<int>> CapabilityEvents()
    {
        std::vector<std::vector<int>> events;
        for (const std::string& message : Drain(client).value_or(std::vector<std::string>{}))
            if (MessageId(message) == Ids::BOARD_CAPABILITIES_EVENT_ID && message.size() >= 17)
                events.push_back({IntAt(message, 5), IntAt(message, 9), IntAt(message, 13)});
        return events;
    }
    int AddOnPort(const std::string& path)
    {
        CSmartPointer<CStringRequestMessage> request(new CStringRequestMessage(
            Ids::ADD_BOARD_ON_PORT_ID, Ids::ADD_BOARD_ON_PORT_ID + 1, CAtlString(path.c_str()).GetString()));
        request->SetBlockingID(77);
        const std::string answer = client.AskWith(zbtest::MessageBytes(*request), 77, kPatientMs).value_or("");
        std::optional<SdkReply> reply = ParseReply(answer);
        return reply && reply->values.size() == 1 ? reply->values[0] : -777;
    }
    // AddOnPort for a board whose port, made in the call, runs on a fast clock (it outlives the
    // test's boards): its speed probes of a silent line take less time. Whatever else is made in
    // the call may keep that clock too; the clock starts at the system's time.
    int AddOnFastPort(const std::string& path)
    {
        m_portClock.emplace(boardtest::kFastPortFactor);
        DeviceClockSeam::CScopedOverride making{*m_portClock};
        return AddOnPort(path);
    }

    std::optional<CScaledClock> m_portClock;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkIdentityTest);

TEST_F(SdkIdentityTest, ConnectionFactsAnswerFromTheBoardRecord)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-identity", BOARD_STATUS_CLOSED, true);
    CServiceSettings& s = Settings();
    s.SaveBoardInt(board, CAtlString(L"SWVersion"), 0x12345, CAtlString());
    s.LoadLumetaVersion(board);
    s.SetBoardIsAuto(board, true);
    s.SetBoardUSBDongleVer(board, 0x0203);
    s.SetBoardUSBProductID(board, 0x0716);
    s.SetBoardIsTiledModeOn(board, true);
    s.SetBoardOrientAllow80Pt(board, true);
    s.SetBoardTiledModeDisplaysCount(board, 3);
    s.SetBoardUSBSerialNumber(board, CAtlString(L"SN-42"));
    const int missing = board + 1;
    const struct {
        int id;
        int expected;
        int forMissing;
    } cases[] = {
        {Ids::GET_BOARD_IS_AUTO_ID, 1, 0},
        {Ids::GET_BOARD_FIRMWARE_VERSION_ID, 0x2345, 0},
        {Ids::GET_BOARD_IS_USB_ID, 1, 0},
        {Ids::GET_BOARD_DONGLE_VERSION_ID, 0x0203, 0},
        {Ids::GET_BOARD_PRODUCT_ID_ID, 0x0716, 0},
        {Ids::GET_TILED_MODE_ID, 1, 0},
        {Ids::GET_ORIENT_ALLOW_80_ID, 1, 0},
        {Ids::GET_TILE_COUNT_ID, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AskOne(c.id, board), c.expected);
        EXPECT_EQ(AskOne(c.id, missing), c.forMissing);
    }
    EXPECT_EQ(AskString(Ids::GET_BOARD_PORT_NAME_ID, board), CAtlStringToAscii(s.GetBoardFriendlyPortName(board)));
    EXPECT_EQ(AskString(Ids::GET_BOARD_DEVICE_PATH_ID, board), "/dev/sdk-identity");
    EXPECT_EQ(AskString(Ids::GET_BOARD_SERIAL_NUMBER_ID, board), "SN-42");
    EXPECT_EQ(AskString(Ids::GET_BOARD_DEVICE_PATH_ID, missing), "");
    EXPECT_EQ(AskString(Ids::GET_BOARD_SERIAL_NUMBER_ID, missing), "");
}

TEST_F(SdkIdentityTest, TilesAndTheCalibrationRectangleTravelInTheSdkOrder)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-tiles");
    Send(new C2IntMessage(Ids::SET_TILED_MODE_ID, board, 1));
    Send(new C2IntMessage(Ids::NEW_TILED_MODE_RECORD_ID, board, 2));
    EXPECT_EQ(AskOne(Ids::GET_TILED_MODE_ID, board), 1);
    EXPECT_EQ(AskOne(Ids::GET_TILE_COUNT_ID, board), 2);
    Settings().SetBoardDisplayRectangle(board, tagRECT{100, 200, 300, 400}, 1);
    EXPECT_EQ(AskForInts(Ids::GET_TILE_RECT_ID, {board, 1}), (std::vector<int32_t>{200, 100, 400, 300}));
    // A tile outside the board's displays, and a board that does not exist, answer zeros.
    for (const std::vector<int>& asked : {std::vector<int>{board, 2}, {board, -1}, {9, 0}})
        EXPECT_EQ(AskForInts(Ids::GET_TILE_RECT_ID, asked), (std::vector<int32_t>{0, 0, 0, 0}));

    Send(new CVariableIntMessage(Ids::SET_CALIBRATION_RECT_ID, 5, board, 10, 20, 30, 40));
    Settings().SetBoardCalibrationRectangle(board, tagRECT{});
    Settings().LoadBoardCalibrationRectangle(board);
    const tagRECT stored = Settings().GetBoardCalibrationRectangle(board);
    EXPECT_EQ(std::vector<int>({stored.left, stored.top, stored.right, stored.bottom}),
              std::vector<int>({20, 10, 40, 30}));
    EXPECT_EQ(AskForInts(Ids::GET_CALIBRATION_RECT_ID, {board}), (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(AskForInts(Ids::GET_CALIBRATION_RECT_ID, {board + 1}), (std::vector<int32_t>{0, 0, 0, 0}));

    Send(new CVariableIntMessage(Ids::SET_ORIENT_ROWS_COLUMNS_ID, 2, 3, 4));
    const std::optional<SdkReply> layout = client.Ask(Ids::GET_ORIENT_ROWS_COLUMNS_ID, 91, kPatientMs);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->values, (std::vector<int32_t>{3, 4}));
}

TEST_F(SdkIdentityTest, DisplayOrientationDataIsStoredForItsDisplayWithoutCorrection)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-display");
    Settings().SetBoardIsTiledModeOn(board, true);
    Settings().SetBoardTiledModeDisplaysCount(board, 2);
    tagZBSDK_ORIENT_PTS points[6];
    for (int i = 0; i < 6; ++i)
        points[i] = tagZBSDK_ORIENT_PTS{i, 2 * i, 1000 + i, 2000 + i};
    Send(new COrientDataMessage(Ids::SET_DISPLAY_ORIENT_DATA_ID,
                                ZBSDK_DISPLAY_INFO_W(board, 10, 20, 30, 40, 1, L"Right", 3, 2, points)));
    int width = 0, height = 0;
    tagCORRECTINFO stored[ZBSDK_MAX_ORIENT_POINTS] = {};
    Settings().LoadBoardOrientationPoints(board, 1);
    Settings().GetBoardOrientationPoints(board, &width, &height, stored, 1);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::vector<int>({stored[i].x, stored[i].y, stored[i].rx, stored[i].ry}),
                  std::vector<int>({i, 2 * i, 1000 + i, 2000 + i}));
    EXPECT_EQ(Settings().GetBoardDisplayName(board, 1), CAtlString(L"Right"));
    const tagRECT rect = Settings().GetBoardDisplayRectangle(board, 1);
    EXPECT_EQ(std::vector<int>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<int>({20, 10, 40, 30}));

    // A display the board does not have is refused.
    Send(new COrientDataMessage(Ids::SET_DISPLAY_ORIENT_DATA_ID,
                                ZBSDK_DISPLAY_INFO_W(board, 1, 2, 3, 4, 5, L"Nowhere", 3, 2, points)));
    EXPECT_EQ(Settings().GetBoardDisplayName(board, 1), CAtlString(L"Right"));
}

TEST_F(SdkIdentityTest, CapabilitiesAnswerTheAskingClientWithEvent302)
{
    const int online = OnlineBoard(L"/dev/sdk-caps-on");
    const int offline = boardtest::AddBoard(L"/dev/sdk-caps-off");
    {
        CCriticalSectionProtectScope boards(&Router().GetBoardObjectCS());
        ASSERT_TRUE(Settings().GetBoardCZENTABoardPtr(online));
    }
    ASSERT_TRUE(Drain(client));
    for (int capability : {0, 1, 2, 3, 7})
        client.Send(Bytes(new CVariableIntMessage(Ids::GET_BOARD_CAPABILITIES_ID, 2, offline, capability)));
    client.Send(Bytes(new CVariableIntMessage(Ids::GET_BOARD_CAPABILITIES_ID, 2, online, 7)));
    const std::vector<std::vector<int>> events = CapabilityEvents();
    EXPECT_EQ(events, (std::vector<std::vector<int>>{{offline, 0, 0},
                                                     {offline, 1, 0},
                                                     {offline, 2, 0},
                                                     {offline, 3, 0},
                                                     {offline, 7, 0},
                                                     {online, 7, 0}}));
}

TEST_F(SdkIdentityTest, OnlyATerminalPathAddsABoard)
{
    zbtest::PtyPair pty;
    const std::string file = zbtest::SandboxPath("not-a-port");
    std::ofstream(file) << "x";
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_SDK);
    const int count = Settings().GetBoardCount();
    EXPECT_EQ(AddOnPort(file), 0);
    EXPECT_EQ(AddOnPort("/dev/null"), 0);
    EXPECT_EQ(AddOnPort("relative/ttyS0"), 0);
    EXPECT_EQ(Settings().GetBoardCount(), count);
    EXPECT_EQ(log.Count("ZBSDK add board on port refused"), 3u);

    const int added = AddOnFastPort(pty.DevicePath());
    EXPECT_EQ(added, count + 1);
    EXPECT_EQ(Settings().GetBoardPath(added), CAtlString(pty.DevicePath().c_str()));
    EXPECT_TRUE(boardtest::Online(added));

    // Known: a disabled board is brought back; an open one is left as it is.
    Router().TakeBoardOffline(added, BOARD_STATUS_DISABLED);
    Settings().SaveBoardStatus(added);
    EXPECT_EQ(AddOnPort(pty.DevicePath()), added);
    EXPECT_TRUE(boardtest::Online(added));
    // The board's own thread sets its status (no controller answers on the pty), so the object
    // shows that it was left alone.
    CZENTABoard* const object = Settings().GetBoardCZENTABoardPtr(added);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(AddOnPort(pty.DevicePath()), added);
    EXPECT_EQ(Settings().GetBoardCZENTABoardPtr(added), object);
    EXPECT_EQ(Settings().GetBoardCount(), count + 1);
}

TEST_F(SdkIdentityTest, TheCurrentBoardIsTheRoutersOrNone)
{
    const std::optional<SdkReply> none = client.Ask(Ids::GET_CURRENT_BOARD_ID, 61, kPatientMs);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->values, std::vector<int32_t>{0});
    boardtest::AddBoard(L"/dev/sdk-current-1");
    const int board = OnlineBoard(L"/dev/sdk-current-2");
    const std::optional<SdkReply> current = client.Ask(Ids::GET_CURRENT_BOARD_ID, 62, kPatientMs);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->values, std::vector<int32_t>{board});
}

}  // namespace
}  // namespace sdksettingstest
