// Annotation engines: stripes painted from the paired frames, box drawing, frame queues in step
// with the target queues, the capture service, the reference log line and the engine that reports
// an empty result before every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <ostream>
#include <vector>

#include "CAnnotationImPEngine.h"
#include "CCorvexManager.h"
#include "CSyncFilterBase.h"
#include "CYUY2ToGrayscale.h"
#include "Eventually.h"
#include "LogRecorder.h"
#include "StripEngineTestSupport.h"

namespace annotationtest {

using namespace stripenginetest;

constexpr unsigned kWidth = CAnnotationImPEngine::kStripeWidth;
constexpr unsigned kRows = CAnnotationImPEngine::kStripeRows;

struct Bgr {
    unsigned char blue, green, red;
    bool operator==(const Bgr& other) const
    {
        return blue == other.blue && green == other.green && red == other.red;
    }
};

const Bgr kGreen{0, 255, 0};
const Bgr kBlue{255, 0, 0};
const Bgr kRed{0, 0, 255};

Bgr PixelOf(const unsigned char* stripe, unsigned column, unsigned row)
{
    const unsigned char* pixel = stripe + (row * kWidth + column) * 3;
    return Bgr{pixel[0], pixel[1], pixel[2]};
}

Bgr Grey(unsigned char value)
{
    return Bgr{value, value, value};
}

// A grey frame of exactly width × rows bytes (a read past it is caught by the address sanitizer).
struct GreyFrame {
    GreyFrame(unsigned char value, unsigned short w = kWidth, unsigned short h = kRows)
        : pixels(static_cast<size_t>(w) * h, value), width(w), height(h)
    {
    }
    std::vector<unsigned char> pixels;
    unsigned short width;
    unsigned short height;
};

template <class Engine>
class AnnotationEngineOf : public ScriptedStripEngine<Engine> {
public:
    using ScriptedStripEngine<Engine>::Sof;
    using ScriptedStripEngine<Engine>::Dfsh;
    void Sof(unsigned char camera, unsigned long long time, const CTarget& target, GreyFrame& frame)
    {
        Sof(camera, time, target, frame.pixels.data(), frame.width, frame.height);
    }
    void Dfsh(unsigned char camera, unsigned long long time, const CTarget& target, GreyFrame& frame)
    {
        Dfsh(camera, time, target, frame.pixels.data(), frame.width, frame.height);
    }
    unsigned FramesQueued(unsigned char camera) const { return this->m_Frames[camera].GetCount(); }
    size_t FrameCopiesMade() const { return this->m_FrameCopies.size(); }
};

using ScriptedAnnotationEngine = AnnotationEngineOf<CAnnotationImPEngine>;

// ---- Stripes ----

TEST(AnnotationStripeTest, EachCameraHasItsOwnBlackStripeAndNoOtherCameraHasOne)
{
    CAnnotationImPEngine engine;
    unsigned char* first = engine.GetRGBStripe(0);
    unsigned char* second = engine.GetRGBStripe(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(std::abs(second - first), static_cast<long>(CAnnotationImPEngine::kStripeBytes));
    EXPECT_EQ(engine.GetRGBStripe(2), nullptr);
    EXPECT_EQ(engine.GetRGBStripe(255), nullptr);
    EXPECT_TRUE(std::all_of(first, first + CAnnotationImPEngine::kStripeBytes, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(second, second + CAnnotationImPEngine::kStripeBytes, [](unsigned char b) { return b == 0; }));
}

// ---- Box drawing ----

struct BoxCase {
    const char* name;
    bool solid;  // DrawSolidBox, else DrawOpenBox
    int kind;
    float left, right;
    bool valid;
    unsigned top, bottom;
    // What should be painted: columns and rows of the box (inclusive) and its colour; a box with
    // paints == false leaves the stripe as it was.
    bool paints;
    long boxLeft, boxRight;
    Bgr colour;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class BoxDrawingTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxDrawingTest, PaintsExactlyTheBoxInsideTheStripe)
{
    const BoxCase& c = GetParam();
    CAnnotationImPEngine engine;
    std::vector<unsigned char> stripe(CAnnotationImPEngine::kStripeBytes, 0x11);
    CTarget target = PenAt(c.left, c.right);
    target.m_bValid = c.valid ? 1 : 0;
    const auto kind = static_cast<CAnnotationImPEngine::ANNOTATION_BOX>(c.kind);
    if (c.solid)
        engine.DrawSolidBox(kind, &target, stripe.data(), c.top, c.bottom);
    else
        engine.DrawOpenBox(kind, &target, stripe.data(), c.top, c.bottom);

    const long top = std::min(c.top, c.bottom);
    const long bottom = std::max(c.top, c.bottom);
    size_t wrong = 0;
    for (unsigned row = 0; row < kRows; ++row) {
        for (unsigned column = 0; column < kWidth; ++column) {
            const long x = column;
            const long y = row;
            bool painted = false;
            if (c.paints && c.solid)
                painted = x >= c.boxLeft && x <= c.boxRight && y >= top && y <= bottom;
            if (c.paints && !c.solid) {
                const bool onRow = (y == long(c.top) || y == long(c.bottom)) && x >= c.boxLeft && x <= c.boxRight;
                const bool onColumn = (x == c.boxLeft || x == c.boxRight) && c.top <= c.bottom && y >= top &&
                                      y <= bottom;
                painted = onRow || onColumn;
            }
            const Bgr expected = painted ? c.colour : Grey(0x11);
            if (!(PixelOf(stripe.data(), column, row) == expected) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << column << ", " << row << (painted ? " not painted" : " painted");
        }
    }
    EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BoxDrawingTest,
    ::testing::Values(
        BoxCase{"MotionOutline", false, 1, 10.7f, 20.2f, true, 1, 19, true, 10, 20, kGreen},
        BoxCase{"WindowOutline", false, 2, 100, 120, true, 1, 19, true, 100, 120, kBlue},
        BoxCase{"PenSolid", true, 5, 10.7f, 20.2f, true, 7, 13, true, 10, 20, kRed},
        BoxCase{"OneColumnOutline", false, 1, 50, 50.9f, true, 1, 19, true, 50, 50, kGreen},
        BoxCase{"Kind3Outline", false, 3, 10, 20, true, 1, 19, false, 0, 0, {}},
        BoxCase{"Kind4Outline", false, 4, 10, 20, true, 1, 19, false, 0, 0, {}},
        BoxCase{"Kind3Solid", true, 3, 10, 20, true, 7, 13, false, 0, 0, {}},
        BoxCase{"Kind5Outline", false, 5, 10, 20, true, 1, 19, false, 0, 0, {}},
        BoxCase{"Kind1Solid", true, 1, 10, 20, true, 7, 13, false, 0, 0, {}},
        BoxCase{"Kind2Solid", true, 2, 10, 20, true, 7, 13, false, 0, 0, {}},
        BoxCase{"InvalidTargetOutline", false, 1, 10, 20, false, 1, 19, false, 0, 0, {}},
        BoxCase{"InvalidTargetSolid", true, 5, 10, 20, false, 7, 13, false, 0, 0, {}},
        // Columns leaving the stripe are cut at its edge; rows below the stripe are not drawn.
        BoxCase{"PastTheRightEdge", false, 2, 630, 700, true, 1, 25, true, 630, 700, kBlue},
        BoxCase{"LeftOfTheStripe", true, 5, -5.5f, 3, true, 7, 13, true, -5, 3, kRed},
        BoxCase{"FarOff", true, 5, -1e30f, 1e30f, true, 7, 13, true, -100000, 100000, kRed},
        BoxCase{"NoNumber", true, 5, std::numeric_limits<float>::quiet_NaN(), 20, true, 7, 13, false, 0, 0, {}},
        // Reversed rows outline only the two rows; reversed columns only the two columns.
        BoxCase{"RowsReversedOutline", false, 1, 10, 20, true, 19, 1, true, 10, 20, kGreen},
        BoxCase{"RowsReversedSolid", true, 5, 10, 20, true, 13, 7, false, 0, 0, {}},
        BoxCase{"ColumnsReversedOutline", false, 1, 20, 10, true, 1, 19, true, 20, 10, kGreen},
        BoxCase{"ColumnsReversedSolid", true, 5, 20, 10, true, 7, 13, false, 0, 0, {}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// ---- Painting the pairs ----

class AnnotationPairingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.SetCallbackInterface(&callback);
        engine.UseStraightGeometry();
    }

    // Camera 0 sees the pen at column 300 at 1000 and 1050; camera 1 at columns 107..109 (1010)
    // then 100..120 (1030): camera 0 becomes the reference, and the next frame pairs 1050 with
    // camera 1 carried forward to column 112.
    void PairOnce()
    {
        engine.Sof(0, 1000, PenAt(300, 300), frames[0]);
        engine.Sof(1, 1010, PenAt(107, 109), frames[1]);
        engine.Sof(1, 1030, PenAt(100, 120), frames[2]);
        engine.Sof(0, 1050, PenAt(300, 300), frames[3]);
        ASSERT_EQ(engine.Reference(), 0);
        engine.Sof(0, 1100, PenAt(300, 300), frames[4]);
    }

    ScriptedAnnotationEngine engine;
    RecordingCallBack callback;
    std::vector<GreyFrame> frames{GreyFrame(10), GreyFrame(20), GreyFrame(30), GreyFrame(40), GreyFrame(50),
                                  GreyFrame(60), GreyFrame(70)};
};

TEST_F(AnnotationPairingFixture, APairPaintsEachCameraFromItsSecondQueuedFrame)
{
    PairOnce();
    ASSERT_EQ(callback.results.size(), 1u);
    EXPECT_FLOAT_EQ(callback.results[0].m_fBoardX, 300);
    EXPECT_FLOAT_EQ(callback.results[0].m_fBoardY, 112);

    const unsigned char* camera0 = engine.GetRGBStripe(0);
    const unsigned char* camera1 = engine.GetRGBStripe(1);
    // Reference frames 1000, 1050 and paired frames 1010, 1030 formed the pair: 1050 and 1030.
    EXPECT_EQ(PixelOf(camera0, 600, 0), Grey(40));
    EXPECT_EQ(PixelOf(camera1, 600, 0), Grey(30));
    EXPECT_EQ(PixelOf(camera0, 300, 10), kRed);
}

TEST_F(AnnotationPairingFixture, ThePairedPenIsDrawnAtItsCarriedForwardColumn)
{
    PairOnce();
    const unsigned char* camera1 = engine.GetRGBStripe(1);
    // Target 100..120 (half width 10) moved onto column 112: 107..117.
    for (unsigned column = 107; column <= 117; ++column) {
        EXPECT_EQ(PixelOf(camera1, column, 7), kRed) << column;
        EXPECT_EQ(PixelOf(camera1, column, 13), kRed) << column;
    }
    EXPECT_EQ(PixelOf(camera1, 106, 10), Grey(30));
    EXPECT_EQ(PixelOf(camera1, 118, 10), Grey(30));
    EXPECT_EQ(PixelOf(camera1, 112, 6), Grey(30));
    EXPECT_EQ(PixelOf(camera1, 112, 14), Grey(30));
}

TEST_F(AnnotationPairingFixture, TheSearchWindowAndMotionAreOutlined)
{
    engine.nextMotion[1] = PenAt(90, 130);
    PairOnce();
    const unsigned char* camera1 = engine.GetRGBStripe(1);
    EXPECT_EQ(PixelOf(camera1, 90, 10), kGreen);
    EXPECT_EQ(PixelOf(camera1, 130, 10), kGreen);
    EXPECT_EQ(PixelOf(camera1, 95, 19), kGreen);
    // The search window lies around the paired target's columns, 110, inside the motion.
    const CTarget& window = engine.ImPData(1)->m_stWindowTarget;
    ASSERT_TRUE(window.m_bValid);
    EXPECT_EQ(PixelOf(camera1, static_cast<unsigned>(window.m_fLeft), 3), kBlue);
    EXPECT_EQ(PixelOf(camera1, static_cast<unsigned>(window.m_fRight), 3), kBlue);
}

struct SmallFrameCase {
    const char* name;
    unsigned short width, height;
    friend void PrintTo(const SmallFrameCase& c, std::ostream* os) { *os << c.name; }
};

class AnnotationSmallFrameTest : public AnnotationPairingFixture,
                                 public ::testing::WithParamInterface<SmallFrameCase> {};

TEST_P(AnnotationSmallFrameTest, AFrameSmallerThanTheStripeIsNeverReadPast)
{
    const SmallFrameCase& c = GetParam();
    for (GreyFrame& frame : frames)
        frame = GreyFrame(frame.pixels[0], c.width, c.height);
    PairOnce();
    const unsigned char* camera0 = engine.GetRGBStripe(0);
    const unsigned lastRow = std::min<unsigned>(c.height, kRows) - 1;
    const unsigned lastColumn = std::min<unsigned>(c.width, kWidth) - 1;
    EXPECT_EQ(PixelOf(camera0, lastColumn, 0), Grey(40));
    EXPECT_EQ(PixelOf(camera0, 0, lastRow), Grey(40));
    if (c.height < kRows)
        EXPECT_EQ(PixelOf(camera0, 0, c.height), Grey(0));
    if (c.width < kWidth)
        EXPECT_EQ(PixelOf(camera0, c.width, 0), Grey(0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnnotationSmallFrameTest,
                         ::testing::Values(SmallFrameCase{"SevenRows", 640, 7}, SmallFrameCase{"Narrow", 320, 40},
                                           SmallFrameCase{"OneRowOneColumn", 1, 1},
                                           SmallFrameCase{"TallAndFull", 640, 80}),
                         [](const ::testing::TestParamInfo<SmallFrameCase>& info) { return info.param.name; });

// Like a camera's buffer: filled with a frame for the engine's call, then handed back to the
// driver, which writes the next capture over it while the engine may still hold the frame.
class RefilledCameraBuffer {
public:
    template <class Deliver>
    void Deliver(unsigned char grey, Deliver&& deliver)
    {
        std::fill(m_frame.pixels.begin(), m_frame.pixels.end(), grey);
        deliver(m_frame);
        std::fill(m_frame.pixels.begin(), m_frame.pixels.end(), kRefilled);
    }
    static constexpr unsigned char kRefilled = 0xEE;

private:
    GreyFrame m_frame{0, kWidth, 80};
};

TEST_F(AnnotationPairingFixture, SofPaintsEachFrameAsItWasHandedInThoughItsBufferWasRefilled)
{
    RefilledCameraBuffer buffers[2];
    auto sof = [this, &buffers](unsigned char camera, unsigned long long time, const CTarget& pen,
                                unsigned char grey) {
        buffers[camera].Deliver(grey, [&](GreyFrame& frame) { engine.Sof(camera, time, pen, frame); });
    };
    sof(0, 1000, PenAt(300, 300), 10);
    sof(1, 1010, PenAt(107, 109), 20);
    sof(1, 1030, PenAt(100, 120), 30);
    sof(0, 1050, PenAt(300, 300), 40);
    sof(0, 1100, PenAt(300, 300), 50);
    ASSERT_EQ(callback.results.size(), 1u);
    // The pair is reference frame 1050 and paired frame 1030, both handed in by earlier calls.
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(0), 600, 0), Grey(40));
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(0), 639, 19), Grey(40));
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(1), 600, 0), Grey(30));
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(1), 639, 19), Grey(30));
}

