// Normal-mode frame pairing: reference choice, column carry-forward, missed frames, reporting,
// camera sequence checks, strip reset, and the library lock around tracking.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <ostream>
#include <mutex>
#include <thread>
#include <vector>

#include "CFramePairingImPEngine.h"
#include "CImPLibraryLock.h"
#include "StripEngineTestSupport.h"

namespace framepairingtest {

using namespace stripenginetest;

using ScriptedPairingEngine = ScriptedStripEngine<CFramePairingImPEngine>;

class FramePairingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.SetCallbackInterface(&callback);
        engine.UseStraightGeometry();
    }
    // Four frames alternating 0, 1, 0, 1 from `time` on, each pen at (x, y) on the board.
    void StartStroke(float x, float y, unsigned long long time)
    {
        for (int i = 0; i < 4; ++i) {
            const unsigned char camera = static_cast<unsigned char>(i % 2);
            engine.Sof(camera, time + 10 * i, camera == 0 ? PenAt(x, x) : PenAt(y, y));
        }
    }

    ScriptedPairingEngine engine;
    RecordingCallBack callback;
};

// ---- Reference camera choice ----

struct ReferenceCase {
    const char* name;
    std::vector<std::pair<unsigned char, unsigned long long>> frames;  // camera, time stamp
    unsigned char reference;
    unsigned char paired;
    unsigned long long firstReferenceTime;  // head of the reference queue after the choice
    friend void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }
};

