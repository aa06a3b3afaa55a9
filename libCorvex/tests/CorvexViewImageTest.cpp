#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CAnnotationImPEngine.h"
#include "CCorvexEngineBase.h"
#include "CFakeCorvexBoard.h"
#include "CFakeCorvexCamera.h"
#include "CSyncFilterBase.h"
#include "StripEngineTestSupport.h"

namespace {

const uint32_t kPreviewRender = CFilterGraphData::FILTER_MODE_PREVIEW | CFilterGraphData::FILTER_MODE_RENDER;
const uint32_t kStripeRender = CFilterGraphData::FILTER_MODE_STRIPE | CFilterGraphData::FILTER_MODE_RENDER;

// The images a viewer is sent.
class CViewRecorder {
public:
    explicit CViewRecorder(CCorvexEngineBase& engine)
    {
        QObject::connect(&engine, &CCorvexEngineBase::sendImage, [this](QImage image) { images.push_back(image); });
    }
    std::vector<QImage> images;
};

// A board of two fake cameras whose descriptions ask for the given view flags.
class CViewBoard {
public:
    CViewBoard(uint32_t first, uint32_t second)
        : m_cameras{std::make_shared<CFakeCorvexCamera>("p0"), std::make_shared<CFakeCorvexCamera>("p1")},
          board(L"p0", {m_cameras[0], m_cameras[1]})
    {
        m_cameras[0]->graphData.SetFilterMode(first);
        m_cameras[1]->graphData.SetFilterMode(second);
    }

private:
    std::shared_ptr<CFakeCorvexCamera> m_cameras[2];

public:
    CFakeCorvexBoard board;
};

// A grey frame whose pixel k is (k * 7 + seed) & 0xFF.
struct CGreyFrame {
    CGreyFrame(unsigned width, unsigned height, int seed) : bytes(width * height)
    {
        for (size_t k = 0; k < bytes.size(); ++k)
            bytes[k] = static_cast<unsigned char>(k * 7 + seed);
        frame.format = VideoFrame::FORMAT_GRAY8;
        frame.width = width;
        frame.height = height;
        frame.bytesUsed = frame.bufferLength = static_cast<uint32_t>(bytes.size());
        frame.data = bytes.data();
    }
    std::vector<unsigned char> bytes;
    VideoFrame frame;
};

// --- full view ----------------------------------------------------------------------------------

// Processes every pair, failing on request.
class CPairEngine : public CCorvexEngineBase {
public:
    HRESULT EngineProcessing(unsigned char**, unsigned short*, unsigned short*) override
    {
        ++pairs;
        return result;
    }
    HRESULT result = S_OK;
    int pairs = 0;
};

class CPreviewSync : public CFullImpSyncFilter {
public:
    CPreviewSync(CCorvexBoard* board, CCorvexEngineBase* engine) : CFullImpSyncFilter(board), m_engine(engine) {}

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

TEST(CorvexPreviewImageTest, TheFirstCameraAskingForPreviewAndRenderIsShown)
{
    const struct {
        const char* name;
        uint32_t flags[2];
        int shown;  // camera, or -1
    } cases[] = {
        {"camera 0 asks", {kPreviewRender, 0}, 0},
        {"only camera 1 asks", {CFilterGraphData::FILTER_MODE_PREVIEW, kPreviewRender}, 1},
        {"both ask", {kPreviewRender, kPreviewRender}, 0},
        {"render alone is not enough", {CFilterGraphData::FILTER_MODE_RENDER, CFilterGraphData::FILTER_MODE_RENDER}, -1},
        {"stripes are not a preview", {kStripeRender, 0}, -1},
        {"nobody asks", {0, 0}, -1},
    };
    for (const auto& c : cases) {
        CViewBoard view(c.flags[0], c.flags[1]);
        view.board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
        CPairEngine engine;
        CViewRecorder viewer(engine);
        CPreviewSync sync(&view.board, &engine);
        CGreyFrame frames[2] = {CGreyFrame(64, 6, 0), CGreyFrame(32, 4, 3)};
        sync.OnFrame(0, &frames[0].frame);
        sync.OnFrame(1, &frames[1].frame);
        ASSERT_EQ(1, engine.pairs) << c.name;
        if (c.shown < 0) {
            EXPECT_TRUE(viewer.images.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(1u, viewer.images.size()) << c.name;
        const QImage& image = viewer.images[0];
        const CGreyFrame& shown = frames[c.shown];
        EXPECT_EQ(QImage::Format_Indexed8, image.format()) << c.name;
        EXPECT_EQ(static_cast<int>(shown.frame.width), image.width()) << c.name;
        EXPECT_EQ(static_cast<int>(shown.frame.height), image.height()) << c.name;
        for (unsigned row = 0; row < shown.frame.height; ++row)
            EXPECT_EQ(0, std::memcmp(image.constScanLine(row), &shown.bytes[row * shown.frame.width], shown.frame.width))
                << c.name << " row " << row;
    }
}

TEST(CorvexPreviewImageTest, GreyColourTableAndAnImageThatOutlivesTheFrame)
{
    CViewBoard view(0, kPreviewRender);
    view.board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
    CPairEngine engine;
    CViewRecorder viewer(engine);
    CPreviewSync sync(&view.board, &engine);
    CGreyFrame frames[2] = {CGreyFrame(16, 2, 0), CGreyFrame(16, 2, 1)};
    sync.OnFrame(1, &frames[1].frame);
    sync.OnFrame(0, &frames[0].frame);
    ASSERT_EQ(1u, viewer.images.size());
    const QImage image = viewer.images[0];
    const std::vector<unsigned char> expected = frames[1].bytes;
    std::memset(frames[1].bytes.data(), 0xEE, frames[1].bytes.size());  // the driver refills the buffer
    ASSERT_EQ(256, image.colorCount());
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(0xFF000000u + static_cast<unsigned>(i) * 0x010101u, image.color(i)) << i;
    EXPECT_EQ(0, std::memcmp(image.constScanLine(1), &expected[16], 16));
    EXPECT_EQ(qRgb(expected[5], expected[5], expected[5]), image.pixel(5, 0));
}

TEST(CorvexPreviewImageTest, NoPreviewOutsideFullViewOrAfterAFailedPair)
{
    struct {
        const char* name;
        CCorvexBoard::OPERATING_MODE mode;
        HRESULT result;
        int pairs;
    } cases[] = {
        {"calibration processes without preview", CCorvexBoard::OPERATING_MODE_CALIBRATION, S_OK, 1},
        {"default processes without preview", CCorvexBoard::OPERATING_MODE_DEFAULT, S_OK, 1},
        {"normal view processes no pairs", CCorvexBoard::OPERATING_MODE_NORMAL_VIEW, S_OK, 0},
        {"a failed pair shows nothing", CCorvexBoard::OPERATING_MODE_FULL_VIEW, E_FAIL, 1},
    };
    for (const auto& c : cases) {
        CViewBoard view(kPreviewRender, kPreviewRender);
        view.board.SetOperatingMode(c.mode);
        CPairEngine engine;
        engine.result = c.result;
        CViewRecorder viewer(engine);
        CPreviewSync sync(&view.board, &engine);
        CGreyFrame frames[2] = {CGreyFrame(16, 2, 0), CGreyFrame(16, 2, 1)};
        sync.OnFrame(0, &frames[0].frame);
        sync.OnFrame(1, &frames[1].frame);
        EXPECT_EQ(c.pairs, engine.pairs) << c.name;
        EXPECT_TRUE(viewer.images.empty()) << c.name;
    }
}

TEST(CorvexPreviewImageTest, ACameraThatCannotBeHadIsPassedOver)
{
    CViewBoard view(kPreviewRender, kPreviewRender);
    view.board.RemoveCamera(0);
    view.board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
    CPairEngine engine;
    CViewRecorder viewer(engine);
    CPreviewSync sync(&view.board, &engine);
    CGreyFrame frames[2] = {CGreyFrame(16, 2, 0), CGreyFrame(8, 3, 1)};
    sync.OnFrame(0, &frames[0].frame);
    sync.OnFrame(1, &frames[1].frame);
    ASSERT_EQ(1u, viewer.images.size());
    EXPECT_EQ(8, viewer.images[0].width()) << "camera 1's frame";
}

// --- normal view --------------------------------------------------------------------------------

// An annotation engine whose stripes hold a fixed pattern instead of tracking: stripe s, pixel
// p of row r is (blue, green, red) = (s * 100 + r, p & 0xFF, 200 + s).
class CPatternStripes : public CAnnotationImPEngine {
public:
    HRESULT SOFEngineProcessing(long, unsigned char, unsigned long long, unsigned char*, unsigned short,
                                unsigned short) override
    {
        ++frames;
        for (unsigned s = 0; s < 2; ++s)
            for (unsigned r = 0; r < kStripeRows; ++r)
                for (unsigned p = 0; p < kStripeWidth; ++p) {
                    unsigned char* pixel = &m_ucRGBStripe[s][r * kStripeStride + p * 3];
                    pixel[0] = static_cast<unsigned char>(s * 100 + r);
                    pixel[1] = static_cast<unsigned char>(p);
                    pixel[2] = static_cast<unsigned char>(200 + s);
                }
        return result;
    }
    HRESULT result = S_OK;
    int frames = 0;
};

// Processes strip frames and paints nothing.
class CPlainStripEngine : public CCorvexEngineBase {
public:
    HRESULT SOFEngineProcessing(long, unsigned char, unsigned long long, unsigned char*, unsigned short,
                                unsigned short) override
    {
        ++frames;
        return S_OK;
    }
    int frames = 0;
};

class CStripeSync : public CNormalImPSyncFilter {
public:
    CStripeSync(CCorvexBoard* board, CCorvexEngineBase* engine) : CNormalImPSyncFilter(board), m_engine(engine) {}

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

// Frames past the warm-up, alternating cameras.
void DeliverStrips(CStripeSync& sync, int processed)
{
    CGreyFrame frame(640, 40, 0);
    for (int n = 0; n < CNormalImPSyncFilter::kWarmUpFrames + processed; ++n)
        sync.OnFrame(static_cast<unsigned char>(n % 2), &frame.frame);
}

TEST(CorvexStripeImageTest, BothStripesMakeOneImageCameraZeroOnTop)
{
    CViewBoard view(kStripeRender, 0);
    CPatternStripes engine;
    CViewRecorder viewer(engine);
    CStripeSync sync(&view.board, &engine);
    DeliverStrips(sync, 2);
    ASSERT_EQ(2, engine.frames);
    ASSERT_EQ(2u, viewer.images.size()) << "one image after every processed frame";
    const QImage& image = viewer.images[1];
    EXPECT_EQ(QImage::Format_RGB32, image.format());
    ASSERT_EQ(640, image.width());
    ASSERT_EQ(40, image.height());
    const struct {
        int x, y;
        QRgb pixel;
    } pixels[] = {
        {0, 0, 0xFFC80000u},            // stripe 0 row 0: red 200, green 0, blue 0
        {639, 19, 0xFFC87F13u},         // green 639 & 0xFF = 127, blue 19
        {300, 20, 0xFFC92C64u},         // stripe 1 row 0: red 201, green 300 & 0xFF = 44, blue 100
        {5, 39, 0xFFC90577u},           // blue 100 + 19
    };
    for (const auto& p : pixels)
        EXPECT_EQ(p.pixel, image.pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST(CorvexStripeImageTest, NoStripeImageUnlessCameraZeroAsksAndTheEngineHasStripes)
{
    const struct {
        const char* name;
        uint32_t flags[2];
        bool annotation;
        HRESULT result;
    } cases[] = {
        {"stripe without render", {CFilterGraphData::FILTER_MODE_STRIPE, kStripeRender}, true, S_OK},
        {"only camera 1 asks", {0, kStripeRender}, true, S_OK},
        {"preview is not stripes", {kPreviewRender, 0}, true, S_OK},
        {"an engine without stripes", {kStripeRender, 0}, false, S_OK},
        {"a failed frame", {kStripeRender, 0}, true, E_FAIL},
    };
    for (const auto& c : cases) {
        CViewBoard view(c.flags[0], c.flags[1]);
        CPatternStripes annotation;
        annotation.result = c.result;
        CPlainStripEngine plain;
        CCorvexEngineBase& engine = c.annotation ? static_cast<CCorvexEngineBase&>(annotation) : plain;
        CViewRecorder viewer(engine);
        CStripeSync sync(&view.board, &engine);
        DeliverStrips(sync, 3);
        EXPECT_EQ(3, c.annotation ? annotation.frames : plain.frames) << c.name;
        EXPECT_TRUE(viewer.images.empty()) << c.name;
    }
}

// What a viewer should see of the engine's current stripes.
QImage ExpectedStripes(CAnnotationImPEngine& engine)
{
    return CSyncFilterBase::StripeImage(engine.GetRGBStripe(0), engine.GetRGBStripe(1));
}

TEST(CorvexStripeImageTest, TheAnnotationEnginesPaintedStripesReachTheViewer)
{
    CViewBoard view(kStripeRender, 0);
    stripenginetest::ScriptedStripEngine<CAnnotationImPEngine> engine;
    engine.UseStraightGeometry();
    CViewRecorder viewer(engine);
    CStripeSync sync(&view.board, &engine);
    CGreyFrame frame(640, 20, 0);
    const int kFrames = 12;
    bool penPainted = false;
    for (int n = 0; n < CNormalImPSyncFilter::kWarmUpFrames + kFrames; ++n) {
        const unsigned char camera = static_cast<unsigned char>(n % 2);
        engine.next[camera] = stripenginetest::PenAt(300, 310);
        SetFrameTimeStamp(frame.bytes.data(), 1000000 + 16000 * n);
        sync.OnFrame(camera, &frame.frame);
        if (n < CNormalImPSyncFilter::kWarmUpFrames)
            continue;
        ASSERT_EQ(static_cast<size_t>(n - CNormalImPSyncFilter::kWarmUpFrames + 1), viewer.images.size());
        EXPECT_EQ(ExpectedStripes(engine), viewer.images.back()) << "frame " << n;
        for (int y = 0; y < 40 && !penPainted; ++y)
            penPainted = viewer.images.back().pixel(305, y) == 0xFFFF0000u;
    }
    EXPECT_TRUE(penPainted) << "the pen's solid red box is in the viewer's image";
}

TEST(CorvexStripeImageTest, StripeImageOfTwoStripesMapsBlueGreenRed)
{
    std::vector<unsigned char> first(CAnnotationImPEngine::kStripeBytes, 0), second(CAnnotationImPEngine::kStripeBytes, 0);
    first[0] = 1, first[1] = 2, first[2] = 3;                 // row 0, pixel 0
    second[19 * 1920 + 639 * 3 + 2] = 0xFF;                   // row 19, pixel 639: red
    const QImage image = CSyncFilterBase::StripeImage(first.data(), second.data());
    EXPECT_EQ(0xFF030201u, image.pixel(0, 0));
    EXPECT_EQ(0xFF000000u, image.pixel(1, 0));
    EXPECT_EQ(0xFFFF0000u, image.pixel(639, 39));
    EXPECT_EQ(0xFF000000u, image.pixel(639, 19));
}

}  // namespace
