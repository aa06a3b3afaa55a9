// Full-image modes end to end: two fake cameras on one hub, the real board, capture thread,
// filters and engines. The standard engine sees the camera scene's pen tips (bright boxes at
// known rows and columns); the infrared-pen engines see soft bright blobs, as an infrared tip
// looks, which they can follow while the pen moves.
#include <gtest/gtest.h>

#include <QImage>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCameraScene.h"
#include "CCorvexEngineBase.h"
#include "CFakeCameraNodes.h"
#include "CFakeCameraPair.h"
#include "CFilterGraphBase.h"
#include "CIPTarget.h"
#include "CImP_CFG.h"
#include "CKVBCFullImPEngine.h"
#include "CRTDiagFullImPEngine.h"
#include "CSoftPenTips.h"
#include "CUMBCFullImPEngine.h"
#include "Eventually.h"

namespace {

typedef std::vector<unsigned char> Bytes;
const unsigned short kWidth = 640;
const unsigned short kHeight = 256;
const char* const kNodes[2] = {"/dev/video0", "/dev/video1"};

typedef CSoftPenTip FullSceneBlob;

// One camera's grey frame of the scene with soft infrared tips over its dark background.
Bytes FullSceneBlobFrame(const CCameraScene& scene, unsigned char camera, const std::vector<FullSceneBlob>& blobs)
{
    Bytes grey(static_cast<size_t>(kWidth) * kHeight);
    scene.FullFrame(camera, {}, kWidth, kHeight, grey.data());
    AddSoftPenTips(grey, kWidth, kHeight, blobs);
    return grey;
}

// A pen tip of the scene: 8 columns by 12 rows, bright.
CScenePenTip FullSceneTip(float row, float column)
{
    CScenePenTip tip;
    tip.row = row;
    tip.column = column;
    tip.width = 8;
    tip.height = 12;
    return tip;
}

// What the board's engine reports, kept.
class CFullSceneRecorder : public ICorvexDataCallBack {
public:
    struct Targets {
        std::vector<uint32_t> ids;
        std::vector<float> rows, columns;
    };
    void OnData(CCallBackData* result) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_records.push_back(*result);
    }
    void OnData(CImP_CFG** results) override { Keep(results, m_configurations); }
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG** results) override { Keep(results, m_diagnostics); }

    size_t Count()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_records.size() + m_configurations.size() + m_diagnostics.size();
    }
    std::vector<CCallBackData> Records()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_records;
    }
    std::vector<std::vector<Targets>> Configurations()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_configurations;
    }
    std::vector<std::vector<Targets>> Diagnostics()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_diagnostics;
    }

private:
    void Keep(CImP_CFG** results, std::vector<std::vector<Targets>>& into)
    {
        std::vector<Targets> both(2);
        for (int i = 0; i < 2; ++i) {
            for (unsigned t = 0; t < results[i]->m_TrackedTargets.GetCount(); ++t) {
                const CIPTarget& target = *results[i]->m_TrackedTargets[t];
                both[i].ids.push_back(target.m_nID);
                both[i].rows.push_back(target.m_Region.m_sCenY);
                both[i].columns.push_back(target.m_Region.m_sCenX);
            }
        }
        std::lock_guard<std::mutex> guard(m_lock);
        into.push_back(both);
    }

    std::mutex m_lock;
    std::vector<CCallBackData> m_records;
    std::vector<std::vector<Targets>> m_configurations;
    std::vector<std::vector<Targets>> m_diagnostics;
};

class CFullSceneSettings : public ICorvexSettingsReader {
public:
    int GetBoardIntSetting(SETTING setting) override
    {
        return setting == SETTING_CALIBRATION_TYPE ? calibrationType : 40;
    }
    int calibrationType = 0;
};

// A board whose engine is the diagnostic one, which no board mode makes.
class CDiagnosticSceneBoard : public CCorvexBoard {
protected:
    CCorvexEngineBase* CreateEngine(FILTER_GRAPH_TYPE, int) override { return new CRTDiagFullImPEngine(); }
};

class CorvexFullSceneTest : public ::testing::Test {
protected:
    // The board under test; a fixture may make another kind.
    virtual CCorvexBoard* MakeBoard() { return new CCorvexBoard(); }
    CCorvexBoard& Board() { return *m_board; }

    void SetUp() override
    {
        m_board.reset(MakeBoard());
        InitializeBoard(*m_board);
    }

