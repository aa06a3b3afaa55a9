#include <gtest/gtest.h>

#include <linux/videodev2.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

#include "CCorvexCamera.h"
#include "CFakeCameraNodes.h"
#include "IBaseFilter.h"

namespace {

const char kNode[] = "/dev/video7";

// Keeps what it was handed: the frame record and a copy of its bytes. May attach an extra buffer.
class CRecordingFilter : public IBaseFilter {
public:
    void OnFrame(VideoFrame* frame) override
    {
        frames.push_back(*frame);
        bytes.emplace_back(frame->data, frame->data + std::min<size_t>(frame->bufferLength, 64));
        if (attachExtra)
            frame->extraBuffer = std::malloc(100);  // the camera frees it
    }
    void OnFrame(unsigned char, VideoFrame*) override {}

    std::vector<VideoFrame> frames;
    std::vector<std::vector<unsigned char>> bytes;
    bool attachExtra = false;
};

bool Readable(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN);
}

class CorvexCameraTest : public ::testing::Test {
protected:
    // A camera streaming on a node with this setup.
    std::unique_ptr<CCorvexCamera> StreamingCamera(const CFakeV4L2NodeSetup& setup = CFakeV4L2NodeSetup())
    {
        device.AddNode(kNode, setup);
        auto camera = std::make_unique<CCorvexCamera>(kNode, "0b8c_b000_1", "/sys/hub");
        camera->OpenDevice();
        EXPECT_EQ(S_OK, camera->SetResolution(640, 256));
        EXPECT_TRUE(camera->InitMMap());
        EXPECT_TRUE(camera->StartStreaming());
        return camera;
    }

    CFakeV4L2Device device;
};

TEST_F(CorvexCameraTest, OpensTheNodeTwiceAndClosesBoth)
{
    device.AddNode(kNode);
    {
        CCorvexCamera camera(kNode, "p", "h");
        EXPECT_GE(camera.GetCameraXUHandle(), 0);
        EXPECT_EQ(-1, camera.GetCameraHandle());
        camera.OpenDevice();
        EXPECT_GE(camera.GetCameraHandle(), 0);
        EXPECT_NE(camera.GetCameraHandle(), camera.GetCameraXUHandle());
        EXPECT_EQ(2, device.Record(kNode).opens);
        camera.CloseDevice();
        EXPECT_EQ(-1, camera.GetCameraHandle());
        EXPECT_EQ(1, device.Record(kNode).closes);
    }
    EXPECT_EQ(2, device.Record(kNode).closes);

    {
        CCorvexCamera camera(kNode, "p", "h");
        camera.OpenDevice();
        camera.OpenDevice();
        camera.OpenXUDevice();
        const CFakeV4L2NodeRecord record = device.Record(kNode);
        EXPECT_EQ(6, record.opens);
        EXPECT_EQ(4, record.closes) << "opening again closes the descriptor open before";
        EXPECT_GE(camera.GetCameraHandle(), 0);
        EXPECT_GE(camera.GetCameraXUHandle(), 0);
    }
    EXPECT_EQ(6, device.Record(kNode).closes);

    CCorvexCamera missing("/dev/video-none", "p", "h");
    missing.OpenDevice();
    EXPECT_EQ(-1, missing.GetCameraHandle());
    EXPECT_EQ(-1, missing.GetCameraXUHandle());
    EXPECT_EQ(E_FAIL, missing.SetResolution(640, 256));
    EXPECT_FALSE(missing.InitMMap());
    EXPECT_FALSE(missing.StartStreaming());
    EXPECT_FALSE(missing.OnReceiveFrame());
}

