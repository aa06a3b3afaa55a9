#include <gtest/gtest.h>

#include <vector>

#include "CCorvexCameraParameterCodec.h"
#include "CameraPortBoardFixture.h"
#include "Eventually.h"

namespace {

using Bytes = std::vector<unsigned char>;
const float kRealLens[7] = {1, 2, 3, 4, 5, 6, 7};
const float kRealMatrix[6] = {1, 2, 3, 4, 5, 6};

Bytes RealRecord(unsigned char id)
{
    CCorvexCameraParameters p;
    p.SetCameraID(id);
    p.SetLensParameters(kRealLens);
    p.SetCalibrationMatrix(kRealMatrix);
    const unsigned short columns[3] = {20, 320, 620}, rows[3] = {200, 230, 260};
    p.SetBezelPoints(3, columns, rows);
    p.SetStartRow(190);
    CMemoryBufferOutputStream out;
    EXPECT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &p, 255));
    return Bytes(out.Data(), out.Data() + out.GetSize());
}

// The port over the real manager and board, the system's engine and fake cameras.
class CameraPortRealBoardTest : public CameraPortBoardFixture {
protected:
    void SetUp() override
    {
        AddFakeCameraPair(sysfs, nodes, "e2e", 2048,
                          [](unsigned char camera) { return RealRecord(static_cast<unsigned char>(1 - camera)); });
    }

    CCorvexBoard* Board() { return CThreadedVirtualCorvexPort::m_staticCorvexManager.GetBoard(kId); }
    unsigned int Height(const char* node) { return nodes.Record(node).height; }
    bool Streaming() { return nodes.Record("/dev/video0").streaming && nodes.Record("/dev/video1").streaming; }

    const char* kId = "0b8c_b000_e2e0";
};

TEST_F(CameraPortRealBoardTest, OpensInNormalSwitchesToCalibrationAndBackAndCloses)
{
    ASSERT_EQ(0, port.Open(kId));
    CCorvexBoard* board = Board();
    ASSERT_NE(nullptr, board);
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, board->GetOperatingMode());
    EXPECT_TRUE(Streaming());
    EXPECT_EQ(80u, Height("/dev/video0")) << "the strip around the bezel";

    Send({0x09, 0x00, 0x00, 0x00, 0x03});
    EXPECT_EQ((Bytes{0xB4, 0xB1, 0x09, 0x00, 0x00, 0x03, 0x0F}), NextFrame());
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_CALIBRATION, board->GetOperatingMode());
    EXPECT_TRUE(Streaming());
    EXPECT_EQ(256u, Height("/dev/video1"));

    Send({0x09, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ((Bytes{0xB4, 0xB1, 0x09, 0x00, 0x00, 0x00, 0x0C}), NextFrame());
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, board->GetOperatingMode());
    EXPECT_TRUE(Streaming());
    EXPECT_EQ(80u, Height("/dev/video1"));

    port.Close();
    EXPECT_EQ(nullptr, Board());
    for (const char* node : {"/dev/video0", "/dev/video1"}) {
        const CFakeV4L2NodeRecord record = nodes.Record(node);
        EXPECT_FALSE(record.streaming) << node;
        EXPECT_EQ(record.opens, record.closes) << node;
        EXPECT_EQ(record.mapped, record.unmapped) << node;
    }
}

}  // namespace