    void InitializeBoard(CCorvexBoard& target)
    {
        std::vector<std::shared_ptr<ICorvexCamera>> cameras;
        for (unsigned char i = 0; i < 2; ++i) {
            device.AddNode(kNodes[i]);
            device.SeedFlash(kNodes[i], CCameraScene::kFlashRecordAddress, scene.FlashRecord(i));
            cameras.push_back(std::make_shared<CCorvexCamera>(kNodes[i], i ? "fs1" : "fs0", "hub-fs"));
        }
        target.SetSettingsReader(&settings);
        ASSERT_EQ(S_OK, target.Initialize(cameras));
    }

    void Start(CCorvexBoard& target, CCorvexBoard::OPERATING_MODE mode,
               CCorvexBoard::FILTER_GRAPH_TYPE type = CCorvexBoard::FILTER_GRAPH_TYPE_IMP, uint32_t filterModes = 0)
    {
        CAtlArray<CFilterGraphData> graphs;
        graphs.Add(CFilterGraphData());
        graphs.Add(CFilterGraphData());
        graphs[0].SetFilterMode(filterModes);
        target.SetOperatingMode(mode);
        ASSERT_EQ(S_OK, target.Start(&recorder, mode, graphs, type));
    }

    // One frame of camera 0, then one of camera 1: one pair for the engine. Waits until the
    // engine reported it when `reported`.
    bool FeedFrames(const Bytes& first, const Bytes& second, bool reported = true)
    {
        const size_t before = recorder.Count();
        const Bytes* frames[2] = {&first, &second};
        for (int c = 0; c < 2; ++c) {
            ++m_frame;
            if (!CaptureGreyFrame(device, kNodes[c], *frames[c], 10, m_frame * 33333))
                return false;
        }
        return !reported || zbtest::Eventually([&] { return recorder.Count() > before; }, 10000);
    }
    // A pair of the scene's frames with these tips.
    bool FeedPair(const std::vector<CScenePenTip>& first, const std::vector<CScenePenTip>& second, bool reported = true)
    {
        Bytes frames[2] = {Bytes(static_cast<size_t>(kWidth) * kHeight), Bytes(static_cast<size_t>(kWidth) * kHeight)};
        scene.FullFrame(0, first, kWidth, kHeight, frames[0].data(), m_frame);
        scene.FullFrame(1, second, kWidth, kHeight, frames[1].data(), m_frame + 1);
        return FeedFrames(frames[0], frames[1], reported);
    }
    // A pair of soft infrared tips.
    bool FeedBlobs(const std::vector<FullSceneBlob>& first, const std::vector<FullSceneBlob>& second)
    {
        return FeedFrames(FullSceneBlobFrame(scene, 0, first), FullSceneBlobFrame(scene, 1, second));
    }

    void TearDown() override
    {
        m_board->Stop();
        m_board.reset();
    }

    CCameraScene scene;
    CFakeV4L2Device device;
    CFullSceneSettings settings;
    CFullSceneRecorder recorder;
    std::unique_ptr<CCorvexBoard> m_board;
    int m_frame = 0;
};

TEST_F(CorvexFullSceneTest, StandardCalibrationReportsEachCamerasPenRowAndColumn)
{
    settings.calibrationType = 0;
    Start(Board(), CCorvexBoard::OPERATING_MODE_CALIBRATION);
    ASSERT_NE(nullptr, dynamic_cast<CUMBCFullImPEngine*>(Board().GetImPEngine()));
    ASSERT_TRUE(FeedPair({}, {})) << "the reset pair";
    const struct {
        float row0, column0, row1, column1;
    } pens[] = {
        {100.0f, 300.0f, 110.0f, 280.0f},
        {104.0f, 310.0f, 112.0f, 270.0f},
        {150.0f, 420.5f, 90.0f, 160.0f},
        {60.0f, 20.0f, 200.0f, 620.0f},
    };
    for (const auto& p : pens) {
        ASSERT_TRUE(FeedPair({FullSceneTip(p.row0, p.column0)}, {FullSceneTip(p.row1, p.column1)}));
        const CCallBackData last = recorder.Records().back();
        EXPECT_NEAR(p.row0, last.m_fCam0Row, 2.0f) << p.column0;
        EXPECT_NEAR(p.column0, last.m_fCam0Column, 2.0f);
        EXPECT_NEAR(p.row1, last.m_fCam1Row, 2.0f) << p.column1;
        EXPECT_NEAR(p.column1, last.m_fCam1Column, 2.0f);
        EXPECT_EQ(0.0f, last.m_fBoardX);
    }
    ASSERT_TRUE(FeedPair({FullSceneTip(100.0f, 300.0f)}, {})) << "one camera alone";
    const CCallBackData alone = recorder.Records().back();
    EXPECT_EQ(0.0f, alone.m_fCam0Column);
    EXPECT_EQ(0.0f, alone.m_fCam1Column);
}

