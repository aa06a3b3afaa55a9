// The checks after every packet: a lone first position the spike filter held past its wait starts
// its contact at the next packet, whatever the packet holds.

#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "CContactHandler.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ManualClock.h"

namespace boardtest {
namespace {

class BoardPacketChecksTest : public BoardRecordsTest {
protected:
    // A packet of a legacy controller without a whole frame in it.
    void DeliverJunk(CZENTABoard& board)
    {
        std::vector<unsigned char> bytes = {0, 0x01, 0x02};
        CZBIOPacket packet;
        packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        board.OnReadEvent(&packet);
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

TEST_F(BoardPacketChecksTest, AHeldFirstPositionStartsItsContactAtThePacketAfterItsWait)
{
    const int board = AddBoard(L"/dev/packet-checks");
    Settings().SetBoardIsProjected(board, false);
    Settings().SetBoardEnableSpikeFilter(board, true);
    CZENTABoard object(board);
    object.UpdateSpikeFilter();
    clock.Set(100000);

    object.OnXYMessage(0, 2048, 1024, 0);
    CContactHandler* handler = object.GetContactHandler(0);
    EXPECT_EQ(CContactHandler::kNone, handler->GetContactState()) << "the spike filter holds a lone first position";
    DeliverJunk(object);
    EXPECT_EQ(CContactHandler::kNone, handler->GetContactState()) << "still within its wait";

    clock.Advance(CSpikeFilter::kFirstPointWaitMs + 1);
    DeliverJunk(object);
    EXPECT_NE(CContactHandler::kNone, handler->GetContactState());
    object.OnContactUp();
}

}  // namespace
}  // namespace boardtest
