#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CFakeCameraNodes.h"
#include "CFilterGraphBase.h"
#include "Eventually.h"
#include "IBaseFilter.h"

namespace {

const char* const kNodes[2] = {"/dev/video40", "/dev/video41"};
const int kWaitMs = 20000;

// A board whose two cameras are the test's.
class CTestBoard : public CCorvexBoard {
public:
    HRESULT GetCamera(unsigned char index, ICorvexCamera** camera) override
    {
        if (index > 1 || !cameras[index])
            return E_UNEXPECTED;
        *camera = cameras[index].get();
        return S_OK;
    }
    std::unique_ptr<CCorvexCamera> cameras[2];
};

// What reached the synchronising filter, from the capture thread.
struct CSyncRecord {
    struct Frame {
        unsigned char camera;
        int64_t stamp;
        uint32_t format, bytesUsed;
        unsigned char pixel;  // byte 9 of the grey frame
    };
    std::mutex lock;  // guards frames
    std::vector<Frame> frames;

    size_t Count()
    {
        std::lock_guard<std::mutex> hold(lock);
        return frames.size();
    }
};

class CRecordingSync : public IBaseFilter {
public:
    explicit CRecordingSync(CSyncRecord& record) : m_record(record) {}
    void OnFrame(VideoFrame*) override {}
    void OnFrame(unsigned char camera, VideoFrame* frame) override
    {
        std::lock_guard<std::mutex> hold(m_record.lock);
        m_record.frames.push_back({camera, FrameTimeStamp(frame->data), frame->format, frame->bytesUsed, frame->data[9]});
    }

private:
    CSyncRecord& m_record;
};

// The graph of every mode with a synchronising filter that records.
class CRecordingGraph : public CImPFilterGraph {
public:
    CRecordingGraph(CCorvexBoard* board, CSyncRecord& record) : CImPFilterGraph(board), m_record(record) {}
    HRESULT CreateSyncFilter(IBaseFilter** filter) override
    {
        *filter = new CRecordingSync(m_record);
        return S_OK;
    }

private:
    CSyncRecord& m_record;
};

class CorvexFilterGraphTest : public ::testing::Test {
protected:
    // Both cameras on fake nodes, each wanting `format`.
    void MakeCameras(const CFilterGraphData::CVideoFormat& format = CFilterGraphData::CVideoFormat(640, 256, 30, L"YUY2"),
                     const CFakeV4L2NodeSetup& setup = CFakeV4L2NodeSetup())
    {
        for (int i = 0; i < 2; ++i) {
            device.AddNode(kNodes[i], setup);
            board.cameras[i] = std::make_unique<CCorvexCamera>(kNodes[i], "0b8c_b000_1", "/sys/hub");
            board.cameras[i]->GetFilterGraphData()->SetVideoFormat(format);
        }
    }
    // A frame on camera `camera`, once the driver has a buffer to fill.
    void Capture(int camera, int number, int64_t microseconds)
    {
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return device.Capture(kNodes[camera], number, microseconds / 1000000, microseconds % 1000000); },
            kWaitMs));
    }
    void TearDown() override
    {
        graph.reset();
        for (auto& camera : board.cameras)
            camera.reset();
    }

    CFakeV4L2Device device;
    CTestBoard board;
    CSyncRecord record;
    std::unique_ptr<CRecordingGraph> graph;
};

