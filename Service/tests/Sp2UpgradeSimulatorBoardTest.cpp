// A real board object on a serial line to the controller simulator with a flash memory: a good
// image is programmed and verified; a refused image never reaches the line, and the next good one
// goes through.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "HexImage.h"
#include "SimulatedFlash.h"
#include "Sp2UpgradeTestSupport.h"

namespace sp2upgrade {
namespace {

using zbtest::CControllerSimulator;
using zbtest::CSimulatedFlash;
using zbtest::LoggedFrame;

const int kUpgradeWaitMs = 20000;
constexpr uint8_t kUpgradedKraitan = 0x01;  // model 143

CSimulatedFlash::Options Kraitan()
{
    CSimulatedFlash::Options options;
    options.deviceType = kUpgradedKraitan;
    return options;
}

class Sp2UpgradeSimulatorBoardTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_flash->Install(m_simulator);
        m_board = boardtest::BringSerialProtocol2BoardOnline(m_simulator.LinkPath());
        ASSERT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_OPEN; }, kUpgradeWaitMs)) << BoardStatus();
        ASSERT_TRUE(zbtest::Eventually([&] { return Board()->GetProtocol2ModelNumber() == 143; }, kUpgradeWaitMs));
    }

    CZENTABoard* Board() { return boardtest::Settings().GetBoardCZENTABoardPtr(m_board); }
    BOARD_STATUS BoardStatus() { return boardtest::Settings().GetBoardStatus(m_board); }
    void Upgrade(const std::string& path) { Board()->DeviceUpgrade(CAtlString(path.c_str()), kUpgradedKraitan, 0, 0); }
    size_t Heard(int command) const
    {
        return m_simulator.Log().Count([&](const LoggedFrame& f) { return f.IsFrom(command); });
    }
    // Whether the controller has answered the checksum request `count` times.
    bool ChecksumAnswered(size_t count = 1)
    {
        return m_simulator.Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(0xF3); }, count, kUpgradeWaitMs);
    }

    std::shared_ptr<CSimulatedFlash> m_flash = std::make_shared<CSimulatedFlash>(Kraitan());
    CControllerSimulator m_simulator{zbtest::QuickStandardProtocol2Profile(kUpgradedKraitan), std::getenv("TMPDIR")};
    int m_board = -1;
};

TEST_F(Sp2UpgradeSimulatorBoardTest, GoodImageIsProgrammedAndVerified)
{
    const std::string path = WriteImage(Data(0x0100, Counting(16)) + Data(0x0110, Counting(32, 16)) +
                                        Upper(2) + Data(0x0000, Counting(64, 7)) + End());
    HexImage image;
    ASSERT_EQ(HexImage::Result::kOk, image.Load(path));
    // Only the upgrade's frames count: a bad frame heard before it (a probe in another protocol,
    // were the board found by probing) is not this test's.
    const auto badFromHost = [](const LoggedFrame& f) {
        return f.direction == LoggedFrame::Direction::kFromHost && f.verdict != LoggedFrame::Verdict::kGood;
    };
    const size_t badBefore = m_simulator.Log().Count(badFromHost);
    Upgrade(path);
    ASSERT_TRUE(ChecksumAnswered()) << m_simulator.Log().Text();
    EXPECT_EQ(ImageBytes(image), m_flash->Memory());
    EXPECT_TRUE(zbtest::Eventually([&] { return Board()->GetFlashStatus() == 0; }, kUpgradeWaitMs));
    EXPECT_EQ(3, m_flash->DataWrites());
    EXPECT_EQ(badBefore, m_simulator.Log().Count(badFromHost)) << m_simulator.Log().Text();
}

TEST_F(Sp2UpgradeSimulatorBoardTest, RefusedImageIsNeverHeardAndTheNextGoodOneGoesThrough)
{
    // A bad checksum in the last data line: the controller hears nothing of the image.
    Upgrade(WriteImage(Data(0x0100, Counting(16)) + ":0401000001020304F2\n" + End(), "bad.hex"));
    EXPECT_EQ(0, Board()->GetFlashStatus());

    const std::string good = WriteImage(Data(0x0200, Counting(8)) + End());
    Upgrade(good);
    ASSERT_TRUE(ChecksumAnswered()) << m_simulator.Log().Text();
    // Only the good image's upgrade request and data were heard, by then in order.
    EXPECT_EQ(1u, Heard(0xF0));
    EXPECT_EQ(1u, Heard(0xF2));
    HexImage image;
    ASSERT_EQ(HexImage::Result::kOk, image.Load(good));
    EXPECT_EQ(ImageBytes(image), m_flash->Memory());
}

}  // namespace
}  // namespace sp2upgrade