class ReferenceChoiceTest : public FramePairingFixture, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceChoiceTest, ChoosesTheEarlierCameraAndDropsReferenceFramesBeforeThePairedOne)
{
    const ReferenceCase& c = GetParam();
    for (const auto& frame : c.frames)
        engine.Sof(frame.first, frame.second, PenAt(300, 310));
    EXPECT_EQ(engine.Reference(), c.reference);
    EXPECT_EQ(engine.Paired(), c.paired);
    ASSERT_GT(engine.Queued(c.reference), 0u);
    EXPECT_EQ(engine.QueuedTime(c.reference, 0), c.firstReferenceTime);
    EXPECT_TRUE(callback.results.empty()) << "no pairing in the call that chooses";
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, ReferenceChoiceTest,
    ::testing::Values(
        // Camera 0 first at 100; 100 is closer to 116 than 133 (16 against 17): nothing dropped.
        ReferenceCase{"Camera0Earlier", {{0, 100}, {1, 116}, {0, 133}, {1, 150}}, 0, 1, 100},
        ReferenceCase{"Camera1Earlier", {{1, 100}, {0, 116}, {1, 133}, {0, 150}}, 1, 0, 100},
        // Equal first time stamps: the camera of the other queue becomes the reference.
        ReferenceCase{"EqualFirstTimes", {{0, 100}, {1, 100}, {0, 200}, {1, 200}}, 0, 1, 100},
        // Camera 1 starts late: reference frames 100 and 133 lie before 150's closest, 166.
        ReferenceCase{"LateStart", {{0, 100}, {0, 133}, {1, 150}, {0, 166}, {1, 183}}, 0, 1, 166}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

TEST_F(FramePairingFixture, PairingStartsWithTheFrameAfterTheChoice)
{
    StartStroke(300, 200, 1000);
    ASSERT_EQ(engine.Reference(), 0);
    ASSERT_EQ(engine.Queued(0), 2u);
    ASSERT_EQ(engine.Queued(1), 2u);

    engine.Sof(0, 1040, PenAt(300, 300));
    // Heads 1000 and 1010 went into a pair: one target of each camera left behind.
    EXPECT_EQ(engine.Queued(0), 2u);
    EXPECT_EQ(engine.Queued(1), 1u);
    EXPECT_EQ(engine.QueuedTime(0, 0), 1020u);
    EXPECT_EQ(engine.QueuedTime(1, 0), 1030u);
}

TEST_F(FramePairingFixture, AFrameWithoutPenStartsANewChoice)
{
    StartStroke(300, 200, 1000);
    ASSERT_EQ(engine.Reference(), 0);
    engine.Sof(1, 1040, NoPen());
    EXPECT_EQ(engine.Reference(), 0xFF);
    EXPECT_EQ(engine.Queued(0), 0u);
    EXPECT_EQ(engine.Queued(1), 0u);

    // The new stroke starts with camera 1: it becomes the reference.
    for (unsigned long long t : {2000ull, 2010ull, 2020ull, 2030ull})
        engine.Sof(static_cast<unsigned char>(t % 20 == 0 ? 1 : 0), t, PenAt(300, 310));
    EXPECT_EQ(engine.Reference(), 1);
}

// ---- Column carried forward ----

struct ColumnCase {
    const char* name;
    float p0, p1;                         // paired camera's columns
    unsigned long long tp0, tp1, tr1;     // time stamps of P0, P1 and R1
    float expected;
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
};

class SofColumnTest : public FramePairingFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SofColumnTest, PairedColumnIsCarriedToTheReferenceTime)
{
    const ColumnCase& c = GetParam();
    engine.Queue(0, PenAt(200, 200), c.tr1 - 500);
    engine.Queue(0, PenAt(200, 200), c.tr1);
    engine.Queue(1, PenAt(c.p0, c.p0), c.tp0);
    engine.Queue(1, PenAt(c.p1 - 5, c.p1 + 5), c.tp1);
    CCallBackData record;
    EXPECT_FLOAT_EQ(engine.SOFColumnAdjustment(0, 1, &record), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, SofColumnTest,
    ::testing::Values(ColumnCase{"Forward", 300, 310, 1000, 2000, 2500, 315},
                      ColumnCase{"Backward", 300, 310, 1000, 2000, 1500, 305},
                      ColumnCase{"EqualPairedTimes", 300, 310, 1000, 1000, 2500, 310},
                      ColumnCase{"Moving left", 310, 300, 1000, 2000, 3000, 290},
                      // Low 32 bits: P1 just after a wrap of the counter is still 1000 µs later.
                      ColumnCase{"AcrossWrap", 300, 310, 0xFFFFFE0Cull, 0x1000001F4ull, 0x100000320ull, 313}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) {
        std::string name = info.param.name;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name;
    });

TEST_F(FramePairingFixture, AnInvalidTargetAmongTheFourGivesNoColumnAndNoPoint)
{
    for (int missing = 0; missing < 4; ++missing) {
        ScriptedPairingEngine local;
        const unsigned char camera = static_cast<unsigned char>(missing / 2);
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = static_cast<unsigned char>(i / 2);
            local.Queue(c, i == missing ? NoPen() : PenAt(300, 310), 1000 + 1000 * (i % 2));
        }
        CCallBackData record;
        record.m_fBoardX = record.m_fBoardY = 7;
        EXPECT_EQ(local.SOFColumnAdjustment(0, 1, &record), 0.0f) << "invalid target " << missing << " of camera "
                                                                 << int(camera);
        EXPECT_EQ(record.m_fBoardX, 0.0f);
        EXPECT_EQ(record.m_fBoardY, 0.0f);
    }
}

TEST_F(FramePairingFixture, ColumnAdjustmentsWithoutEnoughTargetsGiveNoPoint)
{
    ScriptedPairingEngine local;
    local.UseStraightGeometry();
    local.Queue(0, PenAt(300, 300), 1000);
    local.Queue(1, PenAt(200, 200), 1010);
    local.Queue(1, PenAt(200, 200), 1030);
    CCallBackData record;
    record.m_fBoardX = record.m_fBoardY = 7;
    EXPECT_EQ(local.SOFColumnAdjustment(0, 1, &record), 0.0f) << "one reference target";
    EXPECT_EQ(record.m_fBoardX, 0.0f);
    record.m_fBoardX = 7;
    local.DFSHColumnAdjustment(0, 1, &record);
    EXPECT_EQ(record.m_fBoardX, 0.0f) << "one reference target";
    record.m_fBoardX = 7;
    EXPECT_EQ(local.SOFColumnAdjustment(1, 1, &record), 0.0f) << "one camera twice";
    EXPECT_EQ(record.m_fBoardX, 0.0f);
    EXPECT_EQ(local.SOFColumnAdjustment(2, 0, &record), 0.0f) << "no such camera";
    local.DFSHColumnAdjustment(1, 0xFF, &record);
    EXPECT_EQ(record.m_fBoardY, 0.0f);
}

TEST_F(FramePairingFixture, ACameraAloneFillsItsQueueOnlySoFar)
{
    unsigned long long time = 1000;
    for (int i = 0; i < 500; ++i, time += 16)
        engine.Sof(0, time, PenAt(300, 300));
    EXPECT_EQ(engine.Queued(0), CNormalImPEngineBase::kMaxQueuedTargets);
    EXPECT_EQ(engine.QueuedTime(0, 0), time - 16 * CNormalImPEngineBase::kMaxQueuedTargets);

    // When the other camera comes, pairing starts as usual.
    engine.Sof(1, time - 8, PenAt(200, 200));
    engine.Sof(1, time + 8, PenAt(200, 200));
    EXPECT_EQ(engine.Reference(), 0);
    engine.Sof(0, time + 16, PenAt(300, 300));
    ASSERT_FALSE(callback.results.empty());
    EXPECT_FLOAT_EQ(callback.results.back().m_fBoardX, 300);
    EXPECT_FLOAT_EQ(callback.results.back().m_fBoardY, 200);
}

// ---- Missed frames ----

struct MissCase {
    const char* name;
    std::vector<bool> pens;  // per frame, alternating cameras: whether the tracker found the pen
    size_t emptyResults;
    friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
};

class MissedFrameTest : public FramePairingFixture, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissedFrameTest, OneEmptyResultPerTwoFramesWithoutPen)
{
    const MissCase& c = GetParam();
    unsigned long long time = 1000;
    for (size_t i = 0; i < c.pens.size(); ++i, time += 16)
        engine.Sof(static_cast<unsigned char>(i % 2), time, c.pens[i] ? PenAt(300, 310) : NoPen());
    const size_t empty = std::count_if(callback.results.begin(), callback.results.end(), IsEmptyResult);
    EXPECT_EQ(empty, c.emptyResults);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MissedFrameTest,
    ::testing::Values(MissCase{"OneMiss", {false}, 0}, MissCase{"TwoMisses", {false, false}, 1},
                      MissCase{"ThreeMisses", {false, false, false}, 1},
                      MissCase{"FourMisses", {false, false, false, false}, 2},
                      MissCase{"PensBetween", {false, true, true, true, false}, 1},
                      MissCase{"PensAround", {true, false, true, true, true, true, true, false, true}, 1}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return info.param.name; });