TEST_F(CorvexFilterGraphTest, DeliversGreyFramesOfBothCamerasInArrivalOrder)
{
    MakeCameras();
    graph = std::make_unique<CRecordingGraph>(&board, record);
    ASSERT_EQ(S_OK, graph->StartGraph());
    EXPECT_TRUE(device.Record(kNodes[0]).streaming);
    EXPECT_EQ(640u, device.Record(kNodes[1]).width);

    const int kFrames = 24;
    for (int n = 0; n < kFrames; ++n) {
        const int camera = n % 3 == 2 ? 1 : n % 2;
        Capture(camera, n, 5000000 + n);
        ASSERT_TRUE(zbtest::Eventually([&] { return record.Count() == static_cast<size_t>(n + 1); }, kWaitMs));
    }
    EXPECT_EQ(S_OK, graph->StopGraph());

    ASSERT_EQ(static_cast<size_t>(kFrames), record.frames.size());
    for (int n = 0; n < kFrames; ++n) {
        SCOPED_TRACE(n);
        const CSyncRecord::Frame& frame = record.frames[n];
        EXPECT_EQ(n % 3 == 2 ? 1 : n % 2, frame.camera);
        EXPECT_EQ(5000000 + n, frame.stamp);
        EXPECT_EQ(VideoFrame::FORMAT_GRAY8, frame.format);
        EXPECT_EQ(640u * 256u, frame.bytesUsed);
        EXPECT_EQ(CFakeV4L2Device::TestFrameByte(n, 18), frame.pixel);
    }
    for (const char* node : kNodes) {
        const CFakeV4L2NodeRecord nodeRecord = device.Record(node);
        EXPECT_FALSE(nodeRecord.streaming);
        EXPECT_EQ(nodeRecord.mapped, nodeRecord.unmapped);
        EXPECT_EQ(nodeRecord.opens, nodeRecord.closes + 1);  // the extension unit stays open
    }
}

TEST_F(CorvexFilterGraphTest, WithoutFramesSaysSoEverySecondAndStopsPromptly)
{
    MakeCameras();
    graph = std::make_unique<CRecordingGraph>(&board, record);
    testing::internal::CaptureStdout();
    ASSERT_EQ(S_OK, graph->StartGraph());
    // The first "No frames" line needs a full second of silence.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const auto stopping = std::chrono::steady_clock::now();
    EXPECT_EQ(S_OK, graph->StopGraph());
    const auto stopTook = std::chrono::steady_clock::now() - stopping;
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_NE(std::string::npos, printed.find("No frames in 1.000000 seconds\n")) << printed;
    EXPECT_LT(stopTook, std::chrono::seconds(10));  // one wait of a second, generously
    EXPECT_FALSE(device.Record(kNodes[1]).streaming);
}

TEST_F(CorvexFilterGraphTest, AThreadEndedOnAFailureStillStopsAndClosesBothCameras)
{
    MakeCameras();
    graph = std::make_unique<CRecordingGraph>(&board, record);
    ASSERT_EQ(S_OK, graph->StartGraph());
    device.FailQueueing(kNodes[1], true);
    Capture(1, 1, 10);
    ASSERT_TRUE(zbtest::Eventually([&] { return graph->isFinished(); }, kWaitMs));
    EXPECT_EQ(1u, record.Count());

    EXPECT_EQ(S_OK, graph->StopGraph());
    for (const char* node : kNodes) {
        const CFakeV4L2NodeRecord nodeRecord = device.Record(node);
        EXPECT_FALSE(nodeRecord.streaming);
        EXPECT_EQ(-1, board.cameras[node == kNodes[0] ? 0 : 1]->GetCameraHandle());
    }
}

TEST_F(CorvexFilterGraphTest, AFormatTheCameraDoesNotOfferAttachesNothing)
{
    const struct {
        CFilterGraphData::CVideoFormat wanted;
    } cases[] = {
        {CFilterGraphData::CVideoFormat(640, 256, 60, L"YUY2")},
        {CFilterGraphData::CVideoFormat(640, 255, 30, L"YUY2")},
        {CFilterGraphData::CVideoFormat(640, 256, 30, L"MJPEG")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.wanted.m_height);
        CFakeV4L2Device caseDevice;
        CTestBoard caseBoard;
        for (int i = 0; i < 2; ++i) {
            caseDevice.AddNode(kNodes[i]);
            caseBoard.cameras[i] = std::make_unique<CCorvexCamera>(kNodes[i], "p", "h");
            caseBoard.cameras[i]->GetFilterGraphData()->SetVideoFormat(testCase.wanted);
            caseBoard.cameras[i]->OpenDevice();
        }
        CSyncRecord caseRecord;
        {
            CRecordingGraph caseGraph(&caseBoard, caseRecord);
            EXPECT_EQ(E_UNEXPECTED, caseGraph.BuildGraph());
            EXPECT_FALSE(caseDevice.Record(kNodes[0]).formatSet);
            EXPECT_EQ(0, caseDevice.Record(kNodes[0]).mapped);
        }
        for (auto& camera : caseBoard.cameras) {
            camera->CloseDevice();
            camera.reset();
        }
    }
}