TEST_F(CorvexFullSceneTest, AdvancedCalibrationTracksEachCamerasPen)
{
    settings.calibrationType = 1;
    Start(Board(), CCorvexBoard::OPERATING_MODE_CALIBRATION);
    ASSERT_NE(nullptr, dynamic_cast<CKVBCFullImPEngine*>(Board().GetImPEngine()));
    ASSERT_TRUE(FeedBlobs({}, {})) << "the reset pair";
    uint32_t ids[2] = {};
    for (int step = 0; step < 8; ++step) {
        const FullSceneBlob truth[2] = {{100.0f, 300.0f + 2 * step}, {110.0f, 280.0f - 2 * step}};
        ASSERT_TRUE(FeedBlobs({truth[0]}, {truth[1]}));
        const std::vector<CFullSceneRecorder::Targets> last = recorder.Configurations().back();
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(1u, last[c].ids.size()) << "camera " << c << " step " << step;
            EXPECT_NEAR(truth[c].row, last[c].rows[0], 2.0f) << "camera " << c << " step " << step;
            EXPECT_NEAR(truth[c].column, last[c].columns[0], 2.0f) << "camera " << c << " step " << step;
            if (step == 0)
                ids[c] = last[c].ids[0];
            EXPECT_EQ(ids[c], last[c].ids[0]) << "followed, camera " << c;
        }
    }
    ASSERT_TRUE(FeedBlobs({}, {})) << "the pen leaves";
    ASSERT_TRUE(FeedBlobs({}, {}));
    const std::vector<CFullSceneRecorder::Targets> gone = recorder.Configurations().back();
    EXPECT_TRUE(gone[0].ids.empty());
    EXPECT_TRUE(gone[1].ids.empty());
}

TEST_F(CorvexFullSceneTest, CalibrationTypeChoosesTheEngineAsTheStartLogNamesIt)
{
    const struct {
        int type;
        bool standard;
    } cases[] = {{0, true}, {1, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        settings.calibrationType = c.type;
        Start(Board(), CCorvexBoard::OPERATING_MODE_CALIBRATION);
        CCorvexEngineBase* engine = Board().GetImPEngine();
        EXPECT_EQ(c.standard, dynamic_cast<CUMBCFullImPEngine*>(engine) != nullptr) << c.type;
        EXPECT_EQ(!c.standard, dynamic_cast<CKVBCFullImPEngine*>(engine) != nullptr) << c.type;
        EXPECT_EQ(c.type, Board().GetCalibrationType());
        ASSERT_EQ(S_OK, Board().Stop());
    }
}

TEST_F(CorvexFullSceneTest, DefaultModeReportsEmptyRecordsForEitherCalibrationType)
{
    for (int type : {0, 1}) {
        settings.calibrationType = type;
        Start(Board(), CCorvexBoard::OPERATING_MODE_DEFAULT);
        for (int n = 0; n < 4; ++n)
            ASSERT_TRUE(FeedPair({FullSceneTip(100.0f, 300.0f + 4 * n)}, {FullSceneTip(110.0f, 280.0f)}));
        ASSERT_EQ(S_OK, Board().Stop());
        Board().ClearOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);
    }
    EXPECT_TRUE(recorder.Configurations().empty());
    const std::vector<CCallBackData> records = recorder.Records();
    ASSERT_EQ(8u, records.size());
    for (const CCallBackData& r : records) {
        EXPECT_EQ(0.0f, r.m_fCam0Row);
        EXPECT_EQ(0.0f, r.m_fCam0Column);
        EXPECT_EQ(0.0f, r.m_fCam1Row);
        EXPECT_EQ(0.0f, r.m_fCam1Column);
    }
}

TEST_F(CorvexFullSceneTest, CroppingWindowReturnsAfterTheNextCalibrationPair)
{
    settings.calibrationType = 0;
    Start(Board(), CCorvexBoard::OPERATING_MODE_CALIBRATION);
    ASSERT_TRUE(FeedPair({}, {}));
    // The pair above left the event set: the first window is taken at once.
    unsigned short left[2] = {100, 0}, top[2] = {50, 0}, width[2] = {200, 640}, height[2] = {100, 256};
    EXPECT_EQ(S_OK, Board().SetCroppingWindow(left, top, width, height));
    left[0] = 0;
    width[0] = 640;
    auto waiter = std::async(std::launch::async, [&] { return Board().SetCroppingWindow(left, top, width, height); });
    EXPECT_EQ(std::future_status::timeout, waiter.wait_for(std::chrono::milliseconds(150)));
    ASSERT_TRUE(FeedPair({FullSceneTip(100.0f, 300.0f)}, {FullSceneTip(110.0f, 280.0f)}));
    ASSERT_EQ(std::future_status::ready, waiter.wait_for(std::chrono::seconds(10)));
    EXPECT_EQ(S_OK, waiter.get());
    auto* engine = dynamic_cast<CUMBCFullImPEngine*>(Board().GetImPEngine());
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ(640, engine->GetCroppingWindow(0).usWidth);
}