// ---- Reported board points ----

struct ReportCase {
    float x, y;
    bool reported;
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }
};

class ReportThresholdTest : public FramePairingFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportThresholdTest, OnlyPointsAboveTheThresholdInBothAxesAreReported)
{
    const ReportCase& c = GetParam();
    StartStroke(c.x, c.y, 1000);
    engine.Sof(0, 1040, PenAt(c.x, c.x));
    if (c.reported) {
        ASSERT_EQ(callback.results.size(), 1u);
        EXPECT_FLOAT_EQ(callback.results[0].m_fBoardX, c.x);
        EXPECT_FLOAT_EQ(callback.results[0].m_fBoardY, c.y);
    } else {
        EXPECT_TRUE(callback.results.empty());
    }
    // Both cameras' current targets carry the pair's point, reported or not.
    EXPECT_FLOAT_EQ(engine.ImPData(0)->m_stTarget.m_fBoardX, c.x);
    EXPECT_FLOAT_EQ(engine.ImPData(1)->m_stTarget.m_fBoardY, c.y);
}

INSTANTIATE_TEST_SUITE_P(Points, ReportThresholdTest,
                         ::testing::Values(ReportCase{0.01f, 200, false}, ReportCase{0.02f, 200, true},
                                           ReportCase{200, 0.01f, false}, ReportCase{200, 0.02f, true},
                                           ReportCase{2000, 3000, true}));

// ---- DFSH pairing ----

TEST_F(FramePairingFixture, DfshPairsEachPairedFrameWithTheReferenceFramesAroundIt)
{
    // Camera 0 moves from X 1000 to 1100 to 1200; camera 1 stays at Y 500.
    engine.Dfsh(0, 1000, PenAt(1000, 1000));
    engine.Dfsh(1, 1016, PenAt(500, 500));
    EXPECT_EQ(engine.Reference(), 0);
    EXPECT_EQ(engine.Paired(), 1);
    EXPECT_TRUE(callback.results.empty());

    engine.Dfsh(0, 1033, PenAt(1100, 1100));
    ASSERT_EQ(callback.results.size(), 1u);
    EXPECT_FLOAT_EQ(callback.results[0].m_fBoardX, 1050);
    EXPECT_FLOAT_EQ(callback.results[0].m_fBoardY, 500);

    engine.Dfsh(1, 1050, PenAt(500, 500));
    engine.Dfsh(0, 1066, PenAt(1200, 1200));
    ASSERT_EQ(callback.results.size(), 2u);
    EXPECT_FLOAT_EQ(callback.results[1].m_fBoardX, 1150);
    EXPECT_EQ(engine.Queued(0), 1u) << "reference frame 1200 waits for the next paired frame";
    EXPECT_EQ(engine.Queued(1), 0u);
}

