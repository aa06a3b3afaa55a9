// End to end in the normal modes: two fake cameras behind one hub, their flash seeded with the
// scene's geometry, the real manager, board and capture thread, and a pen moving in front of
// the bezel.

#include <gtest/gtest.h>

#include <QImage>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CCameraScene.h"
#include "CCorvexEngineBase.h"
#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "CSyncFilterBase.h"
#include "DeviceTree.h"
#include "Eventually.h"

namespace {

// How far a reported point may lie from the pen it reports.
const double kToleranceUnits = 6.0;
// The synchronising filter's warm-up, and the frame that seeds each camera's background.
const int kWarmUpFrames = CNormalImPSyncFilter::kWarmUpFrames + 2;

// One board point as the callback got it, with the frame being processed then.
struct CNormalSceneReport {
    float x, y;
    int frame;
    bool Empty() const { return x == 0.0f && y == 0.0f; }
};

class CNormalSceneCallback : public ICorvexDataCallBack {
public:
    explicit CNormalSceneCallback(const CScenePlayer*& player) : m_player(player) {}

    void OnData(CCallBackData* result) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const bool others = result->m_fCam0Row != 0 || result->m_fCam1Row != 0 || result->m_fCam0Column != 0 ||
                            result->m_fCam1Column != 0;
        m_otherFields = m_otherFields || others;
        m_reports.push_back({result->m_fBoardX, result->m_fBoardY, m_player ? m_player->FramesTaken() - 1 : 0});
    }
    void OnData(CImP_CFG**) override { ++m_unexpected; }
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override { ++m_unexpected; }
    void OnFullModeDiagnosticData(CImP_CFG**) override { ++m_unexpected; }

    std::vector<CNormalSceneReport> Reports()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_reports;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_reports.size();
    }
    bool OtherFields()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_otherFields;
    }
    int Unexpected() const { return m_unexpected.load(); }

private:
    const CScenePlayer*& m_player;
    std::mutex m_lock;  // guards m_reports and m_otherFields
    std::vector<CNormalSceneReport> m_reports;
    bool m_otherFields = false;
    std::atomic<int> m_unexpected{0};
};

// One board: two cameras on their own hub, seeded from the scene.
struct CNormalSceneBoard {
    std::string nodes[2];
    std::string id;
    CCameraScene scene;
    const CScenePlayer* playing = nullptr;
    CNormalSceneCallback callback{playing};
    std::unique_ptr<CScenePlayer> player;
};

class CorvexNormalSceneTest : public ::testing::Test {
protected:
    // Adds board b's cameras (videos 2b and 2b + 1 on hub 1-(b + 1)) to the tree and the nodes.
    CNormalSceneBoard& AddBoard()
    {
        const int b = static_cast<int>(m_boards.size());
        m_boards.push_back(std::make_unique<CNormalSceneBoard>());
        CNormalSceneBoard& board = *m_boards.back();
        for (unsigned char c = 0; c < 2; ++c) {
            CFakeCameraSysfs::Camera camera;
            camera.video = "video" + std::to_string(2 * b + c);
            camera.hub = "1-" + std::to_string(b + 1);
            camera.port = camera.hub + "." + std::to_string(c + 1);
            camera.serial = "sc" + std::to_string(b) + std::to_string(c);
            m_sysfs.AddCamera(camera);
            board.nodes[c] = "/dev/" + camera.video;
            m_device.AddNode(board.nodes[c]);
            m_device.SeedFlash(board.nodes[c], CCameraScene::kFlashRecordAddress, board.scene.FlashRecord(c));
        }
        board.id = "0b8c_b000_sc" + std::to_string(b) + "0";
        board.player = std::make_unique<CScenePlayer>(board.scene, m_device, board.nodes[0], board.nodes[1]);
        board.playing = board.player.get();
        return board;
    }