TEST_F(CorvexFullSceneTest, AStoppedBoardReleasesAWaitingCroppingWindow)
{
    Start(Board(), CCorvexBoard::OPERATING_MODE_CALIBRATION);
    ASSERT_TRUE(FeedPair({}, {}));
    unsigned short left[2] = {}, top[2] = {}, width[2] = {640, 640}, height[2] = {256, 256};
    ASSERT_EQ(S_OK, Board().SetCroppingWindow(left, top, width, height)) << "takes the pair's event";
    ASSERT_EQ(S_OK, Board().Stop());
    auto waiter = std::async(std::launch::async, [&] { return Board().SetCroppingWindow(left, top, width, height); });
    ASSERT_EQ(std::future_status::ready, waiter.wait_for(std::chrono::seconds(20))) << "no frame comes any more";
    EXPECT_EQ(S_OK, waiter.get());
}

TEST_F(CorvexFullSceneTest, FullViewSendsGreyIndexedImages)
{
    Start(Board(), CCorvexBoard::OPERATING_MODE_FULL_VIEW, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW,
          CFilterGraphData::FILTER_MODE_PREVIEW | CFilterGraphData::FILTER_MODE_RENDER);
    CCorvexEngineBase* engine = Board().GetImPEngine();
    ASSERT_NE(nullptr, engine);
    std::mutex lock;
    std::vector<QImage> images;
    QObject::connect(engine, &CCorvexEngineBase::sendImage, [&](QImage image) {
        std::lock_guard<std::mutex> guard(lock);
        images.push_back(image);
    });
    ASSERT_TRUE(FeedPair({FullSceneTip(100.0f, 300.0f)}, {}, false));
    ASSERT_TRUE(zbtest::Eventually([&] {
        std::lock_guard<std::mutex> guard(lock);
        return !images.empty();
    }, 10000));
    std::lock_guard<std::mutex> guard(lock);
    const QImage& image = images.front();
    EXPECT_EQ(QImage::Format_Indexed8, image.format());
    EXPECT_EQ(kWidth, image.width());
    EXPECT_EQ(kHeight, image.height());
    const QVector<QRgb> table = image.colorTable();
    ASSERT_EQ(256, table.size());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(0xFF000000u + static_cast<unsigned>(i) * 0x010101u, table[i]) << "entry " << i;
    EXPECT_EQ(scene.RenderLevels().pen, image.pixelIndex(300, 100)) << "camera 0's pen";
    EXPECT_EQ(scene.RenderLevels().dark, image.pixelIndex(10, 10));
}

TEST_F(CorvexFullSceneTest, FullViewServesCapturesOfCameraZeroAndOneOnly)
{
    Start(Board(), CCorvexBoard::OPERATING_MODE_FULL_VIEW, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW);
    for (unsigned char camera : {0, 1}) {
        unsigned short width = 0, height = 0;
        unsigned char* image = nullptr;
        auto capture = std::async(std::launch::async, [&] { return Board().CaptureImage(camera, width, height, &image); });
        ASSERT_TRUE(zbtest::Eventually([&] {
            FeedPair({FullSceneTip(100.0f, 300.0f)}, {FullSceneTip(60.0f, 500.0f)}, false);
            return capture.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        }, 10000));
        ASSERT_EQ(S_OK, capture.get());
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(kWidth, width);
        EXPECT_EQ(kHeight, height);
        EXPECT_EQ(scene.RenderLevels().pen, camera == 0 ? image[100 * kWidth + 300] : image[60 * kWidth + 500]);
        delete[] image;
    }
    unsigned short width = 0, height = 0;
    unsigned char* image = nullptr;
    EXPECT_EQ(E_INVALIDARG, Board().CaptureImage(2, width, height, &image));
}

class CorvexDiagnosticSceneTest : public CorvexFullSceneTest {
protected:
    CCorvexBoard* MakeBoard() override { return new CDiagnosticSceneBoard(); }
};

