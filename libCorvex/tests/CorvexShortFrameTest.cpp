#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CCorvexEngineBase.h"
#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "CSyncFilterBase.h"
#include "CYUY2ToGrayscale.h"
#include "LogRecorder.h"

namespace {

// A frame whose buffer holds exactly `bytes` bytes (one for none), whatever its width and height
// claim.
struct CShortFrame {
    CShortFrame(uint32_t format, unsigned width, unsigned height, size_t bytes)
        : buffer(std::max<size_t>(bytes, 1), 0x40)
    {
        if (bytes >= 8)
            SetFrameTimeStamp(buffer.data(), 77);
        frame.format = format;
        frame.width = width;
        frame.height = height;
        frame.bytesUsed = frame.bufferLength = static_cast<uint32_t>(bytes);
        frame.data = buffer.data();
    }
    std::vector<unsigned char> buffer;
    VideoFrame frame;
};

// Reads every byte that a passed-on grey frame claims.
class CShortFrameReader : public IBaseFilter {
public:
    void OnFrame(VideoFrame*) override {}
    void OnFrame(unsigned char, VideoFrame* frame) override
    {
        ++frames;
        sum += std::accumulate(frame->data, frame->data + frame->bytesUsed, 0LL);
    }
    int frames = 0;
    long long sum = 0;
};

size_t ShortFrameLines(zbtest::CLogRecorder& log)
{
    size_t count = 0;
    for (const auto& line : log.Lines())
        count += line.text.find(L"Frame smaller than its size") != std::wstring::npos;
    return count;
}

TEST(CorvexShortFrameTest, TheConverterRefusesFramesShorterThanTheirSizeAndLogsOnce)
{
    const struct {
        const char* name;
        size_t bytes;
        bool passed;
    } cases[] = {
        {"exactly width x height x 2", 64 * 4 * 2, true},
        {"more than needed", 64 * 4 * 2 + 100, true},
        {"one byte short", 64 * 4 * 2 - 1, false},
        {"half: as many bytes as grey pixels", 64 * 4, false},
        {"nothing", 0, false},
    };
    for (const auto& c : cases) {
        zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
        CYUY2ToGrayscale converter(0);
        CShortFrameReader next;
        converter.AttachFilter(&next);
        for (int n = 0; n < 3; ++n) {
            CShortFrame input(VideoFrame::FORMAT_YUY2, 64, 4, c.bytes);
            const std::vector<unsigned char> before = input.buffer;
            converter.OnFrame(&input.frame);
            if (!c.passed) {
                EXPECT_EQ(before, input.buffer) << c.name << ": a refused frame is left as it was";
                EXPECT_EQ(static_cast<uint32_t>(VideoFrame::FORMAT_YUY2), input.frame.format) << c.name;
            }
        }
        EXPECT_EQ(c.passed ? 3 : 0, next.frames) << c.name;
        EXPECT_EQ(c.passed ? 0u : 1u, ShortFrameLines(log)) << c.name;
    }
}

// Reads every byte of both frames of each pair, and every byte of each strip frame.
class CShortFrameEngine : public CCorvexEngineBase {
public:
    HRESULT EngineProcessing(unsigned char** frames, unsigned short* widths, unsigned short* heights) override
    {
        for (int c = 0; c < 2; ++c)
            sum += std::accumulate(frames[c], frames[c] + widths[c] * heights[c], 0LL);
        ++pairs;
        return S_OK;
    }
    HRESULT SOFEngineProcessing(long number, unsigned char, unsigned long long, unsigned char* data,
                                unsigned short width, unsigned short height) override
    {
        sum += std::accumulate(data, data + width * height, 0LL);
        numbers.push_back(number);
        return S_OK;
    }
    int pairs = 0;
    std::vector<long> numbers;
    long long sum = 0;
};

template <class Filter>
class CShortFrameSync : public Filter {
public:
    CShortFrameSync(CCorvexBoard* board, CCorvexEngineBase* engine) : Filter(board), m_engine(engine) {}

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

TEST(CorvexShortFrameTest, TheFullFilterNeitherKeepsNorPairsAShortFrame)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    CCorvexBoard board;
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION);
    CShortFrameEngine engine;
    CShortFrameSync<CFullImpSyncFilter> sync(&board, &engine);
    CShortFrame whole0(VideoFrame::FORMAT_GRAY8, 64, 4, 64 * 4);
    CShortFrame short1(VideoFrame::FORMAT_GRAY8, 64, 4, 64 * 4 - 1);
    CShortFrame short0(VideoFrame::FORMAT_GRAY8, 640, 256, 64 * 4);
    CShortFrame tiny1(VideoFrame::FORMAT_GRAY8, 2, 2, 4);  // not even a time stamp
    CShortFrame whole1(VideoFrame::FORMAT_GRAY8, 64, 4, 64 * 4);

