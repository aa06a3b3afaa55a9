// Board-settings records a client sends (message 15): only the masked fields of the masked
// records are set and saved, the router hears of them, and every client gets one fresh list.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "CBoardSettingsMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"

namespace sdksettingstest {
namespace {

using SettingsRecord = tagZBSDK_BOARD_SETTINGS;

// The records of a message 15 as a client decodes them; none when it is not one.
std::optional<std::list<SettingsRecord>> DecodeList(const std::string& bytes)
{
    if (MessageId(bytes) != Ids::BOARD_SETTINGS_CHANGE_ID)
        return std::nullopt;
    CSmartPointer<CBoardSettingsMessage> message(new CBoardSettingsMessage(Ids::BOARD_SETTINGS_CHANGE_ID));
    if (!message->Deserialize(zbtest::BufferOfBytes(bytes)))
        return std::nullopt;
    return message->GetData();
}

SettingsRecord RecordFor(int board, int mask)
{
    SettingsRecord record;
    record.boardNumber = board;
    record.changeMask = mask;
    return record;
}

class SdkSettingsTest : public SdkSettingsFixture {
protected:
    // Sends the records as message 15; the lists the client got for it.
    std::vector<std::list<SettingsRecord>> Change(const std::list<SettingsRecord>& records)
    {
        client.Send(Bytes(new CBoardSettingsMessage(Ids::BOARD_SETTINGS_CHANGE_ID, &records)));
        return ListsBefore(client);
    }
    std::vector<std::list<SettingsRecord>> ListsBefore(SdkWireClient& to)
    {
        std::vector<std::list<SettingsRecord>> lists;
        std::optional<std::vector<std::string>> messages = Drain(to);
        EXPECT_TRUE(messages);
        for (const std::string& message : messages.value_or(std::vector<std::string>{}))
            if (std::optional<std::list<SettingsRecord>> list = DecodeList(message))
                lists.push_back(*list);
        return lists;
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkSettingsTest);

TEST_F(SdkSettingsTest, OnlyTheMaskedFieldOfTheMaskedRecordChangesAndEveryClientGetsOneList)
{
    SdkWireClient other(server.GetServerPort());
    ASSERT_TRUE(other.Register(2));
    ASSERT_TRUE(Drain(other));
    for (const wchar_t* path : {L"/dev/sdk-set-1", L"/dev/sdk-set-2", L"/dev/sdk-set-3"}) {
        const int board = boardtest::AddBoard(path);
        Settings().SetBoardDoubleClickZoneSize(board, 5);
        Settings().SetBoardIsProjected(board, true);
    }
    std::vector<int> storedBefore;
    for (int board = 1; board <= 3; ++board)
        storedBefore.push_back(StoredInt(board, L"DoubleClickZoneSize"));
    std::list<SettingsRecord> records;
    for (int board = 1; board <= 3; ++board) {
        SettingsRecord record = RecordFor(board, board == 2 ? 0x1000 : 0);
        record.doubleClickZoneSize = 17;
        record.isProjected = false;  // not masked anywhere
        records.push_back(record);
    }
    const std::vector<std::list<SettingsRecord>> lists = Change(records);

    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 3u);
    EXPECT_EQ(std::next(lists[0].begin())->doubleClickZoneSize, 17);
    EXPECT_EQ(ListsBefore(other).size(), 1u);
    for (int board = 1; board <= 3; ++board) {
        SCOPED_TRACE(board);
        EXPECT_EQ(Settings().GetBoardDoubleClickZoneSize(board), board == 2 ? 17 : 5);
        EXPECT_EQ(StoredInt(board, L"DoubleClickZoneSize"), board == 2 ? 17 : storedBefore[board - 1]);
        EXPECT_TRUE(Settings().GetBoardIsProjected(board));
    }
    // A message without any mask still announces one list.
    EXPECT_EQ(Change({RecordFor(1, 0)}).size(), 1u);
}

// Each simple bit: its field set in memory and under its key in the store, nothing else.
TEST_F(SdkSettingsTest, EachMaskBitSetsAndSavesItsField)
{
    const struct {
        int mask;
        std::function<void(SettingsRecord&)> fill;
        const wchar_t* key;
        int stored;
        std::function<int(int)> held;
    } cases[] = {
        {0x2, [](SettingsRecord& r) { r.isProjected = true; }, L"IsProjected", 1,
         [](int b) { return int(Settings().GetBoardIsProjected(b)); }},
        {0x200, [](SettingsRecord& r) { r.orientPrecision = 7; }, L"OrientPrecision", 7,
         [](int b) { return Settings().GetBoardOrientPrecision(b); }},
        {0x400, [](SettingsRecord& r) { r.isMouseAssistOn = true; }, L"BMOUSEASSISTON", 1,
         [](int b) { return int(Settings().GetBoardIsMouseAssistOn(b)); }},
        {0x800, [](SettingsRecord& r) { r.isDoHover = 1; }, L"IsDoHover", 1,
         [](int b) { return Settings().GetBoardIsDoHover(b); }},
        {0x2000, [](SettingsRecord& r) { r.mouseAssistDoubleClickEdge = 9; }, L"IDEBUGDOUBLECLICKEDGE", 9,
         [](int b) { return Settings().GetBoardMouseAssistDoubleClickEdge(b); }},
        {0x4000, [](SettingsRecord& r) { r.isSwapHorizontal = true; }, L"IsSwapHorizontal", 1,
         [](int b) { return int(Settings().GetBoardIsSwapHorizontal(b)); }},
        {0x8000, [](SettingsRecord& r) { r.isSwapVertical = true; }, L"IsSwapVertical", 1,
         [](int b) { return int(Settings().GetBoardIsSwapVertical(b)); }},
        {0x10000, [](SettingsRecord& r) { r.isSwapAxis = true; }, L"IsSwapAxis", 1,
         [](int b) { return int(Settings().GetBoardIsSwapAxis(b)); }},
        {0x20000, [](SettingsRecord& r) { r.isSwapAuto = true; }, L"IsSwapAuto", 1,
         [](int b) { return int(Settings().GetBoardIsSwapAuto(b)); }},
        {0x40000, [](SettingsRecord& r) { r.isGestureRecognition = true; }, L"IsDoGesture", 1,
         [](int b) { return int(Settings().GetBoardGestureRecognition(b)); }},
    };
    const int board = OnlineBoard(L"/dev/sdk-bits");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        Settings().SetBoardIsProjected(board, false);
        Settings().SaveBoardIsProjected(board);
        SettingsRecord record = RecordFor(board, c.mask);
        c.fill(record);
        Change({record});
        EXPECT_EQ(c.held(board), c.stored);
        EXPECT_EQ(StoredInt(board, c.key), c.stored);
        if (c.mask != 0x2)
            EXPECT_EQ(StoredInt(board, L"IsProjected"), 0) << "an unmasked field is left alone";
    }
    EXPECT_TRUE(boardtest::Online(board));
}

TEST_F(SdkSettingsTest, RectanglesAndCalibrationTurnFromTheSdkOrder)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-rects");
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_SDK);
    SettingsRecord record = RecordFor(board, 0x8 | 0x20 | 0x80 | 0x100 | 0x10);
    const int32_t display[4] = {0, 0, 768, 1024};
    std::copy(display, display + 4, record.displayRect);
    const int32_t strip[4] = {700, 10, 768, 1000};
    std::copy(strip, strip + 4, record.penTrayStripRect);
    record.penTrayStripButtonCount = 6;
    std::copy(strip, strip + 4, record.customStripRect);
    const int32_t full[4] = {11, 22, 33, 44};
    std::copy(full, full + 4, record.fullScaleCalData);
    ZBSDKCopyDisplayName(record.displayName, L"Wall");
    Change({record});

    const tagRECT expectedDisplay = {0, 0, 1024, 768};
    const tagRECT expectedStrip = {10, 700, 1000, 768};
    const auto same = [](const tagRECT& a, const tagRECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    Settings().SetBoardDisplayRectangleIgnoreTiledMode(board, tagRECT{});
    Settings().LoadBoardDisplayRectangleIgnoreTiledMode(board);
    EXPECT_TRUE(same(Settings().GetBoardDisplayRectangleIgnoreTiledMode(board), expectedDisplay));
    EXPECT_TRUE(same(Settings().GetBoardPenTrayStripRectangle(board), expectedStrip));
    EXPECT_TRUE(same(Settings().GetBoardCustomStripRectangle(board), expectedStrip));
    EXPECT_EQ(Settings().GetBoardPenTrayStripButtonCount(board), 6);
    EXPECT_EQ(Settings().GetBoardDisplayName(board, 0), CAtlString(L"Wall"));
    const tagFULLSCALECALDATA data = Settings().GetBoardFullScaleCalData(board);
    EXPECT_EQ(data.YOffset, 11);
    EXPECT_EQ(data.XOffset, 22);
    EXPECT_EQ(data.YSize, 33);
    EXPECT_EQ(data.XSize, 44);
    EXPECT_EQ(StoredInt(board, L"XOffset"), 22);
    EXPECT_EQ(log.Count("ZBSDK set display rect (t, l, b, r) - 0, 0, 768, 1024"), 1u);
    EXPECT_EQ(log.Count("ZBSDK set display name - Wall"), 1u);
}