TEST_F(AnnotationPairingFixture, DfshPaintsThePairedFrameAsItWasHandedInThoughItsBufferWasRefilled)
{
    RefilledCameraBuffer buffers[2];
    auto dfsh = [this, &buffers](unsigned char camera, unsigned long long time, const CTarget& pen,
                                 unsigned char grey) {
        buffers[camera].Deliver(grey, [&](GreyFrame& frame) { engine.Dfsh(camera, time, pen, frame); });
    };
    dfsh(0, 1000, PenAt(300, 300), 10);
    dfsh(1, 1016, PenAt(200, 200), 20);
    dfsh(0, 1033, PenAt(300, 300), 30);
    ASSERT_EQ(callback.results.size(), 1u);
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(0), 600, 0), Grey(30));
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(1), 600, 0), Grey(20));
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(1), 639, 19), Grey(20));
}

// The normal synchronising filter of a board-less test, handing its frames to one engine.
class AnnotationTestSync : public CNormalImPSyncFilter {
public:
    explicit AnnotationTestSync(CCorvexEngineBase* engine) : CNormalImPSyncFilter(nullptr), m_engine(engine) {}

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

// One camera's only capture buffer behind its grey converter: each capture is a YUYV frame of one
// luma value, converted in place on its way to the engine; once the filters return, the driver
// writes the next capture (luma 0xEE) into the same buffer.
class AnnotationTestCamera {
public:
    AnnotationTestCamera(unsigned char camera, IBaseFilter& sync) : m_converter(camera)
    {
        m_converter.AttachFilter(&sync);
        m_frame.width = kWidth;
        m_frame.height = kRows;
        m_frame.bufferLength = static_cast<uint32_t>(m_buffer.size());
        Refill(0xEE);
    }

