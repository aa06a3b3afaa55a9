#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CAnnotationImPEngine.h"
#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexEngineBase.h"
#include "CFakeCameraNodes.h"
#include "CFramePairingImPEngine.h"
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