TEST_F(FramePairingFixture, DfshReportsOneEmptyResultPerTwoMissesWhileNoPairForms)
{
    engine.Dfsh(0, 1000, NoPen());
    EXPECT_TRUE(callback.results.empty());
    engine.Dfsh(1, 1016, NoPen());
    ASSERT_EQ(callback.results.size(), 1u);
    EXPECT_EQ(callback.results[0].m_fBoardX, 0.0f);
    engine.Dfsh(0, 1033, NoPen());
    engine.Dfsh(1, 1050, NoPen());
    EXPECT_EQ(callback.results.size(), 2u);
    EXPECT_EQ(engine.Reference(), 0xFF) << "no reference without a pen";
}

TEST_F(FramePairingFixture, DfshAfterBeingLostSkipsAPairedFrameThatWouldStartTheQueues)
{
    engine.Dfsh(0, 1000, PenAt(1000, 1000));
    engine.Dfsh(1, 1016, NoPen());
    engine.Dfsh(0, 1033, NoPen());
    // Lost after two misses: the paired frame that would start the queues is skipped.
    engine.Dfsh(1, 1050, PenAt(500, 500));
    engine.Dfsh(0, 1066, PenAt(1000, 1000));
    engine.Dfsh(1, 1083, PenAt(500, 500));
    engine.Dfsh(0, 1100, PenAt(1000, 1000));
    EXPECT_EQ(engine.Queued(0) + engine.Queued(1), 1u);
    ASSERT_FALSE(callback.results.empty());
    EXPECT_FLOAT_EQ(callback.results.back().m_fBoardX, 1000);
    EXPECT_FLOAT_EQ(callback.results.back().m_fBoardY, 500);
}

TEST_F(FramePairingFixture, DfshKeepsPairingThroughALongAlternatingRun)
{
    unsigned long long time = 1000;
    for (int i = 0; i < 1000; ++i, time += 16)
        engine.Dfsh(static_cast<unsigned char>(i % 2), time, i % 2 == 0 ? PenAt(1000, 1000) : PenAt(500, 500));
    // Every camera 0 frame after the first closes one pair.
    EXPECT_EQ(callback.results.size(), 499u);
    EXPECT_LE(engine.SequenceLength(), CNormalImPEngineBase::kMaxFrameSequence);

    // Lost after two misses, the paired frame that would start the queues is still skipped.
    engine.Dfsh(0, time += 16, NoPen());
    engine.Dfsh(1, time += 16, NoPen());
    engine.Dfsh(0, time += 16, PenAt(1000, 1000));
    EXPECT_EQ(engine.Queued(0), 1u);
    engine.Dfsh(1, time += 16, PenAt(500, 500));
    EXPECT_EQ(engine.Queued(1), 1u);
}

// ---- Camera sequence checks ----

struct HuntingCase {
    std::vector<unsigned char> sequence;
    bool alternates;
};

class FrameSequenceHuntingTest : public ::testing::TestWithParam<HuntingCase> {};

TEST_P(FrameSequenceHuntingTest, TrueOnlyWhenTheCamerasStrictlyAlternate)
{
    CAtlArray<unsigned char> sequence;
    for (unsigned char camera : GetParam().sequence)
        sequence.Add(camera);
    EXPECT_EQ(CNormalImPEngineBase::FrameSequenceHunting(sequence), GetParam().alternates);
}

INSTANTIATE_TEST_SUITE_P(Sequences, FrameSequenceHuntingTest,
                         ::testing::Values(HuntingCase{{0, 1, 0, 1, 0}, true}, HuntingCase{{0, 0}, false},
                                           HuntingCase{{1}, true}, HuntingCase{{}, true},
                                           HuntingCase{{1, 0, 1, 0}, true}, HuntingCase{{0, 1, 0, 0}, false},
                                           HuntingCase{{0, 1, 1, 1}, false}));

struct GoodSequenceCase {
    std::vector<unsigned char> sequence;
    unsigned char camera;
    bool good;
};

class GoodSequenceTest : public ::testing::TestWithParam<GoodSequenceCase> {};