TEST_F(CorvexCameraTest, SetResolutionCropsToTheDefaultWindowThenSetsTheFormat)
{
    struct Case {
        const char* name;
        bool failCropCap;
        int sCropErrno;
        bool failSFmt;
        HRESULT expected;
        bool formatSet;
    };
    const Case cases[] = {
        {"all supported", false, 0, false, S_OK, true},
        {"no cropping (EINVAL)", false, EINVAL, false, S_OK, true},
        {"cropping fails otherwise", false, EIO, false, E_FAIL, false},
        {"no cropping capabilities", true, 0, false, E_FAIL, false},
        {"format refused", false, 0, true, E_FAIL, false},
    };
    for (const Case& c : cases) {
        CFakeV4L2Device local;
        CFakeV4L2NodeSetup setup;
        setup.failCropCap = c.failCropCap;
        setup.sCropErrno = c.sCropErrno;
        setup.failSFmt = c.failSFmt;
        local.AddNode(kNode, setup);
        CCorvexCamera camera(kNode, "p", "h");
        camera.OpenDevice();
        EXPECT_EQ(c.expected, camera.SetResolution(640, 80)) << c.name;
        const CFakeV4L2NodeRecord record = local.Record(kNode);
        EXPECT_EQ(c.formatSet, record.formatSet) << c.name;
        if (!record.formatSet)
            continue;
        EXPECT_EQ(640u, record.width) << c.name;
        EXPECT_EQ(80u, record.height) << c.name;
        EXPECT_EQ(static_cast<unsigned int>(V4L2_PIX_FMT_YUYV), record.pixelFormat) << c.name;
        EXPECT_EQ(static_cast<unsigned int>(V4L2_FIELD_INTERLACED), record.field) << c.name;
        EXPECT_EQ(c.sCropErrno == 0, record.cropSet) << c.name;
        if (record.cropSet)
            EXPECT_EQ(480u, record.cropHeight) << c.name;
    }
}

TEST_F(CorvexCameraTest, MapsAndQueuesEveryGrantedBufferFromTwoOn)
{
    struct Case {
        unsigned int granted;
        bool expected;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        CFakeV4L2Device local;
        CFakeV4L2NodeSetup setup;
        setup.grantedBuffers = c.granted;
        local.AddNode(kNode, setup);
        CCorvexCamera camera(kNode, "p", "h");
        camera.OpenDevice();
        EXPECT_EQ(c.expected, camera.InitMMap()) << c.granted;
        CFakeV4L2NodeRecord record = local.Record(kNode);
        EXPECT_EQ(2u, record.requestedBuffers) << c.granted;
        const int mapped = c.expected ? static_cast<int>(c.granted) : 0;
        EXPECT_EQ(mapped, record.mapped) << c.granted;
        EXPECT_EQ(mapped, record.queued) << c.granted;
        EXPECT_TRUE(camera.UninitMMap()) << c.granted;
        EXPECT_EQ(mapped, local.Record(kNode).unmapped) << c.granted;
    }
}

TEST_F(CorvexCameraTest, MappingFailuresAnswerFalseAndKeepWhatWasMapped)
{
    struct Case {
        const char* name;
        bool failQueryBuf, failMmap, failQBuf;
        int mappedAfter;
    };
    const Case cases[] = {
        {"query", true, false, false, 0},
        {"map", false, true, false, 0},
        {"queue", false, false, true, 1},
    };
    for (const Case& c : cases) {
        CFakeV4L2Device local;
        CFakeV4L2NodeSetup setup;
        setup.failQueryBuf = c.failQueryBuf;
        setup.failMmap = c.failMmap;
        setup.failQBuf = c.failQBuf;
        local.AddNode(kNode, setup);
        CCorvexCamera camera(kNode, "p", "h");
        camera.OpenDevice();
        EXPECT_FALSE(camera.InitMMap()) << c.name;
        EXPECT_EQ(c.mappedAfter, local.Record(kNode).mapped) << c.name;
        EXPECT_TRUE(camera.UninitMMap()) << c.name;
        EXPECT_EQ(c.mappedAfter, local.Record(kNode).unmapped) << c.name;
    }
}

TEST_F(CorvexCameraTest, UnmapFailureKeepsTheBufferList)
{
    CFakeV4L2NodeSetup setup;
    setup.failMunmap = true;
    std::unique_ptr<CCorvexCamera> camera = StreamingCamera(setup);
    EXPECT_FALSE(camera->UninitMMap());
    EXPECT_FALSE(camera->UninitMMap());  // still listed, still failing
}

