// Packets of the slate, pen display, table and touch frame: which input queue takes which report,
// with or without its report id, and what the processing result does to the board's status.

#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"

namespace boardtest {
namespace {

using PacketBytes = std::vector<unsigned char>;
using MinorInput = CZENTABoard::MinorInput;

// Records what reaches the queues and what is processed; every pass finds valid data.
class MinorFamilyBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;

    struct Queued {
        MinorInput input;
        PacketBytes bytes;
    };
    std::vector<Queued> queued;
    std::vector<MinorInput> processed;
    std::vector<int> touchFrameModes;

protected:
    void InitializeTouchFrame(unsigned char reportMode) override { touchFrameModes.push_back(reportMode); }
    void MinorFamilyDataIn(MinorInput input, const unsigned char* bytes, int count) override
    {
        queued.push_back({input, PacketBytes(bytes, bytes + count)});
    }
    bool ProcessMinorFamilyData(MinorInput input) override
    {
        processed.push_back(input);
        return true;
    }
};

class BoardMinorFamiliesTest : public BoardRecordsTest {};

TEST_F(BoardMinorFamiliesTest, EachReportReachesItsQueueAndValidDataOpensTheBoard)
{
    const MinorInput none = static_cast<MinorInput>(-1);
    const struct {
        const char* name;
        ZB_PRODUCT_FAMILY family;
        bool slate;
        PacketBytes packet;  // report id first
        MinorInput input;
        PacketBytes queued;
        BOARD_STATUS status;
    } cases[] = {
        {"slate, with its report id", ZB_FAMILY_SLATE, true, {1, 9, 8}, MinorInput::Slate, {1, 9, 8}, BOARD_STATUS_OPEN},
        {"pen display position", ZB_FAMILY_PEN_DISPLAY, false, {2, 7, 6, 5, 4}, MinorInput::PenDisplayXY,
         {2, 7, 6, 5, 4}, BOARD_STATUS_OPEN},
        {"pen display buttons", ZB_FAMILY_PEN_DISPLAY, false, {4, 1, 0, 0, 0}, MinorInput::PenDisplayButtons,
         {4, 1, 0, 0, 0}, BOARD_STATUS_OPEN},
        {"pen display, other report", ZB_FAMILY_PEN_DISPLAY, false, {3, 1, 0, 0, 0}, none, {},
         BOARD_STATUS_ANALYSING_DATA},
        {"pen display, 4-byte report", ZB_FAMILY_PEN_DISPLAY, false, {2, 1, 0, 0}, none, {},
         BOARD_STATUS_ANALYSING_DATA},
        {"second interface keeps its status", ZB_FAMILY_PEN_DISPLAY_SECOND, false, {2, 7, 6, 5, 4},
         MinorInput::PenDisplayXY, {2, 7, 6, 5, 4}, BOARD_STATUS_ANALYSING_DATA},
        {"table, without the report id", ZB_FAMILY_TABLE, false, {0, 5, 6}, MinorInput::Table, {5, 6},
         BOARD_STATUS_OPEN},
        {"touch frame, with its report id", ZB_FAMILY_TOUCH_FRAME, false, {3, 5, 6}, MinorInput::TouchFrame,
         {3, 5, 6}, BOARD_STATUS_OPEN},
    };
    const int board = AddBoard(L"001:031:0");
    Settings().SetBoardIsSerialProtocol2(board, false);  // else the record's product id makes it one
    for (const auto& c : cases) {
        tagZBCONNECTIONINFO info = ConnectionInfo(L"001:031:0");
        info.m_eProductFamily = c.family;
        ReplaceConnection(board, new FakeConnection(info));
        Settings().SetBoardIsWirelessSlate(board, c.slate);
        Settings().SetBoardStatus(board, BOARD_STATUS_ANALYSING_DATA);
        MinorFamilyBoard object(board);

        CZBIOPacket packet;
        PacketBytes bytes = c.packet;
        packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        object.OnReadEvent(&packet);

        if (c.input == none) {
            EXPECT_TRUE(object.queued.empty()) << c.name;
            EXPECT_TRUE(object.processed.empty()) << c.name;
        } else {
            ASSERT_EQ(1u, object.queued.size()) << c.name;
            EXPECT_EQ(c.input, object.queued[0].input) << c.name;
            EXPECT_EQ(c.queued, object.queued[0].bytes) << c.name;
            EXPECT_EQ(std::vector<MinorInput>{c.input}, object.processed) << c.name;
        }
        EXPECT_EQ(c.status, Settings().GetBoardStatus(board)) << c.name;
    }
}

TEST_F(BoardMinorFamiliesTest, ATouchFrameStartsInTheReportModeOfItsKind)
{
    const struct {
        uint16_t usage;
        uint16_t usagePage;
        uint16_t product;
        int mode;
    } cases[] = {
        {1, 0xFFA0, 0x66, 0},
        {1, 0xFFA0, 0x67, 0},
        {1, 0xFFA0, 0x68, 6},
        {2, 0xFFA0, 0x67, 6},
        {1, 0xFF00, 0x67, 6},
    };
    const int board = AddBoard(L"001:033:0");
    for (const auto& c : cases) {
        tagZBCONNECTIONINFO info = ConnectionInfo(L"001:033:0", ZB_PORT_NONE, c.product);
        info.m_eProductFamily = ZB_FAMILY_TOUCH_FRAME;
        info.m_nHIDUsage = c.usage;
        info.m_nHIDUsagePage = c.usagePage;
        ReplaceConnection(board, new FakeConnection(info));
        MinorFamilyBoard object(board);
        ASSERT_TRUE(object.Open());
        object.InitializeConnection();
        EXPECT_EQ(std::vector<int>{c.mode}, object.touchFrameModes) << std::hex << c.product;
        EXPECT_EQ(BOARD_STATUS_OPEN, Settings().GetBoardStatus(board));
        object.Close();
    }
}

}  // namespace
}  // namespace boardtest