TEST_P(GoodSequenceTest, TrueWhenTheSequenceAlternatesFromTheCamera)
{
    CAtlArray<unsigned char> sequence;
    for (unsigned char camera : GetParam().sequence)
        sequence.Add(camera);
    EXPECT_EQ(CNormalImPEngineBase::IfLastSequenceIsGoodSequence(sequence, GetParam().camera), GetParam().good);
}

INSTANTIATE_TEST_SUITE_P(Sequences, GoodSequenceTest,
                         ::testing::Values(GoodSequenceCase{{1, 0, 1}, 1, true}, GoodSequenceCase{{0, 1}, 1, false},
                                           GoodSequenceCase{{0}, 0, true}, GoodSequenceCase{{0, 1, 0}, 0, true},
                                           GoodSequenceCase{{0, 0}, 0, false}, GoodSequenceCase{{0, 1, 1}, 0, false},
                                           GoodSequenceCase{{}, 0, false}));

// ---- Strip reset ----

struct BezelCase {
    const char* name;
    std::vector<unsigned short> columns;
    unsigned short start, end;
    bool built;
    friend void PrintTo(const BezelCase& c, std::ostream* os) { *os << c.name; }
};

class BezelRangeTest : public ::testing::TestWithParam<BezelCase> {};

TEST_P(BezelRangeTest, ColumnRangeReachesFiftyBeyondTheBezelPoints)
{
    const BezelCase& c = GetParam();
    CCorvexCameraParameters parameters;
    const std::vector<unsigned short> rows(c.columns.size(), 40);
    parameters.SetBezelPoints(static_cast<unsigned short>(c.columns.size()), c.columns.data(), rows.data());
    ScriptedPairingEngine engine;
    EXPECT_EQ(engine.ResetImageProcessingState(1, 640, 7, parameters), c.built);
    unsigned short start = 0;
    unsigned short end = 0;
    engine.ImPData(1)->GetBezelColumn(start, end);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Points, BezelRangeTest,
                         ::testing::Values(BezelCase{"NoPoints", {}, 590, 50, false},
                                           BezelCase{"NearlyEdgeToEdge", {30, 300, 600}, 0, 640, true},
                                           BezelCase{"Inside", {100, 300, 500}, 50, 550, true},
                                           BezelCase{"AtTheMargins", {50, 590}, 0, 640, true},
                                           BezelCase{"JustInside", {51, 589}, 1, 639, true}),
                         [](const ::testing::TestParamInfo<BezelCase>& info) { return info.param.name; });

// ---- Tracking under the library lock ----

