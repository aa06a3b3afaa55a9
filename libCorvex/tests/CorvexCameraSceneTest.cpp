#include <gtest/gtest.h>

#include <linux/videodev2.h>
#include <sys/mman.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CCameraScene.h"
#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CFakeCameraNodes.h"
#include "CTriangulation.h"

namespace {

// The centroid of the light a row holds above `floor` over [from, to).
double BrightCentre(const std::vector<unsigned char>& image, unsigned short width, unsigned short row, int floor,
                    int from = 0, int to = 640)
{
    double sum = 0, weighted = 0;
    for (int x = from; x < to; ++x) {
        const int v = image[size_t(row) * width + x] - floor;
        if (v > 0) {
            sum += v;
            weighted += double(v) * x;
        }
    }
    return sum > 0 ? weighted / sum : -1;
}

const CScenePoint kBoardPoints[] = {
    {2048, 2048}, {600, 700}, {3500, 600}, {400, 3700}, {3700, 3800}, {2048, 300}, {1200, 3000}, {100, 100},
};

TEST(CorvexCameraSceneGeometryTest, ColumnsTheCamerasSeeTriangulateBackToThePoint)
{
    CCameraScene scene;
    float lens[2][7], matrix[2][6];
    for (unsigned char c = 0; c < 2; ++c) {
        scene.LensValues(c, lens[c]);
        scene.Matrix(c, matrix[c]);
        for (float v : lens[c])
            EXPECT_NE(0.0f, v) << "a lens value of 0 reads as not calibrated";
        for (float v : matrix[c])
            EXPECT_NE(0.0f, v) << "a matrix value of 0 reads as not calibrated";
    }
    for (const CScenePoint& p : kBoardPoints) {
        float undistorted[2];
        for (unsigned char c = 0; c < 2; ++c) {
            const float seen = scene.ObservedColumn(c, p);
            EXPECT_GT(seen, 20.0f) << p.x << "," << p.y << " camera " << int(c);
            EXPECT_LT(seen, 620.0f) << p.x << "," << p.y << " camera " << int(c);
            ASSERT_TRUE(CTriangulation::Undistortion(seen, lens[c][2], lens[c][0], &lens[c][4], undistorted[c]));
            EXPECT_NEAR(scene.UndistortedColumn(c, p), undistorted[c], 0.01f)
                << "the lens model inverted: " << p.x << "," << p.y << " camera " << int(c);
            if (std::fabs(undistorted[c] - lens[c][2]) > 100.0f)
                EXPECT_GT(std::fabs(seen - undistorted[c]), 0.5f) << "the lens bends off the axis";
        }
        float x = -1, y = -1;
        ASSERT_TRUE(CTriangulation::Triangulate(matrix[0], matrix[1], undistorted[0], undistorted[1], x, y))
            << p.x << "," << p.y;
        EXPECT_NEAR(p.x, x, 0.5f);
        EXPECT_NEAR(p.y, y, 0.5f);
    }
}

TEST(CorvexCameraSceneGeometryTest, CamerasSeeTheBoardFromOppositeCornersAndTheNearPenWider)
{
    CCameraScene scene;
    // The two cameras are mounted alike: a point moving right moves to higher columns in both.
    const CScenePoint left{1000, 2000}, right{3000, 2000};
    EXPECT_GT(scene.ObservedColumn(0, right), scene.ObservedColumn(0, left));
    EXPECT_GT(scene.ObservedColumn(1, right), scene.ObservedColumn(1, left));
    const CScenePoint near0{300, 300}, far0{3800, 3800};
    EXPECT_GT(scene.PenWidth(0, near0), scene.PenWidth(0, far0));
    EXPECT_LT(scene.PenWidth(1, near0), scene.PenWidth(1, {3800, 300}));
    for (const CScenePoint& p : kBoardPoints) {
        for (unsigned char c = 0; c < 2; ++c) {
            EXPECT_GE(scene.PenWidth(c, p), 6.0f);
            EXPECT_LE(scene.PenWidth(c, p), 24.0f);
        }
    }
    const std::vector<CScenePoint> line = CCameraScene::Line({0, 0}, {100, 50}, 4);
    ASSERT_EQ(5u, line.size());
    EXPECT_FLOAT_EQ(25.0f, line[1].x);
    EXPECT_FLOAT_EQ(12.5f, line[1].y);
    EXPECT_FLOAT_EQ(100.0f, line[4].x);
}

TEST(CorvexCameraSceneGeometryTest, ParametersCarryTheGeometryAndTheBezel)
{
    CCameraScene scene;
    for (unsigned char c = 0; c < 2; ++c) {
        CCorvexCameraParameters p = scene.Parameters(c);
        EXPECT_EQ(c, p.GetCameraID());
        float lens[7], expected[7];
        p.GetLensParameters(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5], lens[6]);
        scene.LensValues(c, expected);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(expected[i], lens[i]);
        unsigned short count = 0;
        unsigned short* columns = nullptr;
        unsigned short* rows = nullptr;
        p.GetBezelPoints(count, &columns, &rows);
        ASSERT_EQ(3, count);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(scene.Camera(c).bezelColumns[i], columns[i]);
            EXPECT_FLOAT_EQ(rows[i], scene.MidLineRow(c, columns[i]));
        }
        delete[] columns;
        delete[] rows;
        EXPECT_EQ(scene.Camera(c).startRow, p.GetStartRow());
        EXPECT_FALSE(scene.FlashRecord(c).empty());
    }
}