    // Makes and starts the board in a strip mode.
    CCorvexBoard* Start(CNormalSceneBoard& board, CCorvexBoard::OPERATING_MODE mode = CCorvexBoard::OPERATING_MODE_NORMAL)
    {
        EXPECT_EQ(S_OK, m_manager.CreateBoard(board.id.c_str()));
        CCorvexBoard* made = m_manager.GetBoard(board.id.c_str());
        if (!made)
            return nullptr;
        EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, made->CheckOperatingMode());
        CAtlArray<CFilterGraphData> graphs;
        CFilterGraphData description;
        CCorvexBoard::FILTER_GRAPH_TYPE type = CCorvexBoard::FILTER_GRAPH_TYPE_IMP;
        if (mode == CCorvexBoard::OPERATING_MODE_NORMAL_VIEW) {
            made->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
            made->SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
            description.SetFilterMode(CFilterGraphData::FILTER_MODE_STRIPE | CFilterGraphData::FILTER_MODE_RENDER);
            type = CCorvexBoard::FILTER_GRAPH_TYPE_VIEW;
        }
        graphs.Add(description);
        graphs.Add(description);
        EXPECT_EQ(S_OK, made->Start(&board.callback, mode, graphs, type));
        return made;
    }

    // Waits until the board is done with every frame played: its results are all in.
    static void Settle(CNormalSceneBoard& board)
    {
        EXPECT_TRUE(board.player->WaitProcessed(20000)) << "the board took and processed every frame";
    }

    // Every non-empty report from `from` on is the pen of the reference camera's frame paired:
    // the frame before the one processed (the first pair of a stroke: the one before that).
    // Returns how many there were.
    static int CheckPointsOnTrack(CNormalSceneBoard& board, size_t from, const char* what)
    {
        int points = 0;
        const std::vector<CNormalSceneReport> reports = board.callback.Reports();
        for (size_t i = from; i < reports.size(); ++i) {
            const CNormalSceneReport& r = reports[i];
            CScenePoint shown;
            if (r.Empty()) {
                // Once the stroke is picked up, the pen in view is never reported gone.
                EXPECT_FALSE(points > 0 && board.player->Truth(r.frame, shown))
                    << what << ": an empty record at frame " << r.frame << " with the pen in view";
                continue;
            }
            ++points;
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y)) << what;
            double d = -1;
            for (int frame = r.frame - 2; frame < r.frame; ++frame) {
                CScenePoint pen;
                if (board.player->Truth(frame, pen)) {
                    const double e = std::hypot(r.x - pen.x, r.y - pen.y);
                    d = d < 0 ? e : std::min(d, e);
                }
            }
            EXPECT_GE(d, 0.0) << what << ": a point at " << r.x << "," << r.y << " while no pen was shown";
            EXPECT_LE(d, kToleranceUnits) << what << ": " << r.x << "," << r.y << " at frame " << r.frame;
        }
        return points;
    }

    static int CountNonEmpty(const std::vector<CNormalSceneReport>& reports, size_t from)
    {
        int n = 0;
        for (size_t i = from; i < reports.size(); ++i)
            n += !reports[i].Empty();
        return n;
    }

    void TearDown() override
    {
        for (auto& board : m_boards) {
            if (CCorvexBoard* made = m_manager.GetBoard(board->id.c_str()))
                made->Stop();
        }
        m_manager.ClearBoards();
    }

    zbtest::CDeviceTree m_tree;
    CFakeCameraSysfs m_sysfs{m_tree};
    CFakeV4L2Device m_device;
    CCorvexManager m_manager;
    std::vector<std::unique_ptr<CNormalSceneBoard>> m_boards;
};