TEST(FramePairingLibraryLockTest, TrackingWaitsForTheImageProcessingLibrary)
{
    CFramePairingImPEngine engine;
    engine.ResetImageProcessingState(0, 640, 7, StraightCamera(0));
    std::vector<unsigned char> frame(640 * 40, 30);

    std::unique_lock<std::mutex> library(CImPLibraryLock());
    auto tracked = std::async(std::launch::async, [&] {
        engine.SOFEngineProcessing(0, 0, 1000, frame.data(), 640, 40);
    });
    EXPECT_EQ(tracked.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    library.unlock();
    EXPECT_EQ(tracked.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

TEST(FramePairingLibraryLockTest, ABlankStripHasNoPen)
{
    CFramePairingImPEngine engine;
    RecordingCallBack callback;
    engine.SetCallbackInterface(&callback);
    ASSERT_TRUE(engine.ResetImageProcessingState(0, 640, 7, StraightCamera(0)));
    ASSERT_TRUE(engine.ResetImageProcessingState(1, 640, 7, StraightCamera(1)));
    std::vector<unsigned char> frame(640 * 40, 30);
    for (long n = 0; n < 4; ++n)
        engine.SOFEngineProcessing(n, static_cast<unsigned char>(n % 2), 1000 + 16 * n, frame.data(), 640, 40);
    ASSERT_EQ(callback.results.size(), 2u);
    EXPECT_EQ(callback.results[1].m_fBoardX, 0.0f);
}

// A strip frame of 640 × 40: a background of 30 with a pen of 120 over columns [left, right]
// (none when left > right). With the bezel at row 20 the tracked image is frame rows 15 to 21.
std::vector<unsigned char> StripFrame(int left, int right)
{
    std::vector<unsigned char> frame(640 * 40, 30);
    for (int row = 0; row < 40; ++row)
        for (int column = left; column <= right; ++column)
            frame[row * 640 + column] = 120;
    return frame;
}

CCorvexCameraParameters StraightCameraAtRow20(unsigned char camera)
{
    CCorvexCameraParameters parameters = StraightCamera(camera);
    const unsigned short columns[2] = {100, 500};
    const unsigned short rows[2] = {20, 20};
    parameters.SetBezelPoints(2, columns, rows);
    return parameters;
}

TEST(FramePairingTrackingTest, TheFirstFrameAfterAResetSeedsAndTheNextFindsThePen)
{
    CFramePairingImPEngine engine;
    ASSERT_TRUE(engine.ResetImageProcessingState(0, 640, 7, StraightCameraAtRow20(0)));
    std::vector<unsigned char> blank = StripFrame(1, 0);
    std::vector<unsigned char> pen = StripFrame(300, 309);
    engine.SOFEngineProcessing(0, 0, 1000, blank.data(), 640, 40);
    EXPECT_FALSE(engine.GetImPData(0)->m_stTarget.m_bValid);
    engine.SOFEngineProcessing(1, 0, 1033, pen.data(), 640, 40);
    const CTarget& target = engine.GetImPData(0)->m_stTarget;
    ASSERT_TRUE(target.m_bValid);
    EXPECT_NEAR(target.m_fLeft, 299.5f, 1);
    EXPECT_NEAR(target.m_fRight, 309.5f, 1);
    EXPECT_EQ(target.m_ullTimeStamp, 1033u);

    // A reset seeds again: the pen that is already there shows no motion.
    ASSERT_TRUE(engine.ResetImageProcessingState(0, 640, 7, StraightCameraAtRow20(0)));
    engine.SOFEngineProcessing(2, 0, 1066, pen.data(), 640, 40);
    EXPECT_FALSE(engine.GetImPData(0)->m_stTarget.m_bValid);
}

TEST(FramePairingTrackingTest, AFrameNarrowerThanTheStripIsNotTrackedAndShowsNoPen)
{
    CFramePairingImPEngine engine;
    RecordingCallBack callback;
    engine.SetCallbackInterface(&callback);
    ASSERT_TRUE(engine.ResetImageProcessingState(0, 640, 7, StraightCameraAtRow20(0)));
    std::vector<unsigned char> narrow(320 * 40, 120);
    engine.SOFEngineProcessing(0, 0, 1000, narrow.data(), 320, 40);
    engine.SOFEngineProcessing(1, 0, 1016, nullptr, 640, 40);
    EXPECT_FALSE(engine.GetImPData(0)->m_stTarget.m_bValid);
    EXPECT_EQ(engine.GetImPData(0)->m_stTarget.m_ullTimeStamp, 1016u);
    ASSERT_EQ(callback.results.size(), 1u);
    EXPECT_TRUE(IsEmptyResult(callback.results[0]));

    // The first full frame still seeds: the pen in the next one is found.
    std::vector<unsigned char> blank = StripFrame(1, 0);
    std::vector<unsigned char> pen = StripFrame(300, 309);
    engine.SOFEngineProcessing(2, 0, 1033, blank.data(), 640, 40);
    engine.SOFEngineProcessing(3, 0, 1050, pen.data(), 640, 40);
    EXPECT_TRUE(engine.GetImPData(0)->m_stTarget.m_bValid);
}

TEST(FramePairingTrackingTest, APenSeenByBothCamerasGivesItsBoardPoint)
{
    CFramePairingImPEngine engine;
    RecordingCallBack callback;
    engine.SetCallbackInterface(&callback);
    for (unsigned char camera = 0; camera < 2; ++camera)
        ASSERT_TRUE(engine.ResetImageProcessingState(camera, 640, 7, StraightCameraAtRow20(camera)));
    const std::vector<unsigned char> blank = StripFrame(1, 0);
    std::vector<unsigned char> pens[2] = {StripFrame(300, 309), StripFrame(200, 209)};
    long number = 0;
    unsigned long long time = 1000;
    for (unsigned char camera = 0; camera < 2; ++camera, time += 16)
        engine.SOFEngineProcessing(number++, camera, time, const_cast<unsigned char*>(blank.data()), 640, 40);
    for (int i = 0; i < 6; ++i, time += 16) {
        const unsigned char camera = static_cast<unsigned char>(i % 2);
        engine.SOFEngineProcessing(number++, camera, time, pens[camera].data(), 640, 40);
    }
    ASSERT_FALSE(callback.results.empty());
    EXPECT_NEAR(callback.results.back().m_fBoardX, 304.5f, 1);
    EXPECT_NEAR(callback.results.back().m_fBoardY, 204.5f, 1);
}

}  // namespace framepairingtest