TEST(CorvexCameraSceneFrameTest, StripShowsTheBandAndTheBrightPenWhereTheCameraSeesIt)
{
    CCameraScene scene;
    const CCameraScene::Levels& levels = scene.RenderLevels();
    const unsigned short w = CCameraScene::kWidth, h = CCameraScene::kStripHeight;
    const struct {
        unsigned char camera;
        CScenePoint pen;
    } cases[] = {{0, {2048, 2048}}, {1, {2048, 2048}}, {0, {500, 3500}}, {1, {3600, 900}}, {0, {3600.5f, 900.25f}}};
    for (const auto& c : cases) {
        std::vector<unsigned char> none(size_t(w) * h), with(size_t(w) * h);
        scene.StripFrame(c.camera, nullptr, w, h, none.data());
        scene.StripFrame(c.camera, &c.pen, w, h, with.data());
        const float column = scene.ObservedColumn(c.camera, c.pen);
        const unsigned short mid = static_cast<unsigned short>(std::lround(scene.MidLineRow(c.camera, column)));
        EXPECT_EQ(levels.band, none[size_t(mid) * w + 320]) << "the bezel is lit on its mid-line";
        EXPECT_EQ(levels.dark, none[2 * size_t(w) + 320]) << "above it the image is dark";
        EXPECT_EQ(levels.dark, none[size_t(h - 2) * w + 320]) << "below it too";
        EXPECT_EQ(levels.pen, with[size_t(mid) * w + std::lround(column)]) << "the pen is brighter than the bezel";
        EXPECT_NEAR(column, BrightCentre(with, w, mid, levels.band), 0.05) << "on its column, to a fraction";
        const int lit = std::lround(column) + 20;
        EXPECT_EQ(none[size_t(mid) * w + lit], with[size_t(mid) * w + lit]) << "the rest of the band is untouched";
    }
}

TEST(CorvexCameraSceneFrameTest, FullFramesShowBrightAndShadowTipsAtTheirRowsAndColumns)
{
    CCameraScene scene;
    const CCameraScene::Levels& levels = scene.RenderLevels();
    const unsigned short w = CCameraScene::kWidth, h = CCameraScene::kFullHeight;
    const unsigned short band =
        static_cast<unsigned short>(std::lround(scene.MidLineRow(0, 320) + scene.Camera(0).startRow - CCameraScene::kFullStartRow));
    CScenePenTip bright;
    bright.row = 60;
    bright.column = 150.5f;
    CScenePenTip shadow;
    shadow.kind = CScenePenTip::KIND_SHADOW;
    shadow.row = band;
    shadow.column = 400;
    std::vector<unsigned char> image(size_t(w) * h);
    scene.FullFrame(0, {bright, shadow}, w, h, image.data());
    EXPECT_EQ(levels.band, image[size_t(band) * w + 320]) << "the band sits where the start rows put it";
    EXPECT_EQ(levels.pen, image[60 * size_t(w) + 150]);
    EXPECT_NEAR(150.5, BrightCentre(image, w, 60, levels.dark), 0.05);
    EXPECT_EQ(levels.dark, image[(60 + 13) * size_t(w) + 150]) << "the tip is 24 rows high";
    EXPECT_EQ(std::lround(levels.band * levels.shadowPercent / 100.0), image[size_t(band) * w + 400])
        << "a shadow darkens the band";
    EXPECT_EQ(levels.band, image[size_t(band) * w + 420]);

    // Noise stays within its amplitude and is the same for the same frame.
    std::vector<unsigned char> noisy(image.size()), again(image.size()), next(image.size());
    scene.SetNoise(6);
    scene.FullFrame(0, {bright, shadow}, w, h, noisy.data(), 3);
    scene.FullFrame(0, {bright, shadow}, w, h, again.data(), 3);
    scene.FullFrame(0, {bright, shadow}, w, h, next.data(), 4);
    int changed = 0;
    for (size_t i = 0; i < image.size(); ++i) {
        ASSERT_LE(std::abs(int(noisy[i]) - int(image[i])), 6) << i;
        changed += noisy[i] != image[i];
    }
    EXPECT_GT(changed, int(image.size() / 2));
    EXPECT_EQ(noisy, again);
    EXPECT_NE(noisy, next);
}