TEST_F(SdkSettingsTest, StatusTakesABoardOffLineAndBringsItBack)
{
    const int board = OnlineBoard(L"/dev/sdk-status");
    ASSERT_TRUE(boardtest::Online(board));
    // The board's thread finds no device first, so that its own status does not cross the change.
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(board) == BOARD_STATUS_DEVICE_NOT_FOUND; }, 10000));
    SettingsRecord record = RecordFor(board, 0x1);
    record.status = static_cast<ZB_BOARD_STATUS>(BOARD_STATUS_DISABLED);
    Change({record});
    EXPECT_FALSE(boardtest::Online(board));
    EXPECT_EQ(StoredInt(board, L"BoardStatus"), BOARD_STATUS_DISABLED);
    record.status = static_cast<ZB_BOARD_STATUS>(BOARD_STATUS_CLOSED);
    Change({record});
    EXPECT_TRUE(boardtest::Online(board));
}

TEST_F(SdkSettingsTest, OrientationPointsAreStoredEdgeCorrectedOnlyForARunningBoardAndAGridOfEighty)
{
    const int online = OnlineBoard(L"/dev/sdk-orient-on");
    const int offline = boardtest::AddBoard(L"/dev/sdk-orient-off");
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_SDK);
    const auto grid = [](int board, int width, int height) {
        SettingsRecord record = RecordFor(board, 0x4);
        record.orientPointsWidth = width;
        record.orientPointsHeight = height;
        for (int i = 0; i < ZBSDK_MAX_ORIENT_POINTS; ++i)
            record.orientPoints[i] = tagZBSDK_ORIENT_PTS{100 * i, 50 * i, 1000 + 7 * i, 2000 + 3 * i};
        return record;
    };
    const auto stored = [](int board) {
        int width = -1, height = -1;
        Settings().LoadBoardOrientationPoints(board, 0);
        Settings().GetBoardOrientationPoints(board, &width, &height, nullptr, 0);
        return std::make_pair(width, height);
    };
    const auto before = stored(online);
    const auto beforeOffline = stored(offline);

    // Refused sizes and a board off line leave the store alone.
    for (const auto& sizes : {std::make_pair(9, 10), std::make_pair(-1, 3), std::make_pair(3, -4)}) {
        Change({grid(online, sizes.first, sizes.second)});
        EXPECT_EQ(stored(online), before) << sizes.first << " x " << sizes.second;
    }
    EXPECT_EQ(log.Count("ZBSDK orientation points refused"), 3u);
    Change({grid(offline, 3, 3)});
    EXPECT_EQ(stored(offline), beforeOffline);

    const SettingsRecord record = grid(online, 3, 3);
    Change({record});
    EXPECT_EQ(stored(online), std::make_pair(3, 3));
    tagCORRECTINFO points[ZBSDK_MAX_ORIENT_POINTS] = {};
    int width = 0, height = 0;
    Settings().GetBoardOrientationPoints(online, &width, &height, points, 0);
    tagCORRECTINFO received[9] = {}, corrected[9] = {};
    for (int i = 0; i < 9; ++i) {
        const tagZBSDK_ORIENT_PTS& p = record.orientPoints[i];
        received[i] = tagCORRECTINFO{p.X, p.Y, p.RX, p.RY};
    }
    {
        CCriticalSectionProtectScope boards(&Router().GetBoardObjectCS());
        Settings().GetBoardCZENTABoardPtr(online)->EdgeCorrectPoints(received, 9, corrected);
    }
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].x, received[i].x);
        EXPECT_EQ(points[i].y, received[i].y);
        EXPECT_EQ(points[i].rx, corrected[i].rx);
        EXPECT_EQ(points[i].ry, corrected[i].ry);
    }
    EXPECT_EQ(log.Count("Veraze with 9 points completed"), 1u);
}

