#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CAnnotationImPEngine.h"
#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexEngineBase.h"
#include "CFakeCameraNodes.h"
#include "CFramePairingImPEngine.h"
#include "CImPLibraryLock.h"
#include "COutputStream.h"

namespace {

// Every board setting reads one value.
class CFixedSettings : public ICorvexSettingsReader {
public:
    explicit CFixedSettings(int value) : m_value(value) {}
    int GetBoardIntSetting(SETTING) override { return m_value; }

private:
    int m_value;
};

// A board whose engine choice the test can ask for directly.
class CEngineTableBoard : public CCorvexBoard {
public:
    using CCorvexBoard::CCorvexBoard;
    std::unique_ptr<CCorvexEngineBase> Engine(FILTER_GRAPH_TYPE type, int mode)
    {
        return std::unique_ptr<CCorvexEngineBase>(CreateEngine(type, mode));
    }
};

enum EngineKind { kNone, kFullImage, kFramePairing, kAnnotation };

EngineKind KindOf(const CCorvexEngineBase* engine)
{
    if (!engine)
        return kNone;
    if (dynamic_cast<const CAnnotationImPEngine*>(engine))
        return dynamic_cast<const CCaptureAnnotationImPEngine*>(engine) ? kNone : kAnnotation;
    if (dynamic_cast<const CFramePairingImPEngine*>(engine))
        return kFramePairing;
    return kFullImage;  // the full-image rows
}

TEST(CorvexEngineTableTest, TypeAndModeChooseTheEngineFirstRowWinning)
{
    typedef CCorvexBoard B;
    const struct {
        const char* name;
        B::FILTER_GRAPH_TYPE type;
        int mode;
        EngineKind kind;
    } cases[] = {
        {"default", B::FILTER_GRAPH_TYPE_IMP, B::OPERATING_MODE_DEFAULT, kFullImage},
        {"calibration", B::FILTER_GRAPH_TYPE_IMP, B::OPERATING_MODE_CALIBRATION, kFullImage},
        {"default and normal: full image first", B::FILTER_GRAPH_TYPE_IMP,
         B::OPERATING_MODE_DEFAULT | B::OPERATING_MODE_NORMAL, kFullImage},
        {"normal", B::FILTER_GRAPH_TYPE_IMP, B::OPERATING_MODE_NORMAL, kFramePairing},
        {"normal with view flags", B::FILTER_GRAPH_TYPE_IMP,
         B::OPERATING_MODE_NORMAL | B::OPERATING_MODE_NORMAL_VIEW | B::OPERATING_MODE_FULL_VIEW, kFramePairing},
        {"full view", B::FILTER_GRAPH_TYPE_VIEW, B::OPERATING_MODE_FULL_VIEW, kFullImage},
        {"full view before normal view", B::FILTER_GRAPH_TYPE_VIEW,
         B::OPERATING_MODE_FULL_VIEW | B::OPERATING_MODE_NORMAL_VIEW, kFullImage},
        {"normal view", B::FILTER_GRAPH_TYPE_VIEW, B::OPERATING_MODE_NORMAL_VIEW, kAnnotation},
        {"normal view with processing flags", B::FILTER_GRAPH_TYPE_VIEW,
         B::OPERATING_MODE_NORMAL_VIEW | B::OPERATING_MODE_NORMAL | B::OPERATING_MODE_DEFAULT, kAnnotation},
        {"a view mode in a processing graph", B::FILTER_GRAPH_TYPE_IMP, B::OPERATING_MODE_NORMAL_VIEW, kNone},
        {"full view in a processing graph", B::FILTER_GRAPH_TYPE_IMP, B::OPERATING_MODE_FULL_VIEW, kNone},
        {"a processing mode in a view graph", B::FILTER_GRAPH_TYPE_VIEW, B::OPERATING_MODE_NORMAL, kNone},
        {"calibration in a view graph", B::FILTER_GRAPH_TYPE_VIEW, B::OPERATING_MODE_CALIBRATION, kNone},
        {"no mode", B::FILTER_GRAPH_TYPE_IMP, 0, kNone},
        {"unknown graph type", static_cast<B::FILTER_GRAPH_TYPE>(3), B::OPERATING_MODE_NORMAL, kNone},
    };
    CEngineTableBoard board;
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, KindOf(board.Engine(c.type, c.mode).get())) << c.name;
}