// A fake node serves the scene's frames at the format the camera set.
TEST(CorvexCameraSceneNodeTest, NodesServeTheSceneAtTheirFormat)
{
    CCameraScene scene;
    CFakeV4L2Device device;
    device.AddNode("/dev/video0");
    device.SetFrameSource("/dev/video0", scene.NodeSource(0));
    const int fd = device.Open("/dev/video0", 0);
    ASSERT_GE(fd, 0);
    const auto serve = [&](unsigned int height, std::vector<unsigned char>& grey, uint32_t& used) {
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = 640;
        format.fmt.pix.height = height;
        ASSERT_EQ(0, device.Ioctl(fd, VIDIOC_S_FMT, &format));
        v4l2_requestbuffers request{};
        request.count = 1;
        ASSERT_EQ(0, device.Ioctl(fd, VIDIOC_REQBUFS, &request));
        v4l2_buffer buffer{};
        buffer.index = 0;
        ASSERT_EQ(0, device.Ioctl(fd, VIDIOC_QUERYBUF, &buffer));
        auto* bytes = static_cast<unsigned char*>(device.Mmap(buffer.length, PROT_READ, MAP_SHARED, fd, buffer.m.offset));
        ASSERT_NE(MAP_FAILED, static_cast<void*>(bytes));
        ASSERT_EQ(0, device.Ioctl(fd, VIDIOC_QBUF, &buffer));
        ASSERT_TRUE(device.Capture("/dev/video0", 1, 0, 0));
        ASSERT_EQ(0, device.Ioctl(fd, VIDIOC_DQBUF, &buffer));
        used = buffer.bytesused;
        grey.resize(used / 2);
        for (size_t i = 0; i < grey.size(); ++i) {
            grey[i] = bytes[2 * i];
            ASSERT_EQ(128, bytes[2 * i + 1]);
        }
        device.Munmap(bytes, buffer.length);
    };
    const CScenePoint pen{1500, 2500};
    scene.SetPen(0, &pen);
    std::vector<unsigned char> strip, expected(640 * 80);
    uint32_t used = 0;
    serve(80, strip, used);
    EXPECT_EQ(640u * 80 * 2, used) << "bytes used are the strip's";
    scene.StripFrame(0, &pen, 640, 80, expected.data(), 1);
    EXPECT_EQ(expected, strip);

    CScenePenTip tip;
    scene.SetTips(0, {tip});
    std::vector<unsigned char> full, expectedFull(640 * 256);
    serve(256, full, used);
    scene.FullFrame(0, {tip}, 640, 256, expectedFull.data(), 1);
    EXPECT_EQ(expectedFull, full);

    device.SetFrameSource("/dev/video0", CFakeV4L2Device::FrameSource());
    std::vector<unsigned char> stamped;
    serve(256, stamped, used);
    EXPECT_EQ(CFakeV4L2Device::TestFrameByte(1, 20), stamped[10]) << "without a source the stamped frames return";
    device.Close(fd);
}

// Two cameras seeded with the scene's records make a board that opens in the normal mode with
// the strip window.
TEST(CorvexCameraSceneNodeTest, SeededCamerasOpenInTheNormalModeWithTheStripWindow)
{
    CCameraScene scene;
    CFakeV4L2Device device;
    std::vector<std::shared_ptr<ICorvexCamera>> cameras;
    for (unsigned char c = 0; c < 2; ++c) {
        const std::string node = "/dev/video" + std::to_string(c);
        device.AddNode(node);
        device.SeedFlash(node, CCameraScene::kFlashRecordAddress, scene.FlashRecord(c));
        cameras.push_back(std::make_shared<CCorvexCamera>(node.c_str(), c ? "scene_b" : "scene_a", "hub-1"));
    }
    CCorvexBoard board;
    ASSERT_EQ(S_OK, board.Initialize(cameras));
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, board.CheckOperatingMode());
    for (unsigned char c = 0; c < 2; ++c) {
        ICorvexCamera* camera = nullptr;
        ASSERT_EQ(S_OK, board.GetCamera(c, &camera));
        float matrix[6], expected[6];
        camera->GetCameraParameters().GetCalibrationMatrix(matrix);
        scene.Matrix(c, expected);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(expected[i], matrix[i]);
        CFilterGraphData::CVideoFormat format;
        const CSceneCamera& geometry = scene.Camera(c);
        EXPECT_EQ(S_OK, board.ChooseVideoWindow(c, &format, L"YUY2", geometry.bezelRows[0], geometry.bezelRows[1]));
        EXPECT_EQ(CCameraScene::kStripHeight, format.m_height);
    }
}

}  // namespace
