#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CCorvexBoard.h"
#include "CCorvexEngineBase.h"
#include "CSyncFilterBase.h"
#include "CYUY2ToGrayscale.h"

namespace {

// A YUYV frame whose luma at pixel k is (k + seed) & 0xFF and whose chroma is 128, stamped.
struct CTestFrame {
    CTestFrame(unsigned width, unsigned height, int seed, int64_t stamp)
        : bytes(width * height * 2)
    {
        for (size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = b % 2 ? 128 : static_cast<unsigned char>((b / 2 + seed) & 0xFF);
        SetFrameTimeStamp(bytes.data(), stamp);
        frame.width = width;
        frame.height = height;
        frame.bytesUsed = frame.bufferLength = static_cast<uint32_t>(bytes.size());
        frame.data = bytes.data();
    }
    std::vector<unsigned char> bytes;
    VideoFrame frame;
};

// Keeps what reached it from a converter.
class CRecordingFilter : public IBaseFilter {
public:
    void OnFrame(VideoFrame*) override {}
    void OnFrame(unsigned char camera, VideoFrame* frame) override
    {
        cameras.push_back(camera);
        frames.push_back(*frame);
    }
    std::vector<unsigned char> cameras;
    std::vector<VideoFrame> frames;
};

TEST(CorvexGrayscaleTest, KeepsEveryLumaByteAndTheStampAndPassesTheCameraOn)
{
    const struct {
        unsigned width, height;
    } sizes[] = {{640, 256}, {640, 80}, {20, 1}, {4, 2}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        CTestFrame input(size.width, size.height, 5, 0x0102030405060708LL);
        CYUY2ToGrayscale converter(1);
        CRecordingFilter next;
        ASSERT_TRUE(converter.AttachFilter(&next));
        converter.OnFrame(&input.frame);

        ASSERT_EQ(1u, next.frames.size());
        EXPECT_EQ(1, next.cameras[0]);
        EXPECT_EQ(VideoFrame::FORMAT_GRAY8, next.frames[0].format);
        EXPECT_EQ(size.width * size.height, next.frames[0].bytesUsed);
        EXPECT_EQ(0x0102030405060708LL, FrameTimeStamp(input.bytes.data()));
        size_t wrong = 0;
        for (size_t k = 8; k < size.width * size.height; ++k)
            wrong += input.bytes[k] != static_cast<unsigned char>((k + 5) & 0xFF);
        EXPECT_EQ(0u, wrong);
    }
}

TEST(CorvexGrayscaleTest, IgnoresFramesThatAreNotYuy2)
{
    CTestFrame input(4, 2, 0, 7);
    input.frame.format = VideoFrame::FORMAT_GRAY8;
    const std::vector<unsigned char> before = input.bytes;
    CYUY2ToGrayscale converter(0);
    CRecordingFilter next;
    converter.AttachFilter(&next);
    converter.OnFrame(&input.frame);
    converter.OnFrame(nullptr);
    EXPECT_TRUE(next.frames.empty());
    EXPECT_EQ(before, input.bytes);
    EXPECT_EQ(VideoFrame::FORMAT_GRAY8, input.frame.format);

    CTestFrame alone(4, 2, 0, 7);  // no downstream filter: converted all the same
    converter.RemoveFilter(&next);
    converter.OnFrame(&alone.frame);
    EXPECT_EQ(8u, alone.frame.bytesUsed);
}

// What the engine was handed.
class CRecordingEngine : public CCorvexEngineBase {
public:
    struct Pair {
        int64_t stamps[2];
        unsigned char firstPixels[2];  // byte 8 of each frame
        unsigned short widths[2], heights[2];
    };
    struct Single {
        unsigned long number;
        unsigned char camera;
        int64_t stamp;
        unsigned short width, height;
    };
    HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights) override
    {
        pairs.push_back({{FrameTimeStamp(images[0]), FrameTimeStamp(images[1])},
                         {images[0][8], images[1][8]},
                         {widths[0], widths[1]},
                         {heights[0], heights[1]}});
        return S_OK;
    }
    HRESULT SOFEngineProcessing(long number, unsigned char camera, unsigned long long stamp, unsigned char*,
                                unsigned short width, unsigned short height) override
    {
        singles.push_back({static_cast<unsigned long>(number), camera, static_cast<int64_t>(stamp), width, height});
        return S_OK;
    }
    std::vector<Pair> pairs;
    std::vector<Single> singles;
};

// A full synchronising filter over a recording engine; its pair processing can be made to fail.
class CTestFullSync : public CFullImpSyncFilter {
public:
    CTestFullSync(CCorvexBoard* board, CCorvexEngineBase* engine) : CFullImpSyncFilter(board), m_engine(engine) {}
    HRESULT OnProcessMatchedFrames(unsigned char** frames) override
    {
        ++attempts;
        if (failNext) {
            failNext = false;
            return E_FAIL;
        }
        return CFullImpSyncFilter::OnProcessMatchedFrames(frames);
    }
    bool failNext = false;
    int attempts = 0;

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

class CTestNormalSync : public CNormalImPSyncFilter {
public:
    CTestNormalSync(CCorvexBoard* board, CCorvexEngineBase* engine) : CNormalImPSyncFilter(board), m_engine(engine) {}

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

// Gray frames of the camera given by each character ('0' or '1'), stamped with their position.
class CorvexFullSyncTest : public ::testing::Test {
protected:
    CorvexFullSyncTest() { board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT); }