    void Capture(unsigned char luma, long long time)
    {
        Refill(luma);
        SetFrameTimeStamp(m_buffer.data(), time);
        m_frame.format = VideoFrame::FORMAT_YUY2;
        m_frame.bytesUsed = m_frame.bufferLength;
        m_frame.data = m_buffer.data();
        m_converter.OnFrame(&m_frame);
        Refill(0xEE);
    }

private:
    void Refill(unsigned char luma)
    {
        for (size_t i = 0; i < m_buffer.size(); i += 2) {
            m_buffer[i] = luma;
            m_buffer[i + 1] = 0x80;
        }
    }

    CYUY2ToGrayscale m_converter;
    std::vector<unsigned char> m_buffer = std::vector<unsigned char>(kWidth * kRows * 2);
    VideoFrame m_frame;
};

TEST_F(AnnotationPairingFixture, FramesFromTheCamerasThroughTheFiltersArePaintedAsCaptured)
{
    AnnotationTestSync sync(&engine);
    AnnotationTestCamera cameras[2] = {AnnotationTestCamera(0, sync), AnnotationTestCamera(1, sync)};
    long long time = 0;
    for (int n = 0; n < CNormalImPSyncFilter::kWarmUpFrames; ++n, time += 16)
        cameras[n % 2].Capture(1, time);
    auto capture = [&](unsigned char camera, long long at, const CTarget& pen, unsigned char luma) {
        engine.next[camera] = pen;
        cameras[camera].Capture(luma, at);
    };
    capture(0, 1000, PenAt(300, 300), 10);
    capture(1, 1010, PenAt(107, 109), 20);
    capture(1, 1030, PenAt(100, 120), 30);
    capture(0, 1050, PenAt(300, 300), 40);
    capture(0, 1100, PenAt(300, 300), 50);
    ASSERT_EQ(callback.results.size(), 1u);
    EXPECT_FLOAT_EQ(callback.results[0].m_fBoardY, 112);
    // Reference frame 1050 and paired frame 1030, as grey, though both buffers hold new captures.
    for (const auto& pixel : {std::make_pair(600u, 0u), std::make_pair(8u, 0u), std::make_pair(639u, 19u)}) {
        EXPECT_EQ(PixelOf(engine.GetRGBStripe(0), pixel.first, pixel.second), Grey(40)) << pixel.first;
        EXPECT_EQ(PixelOf(engine.GetRGBStripe(1), pixel.first, pixel.second), Grey(30)) << pixel.first;
    }
}

TEST_F(AnnotationPairingFixture, FrameCopiesAreReusedOnceTheirFramesLeaveTheQueues)
{
    unsigned long long time = 1000;
    for (int i = 0; i < 400; ++i, time += 16) {
        const bool miss = i % 50 == 49;
        engine.Sof(static_cast<unsigned char>(i % 2), time, miss ? NoPen() : PenAt(300, 310),
                   frames[i % frames.size()]);
    }
    EXPECT_GT(callback.results.size(), 100u);
    EXPECT_LE(engine.FrameCopiesMade(), 8u) << "a copy per queued frame, not per frame";

    for (int i = 0; i < 300; ++i, time += 16)
        engine.Sof(0, time, PenAt(300, 300), frames[i % frames.size()]);
    EXPECT_LE(engine.FrameCopiesMade(), size_t{CNormalImPEngineBase::kMaxQueuedTargets} + 8);
}

TEST_F(AnnotationPairingFixture, FrameQueuesStayInStepWithTheTargetQueues)
{
    // Pens and misses on both cameras, a reference choice that drops frames, pairs.
    const std::vector<std::pair<unsigned char, bool>> sequence = {
        {0, true}, {0, true}, {0, true}, {1, true}, {1, true}, {0, true}, {1, true}, {0, false},
        {1, true}, {0, true}, {1, true}, {0, true}, {1, true}, {1, true}, {0, true}, {0, false},
        {1, false}, {0, true}, {1, true}, {0, true}, {1, true}, {0, true}};
    unsigned long long time = 1000;
    for (size_t i = 0; i < sequence.size(); ++i, time += 16) {
        const unsigned char camera = sequence[i].first;
        engine.Sof(camera, time, sequence[i].second ? PenAt(300, 310) : NoPen(),
                   frames[i % frames.size()]);
        for (unsigned char c = 0; c < 2; ++c)
            ASSERT_EQ(engine.FramesQueued(c), engine.Queued(c)) << "after frame " << i << ", camera " << int(c);
    }
}

TEST_F(AnnotationPairingFixture, BeforeTheReferenceIsChosenFramesWithoutPenStayQueued)
{
    engine.Sof(0, 1000, PenAt(300, 300), frames[0]);
    engine.Sof(1, 1010, NoPen(), frames[1]);
    engine.Sof(0, 1020, PenAt(300, 300), frames[2]);
    engine.Sof(1, 1030, PenAt(200, 200), frames[3]);
    EXPECT_EQ(engine.Reference(), 0);
    EXPECT_EQ(engine.Queued(1), 2u);
    EXPECT_EQ(engine.FramesQueued(1), 2u);
}

TEST_F(AnnotationPairingFixture, ACameraAloneDropsItsOldestFramesWithItsOldestTargets)
{
    unsigned long long time = 1000;
    for (int i = 0; i < 200; ++i, time += 16)
        engine.Sof(0, time, PenAt(300, 300), frames[i % 2]);
    EXPECT_EQ(engine.Queued(0), CNormalImPEngineBase::kMaxQueuedTargets);
    EXPECT_EQ(engine.FramesQueued(0), engine.Queued(0));
}

TEST_F(AnnotationPairingFixture, AFrameWithoutPenBlanksTheStripesAndReportsNothing)
{
    PairOnce();
    callback.results.clear();
    engine.Sof(1, 1120, NoPen(), frames[5]);
    engine.Sof(0, 1150, NoPen(), frames[6]);
    EXPECT_TRUE(callback.results.empty()) << "the view engine reports no empty result";
    EXPECT_EQ(engine.Reference(), 0) << "the reference camera stays chosen";
    EXPECT_EQ(engine.Queued(0) + engine.Queued(1) + engine.FramesQueued(0) + engine.FramesQueued(1), 0u);
    for (unsigned char camera = 0; camera < 2; ++camera) {
        const unsigned char* stripe = engine.GetRGBStripe(camera);
        EXPECT_TRUE(std::all_of(stripe, stripe + CAnnotationImPEngine::kStripeBytes,
                                [](unsigned char b) { return b == 0; }));
    }
}

// ---- Capture service ----

struct CaptureResult {
    HRESULT result = E_UNEXPECTED;
    unsigned short width = 0;
    unsigned short height = 0;
    std::vector<unsigned char> image;
    std::chrono::steady_clock::duration waited{};  // inside CaptureImage
};

// However loaded the machine, a started capture thread shows its request within this.
const int kCapturePendingWaitMs = 30000;

// Starts a capture on another thread and waits until the engine sees it pending. The request's
// own time-out runs from then on, so the caller serves it at once.
template <class Engine>
std::future<CaptureResult> StartCapture(Engine& engine)
{
    auto capture = std::async(std::launch::async, [&engine] {
        CaptureResult out;
        unsigned char* image = nullptr;
        const auto start = std::chrono::steady_clock::now();
        out.result = engine.CaptureImage(0, out.width, out.height, &image);
        out.waited = std::chrono::steady_clock::now() - start;
        if (image)
            out.image.assign(image, image + static_cast<size_t>(out.width) * out.height * 3);
        delete[] image;
        return out;
    });
    EXPECT_TRUE(zbtest::Eventually([&engine] { return engine.CapturePending(); }, kCapturePendingWaitMs));
    return capture;
}

TEST_F(AnnotationPairingFixture, ACaptureAfterAPairReceivesBothStripes)
{
    auto capture = StartCapture(engine);
    PairOnce();
    ASSERT_EQ(capture.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const CaptureResult served = capture.get();
    ASSERT_EQ(served.result, S_OK);
    EXPECT_EQ(served.width, 640);
    EXPECT_EQ(served.height, 40);
    ASSERT_EQ(served.image.size(), 2u * CAnnotationImPEngine::kStripeBytes);
    EXPECT_TRUE(std::equal(served.image.begin(), served.image.begin() + CAnnotationImPEngine::kStripeBytes,
                           engine.GetRGBStripe(0)));
    EXPECT_TRUE(std::equal(served.image.begin() + CAnnotationImPEngine::kStripeBytes, served.image.end(),
                           engine.GetRGBStripe(1)));
}

TEST_F(AnnotationPairingFixture, ACaptureWhileThePenIsAwayIsServedBlackAfterTheSecondMissedFrame)
{
    PairOnce();
    auto capture = StartCapture(engine);
    engine.Sof(1, 1120, NoPen(), frames[5]);
    EXPECT_TRUE(engine.CapturePending()) << "one missed frame serves nothing";
    engine.Sof(0, 1150, NoPen(), frames[6]);
    ASSERT_EQ(capture.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const CaptureResult served = capture.get();
    ASSERT_EQ(served.result, S_OK);
    EXPECT_EQ(served.width, 640);
    EXPECT_EQ(served.height, 40);
    ASSERT_EQ(served.image.size(), 76800u);
    EXPECT_TRUE(std::all_of(served.image.begin(), served.image.end(), [](unsigned char b) { return b == 0; }));
}

TEST_F(AnnotationPairingFixture, ACaptureWokenWithoutStripesFailsAtOnce)
{
    auto capture = StartCapture(engine);
    engine.OnCaptureImageIfNeeded(nullptr);
    ASSERT_EQ(capture.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const CaptureResult served = capture.get();
    EXPECT_EQ(served.result, E_FAIL);
    EXPECT_TRUE(served.image.empty());
    EXPECT_LT(served.waited, std::chrono::milliseconds(static_cast<long>(CCorvexEngineBase::kCaptureTimeOutMs)))
        << "woken, not timed out";
}

// ---- DFSH scheme ----

TEST_F(AnnotationPairingFixture, DfshPaintsTheReferenceFromItsSecondFrameAndThePairedFromItsFirst)
{
    engine.Dfsh(0, 1000, PenAt(300, 300), frames[0]);
    engine.Dfsh(1, 1016, PenAt(200, 200), frames[1]);
    engine.Dfsh(0, 1033, PenAt(300, 300), frames[2]);
    ASSERT_EQ(callback.results.size(), 1u);
    EXPECT_FLOAT_EQ(callback.results[0].m_fBoardX, 300);
    EXPECT_FLOAT_EQ(callback.results[0].m_fBoardY, 200);
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(0), 600, 0), Grey(30));
    EXPECT_EQ(PixelOf(engine.GetRGBStripe(1), 600, 0), Grey(20));
    EXPECT_EQ(engine.FramesQueued(0), engine.Queued(0));
    EXPECT_EQ(engine.FramesQueued(1), engine.Queued(1));
}

TEST_F(AnnotationPairingFixture, DfshFrameWithoutPenBlanksTheStripesAndEmptiesTheFrameQueues)
{
    engine.Dfsh(0, 1000, PenAt(300, 300), frames[0]);
    engine.Dfsh(1, 1016, PenAt(200, 200), frames[1]);
    engine.Dfsh(0, 1033, PenAt(300, 300), frames[2]);
    ASSERT_EQ(callback.results.size(), 1u);
    ASSERT_EQ(PixelOf(engine.GetRGBStripe(0), 600, 0), Grey(30));
    engine.Dfsh(1, 1050, NoPen(), frames[3]);
    engine.Dfsh(0, 1066, NoPen(), frames[4]);
    EXPECT_EQ(callback.results.size(), 1u) << "the view engine reports no empty result";
    EXPECT_EQ(engine.Queued(0) + engine.Queued(1) + engine.FramesQueued(0) + engine.FramesQueued(1), 0u);
    for (unsigned char camera = 0; camera < 2; ++camera) {
        const unsigned char* stripe = engine.GetRGBStripe(camera);
        EXPECT_TRUE(std::all_of(stripe, stripe + CAnnotationImPEngine::kStripeBytes,
                                [](unsigned char b) { return b == 0; }));
    }
}

TEST_F(AnnotationPairingFixture, DfshLogsTheReferenceOnceWhenItIsFirstSet)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    engine.Dfsh(0, 1000, NoPen());
    engine.Dfsh(1, 1016, PenAt(200, 200));
    engine.Dfsh(0, 1033, PenAt(300, 300));
    engine.Dfsh(1, 1050, PenAt(200, 200));
    std::vector<zbtest::CLogRecorder::Line> found;
    for (const auto& line : log.Lines()) {
        if (line.text.find(L"RefCameraID") != std::wstring::npos)
            found.push_back(line);
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, L"RefCameraID 0, Paired ID 1\n");
    EXPECT_EQ(found[0].line, 1843u);
    EXPECT_EQ(found[0].level, 1);
    EXPECT_EQ(found[0].file, L"libCorvex/release/CorvexEngine");
}

TEST_F(AnnotationPairingFixture, DfshServesACaptureInsteadOfReportingMissedFrames)
{
    auto capture = StartCapture(engine);
    engine.Dfsh(0, 1000, NoPen());
    EXPECT_TRUE(engine.CapturePending());
    engine.Dfsh(1, 1016, NoPen());
    ASSERT_EQ(capture.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const CaptureResult served = capture.get();
    ASSERT_EQ(served.result, S_OK);
    EXPECT_EQ(served.image.size(), 76800u);
    EXPECT_TRUE(std::all_of(served.image.begin(), served.image.end(), [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(callback.results.empty());
}

// ---- The engine with an empty result before every frame ----

TEST(CaptureAnnotationEngineTest, ReportsAnEmptyResultBeforeEachFrame)
{
    AnnotationEngineOf<CCaptureAnnotationImPEngine> engine;
    RecordingCallBack callback;
    engine.SetCallbackInterface(&callback);
    engine.UseStraightGeometry();
    const std::vector<std::pair<unsigned char, unsigned long long>> frames = {
        {0, 1000}, {1, 1016}, {0, 1033}, {1, 1050}, {0, 1066}, {1, 1083}};
    std::vector<size_t> firstOfFrame;
    for (const auto& frame : frames) {
        firstOfFrame.push_back(callback.results.size());
        engine.Sof(frame.first, frame.second, frame.first == 0 ? PenAt(300, 300) : PenAt(200, 200));
    }
    for (size_t i = 0; i < firstOfFrame.size(); ++i) {
        ASSERT_LT(firstOfFrame[i], callback.results.size());
        EXPECT_TRUE(IsEmptyResult(callback.results[firstOfFrame[i]])) << "frame " << i;
    }
    ASSERT_GT(callback.results.size(), frames.size()) << "the pairs' points come as well";
    EXPECT_FLOAT_EQ(callback.results.back().m_fBoardX, 300);
    EXPECT_FLOAT_EQ(callback.results.back().m_fBoardY, 200);
}

}  // namespace annotationtest