TEST_F(CorvexCameraTest, FrameCarriesItsMicrosecondStampAndTheDriversByteCounts)
{
    std::unique_ptr<CCorvexCamera> camera = StreamingCamera();
    CRecordingFilter filter;
    ASSERT_TRUE(camera->AttachFilter(&filter));
    struct Case {
        int64_t seconds, microseconds;
        uint32_t bytesUsed;
        int64_t stamp;
    };
    const Case cases[] = {
        {12, 345678, 0, 12345678},
        {0, 0, 1000, 0},
        {2147483647, 999999, 4096, 2147483647LL * 1000000 + 999999},
        {-1, 5, 64, -999995},
    };
    int number = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(device.Capture(kNode, ++number, c.seconds, c.microseconds, c.bytesUsed));
        EXPECT_TRUE(Readable(camera->GetCameraHandle()));
        EXPECT_TRUE(camera->OnReceiveFrame());
        EXPECT_FALSE(Readable(camera->GetCameraHandle()));
        ASSERT_EQ(static_cast<size_t>(number), filter.frames.size());
        const VideoFrame& frame = filter.frames.back();
        const std::vector<unsigned char>& bytes = filter.bytes.back();
        EXPECT_EQ(c.stamp, FrameTimeStamp(bytes.data())) << c.seconds;
        unsigned char little[8];
        for (int i = 0; i < 8; ++i)
            little[i] = static_cast<unsigned char>(static_cast<uint64_t>(c.stamp) >> (8 * i));
        EXPECT_EQ(0, std::memcmp(little, bytes.data(), 8)) << c.seconds;
        EXPECT_EQ(CFakeV4L2Device::TestFrameByte(number, 8), bytes[8]) << "pixels after the stamp are kept";
        EXPECT_EQ(static_cast<uint32_t>(VideoFrame::FORMAT_YUY2), frame.format);
        EXPECT_EQ(640u, frame.width);
        EXPECT_EQ(256u, frame.height);
        EXPECT_EQ(c.bytesUsed ? c.bytesUsed : 640u * 256 * 2, frame.bytesUsed);
        EXPECT_EQ(640u * 256 * 2, frame.bufferLength);
        EXPECT_EQ(nullptr, frame.extraBuffer);
    }
    EXPECT_EQ(static_cast<int>(2 + std::size(cases)), device.Record(kNode).queued);
}