TEST_F(CorvexDiagnosticSceneTest, BothCamerasConfigurationsKeepTheirTargetIdsAcrossPairs)
{
    Start(Board(), CCorvexBoard::OPERATING_MODE_CALIBRATION);
    ASSERT_TRUE(FeedBlobs({}, {}));
    for (int step = 0; step < 20; ++step)
        ASSERT_TRUE(FeedBlobs({{100.0f, 200.0f + 2 * step}}, {{110.0f, 400.0f - 2 * step}}));
    Board().Stop();
    const std::vector<std::vector<CFullSceneRecorder::Targets>> reports = recorder.Diagnostics();
    ASSERT_EQ(21u, reports.size());
    for (int c = 0; c < 2; ++c) {
        uint32_t id = 0;
        for (size_t n = 1; n < reports.size(); ++n) {
            ASSERT_EQ(1u, reports[n][c].ids.size()) << "camera " << c << " pair " << n;
            if (id == 0)
                id = reports[n][c].ids[0];
            EXPECT_EQ(id, reports[n][c].ids[0]) << "camera " << c << " pair " << n;
            EXPECT_NEAR(c == 0 ? 200.0f + 2 * (n - 1) : 400.0f - 2 * (n - 1), reports[n][c].columns[0], 2.0f);
        }
    }
}

// Two boards calibrating on their own capture threads at once share the library's tables under
// its one lock: each reports its own pen.
TEST(CorvexFullTwoBoardsTest, TwoCalibratingBoardsReportTheirOwnPens)
{
    CCameraScene scene;
    CFakeV4L2Device device;
    CFullSceneSettings settings;
    CFullSceneRecorder recorders[2];
    CCorvexBoard boards[2];
    const std::string nodes[2][2] = {{"/dev/video0", "/dev/video1"}, {"/dev/video2", "/dev/video3"}};
    for (int b = 0; b < 2; ++b) {
        std::vector<std::shared_ptr<ICorvexCamera>> cameras;
        for (unsigned char i = 0; i < 2; ++i) {
            device.AddNode(nodes[b][i]);
            device.SeedFlash(nodes[b][i], CCameraScene::kFlashRecordAddress, scene.FlashRecord(i));
            cameras.push_back(std::make_shared<CCorvexCamera>(nodes[b][i].c_str(), b ? (i ? "q1" : "q0") : (i ? "p1" : "p0"),
                                                             b ? "hub-q" : "hub-p"));
        }
        boards[b].SetSettingsReader(&settings);
        ASSERT_EQ(S_OK, boards[b].Initialize(cameras));
        CAtlArray<CFilterGraphData> graphs;
        graphs.Add(CFilterGraphData());
        graphs.Add(CFilterGraphData());
        boards[b].SetOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION);
        ASSERT_EQ(S_OK, boards[b].Start(&recorders[b], CCorvexBoard::OPERATING_MODE_CALIBRATION, graphs,
                                        CCorvexBoard::FILTER_GRAPH_TYPE_IMP));
    }
    const float columns[2] = {200.0f, 450.0f};
    const int kPairs = 12;
    std::atomic<bool> fed[2] = {{true}, {true}};
    const auto feed = [&](int b) {
        for (int n = 0; n <= kPairs; ++n) {
            for (unsigned char c = 0; c < 2; ++c) {
                std::vector<CScenePenTip> tips;
                if (n > 0)
                    tips.push_back(FullSceneTip(90.0f + 4 * (n % 3) + 10 * c, columns[b] + 10 * c));
                Bytes grey(static_cast<size_t>(kWidth) * kHeight);
                scene.FullFrame(c, tips, kWidth, kHeight, grey.data());
                const size_t before = recorders[b].Count();
                if (!CaptureGreyFrame(device, nodes[b][c], grey, 30 + b, n * 33333 + c + 1) ||
                    (c == 1 && !zbtest::Eventually([&] { return recorders[b].Count() > before; }, 10000))) {
                    fed[b] = false;
                    return;
                }
            }
        }
    };
    std::thread first(feed, 0), second(feed, 1);
    first.join();
    second.join();
    for (int b = 0; b < 2; ++b) {
        boards[b].Stop();
        ASSERT_TRUE(fed[b]) << "board " << b;
        const std::vector<CCallBackData> records = recorders[b].Records();
        ASSERT_EQ(static_cast<size_t>(kPairs + 1), records.size()) << "board " << b;
        for (size_t n = 1; n < records.size(); ++n) {
            EXPECT_NEAR(columns[b], records[n].m_fCam0Column, 2.0f) << "board " << b << " pair " << n;
            EXPECT_NEAR(columns[b] + 10, records[n].m_fCam1Column, 2.0f) << "board " << b << " pair " << n;
        }
    }
}

}  // namespace