TEST(CorvexEngineTableTest, EnginesReadTheirThresholdThroughTheBoardsReader)
{
    CFixedSettings settings(33);
    CEngineTableBoard board;
    board.SetSettingsReader(&settings);
    const struct {
        CCorvexBoard::FILTER_GRAPH_TYPE type;
        int mode;
    } rows[] = {{CCorvexBoard::FILTER_GRAPH_TYPE_IMP, CCorvexBoard::OPERATING_MODE_CALIBRATION},
                {CCorvexBoard::FILTER_GRAPH_TYPE_IMP, CCorvexBoard::OPERATING_MODE_NORMAL},
                {CCorvexBoard::FILTER_GRAPH_TYPE_VIEW, CCorvexBoard::OPERATING_MODE_FULL_VIEW},
                {CCorvexBoard::FILTER_GRAPH_TYPE_VIEW, CCorvexBoard::OPERATING_MODE_NORMAL_VIEW}};
    for (const auto& row : rows) {
        std::unique_ptr<CCorvexEngineBase> engine = board.Engine(row.type, row.mode);
        ASSERT_NE(nullptr, engine) << row.mode;
        EXPECT_EQ(33, engine->GetThreshold()) << row.mode;
    }
}

// One program-wide reader that answers each board by its id, as the service's does.
class CSettingsByBoard : public ICorvexSettingsReader {
public:
    int GetBoardIntSetting(SETTING setting, const CAtlString& boardId) override
    {
        asked.push_back(boardId);
        const bool first = boardId.CompareNoCase(CAtlString(L"hub-a")) == 0;
        const bool second = boardId.CompareNoCase(CAtlString(L"hub-b")) == 0;
        if (setting == SETTING_CALIBRATION_TYPE)
            return second ? 1 : 0;
        return first ? 25 : second ? 55 : 0;
    }
    std::vector<CAtlString> asked;
};

TEST(CorvexEngineTableTest, TwoBoardsOnOneReaderEachReadTheirOwnSettings)
{
    CSettingsByBoard settings;
    CEngineTableBoard first(CAtlString(L"HUB-A"));
    CEngineTableBoard second(CAtlString(L"hub-b"));
    first.SetSettingsReader(&settings);
    second.SetSettingsReader(&settings);
    std::unique_ptr<CCorvexEngineBase> engines[2] = {
        first.Engine(CCorvexBoard::FILTER_GRAPH_TYPE_IMP, CCorvexBoard::OPERATING_MODE_NORMAL),
        second.Engine(CCorvexBoard::FILTER_GRAPH_TYPE_VIEW, CCorvexBoard::OPERATING_MODE_NORMAL_VIEW)};
    ASSERT_NE(nullptr, engines[0]);
    ASSERT_NE(nullptr, engines[1]);
    EXPECT_EQ(25, engines[0]->GetThreshold());
    EXPECT_EQ(55, engines[1]->GetThreshold());
    EXPECT_EQ(0, first.ReadBoardSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE));
    EXPECT_EQ(1, second.ReadBoardSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE));
    ASSERT_EQ(4u, settings.asked.size());
    EXPECT_EQ(CAtlString(L"HUB-A"), settings.asked[0]) << "asked with the board's own id";
    EXPECT_EQ(CAtlString(L"hub-b"), settings.asked[1]);

    CCorvexBoard unnamed;
    unnamed.SetSettingsReader(&settings);
    EXPECT_EQ(0, unnamed.ReadBoardSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD))
        << "a board the reader does not know reads 0";
}

// --- the image-processing library's one lock ----------------------------------------------------

CCorvexCameraParameters Calibrated(unsigned char id);

// Every entry of the strip engines that reaches the library waits while another holds its lock.
TEST(CorvexEngineLibraryLockTest, EveryStripEntryWaitsForTheLibrary)
{
    typedef std::function<CNormalImPEngineBase*()> Make;
    const struct {
        const char* name;
        Make make;
    } engines[] = {
        {"frame pairing", [] { return new CFramePairingImPEngine(); }},
        {"annotation", [] { return new CAnnotationImPEngine(); }},
        {"capture annotation", [] { return new CCaptureAnnotationImPEngine(); }},
    };
    typedef std::function<void(CNormalImPEngineBase&, unsigned char*)> Entry;
    const struct {
        const char* name;
        Entry run;
    } entries[] = {
        {"SOF", [](CNormalImPEngineBase& e, unsigned char* frame) { e.SOFEngineProcessing(7, 1, 5000, frame, 640, 40); }},
        {"DFSH",
         [](CNormalImPEngineBase& e, unsigned char* frame) { e.DFSHEngineProcessing(7, 1, 5000, frame, 640, 40); }},
        {"strip reset",
         [](CNormalImPEngineBase& e, unsigned char*) { e.ResetImageProcessingState(1, 640, 7, Calibrated(1)); }},
    };
    std::vector<unsigned char> frame(640 * 40, 30);
    for (const auto& made : engines) {
        for (const auto& entry : entries) {
            std::unique_ptr<CNormalImPEngineBase> engine(made.make());
            for (unsigned char camera = 0; camera < 2; ++camera)
                ASSERT_TRUE(engine->ResetImageProcessingState(camera, 640, 7, Calibrated(camera))) << made.name;
            std::atomic<bool> done{false};
            std::unique_lock<std::mutex> library(CImPLibraryLock());
            auto call = std::async(std::launch::async, [&] {
                entry.run(*engine, frame.data());
                done = true;
            });
            EXPECT_EQ(std::future_status::timeout, call.wait_for(std::chrono::milliseconds(200)))
                << made.name << " " << entry.name;
            EXPECT_FALSE(done) << made.name << " " << entry.name << " ran past the held lock";
            library.unlock();
            EXPECT_EQ(std::future_status::ready, call.wait_for(std::chrono::seconds(30))) << made.name << " " << entry.name;
            call.wait();
        }
    }
}