TEST_F(CorvexCameraTest, BuffersGoRoundAndExtraBuffersAreFreed)
{
    std::unique_ptr<CCorvexCamera> camera = StreamingCamera();
    CRecordingFilter filter;
    filter.attachExtra = true;
    camera->AttachFilter(&filter);
    std::vector<unsigned char*> seen;
    for (int n = 1; n <= 30; ++n) {
        ASSERT_TRUE(device.Capture(kNode, n, 1, n)) << n;
        ASSERT_TRUE(camera->OnReceiveFrame()) << n;
        seen.push_back(filter.frames.back().data);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_FALSE(camera->OnReceiveFrame()) << "nothing captured: the dequeue fails";
    EXPECT_EQ(30u, filter.frames.size());
}

TEST_F(CorvexCameraTest, FrameWithoutFilterIsGivenBackAndRequeueFailureAnswersFalse)
{
    std::unique_ptr<CCorvexCamera> camera = StreamingCamera();
    ASSERT_TRUE(device.Capture(kNode, 1, 1, 1));
    EXPECT_TRUE(camera->OnReceiveFrame());
    EXPECT_EQ(1, device.Record(kNode).dequeued);

    CRecordingFilter filter;
    camera->AttachFilter(&filter);
    ASSERT_TRUE(device.Capture(kNode, 2, 1, 2));
    device.FailQueueing(kNode, true);
    EXPECT_FALSE(camera->OnReceiveFrame());
    EXPECT_EQ(1u, filter.frames.size()) << "the frame was processed before the requeue failed";
}

TEST_F(CorvexCameraTest, OneFilterAtATime)
{
    std::unique_ptr<CCorvexCamera> camera = StreamingCamera();
    CRecordingFilter first, second;
    EXPECT_TRUE(camera->AttachFilter(&first));
    EXPECT_FALSE(camera->AttachFilter(nullptr));
    device.Capture(kNode, 1, 1, 1);
    camera->OnReceiveFrame();
    EXPECT_EQ(1u, first.frames.size()) << "a null filter keeps the attached one";

    EXPECT_TRUE(camera->AttachFilter(&second));
    device.Capture(kNode, 2, 1, 2);
    camera->OnReceiveFrame();
    EXPECT_EQ(1u, first.frames.size());
    EXPECT_EQ(1u, second.frames.size());

    EXPECT_TRUE(camera->RemoveFilter(&first));  // not attached: still detaches the attached one
    device.Capture(kNode, 3, 1, 3);
    EXPECT_TRUE(camera->OnReceiveFrame());
    EXPECT_EQ(1u, second.frames.size());
}

// Holds the frame until released, telling when it has it.
class CHoldingFilter : public IBaseFilter {
public:
    void OnFrame(VideoFrame*) override
    {
        holding.set_value();
        release.get_future().wait();
    }
    void OnFrame(unsigned char, VideoFrame*) override {}

    std::promise<void> holding, release;
};

TEST_F(CorvexCameraTest, ControlCallsWaitForTheFrameBeingProcessed)
{
    std::unique_ptr<CCorvexCamera> camera = StreamingCamera();
    CHoldingFilter filter;
    camera->AttachFilter(&filter);
    ASSERT_TRUE(device.Capture(kNode, 1, 1, 1));
    std::future<bool> frame = std::async(std::launch::async, [&] { return camera->OnReceiveFrame(); });
    filter.holding.get_future().wait();
    std::future<void> control = std::async(std::launch::async, [&] {
        unsigned short value = 0;
        camera->GetGain(value);
        CAtlStringA path;
        camera->GetDevicePath(path);
    });
    EXPECT_EQ(std::future_status::timeout, control.wait_for(std::chrono::milliseconds(100)))
        << "a control call ran while the frame was processed";
    EXPECT_GE(camera->GetCameraHandle(), 0) << "the handle reads take no lock";
    filter.release.set_value();
    EXPECT_TRUE(frame.get());
    control.get();
}

TEST_F(CorvexCameraTest, StreamingSwitchesOnTheNode)
{
    std::unique_ptr<CCorvexCamera> camera = StreamingCamera();
    EXPECT_TRUE(device.Record(kNode).streaming);
    EXPECT_TRUE(camera->StopStreaming());
    EXPECT_FALSE(device.Record(kNode).streaming);

    CFakeV4L2Device local;
    CFakeV4L2NodeSetup setup;
    setup.failStreamOn = true;
    local.AddNode(kNode, setup);
    CCorvexCamera refused(kNode, "p", "h");
    refused.OpenDevice();
    EXPECT_FALSE(refused.StartStreaming());
}

TEST_F(CorvexCameraTest, IdentifiersAndControlsWithoutExtensionUnit)
{
    CCorvexCamera camera("/dev/video-none", "abcd_b000_12-34.x", "/sys/devices/hub");
    const struct {
        HRESULT (ICorvexCamera::*get)(CAtlStringA&);
        const char* expected;
    } texts[] = {
        {&ICorvexCamera::GetDevicePath, "/dev/video-none"},
        {&ICorvexCamera::GetParentDevicePath, "abcd_b000_12-34.x"},
        {&ICorvexCamera::GetGrandparentHubInstanceID, "/sys/devices/hub"},
        {&ICorvexCamera::GetUniqueIdentifier, "ABCD_B000_12_34_X"},
    };
    for (const auto& t : texts) {
        CAtlStringA text;
        EXPECT_EQ(S_OK, (camera.*t.get)(text));
        EXPECT_STREQ(t.expected, text);
    }
    unsigned short value = 7;
    unsigned int version = 7;
    EXPECT_EQ(-1, camera.SetStartRow(1));
    EXPECT_EQ(-1, camera.GetStartRow(value));
    EXPECT_EQ(-1, camera.SetExposure(1));
    EXPECT_EQ(-1, camera.GetExposure(value));
    EXPECT_EQ(-1, camera.SetGain(1));
    EXPECT_EQ(-1, camera.GetGain(value));
    EXPECT_EQ(-1, camera.SetFrameRate(1));
    EXPECT_EQ(-1, camera.GetFrameRate(value));
    EXPECT_EQ(-1, camera.GetFirmwareVersion(version));
    EXPECT_EQ(7, value);
    EXPECT_FALSE(camera.GetCameraParameters().HasLensParameters());
}

}  // namespace
