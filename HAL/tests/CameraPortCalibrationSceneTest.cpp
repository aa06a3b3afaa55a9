// The camera port in raw-column mode over the real manager, board and engines and fake cameras
// whose frames show a pen: each camera's pen column and row arrive as protocol-2 raw-column
// frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CCameraScene.h"
#include "CSP2Converter.h"
#include "CSoftPenTips.h"
#include "CUMBCFullImPEngine.h"
#include "CameraPortBoardFixture.h"
#include "Eventually.h"

namespace {

using Bytes = std::vector<unsigned char>;
const unsigned kSceneWidth = 640;
const unsigned kSceneHeight = 256;

// The service's calibration type for every board.
class CCalibrationTypeSettings : public ICorvexSettingsReader {
public:
    explicit CCalibrationTypeSettings(int type) : m_type(type) {}
    int GetBoardIntSetting(SETTING setting, const CAtlString&) override
    {
        return setting == SETTING_CALIBRATION_TYPE ? m_type : 0;
    }

private:
    int m_type;
};

// One target of an orientation frame.
struct OrientTarget {
    unsigned id;
    unsigned short left, top, right, bottom;
    unsigned char active;
};

// One raw-column frame: flag, then camera 0's column and row, camera 1's column and row.
struct RawColumns {
    unsigned char flag;
    float values[4];
};

class CameraPortCalibrationSceneTest : public CameraPortBoardFixture {
protected:
    void SetUp() override
    {
        AddFakeCameraPair(sysfs, nodes, "cal", CCameraScene::kFlashRecordAddress,
                          [this](unsigned char camera) { return scene.FlashRecord(camera); });
    }
    void TearDown() override
    {
        CameraPortBoardFixture::TearDown();
        CThreadedVirtualCorvexPort::m_staticCorvexManager.SetSettingsReader(nullptr);
    }