// --- through Start, over two real cameras on fake nodes ------------------------------------------

const uint32_t kYUYVFormat = 0x56595559;

CCorvexCameraParameters Calibrated(unsigned char id)
{
    CCorvexCameraParameters p;
    p.SetCameraID(id);
    p.SetLensParameters(300, 1, 320, 1, 0.01f, 0.001f, 0.0001f);
    const float matrix[6] = {1.5f, 0.5f, 2.0f, 0.25f, 1.5f, 3.0f};
    p.SetCalibrationMatrix(matrix);
    const unsigned short columns[3] = {20, 320, 620}, rows[3] = {200, 230, 260};
    p.SetBezelPoints(3, columns, rows);
    p.SetStartRow(190);
    return p;
}

class CorvexEngineStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CFakeV4L2NodeSetup setup;
        CFakeV4L2Format yuyv{kYUYVFormat, {}};
        for (uint32_t height : {256u, 40u, 80u})
            yuyv.sizes.push_back({640, height, {{1, 30}}});
        setup.formats = {yuyv};
        std::vector<std::shared_ptr<ICorvexCamera>> cameras;
        for (unsigned char id = 0; id < 2; ++id) {
            const std::string node = "/dev/video" + std::to_string(id);
            device.AddNode(node, setup);
            CCorvexCameraParameters parameters = Calibrated(id);
            CMemoryBufferOutputStream out;
            ASSERT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &parameters, 255));
            device.SeedFlash(node, 2048, std::vector<uint8_t>(out.Data(), out.Data() + out.GetSize()));
            cameras.push_back(std::make_shared<CCorvexCamera>(node.c_str(), id == 0 ? "p0" : "p1", "hub-1"));
        }
        ASSERT_EQ(S_OK, board.Initialize(cameras));
        board.SetSettingsReader(&settings);
    }
    HRESULT Start(CCorvexBoard::OPERATING_MODE mode, CCorvexBoard::FILTER_GRAPH_TYPE type)
    {
        CAtlArray<CFilterGraphData> graphs;
        graphs.Add(CFilterGraphData());
        graphs.Add(CFilterGraphData());
        return board.Start(nullptr, mode, graphs, type);
    }

    CFakeV4L2Device device;
    CFixedSettings settings{50};
    CCorvexBoard board;
};

TEST_F(CorvexEngineStartTest, StartMakesTheStripEnginesWithTheCamerasParameters)
{
    const struct {
        CCorvexBoard::OPERATING_MODE mode;
        CCorvexBoard::FILTER_GRAPH_TYPE type;
        EngineKind kind;
    } cases[] = {{CCorvexBoard::OPERATING_MODE_NORMAL, CCorvexBoard::FILTER_GRAPH_TYPE_IMP, kFramePairing},
                 {CCorvexBoard::OPERATING_MODE_NORMAL_VIEW, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW, kAnnotation},
                 {CCorvexBoard::OPERATING_MODE_CALIBRATION, CCorvexBoard::FILTER_GRAPH_TYPE_IMP, kFullImage}};
    for (const auto& c : cases) {
        ASSERT_EQ(S_OK, Start(c.mode, c.type)) << c.mode;
        CCorvexEngineBase* engine = board.GetImPEngine();
        EXPECT_EQ(c.kind, KindOf(engine)) << c.mode;
        ASSERT_NE(nullptr, engine);
        EXPECT_EQ(50, engine->GetThreshold());
        if (c.kind != kFullImage) {
            // The strip reset copied each camera's parameters into the engine.
            for (unsigned char i = 0; i < 2; ++i)
                EXPECT_EQ(3, engine->GetCameraParameters(i)->GetBezelPointCount()) << c.mode << " camera " << int(i);
        }
        EXPECT_EQ(S_OK, board.Stop());
    }
}

TEST_F(CorvexEngineStartTest, StartFailsWhenNoGraphOrEngineFitsTypeAndMode)
{
    EXPECT_EQ(E_FAIL, Start(CCorvexBoard::OPERATING_MODE_NORMAL, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW));
    EXPECT_EQ(nullptr, board.GetImPEngine());
    EXPECT_EQ(nullptr, board.GetFilterGraph());
    EXPECT_EQ(E_FAIL, board.Stop());
}

}  // namespace