TEST_F(CorvexNormalSceneTest, APenAlongAPathGivesItsBoardPointsAndOnlyEmptyRecordsWithoutIt)
{
    CNormalSceneBoard& board = AddBoard();
    CCorvexBoard* made = Start(board);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(CCameraScene::kStripHeight, m_device.Record(board.nodes[0]).height) << "the strip window";

    ASSERT_TRUE(board.player->PlayEmpty(kWarmUpFrames + 12));
    Settle(board);
    const std::vector<CNormalSceneReport> before = board.callback.Reports();
    EXPECT_GE(before.size(), 3u) << "one empty record per two frames without a pen";
    EXPECT_EQ(0, CountNonEmpty(before, 0)) << "no pen, no point";

    const struct {
        const char* name;
        CScenePoint from, to;
        int noise;
    } paths[] = {
        {"across the middle", {900, 1400}, {3100, 2500}, 0},
        {"down the left", {700, 800}, {900, 3400}, 0},
        {"along the bottom, right to left", {3500, 3600}, {1200, 3300}, 0},
        {"up the right, on a noisy sensor", {3300, 3400}, {3600, 700}, 6},
    };
    for (const auto& path : paths) {
        board.scene.SetNoise(path.noise);
        const size_t start = board.callback.Count();
        const int frames = 40;
        ASSERT_TRUE(board.player->Play(CCameraScene::Line(path.from, path.to, 8), frames)) << path.name;
        Settle(board);
        const int points = CheckPointsOnTrack(board, start, path.name);
        EXPECT_GE(points, frames / 2 - 6) << path.name << ": a point for nearly every pair after the first";

        // The pen leaves: from the first frame without it on, only empty records.
        const size_t left = board.callback.Count();
        ASSERT_TRUE(board.player->PlayEmpty(12)) << path.name;
        Settle(board);
        const std::vector<CNormalSceneReport> after = board.callback.Reports();
        EXPECT_EQ(0, CountNonEmpty(after, left)) << path.name;
        EXPECT_GE(after.size(), left + 4) << path.name << ": empty records once the pen is gone";
    }
    EXPECT_FALSE(board.callback.OtherFields()) << "the strip engines write the board point only";
    EXPECT_EQ(0, board.callback.Unexpected());
    EXPECT_EQ(S_OK, made->Stop());
}

TEST_F(CorvexNormalSceneTest, TwoBoardsWithDifferentPathsReportTheirOwnPoints)
{
    CNormalSceneBoard* boards[2] = {&AddBoard(), &AddBoard()};
    for (CNormalSceneBoard* board : boards)
        ASSERT_NE(nullptr, Start(*board));
    const CScenePoint from[2] = {{800, 900}, {3300, 3400}}, to[2] = {{2000, 3000}, {2500, 1200}};
    std::atomic<bool> played[2] = {{false}, {false}};
    const auto play = [&](int b) {
        played[b] = boards[b]->player->PlayEmpty(kWarmUpFrames + 6) &&
                    boards[b]->player->Play(CCameraScene::Line(from[b], to[b], 6), 40) &&
                    boards[b]->player->PlayEmpty(6);
    };
    std::thread first(play, 0), second(play, 1);
    first.join();
    second.join();
    for (int b = 0; b < 2; ++b) {
        ASSERT_TRUE(played[b]) << "board " << b;
        Settle(*boards[b]);
        EXPECT_GE(CheckPointsOnTrack(*boards[b], 0, b ? "second board" : "first board"), 12) << "board " << b;
    }
}