    sync.OnFrame(0, &whole0.frame);
    sync.OnFrame(1, &short1.frame);
    sync.OnFrame(1, &tiny1.frame);
    EXPECT_EQ(0, engine.pairs) << "short frames pair with nothing";
    sync.OnFrame(0, &short0.frame);  // must not replace the waiting frame nor its size
    sync.OnFrame(1, &whole1.frame);
    EXPECT_EQ(1, engine.pairs);
    EXPECT_EQ(2LL * (248 * 0x40 + 77), engine.sum) << "the two whole frames, stamps included";
    EXPECT_EQ(1u, ShortFrameLines(log));
}

TEST(CorvexShortFrameTest, TheNormalFilterSkipsAShortFrameWithoutTakingANumber)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    CCorvexBoard board;
    CShortFrameEngine engine;
    CShortFrameSync<CNormalImPSyncFilter> sync(&board, &engine);
    CShortFrame whole(VideoFrame::FORMAT_GRAY8, 640, 20, 640 * 20);
    CShortFrame shortFrame(VideoFrame::FORMAT_GRAY8, 640, 20, 640 * 19);
    sync.OnFrame(0, &shortFrame.frame);  // counts for no warm-up
    for (int n = 0; n < CNormalImPSyncFilter::kWarmUpFrames; ++n)
        sync.OnFrame(static_cast<unsigned char>(n % 2), &whole.frame);
    EXPECT_TRUE(engine.numbers.empty());
    sync.OnFrame(1, &shortFrame.frame);
    sync.OnFrame(0, &whole.frame);
    sync.OnFrame(0, &shortFrame.frame);
    sync.OnFrame(1, &whole.frame);
    EXPECT_EQ((std::vector<long>{1, 2}), engine.numbers);
    EXPECT_EQ(1u, ShortFrameLines(log));
}

const char kShortFrameNode[] = "/dev/video62";

// One streaming camera on a fake node, behind its converter.
class CorvexShortCaptureTest : public ::testing::Test {
protected:
    CorvexShortCaptureTest()
    {
        device.AddNode(kShortFrameNode);
        camera = std::make_unique<CCorvexCamera>(kShortFrameNode, "0b8c_b000_1", "/sys/hub");
        camera->OpenDevice();
        EXPECT_EQ(S_OK, camera->SetResolution(640, 256));
        EXPECT_TRUE(camera->InitMMap());
        EXPECT_TRUE(camera->StartStreaming());
    }
    ~CorvexShortCaptureTest() override
    {
        camera->StopStreaming();
        camera->UninitMMap();
    }

    CFakeV4L2Device device;
    std::unique_ptr<CCorvexCamera> camera;
};

// Keeps the counts of the frames a camera delivered.
class CShortFrameCounts : public IBaseFilter {
public:
    void OnFrame(VideoFrame* frame) override { counts.push_back({frame->bytesUsed, frame->bufferLength}); }
    void OnFrame(unsigned char, VideoFrame*) override {}
    std::vector<std::pair<uint32_t, uint32_t>> counts;
};

TEST_F(CorvexShortCaptureTest, BytesUsedNeverReachPastTheMappedBuffer)
{
    const uint32_t length = 640 * 256 * 2;
    CShortFrameCounts counts;
    ASSERT_TRUE(camera->AttachFilter(&counts));
    const uint32_t claimed[] = {length, length + 1, 4 * length, 1000};
    for (uint32_t bytesUsed : claimed) {
        ASSERT_TRUE(device.Capture(kShortFrameNode, 1, 0, 5, bytesUsed));
        ASSERT_TRUE(camera->OnReceiveFrame());
    }
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {length, length}, {length, length}, {length, length}, {1000, length}};
    EXPECT_EQ(expected, counts.counts);
}

TEST_F(CorvexShortCaptureTest, AShortCaptureNeverReachesTheSynchronisingFilter)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    CYUY2ToGrayscale converter(0);
    CShortFrameReader next;
    converter.AttachFilter(&next);
    ASSERT_TRUE(camera->AttachFilter(&converter));
    const uint32_t captures[] = {640 * 256, 640 * 256 * 2, 8, 640 * 256 * 2 - 2};
    for (uint32_t bytesUsed : captures) {
        ASSERT_TRUE(device.Capture(kShortFrameNode, 1, 0, 5, bytesUsed));
        ASSERT_TRUE(camera->OnReceiveFrame()) << "a refused frame still goes back to the driver";
    }
    EXPECT_EQ(1, next.frames) << "only the whole capture";
    EXPECT_EQ(1u, ShortFrameLines(log));
}

}  // namespace
