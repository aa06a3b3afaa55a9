// The camera port over the real manager and board, fake cameras seeded with the camera scene's
// geometry, and a pen moving in front of their bezel: its board points leave the port as
// protocol-2 device data frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CCameraScene.h"
#include "CFakeCameraNodes.h"
#include "CSyncFilterBase.h"
#include "CThreadedVirtualCorvexPort.h"
#include "DeviceTree.h"
#include "PacketTestSupport.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A board point of a device data frame (0xB4 0x04 0x80, 12 bits of X and of Y, check byte).
struct CPortScenePoint {
    int x, y;
};

class CameraPortSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (unsigned char i = 0; i < 2; ++i) {
            CFakeCameraSysfs::Camera camera;
            camera.video = "video" + std::to_string(i);
            camera.hub = "1-1";
            camera.port = std::string("1-1.") + char('1' + i);
            camera.serial = std::string("scp") + char('0' + i);
            sysfs.AddCamera(camera);
            nodes.AddNode(m_nodes[i]);
            nodes.SeedFlash(m_nodes[i], CCameraScene::kFlashRecordAddress, scene.FlashRecord(i));
        }
    }
    void TearDown() override { port.Close(); }

    // Everything the port has sent for the frames played so far: once the board is done with
    // them their results are queued, and the queue is read empty.
    std::vector<Bytes> Drain(const CScenePlayer& player, int quietMs = 100)
    {
        EXPECT_TRUE(player.WaitProcessed(20000)) << "the board took and processed every frame";
        std::vector<Bytes> frames;
        while (std::unique_ptr<CZBIOPacket> packet = NextPacket(port, quietMs)) {
            const unsigned char* data = packet->GetDataWithoutReportID();
            frames.emplace_back(data, data + packet->GetDataSizeWithoutReportID());
        }
        return frames;
    }
    static std::vector<CPortScenePoint> DevicePoints(const std::vector<Bytes>& frames)
    {
        std::vector<CPortScenePoint> points;
        for (const Bytes& f : frames) {
            if (f.size() == 7 && f[0] == 0xB4 && f[1] == 0x04 && f[2] == 0x80)
                points.push_back({f[3] | (f[4] >> 4) << 8, f[5] | (f[4] & 0x0F) << 8});
        }
        return points;
    }

    const char* kId = "0b8c_b000_scp0";
    const std::string m_nodes[2] = {"/dev/video0", "/dev/video1"};
    zbtest::CDeviceTree tree;
    CFakeCameraSysfs sysfs{tree};
    CFakeV4L2Device nodes;
    CCameraScene scene;
    CThreadedVirtualCorvexPort port;
};

TEST_F(CameraPortSceneTest, APenAlongAPathArrivesAsDeviceDataFramesInOrder)
{
    ASSERT_EQ(0, port.Open(kId));
    CCorvexBoard* board = CThreadedVirtualCorvexPort::m_staticCorvexManager.GetBoard(kId);
    ASSERT_NE(nullptr, board);
    ASSERT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, board->GetOperatingMode());
    CScenePlayer player(scene, nodes, m_nodes[0], m_nodes[1]);

    ASSERT_TRUE(player.PlayEmpty(CNormalImPSyncFilter::kWarmUpFrames + 2 + 12));
    EXPECT_TRUE(DevicePoints(Drain(player)).empty()) << "no pen, no device data";

    const CScenePoint from{900, 1000}, to{3000, 2900};
    const int first = player.FramesPlayed();
    const int frames = 40;
    ASSERT_TRUE(player.Play(CCameraScene::Line(from, to, 8), frames));
    ASSERT_TRUE(player.PlayEmpty(8));
    const std::vector<CPortScenePoint> points = DevicePoints(Drain(player));
    ASSERT_GE(points.size(), size_t(frames / 2 - 6)) << "a point for nearly every pair";

    // Each point lies on the pen's track, and the points follow the pen from start to end.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    double lastAlong = -1e9;
    for (const CPortScenePoint& p : points) {
        const CScenePoint at{float(p.x), float(p.y)};
        const double d = player.DistanceToTrack(at, first, first + frames - 1);
        EXPECT_GE(d, 0.0);
        EXPECT_LE(d, 6.0) << p.x << "," << p.y;
        const double along = ((at.x - from.x) * (to.x - from.x) + (at.y - from.y) * (to.y - from.y)) / length;
        EXPECT_GE(along, lastAlong - 15.0) << "the points keep the pen's order";
        lastAlong = along;
    }
    const CPortScenePoint& start = points.front();
    const CPortScenePoint& end = points.back();
    EXPECT_LT(std::hypot(start.x - from.x, start.y - from.y), 0.2 * length);
    EXPECT_LT(std::hypot(end.x - to.x, end.y - to.y), 0.2 * length);

    ASSERT_TRUE(player.PlayEmpty(12));
    EXPECT_TRUE(DevicePoints(Drain(player)).empty()) << "the pen has left";
}

}  // namespace