TEST_F(CorvexNormalSceneTest, NormalViewGivesBothCamerasStripesAndCapturesThem)
{
    CNormalSceneBoard& board = AddBoard();
    CCorvexBoard* made = Start(board, CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
    ASSERT_NE(nullptr, made);
    CCorvexEngineBase* engine = made->GetImPEngine();
    ASSERT_NE(nullptr, engine);
    std::mutex lock;
    std::vector<std::pair<QImage, int>> images;  // with the frame processed; guarded by lock
    QObject::connect(engine, &CCorvexEngineBase::sendImage, [&](QImage image) {
        const int frame = board.player->FramesTaken() - 1;
        std::lock_guard<std::mutex> guard(lock);
        images.emplace_back(image, frame);
    });

    ASSERT_TRUE(board.player->PlayEmpty(kWarmUpFrames + 4));
    Settle(board);
    // A capture waits for the next pair the engine paints; frames keep coming meanwhile.
    unsigned short width = 0, height = 0;
    unsigned char* captured = nullptr;
    HRESULT captureResult = E_PENDING;
    std::atomic<bool> captureDone{false};
    std::thread capture([&] {
        captureResult = made->CaptureImage(0, width, height, &captured);
        captureDone = true;
    });
    const CScenePoint from{1000, 1500}, to{2600, 2400};
    bool playedPen = board.player->Play(CCameraScene::Line(from, to, 4), 30);
    // A request that came in late is served by a later pair: the pen stays in view till then.
    for (int i = 0; playedPen && !captureDone && i < 100; ++i)
        playedPen = board.player->Play({to}, 2);
    capture.join();
    ASSERT_TRUE(playedPen);
    Settle(board);

    ASSERT_EQ(S_OK, captureResult);
    ASSERT_NE(nullptr, captured);
    EXPECT_EQ(640, width);
    EXPECT_EQ(40, height);
    // Both cameras' stripes, 3 bytes a pixel: the frames' first rows in grey, the pen in red.
    const auto pixel = [&](int x, int y) { return captured + (size_t(y) * 640 + x) * 3; };
    int dark = 0, red[2] = {0, 0};
    const unsigned char level = board.scene.RenderLevels().dark;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 640; ++x) {
            const unsigned char* p = pixel(x, y);
            dark += p[0] == level && p[1] == level && p[2] == level;
            red[y / 20] += p[0] == 0 && p[1] == 0 && p[2] == 255;
        }
    }
    EXPECT_GT(dark, 640 * 40 * 8 / 10) << "the stripes show the frames' rows 0 to 19";
    EXPECT_GT(red[0], 0) << "camera 0's pen";
    EXPECT_GT(red[1], 0) << "camera 1's pen";
    delete[] captured;

    std::vector<std::pair<QImage, int>> got;
    {
        std::lock_guard<std::mutex> guard(lock);
        got = images;
    }
    ASSERT_FALSE(got.empty()) << "the viewer gets the stripes after frames";
    for (const auto& entry : got) {
        const QImage& image = entry.first;
        EXPECT_EQ(640, image.width());
        EXPECT_EQ(40, image.height());
        EXPECT_EQ(QImage::Format_RGB32, image.format());
    }
    // The pen is painted red in each camera's half, at the column that camera saw it.
    const auto redColumns = [](const QImage& image, int row) {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, row);
            if (qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0)
                columns.push_back(x);
        }
        return columns;
    };
    // The pair painted is the reference frame before the one processed (or the one before
    // that) with the other camera's column carried to its time.
    const auto nearPen = [&](unsigned char camera, double centre, int frame) {
        double best = 1e9;
        for (int f = frame - 2; f < frame; ++f) {
            CScenePoint pen;
            if (board.player->Truth(f, pen))
                best = std::min(best, std::fabs(centre - board.scene.ObservedColumn(camera, pen)));
        }
        return best;
    };
    int painted = 0;
    for (const auto& entry : got) {
        const QImage& image = entry.first;
        const std::vector<int> top = redColumns(image, 10), bottom = redColumns(image, 30);
        if (top.empty() || bottom.empty())
            continue;
        ++painted;
        EXPECT_LE(top.back() - top.front(), 30) << "one box of a pen's width";
        EXPECT_LE(bottom.back() - bottom.front(), 30);
        EXPECT_LE(nearPen(0, 0.5 * (top.front() + top.back()), entry.second), 3.0) << "camera 0 in rows 0 to 19";
        EXPECT_LE(nearPen(1, 0.5 * (bottom.front() + bottom.back()), entry.second), 3.0) << "camera 1 in rows 20 to 39";
        EXPECT_TRUE(redColumns(image, 3).empty()) << "the pen box spans rows 7 to 13 of a stripe";
    }
    EXPECT_GE(painted, 5) << "pairs with the pen in both stripes";
    EXPECT_EQ(S_OK, made->Stop());
}

}  // namespace