TEST_F(CorvexFilterGraphTest, StartEndsWithTheBuildFailureAndClosesBothCameras)
{
    // The second camera wants a format it does not offer, after the first was configured.
    MakeCameras();
    board.cameras[1]->GetFilterGraphData()->SetVideoFormat(CFilterGraphData::CVideoFormat(640, 256, 60, L"YUY2"));
    const int held[2] = {device.Record(kNodes[0]).opens - device.Record(kNodes[0]).closes,
                         device.Record(kNodes[1]).opens - device.Record(kNodes[1]).closes};
    graph = std::make_unique<CRecordingGraph>(&board, record);
    EXPECT_EQ(E_UNEXPECTED, graph->StartGraph());
    EXPECT_FALSE(graph->isRunning());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CFakeV4L2NodeRecord& node = device.Record(kNodes[i]);
        EXPECT_FALSE(node.streaming);
        EXPECT_EQ(node.mapped, node.unmapped);
        EXPECT_EQ(held[i], node.opens - node.closes);
    }
    EXPECT_LT(0, device.Record(kNodes[0]).mapped) << "the first camera was configured before the failure";
}

TEST_F(CorvexFilterGraphTest, ADeletedGraphLeavesNoFilterOnTheCameras)
{
    MakeCameras();
    graph = std::make_unique<CRecordingGraph>(&board, record);
    ASSERT_EQ(S_OK, graph->StartGraph());
    EXPECT_EQ(S_OK, graph->StopGraph());
    graph.reset();

    // The cameras stream again without a graph: their frames go nowhere.
    for (auto& camera : board.cameras) {
        camera->OpenDevice();
        ASSERT_EQ(S_OK, camera->SetResolution(640, 256));
        ASSERT_TRUE(camera->InitMMap());
        ASSERT_TRUE(camera->StartStreaming());
    }
    ASSERT_TRUE(device.Capture(kNodes[0], 3, 0, 42));
    EXPECT_TRUE(board.cameras[0]->OnReceiveFrame());
    EXPECT_EQ(0u, record.Count());
    for (auto& camera : board.cameras) {
        camera->StopStreaming();
        camera->UninitMMap();
        camera->CloseDevice();
    }
}

TEST_F(CorvexFilterGraphTest, AGraphDeletedWhileCapturingEndsItsThread)
{
    MakeCameras();
    graph = std::make_unique<CRecordingGraph>(&board, record);
    ASSERT_EQ(S_OK, graph->StartGraph());
    Capture(0, 1, 7);
    ASSERT_TRUE(zbtest::Eventually([&] { return record.Count() == 1; }, kWaitMs));
    graph.reset();  // returns once the thread has seen the request
    for (auto& camera : board.cameras) {
        camera->StopStreaming();
        camera->UninitMMap();
        camera->CloseDevice();
    }
    EXPECT_EQ(1u, record.Count());
}

TEST_F(CorvexFilterGraphTest, StartFailsWhenACameraRefusesToStreamOrIsMissing)
{
    CFakeV4L2NodeSetup refusing;
    refusing.failStreamOn = true;
    MakeCameras(CFilterGraphData::CVideoFormat(640, 256, 30, L"YUY2"), refusing);
    graph = std::make_unique<CRecordingGraph>(&board, record);
    EXPECT_EQ(E_FAIL, graph->StartGraph());
    EXPECT_FALSE(graph->isRunning());
    EXPECT_EQ(S_OK, graph->StopGraph());

    CTestBoard halfBoard;
    CSyncRecord halfRecord;
    CRecordingGraph half(&halfBoard, halfRecord);
    EXPECT_EQ(E_FAIL, half.StartGraph());
    EXPECT_EQ(E_FAIL, half.StopGraph());
}

}  // namespace