TEST_F(SdkSettingsTest, AModelNumberGoesOnlyToTheRunningBoard)
{
    const int board = OnlineBoard(L"/dev/sdk-model");
    Settings().SetBoardIsSerialProtocol2(board, true);
    SettingsRecord record = RecordFor(board, 0x80000);
    record.modelNumber = 77;
    const std::vector<std::list<SettingsRecord>> lists = Change({record});
    {
        CCriticalSectionProtectScope boards(&Router().GetBoardObjectCS());
        EXPECT_EQ(Settings().GetBoardCZENTABoardPtr(board)->GetModelNumber(), 77);
    }
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back().front().modelNumber, 77);
    EXPECT_EQ(StoredInt(board, L"ModelNumber"), -12345);
}

// A protocol-2 board's analyser takes the full scale a client stores; in manufacturing mode it
// also starts its alignment transfer, which writes to the device. The objects run no thread.
TEST_F(SdkSettingsTest, FullScaleReachesAProtocol2AnalyserAndStartsItsTransferInManufacturingMode)
{
    const struct {
        const char* name;
        bool protocol2;
        bool manufacturing;
        bool written;
    } cases[] = {
        {"protocol 2", true, false, false},
        {"protocol 2 in manufacturing mode", true, true, true},
        {"another protocol", false, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = L"/dev/sdk-full-scale-" + std::to_wstring(++n);
        auto* connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path.c_str()));
        const int board = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(board, c.protocol2);
        auto* object = new CZENTABoard(board);
        object->SetIsManufacturingMode(c.manufacturing);
        Settings().SetBoardCZENTABoardPtr(board, object);

        SettingsRecord record = RecordFor(board, 0x100);
        const int32_t full[4] = {110, 220, 3300, 3400};  // y offset, x offset, y size, x size
        std::copy(full, full + 4, record.fullScaleCalData);
        Change({record});
        // The store then holds another value: what the analyser answers is what it was handed.
        tagFULLSCALECALDATA other{};
        other.XSize = other.YSize = 7;
        Settings().SetBoardFullScaleCalData(board, other);
        const tagFULLSCALECALDATA held = object->CSerialProtocol2StreamAnalyzer::GetFullScaleCalData();
        const std::vector<int> expected = c.protocol2 ? std::vector<int>{220, 110, 3400, 3300}
                                                      : std::vector<int>{0, 0, 7, 7};
        EXPECT_EQ(std::vector<int>({held.XOffset, held.YOffset, held.XSize, held.YSize}), expected);
        EXPECT_EQ(!connection->Written().empty(), c.written);
    }
}

}  // namespace
}  // namespace sdksettingstest