    // The next raw-column frame; other frames are passed over. False when none comes.
    bool NextRawColumns(RawColumns& columns)
    {
        for (int n = 0; n < 50; ++n) {
            Bytes frame = NextFrame();
            if (frame.empty())
                return false;
            for (size_t i = 0; i + 21 <= frame.size(); ++i) {
                if (frame[i] == 0xB2 && frame[i + 1] == 0x09 && frame[i + 2] == 0x00 && frame[i + 3] == 0x01) {
                    columns.flag = frame[i + 4];
                    for (int k = 0; k < 4; ++k)
                        columns.values[k] = CSP2Converter::GetFloat(static_cast<int>(i + 5 + 4 * k), frame.data());
                    return true;
                }
            }
        }
        return false;
    }
    // The next orientation frame: its judgement and each camera's targets. False when none comes.
    bool NextOrientData(unsigned char& judgement, std::vector<OrientTarget> (&cameras)[2])
    {
        for (int n = 0; n < 50; ++n) {
            Bytes frame = NextFrame();
            if (frame.empty())
                return false;
            for (size_t i = 0; i + 4 <= frame.size(); ++i) {
                if (frame[i] != 0xB6 || frame[i + 1] != 0x09 || frame[i + 2] != 0x00 || frame[i + 3] != 0x01)
                    continue;
                judgement = frame[i + 4];
                size_t at = i + 5;
                for (auto& targets : cameras) {
                    targets.clear();
                    if (at + 9 > frame.size())
                        return false;
                    const unsigned count = frame[at];
                    at += 9;
                    for (unsigned t = 0; t < count && at + CSP2Converter::kOrientTargetSize <= frame.size(); ++t) {
                        unsigned char* b = frame.data() + at;
                        targets.push_back({static_cast<unsigned>(b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]),
                                           CSP2Converter::GetShort(4, b), CSP2Converter::GetShort(6, b),
                                           CSP2Converter::GetShort(8, b), CSP2Converter::GetShort(10, b), b[12]});
                        at += CSP2Converter::kOrientTargetSize;
                    }
                }
                return true;
            }
        }
        return false;
    }
    // Switches the open port to raw columns, as the host does.
    void OpenWithRawColumns()
    {
        ASSERT_EQ(0, port.Open(kId));
        Send({0x09, 0x00, 0x00, 0x00, 0x03});
        ASSERT_EQ((Bytes{0xB4, 0xB1, 0x09, 0x00, 0x00, 0x03, 0x0F}), NextFrame()) << "raw columns on";
    }
    // The host's spotlight: the camera watches columns left to left + width - 1, all rows.
    void SendSpotlight(unsigned char camera, unsigned short left, unsigned short width)
    {
        const unsigned short values[4] = {left, 0, width, 256};
        Bytes payload = {0x35, camera};
        for (unsigned short v : values) {
            payload.push_back(static_cast<unsigned char>(v >> 8));
            payload.push_back(static_cast<unsigned char>(v & 0xFF));
        }
        const Bytes frame = protocol2::BuildFrame(0xB5, payload.data(), static_cast<int>(payload.size()),
                                                  protocol2::FRAME_BY_LENGTH);
        port.Write(MakePacket(frame, false, false));
    }
    // With camera 0 watching columns 0 to 199: a pen at column 300 is not seen, one at 120 is.
    void ExpectCameraZeroSeesOnlyColumnsBelow200(const char* window)
    {
        RawColumns columns{};
        ASSERT_TRUE(FeedPair({Tip(100.0f, 300.0f)}, {Tip(110.0f, 280.0f)}));
        ASSERT_TRUE(NextRawColumns(columns));
        EXPECT_EQ(0, columns.flag) << "camera 0's pen lies outside " << window;
        ASSERT_TRUE(FeedPair({Tip(100.0f, 120.0f)}, {Tip(110.0f, 286.0f)}));
        ASSERT_TRUE(NextRawColumns(columns));
        EXPECT_EQ(3, columns.flag) << "inside it";
        EXPECT_NEAR(120.0f, columns.values[0], 2.0f);
    }
    // Camera 0's grey frame, then camera 1's, each as `draw` paints it: one pair.
    bool FeedDrawn(const std::function<void(unsigned char camera, std::vector<unsigned char>& grey)>& draw)
    {
        for (unsigned char c = 0; c < 2; ++c) {
            std::vector<unsigned char> grey(kSceneWidth * kSceneHeight);
            draw(c, grey);
            ++m_frame;
            if (!CaptureGreyFrame(nodes, kNodes[c], grey, 20, m_frame * 33333))
                return false;
        }
        return true;
    }
    // Camera 0's frame, then camera 1's, each with its pen tips: one pair.
    bool FeedPair(const std::vector<CScenePenTip>& first, const std::vector<CScenePenTip>& second)
    {
        const std::vector<CScenePenTip>* tips[2] = {&first, &second};
        return FeedDrawn([&](unsigned char c, std::vector<unsigned char>& grey) {
            scene.FullFrame(c, *tips[c], kSceneWidth, kSceneHeight, grey.data());
        });
    }
    // A pair of soft infrared tips over the scene's dark frames.
    bool FeedSoftTips(const std::vector<CSoftPenTip>& first, const std::vector<CSoftPenTip>& second)
    {
        const std::vector<CSoftPenTip>* tips[2] = {&first, &second};
        return FeedDrawn([&](unsigned char c, std::vector<unsigned char>& grey) {
            scene.FullFrame(c, {}, kSceneWidth, kSceneHeight, grey.data());
            AddSoftPenTips(grey, kSceneWidth, kSceneHeight, *tips[c]);
        });
    }
    static CScenePenTip Tip(float row, float column)
    {
        CScenePenTip tip;
        tip.row = row;
        tip.column = column;
        tip.width = 8;
        tip.height = 12;
        return tip;
    }

    const char* kId = "0b8c_b000_cal0";
    const char* kNodes[2] = {"/dev/video0", "/dev/video1"};
    CCameraScene scene;
    int m_frame = 0;
};

TEST_F(CameraPortCalibrationSceneTest, PenColumnsAndRowsArriveAsRawColumnFrames)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRawColumns());
    CCorvexBoard* board = CThreadedVirtualCorvexPort::m_staticCorvexManager.GetBoard(kId);
    ASSERT_NE(nullptr, board);
    ASSERT_EQ(CCorvexBoard::OPERATING_MODE_CALIBRATION, board->GetOperatingMode());

    ASSERT_TRUE(FeedPair({}, {})) << "the reset pair";
    RawColumns columns{};
    ASSERT_TRUE(NextRawColumns(columns));
    EXPECT_EQ(0, columns.flag) << "no pen";

    const struct {
        float row0, column0, row1, column1;
    } pens[] = {{100.0f, 300.0f, 110.0f, 280.0f}, {106.0f, 314.0f, 102.0f, 204.0f}};
    for (const auto& p : pens) {
        ASSERT_TRUE(FeedPair({Tip(p.row0, p.column0)}, {Tip(p.row1, p.column1)}));
        ASSERT_TRUE(NextRawColumns(columns));
        EXPECT_EQ(3, columns.flag) << "both cameras see the pen";
        EXPECT_NEAR(p.column0, columns.values[0], 2.0f);
        EXPECT_NEAR(p.row0, columns.values[1], 2.0f);
        EXPECT_NEAR(p.column1, columns.values[2], 2.0f);
        EXPECT_NEAR(p.row1, columns.values[3], 2.0f);
    }
    ASSERT_TRUE(FeedPair({}, {Tip(100.0f, 300.0f)}));
    ASSERT_TRUE(NextRawColumns(columns));
    EXPECT_EQ(0, columns.flag) << "one camera alone";
}