    // Frames of the cameras in `order`, stamped 1, 2, … in arrival order; each frame's buffer is
    // overwritten right after the filter saw it, as the driver does with a requeued buffer.
    void Deliver(const std::string& order)
    {
        for (char c : order) {
            const unsigned char camera = static_cast<unsigned char>(c - '0');
            CTestFrame input(64, 4, static_cast<int>(stamp), 0);
            input.frame.format = VideoFrame::FORMAT_GRAY8;
            input.frame.bytesUsed = 64 * 4;
            SetFrameTimeStamp(input.bytes.data(), stamp++);
            input.bytes[8] = static_cast<unsigned char>(camera * 100 + stamp);
            sync.OnFrame(camera, &input.frame);
            std::memset(input.bytes.data(), 0xEE, input.bytes.size());
        }
    }

    CCorvexBoard board;
    CRecordingEngine engine;
    CTestFullSync sync{&board, &engine};
    int64_t stamp = 1;
};

TEST_F(CorvexFullSyncTest, PairsTheNewestWaitingFrameWithTheOtherCameraInCameraOrder)
{
    const struct {
        const char* order;
        std::vector<std::pair<int64_t, int64_t>> pairs;  // stamps of camera 0's and camera 1's frame
    } cases[] = {
        {"01", {{1, 2}}},
        {"10", {{2, 1}}},
        {"001", {{2, 3}}},
        {"1110", {{4, 3}}},
        {"0101", {{1, 2}, {3, 4}}},
        {"011", {{1, 2}}},  // the last camera-1 frame waits
        {"0000", {}},
        {"", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.order);
        CRecordingEngine caseEngine;
        CTestFullSync caseSync(&board, &caseEngine);
        stamp = 1;
        for (char c : std::string(testCase.order)) {
            const unsigned char camera = static_cast<unsigned char>(c - '0');
            CTestFrame input(64, 4, 0, stamp++);
            input.frame.format = VideoFrame::FORMAT_GRAY8;
            caseSync.OnFrame(camera, &input.frame);
            std::memset(input.bytes.data(), 0xEE, input.bytes.size());
        }
        std::vector<std::pair<int64_t, int64_t>> got;
        for (const auto& pair : caseEngine.pairs)
            got.emplace_back(pair.stamps[0], pair.stamps[1]);
        EXPECT_EQ(testCase.pairs, got);
    }
}

TEST_F(CorvexFullSyncTest, TheWaitingFrameIsACopyThatOutlivesItsBuffer)
{
    Deliver("0");
    Deliver("1");
    ASSERT_EQ(1u, engine.pairs.size());
    // Camera 0's buffer was overwritten with 0xEE before camera 1's frame came.
    EXPECT_EQ(1, engine.pairs[0].stamps[0]);
    EXPECT_EQ(2, engine.pairs[0].stamps[1]);
    EXPECT_EQ(0 * 100 + 2, engine.pairs[0].firstPixels[0]);
    EXPECT_EQ(100 + 3, engine.pairs[0].firstPixels[1]);
    EXPECT_EQ(64, engine.pairs[0].widths[0]);
    EXPECT_EQ(4, engine.pairs[0].heights[1]);
}

TEST_F(CorvexFullSyncTest, AFailedPairKeepsTheWaitingFrameForTheNextOne)
{
    Deliver("0");
    sync.failNext = true;
    Deliver("1");
    EXPECT_TRUE(engine.pairs.empty());
    Deliver("1");
    ASSERT_EQ(1u, engine.pairs.size());
    EXPECT_EQ(1, engine.pairs[0].stamps[0]);
    EXPECT_EQ(3, engine.pairs[0].stamps[1]);
    EXPECT_EQ(2, sync.attempts);
}

TEST_F(CorvexFullSyncTest, ProcessesOnlyInTheFullModes)
{
    const struct {
        CCorvexBoard::OPERATING_MODE mode;
        bool processed;
    } cases[] = {
        {CCorvexBoard::OPERATING_MODE_DEFAULT, true},
        {CCorvexBoard::OPERATING_MODE_CALIBRATION, true},
        {CCorvexBoard::OPERATING_MODE_FULL_VIEW, true},
        {CCorvexBoard::OPERATING_MODE_NORMAL, false},
        {CCorvexBoard::OPERATING_MODE_NORMAL_VIEW, false},
        {CCorvexBoard::OPERATING_MODE_NONE, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mode);
        CCorvexBoard modeBoard;
        modeBoard.SetOperatingMode(testCase.mode);
        CRecordingEngine modeEngine;
        CTestFullSync modeSync(&modeBoard, &modeEngine);
        for (unsigned char camera : {0, 1}) {
            CTestFrame input(8, 2, 0, camera);
            input.frame.format = VideoFrame::FORMAT_GRAY8;
            modeSync.OnFrame(camera, &input.frame);
        }
        EXPECT_EQ(testCase.processed ? 1u : 0u, modeEngine.pairs.size());
    }
}

TEST(CorvexNormalSyncTest, SkipsThirtyFramesOfBothCamerasThenNumbersEveryFrame)
{
    CCorvexBoard board;
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    CRecordingEngine engine;
    CTestNormalSync sync(&board, &engine);
    for (int i = 1; i <= 36; ++i) {
        const unsigned char camera = static_cast<unsigned char>(i % 2);
        CTestFrame input(640, camera ? 24 : 20, 0, 1000 + i);
        input.frame.format = VideoFrame::FORMAT_GRAY8;
        sync.OnFrame(camera, &input.frame);
    }
    ASSERT_EQ(6u, engine.singles.size());
    for (unsigned n = 0; n < engine.singles.size(); ++n) {
        SCOPED_TRACE(n);
        const int arrival = 31 + static_cast<int>(n);
        EXPECT_EQ(n + 1, engine.singles[n].number);
        EXPECT_EQ(arrival % 2, engine.singles[n].camera);
        EXPECT_EQ(1000 + arrival, engine.singles[n].stamp);
        EXPECT_EQ(640, engine.singles[n].width);
        EXPECT_EQ(arrival % 2 ? 24 : 20, engine.singles[n].height);
    }
}

TEST(CorvexSyncFilterTest, WithoutAnEngineFramesAreDroppedQuietly)
{
    CCorvexBoard board;  // never started: no engine
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);
    CFullImpSyncFilter full(&board);
    CNormalImPSyncFilter normal(&board);
    for (int i = 0; i < 40; ++i) {
        CTestFrame input(8, 2, 0, i);
        input.frame.format = VideoFrame::FORMAT_GRAY8;
        full.OnFrame(static_cast<unsigned char>(i % 2), &input.frame);
        normal.OnFrame(static_cast<unsigned char>(i % 2), &input.frame);
        full.OnFrame(2, &input.frame);  // no such camera
    }
    SUCCEED();
}

}  // namespace