TEST_F(CameraPortCalibrationSceneTest, ASpotlightWindowHidesThePenOutsideIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRawColumns());
    CCorvexBoard* board = CThreadedVirtualCorvexPort::m_staticCorvexManager.GetBoard(kId);
    ASSERT_NE(nullptr, board);
    ASSERT_TRUE(FeedPair({}, {})) << "the reset pair";
    RawColumns columns{};
    ASSERT_TRUE(NextRawColumns(columns));

    // Camera 0 watches columns 0 to 199 only, camera 1 its whole image.
    SendSpotlight(0, 0, 200);
    SendSpotlight(1, 0, 640);
    auto* engine = dynamic_cast<CUMBCFullImPEngine*>(board->GetImPEngine());
    ASSERT_NE(nullptr, engine);
    ASSERT_TRUE(zbtest::Eventually([&] { return engine->GetCroppingWindow(0).usWidth == 200; }, 10000));

    ExpectCameraZeroSeesOnlyColumnsBelow200("its window");
}

// The host may send its spotlight before the cameras deliver their first pair, and the cameras
// may take a while: the window waits for them instead of being dropped.
TEST_F(CameraPortCalibrationSceneTest, ASpotlightSentBeforeTheFirstPairIsKeptThroughASlowStart)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRawColumns());
    CCorvexBoard* board = CThreadedVirtualCorvexPort::m_staticCorvexManager.GetBoard(kId);
    ASSERT_NE(nullptr, board);
    auto* engine = dynamic_cast<CUMBCFullImPEngine*>(board->GetImPEngine());
    ASSERT_NE(nullptr, engine);
    SendSpotlight(0, 0, 200);
    SendSpotlight(1, 0, 640);
    // No frame at all for longer than the engine's idle limit.
    ASSERT_TRUE(zbtest::Eventually([&] { return engine->GetCroppingWindow(0).usWidth == 200; },
                                   CUMBCFullImPEngine::kIdleLimitMs + 15000));

    ASSERT_TRUE(FeedPair({}, {})) << "the reset pair, late";
    RawColumns columns{};
    ASSERT_TRUE(NextRawColumns(columns));
    ExpectCameraZeroSeesOnlyColumnsBelow200("the early window");
}

TEST_F(CameraPortCalibrationSceneTest, AdvancedCalibrationSendsTheTrackedTargetsAsOrientationData)
{
    CCalibrationTypeSettings advanced(1);
    CThreadedVirtualCorvexPort::m_staticCorvexManager.SetSettingsReader(&advanced);
    ASSERT_NO_FATAL_FAILURE(OpenWithRawColumns());
    ASSERT_TRUE(FeedSoftTips({}, {})) << "the reset pair";
    unsigned char judgement = 0xFF;
    std::vector<OrientTarget> targets[2];
    ASSERT_TRUE(NextOrientData(judgement, targets));
    EXPECT_EQ(0, judgement);
    EXPECT_TRUE(targets[0].empty() && targets[1].empty());

    unsigned ids[2] = {};
    for (int step = 0; step < 4; ++step) {
        const CSoftPenTip tips[2] = {{100.0f, 300.0f + 2 * step}, {110.0f, 280.0f - 2 * step}};
        ASSERT_TRUE(FeedSoftTips({tips[0]}, {tips[1]}));
        ASSERT_TRUE(NextOrientData(judgement, targets));
        EXPECT_EQ(3, judgement) << "both cameras hold a target";
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(1u, targets[c].size()) << "camera " << c << " step " << step;
            const OrientTarget& t = targets[c][0];
            EXPECT_LE(t.left, tips[c].column);
            EXPECT_GE(t.right, tips[c].column);
            EXPECT_LE(t.top, tips[c].row);
            EXPECT_GE(t.bottom, tips[c].row);
            EXPECT_EQ(1, t.active);
            if (step == 0)
                ids[c] = t.id;
            EXPECT_EQ(ids[c], t.id) << "followed, camera " << c;
        }
    }
}

}  // namespace
