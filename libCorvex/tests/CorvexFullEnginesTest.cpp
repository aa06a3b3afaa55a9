// The full-image engines one frame pair at a time: target list upkeep, what each engine reports
// in each mode, the cropping window's hand-over, the infrared-pen finder's reset pair and the
// library guard around every entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CBezelIRPen.h"
#include "CCorvexBoard.h"
#include "CFullViewAVICapImPEngine.h"
#include "CFullViewImPEngine.h"
#include "CIPTarget.h"
#include "CImPData.h"
#include "CImPLibraryLock.h"
#include "CImP_CFG.h"
#include "CKVBCFullImPEngine.h"
#include "CRTDiagFullImPEngine.h"
#include "CUMBCFullImPEngine.h"
#include "Eventually.h"

namespace {

const unsigned short kWidth = 640;
const unsigned short kHeight = 256;
const size_t kBytes = static_cast<size_t>(kWidth) * kHeight;
const CCorvexBoard::OPERATING_MODE kDefault = CCorvexBoard::OPERATING_MODE_DEFAULT;
const CCorvexBoard::OPERATING_MODE kCalibration = CCorvexBoard::OPERATING_MODE_CALIBRATION;

// What an engine hands its callback, copied while the call lasts.
class CFullEnginesRecorder : public ICorvexDataCallBack {
public:
    struct Snapshot {
        std::vector<uint32_t> ids[2];
        uint64_t stamps[2] = {};
    };

    void OnData(CCallBackData* result) override
    {
        std::lock_guard<std::mutex> guard(lock);
        records.push_back(*result);
    }
    void OnData(CImP_CFG** results) override
    {
        std::lock_guard<std::mutex> guard(lock);
        configurations.push_back(Take(results));
    }
    void OnFullRawData(unsigned char** images, unsigned short* widths, unsigned short* heights) override
    {
        std::lock_guard<std::mutex> guard(lock);
        raw.push_back({images[0], images[1], widths[0], heights[1]});
    }
    void OnFullModeDiagnosticData(CImP_CFG** results) override
    {
        std::lock_guard<std::mutex> guard(lock);
        diagnostics.push_back(Take(results));
    }

    static Snapshot Take(CImP_CFG** results)
    {
        Snapshot snapshot;
        for (int i = 0; i < 2; ++i) {
            for (unsigned t = 0; t < results[i]->m_TrackedTargets.GetCount(); ++t)
                snapshot.ids[i].push_back(results[i]->m_TrackedTargets[t]->m_nID);
            snapshot.stamps[i] = results[i]->m_ullTimeStamp;
        }
        return snapshot;
    }

    struct Raw {
        unsigned char* first;
        unsigned char* second;
        unsigned short width, height;
    };
    std::mutex lock;
    std::vector<CCallBackData> records;
    std::vector<Snapshot> configurations;
    std::vector<Snapshot> diagnostics;
    std::vector<Raw> raw;
};

// Two grey frames of one pair with a time stamp in their first eight bytes.
struct CFullEnginesPair {
    explicit CFullEnginesPair(unsigned char level = 30, uint64_t stamp = 1000)
        : frames{std::vector<unsigned char>(kBytes, level), std::vector<unsigned char>(kBytes, level)}
    {
        Stamp(stamp, stamp + 1);
    }
    void Stamp(uint64_t first, uint64_t second)
    {
        std::memcpy(frames[0].data(), &first, 8);
        std::memcpy(frames[1].data(), &second, 8);
    }
    uint64_t StampOf(int camera) const
    {
        uint64_t stamp = 0;
        std::memcpy(&stamp, frames[camera].data(), 8);
        return stamp;
    }
    // A filled box, rows and columns half-open.
    void Box(int camera, int left, int top, int right, int bottom, unsigned char level)
    {
        for (int r = top; r < bottom; ++r)
            std::fill(frames[camera].begin() + r * kWidth + left, frames[camera].begin() + r * kWidth + right, level);
    }
    unsigned char** Images()
    {
        pointers[0] = frames[0].data();
        pointers[1] = frames[1].data();
        return pointers;
    }
    std::vector<unsigned char> frames[2];
    unsigned char* pointers[2] = {};
    unsigned short widths[2] = {kWidth, kWidth};
    unsigned short heights[2] = {kHeight, kHeight};
};

// A configuration holding targets of the given energies, ids 1, 2, ... in that order.
void HoldTargets(CImP_CFG& configuration, const std::vector<int16_t>& energies)
{
    uint32_t id = 0;
    for (int16_t energy : energies) {
        CIPTarget* target = new CIPTarget();
        target->m_nID = ++id;
        target->m_sEnergy = energy;
        target->m_Region.m_sLeft = static_cast<int16_t>(id);
        configuration.m_TrackedTargets.Add(target);
    }
}

std::vector<int16_t> EnergiesOf(CImP_CFG& configuration)
{
    std::vector<int16_t> energies;
    for (unsigned i = 0; i < configuration.m_TrackedTargets.GetCount(); ++i)
        energies.push_back(configuration.m_TrackedTargets[i]->m_sEnergy);
    return energies;
}

std::vector<uint32_t> IdsOf(CImP_CFG& configuration)
{
    std::vector<uint32_t> ids;
    for (unsigned i = 0; i < configuration.m_TrackedTargets.GetCount(); ++i)
        ids.push_back(configuration.m_TrackedTargets[i]->m_nID);
    return ids;
}

TEST(CorvexFullTargetUpkeepTest, ValidTargetsKeepTheSevenMostEnergeticInDescendingOrder)
{
    const struct {
        std::vector<int16_t> energies;
        std::vector<int16_t> kept;
        std::vector<uint32_t> ids;
    } cases[] = {
        {{5, 9, 1, 9, 3, 7, 2, 8}, {9, 9, 8, 7, 5, 3, 2}, {2, 4, 8, 6, 1, 5, 7}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 9, 8, 7, 6, 5, 4}, {10, 9, 8, 7, 6, 5, 4}},
        {{3, 3, 3}, {3, 3, 3}, {1, 2, 3}},
        {{-5, 0, 4}, {4, 0, -5}, {3, 2, 1}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        CImP_CFG configuration;
        HoldTargets(configuration, c.energies);
        CFullImPEngineBase::GetValidTargets(&configuration);
        EXPECT_EQ(c.kept, EnergiesOf(configuration)) << "from " << c.energies.size() << " targets";
        EXPECT_EQ(c.ids, IdsOf(configuration)) << "ties keep their order";
    }
    CFullImPEngineBase::GetValidTargets(nullptr);
}

TEST(CorvexFullTargetUpkeepTest, DeadTargetsLeaveAndTheOthersKeepTheirOrder)
{
    CImP_CFG configuration;
    HoldTargets(configuration, {1, 2, 3, 4, 5});
    const uint8_t active[] = {0, 1, 0, 0, 1};
    for (unsigned i = 0; i < 5; ++i)
        configuration.m_TrackedTargets[i]->m_bActive = active[i];
    CFullImPEngineBase::RemoveDeadTarget(&configuration);
    EXPECT_EQ((std::vector<uint32_t>{2, 5}), IdsOf(configuration));
    CFullImPEngineBase::RemoveDeadTarget(&configuration);
    EXPECT_EQ((std::vector<uint32_t>{2, 5}), IdsOf(configuration));
}

TEST(CorvexFullTargetUpkeepTest, TempListCopiesTheStoredTargetsDeeply)
{
    const struct {
        int16_t count;
        unsigned copies;
    } cases[] = {{-1, 0}, {0, 0}, {3, 3}, {10, 10}, {12, 10}};
    for (const auto& c : cases) {
        CImP_CFG configuration;
        for (int i = 0; i < CTargetList::kCapacity; ++i) {
            configuration.m_TargetList.m_aTargets[i].m_nID = 100 + i;
            configuration.m_TargetList.m_aTargets[i].m_Region.m_sRight = 3;
            configuration.m_TargetList.m_aTargets[i].m_Region.m_sBottom = 3;
            configuration.m_TargetList.m_aTargets[i].m_Region.m_nSize = 16;
            configuration.m_TargetList.m_aTargets[i].m_Region.m_pucMask = new uint8_t[16]();
        }
        configuration.m_TargetList.m_sCount = c.count;
        CIPTargetArray copies;
        CIPTarget* keep = new CIPTarget();
        copies.Add(keep);
        CFullImPEngineBase::CopyToTempList(copies, &configuration);
        ASSERT_EQ(1 + c.copies, copies.GetCount()) << "count " << c.count;
        EXPECT_EQ(keep, copies[0]) << "appended";
        for (unsigned i = 0; i < c.copies; ++i) {
            EXPECT_EQ(100 + i, copies[1 + i]->m_nID);
            EXPECT_NE(configuration.m_TargetList.m_aTargets[i].m_Region.m_pucMask, copies[1 + i]->m_Region.m_pucMask);
        }
        for (unsigned i = 0; i < copies.GetCount(); ++i)
            delete copies[i];
        configuration.m_TargetList.m_sCount = CTargetList::kCapacity;
    }
}

TEST(CorvexFullTargetUpkeepTest, OrientDataTakesTheTrackedTargetsUpToTen)
{
    for (unsigned count : {0u, 3u, 10u, 12u}) {
        CImP_CFG configuration;
        HoldTargets(configuration, std::vector<int16_t>(count, 7));
        for (unsigned i = 0; i < count; ++i) {
            CIPTarget& t = *configuration.m_TrackedTargets[i];
            t.m_Region = CRegion();
            t.m_Region.m_sLeft = static_cast<int16_t>(i);
            t.m_Region.m_sRight = static_cast<int16_t>(i + 10);
            t.m_Region.m_sTop = static_cast<int16_t>(i + 20);
            t.m_Region.m_sBottom = static_cast<int16_t>(i + 30);
            t.m_Region.m_sCenX = static_cast<int16_t>(i + 5);
            t.m_Region.m_sCenY = static_cast<int16_t>(i + 25);
            t.m_bActive = static_cast<uint8_t>(i % 2);
        }
        CCandTargetList list;
        CFullImPEngineBase::FillOrientData(&list, &configuration, 0x123456789ull);
        const unsigned filled = std::min(count, 10u);
        EXPECT_EQ(filled, list.m_ucCount);
        EXPECT_EQ(0x123456789ull, list.m_ullTimeStamp);
        EXPECT_EQ(0xFFFFFFFFu, list.m_ulReserved1);
        for (unsigned i = 0; i < filled; ++i) {
            const CCandTargetList::Entry& e = list.m_aEntries[i];
            EXPECT_EQ(i + 1, e.m_nID);
            EXPECT_EQ((std::vector<int>{int(i), int(i + 10), int(i + 20), int(i + 30), int(i + 5), int(i + 25)}),
                      (std::vector<int>{e.m_sLeft, e.m_sRight, e.m_sTop, e.m_sBottom, e.m_sCenX, e.m_sCenY}));
            EXPECT_EQ(i % 2, e.m_bActive);
            EXPECT_EQ(7, e.m_sEnergy);
        }
    }
}

// An engine with a recorder, reset for both cameras as the board does.
template <class Engine>
class CFullEngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine.SetCallbackInterface(&recorder); }
    void Reset(CCorvexBoard::OPERATING_MODE mode)
    {
        engine.ResetImageProcessingState(0, kWidth, kHeight, mode);
        engine.ResetImageProcessingState(1, kWidth, kHeight, mode);
    }
    HRESULT Process(CFullEnginesPair& pair) { return engine.EngineProcessing(pair.Images(), pair.widths, pair.heights); }

    CFullEnginesRecorder recorder;
    Engine engine;
};

class CorvexStandardEngineTest : public CFullEngineFixture<CUMBCFullImPEngine> {};

TEST_F(CorvexStandardEngineTest, ModesGiveEmptyRecordsOrNothingAndNullArgumentsAreRefused)
{
    CFullEnginesPair pair;
    unsigned char* missing[2] = {pair.frames[0].data(), nullptr};
    EXPECT_EQ(E_POINTER, engine.EngineProcessing(nullptr, pair.widths, pair.heights));
    EXPECT_EQ(E_POINTER, engine.EngineProcessing(missing, pair.widths, pair.heights));
    EXPECT_EQ(E_POINTER, engine.EngineProcessing(pair.Images(), nullptr, pair.heights));
    EXPECT_EQ(E_POINTER, engine.EngineProcessing(pair.Images(), pair.widths, nullptr));
    EXPECT_TRUE(recorder.records.empty());
    EXPECT_EQ(1000u, pair.StampOf(0)) << "refused pairs are not touched";

    Reset(kDefault);
    EXPECT_EQ(S_OK, Process(pair));
    ASSERT_EQ(1u, recorder.records.size());
    EXPECT_EQ(0u, pair.StampOf(0)) << "time stamps cleared before processing";
    EXPECT_EQ(0u, pair.StampOf(1));
    EXPECT_TRUE(engine.IsResetPending()) << "the default mode leaves the image data alone";

    const CCorvexBoard::OPERATING_MODE others[] = {
        CCorvexBoard::OPERATING_MODE_FULL_VIEW, CCorvexBoard::OPERATING_MODE_NORMAL,
        static_cast<CCorvexBoard::OPERATING_MODE>(kDefault | kCalibration)};
    for (CCorvexBoard::OPERATING_MODE mode : others) {
        Reset(mode);
        EXPECT_EQ(S_OK, Process(pair));
    }
    EXPECT_EQ(1u, recorder.records.size()) << "a mode word of several flags matches no case";
}

TEST_F(CorvexStandardEngineTest, CalibrationPairsWithoutAPenReportZeros)
{
    Reset(kCalibration);
    for (unsigned char level : {30, 30, 31, 200, 0}) {
        CFullEnginesPair pair(level);
        EXPECT_EQ(S_OK, Process(pair));
    }
    ASSERT_EQ(5u, recorder.records.size());
    for (const CCallBackData& r : recorder.records) {
        EXPECT_EQ(0.0f, r.m_fCam0Row);
        EXPECT_EQ(0.0f, r.m_fCam0Column);
        EXPECT_EQ(0.0f, r.m_fCam1Row);
        EXPECT_EQ(0.0f, r.m_fCam1Column);
        EXPECT_EQ(0.0f, r.m_fBoardX);
    }
    EXPECT_FALSE(engine.IsResetPending());
}

TEST_F(CorvexStandardEngineTest, APairSmallerThanTheImageDataIsNotSearched)
{
    Reset(kCalibration);
    CFullEnginesPair pair;
    pair.heights[1] = 7;
    EXPECT_EQ(S_OK, Process(pair));
    ASSERT_EQ(1u, recorder.records.size()) << "still reported, empty";
    EXPECT_TRUE(engine.IsResetPending()) << "the finder did not run";
}

TEST_F(CorvexStandardEngineTest, CroppingWindowWaitsForACalibrationPair)
{
    Reset(kDefault);
    unsigned short left[2] = {100, 10}, top[2] = {50, 20}, width[2] = {200, 300}, height[2] = {100, 120};
    auto waiter = std::async(std::launch::async, [&] { return engine.SetCroppingWindow(left, top, width, height); });
    for (int i = 0; i < 5; ++i) {
        CFullEnginesPair pair;
        Process(pair);
        EXPECT_EQ(std::future_status::timeout, waiter.wait_for(std::chrono::milliseconds(60)))
            << "default pairs do not release it";
    }
    EXPECT_EQ(640, engine.GetCroppingWindow(0).usWidth);
    Reset(kCalibration);
    CFullEnginesPair pair;
    Process(pair);
    ASSERT_EQ(std::future_status::ready, waiter.wait_for(std::chrono::seconds(10)));
    EXPECT_EQ(S_OK, waiter.get());
    const tagCROP_WINDOW_DATA first = engine.GetCroppingWindow(0), second = engine.GetCroppingWindow(1);
    EXPECT_EQ((std::vector<int>{100, 50, 200, 100}),
              (std::vector<int>{first.usLeft, first.usTop, first.usWidth, first.usHeight}));
    EXPECT_EQ((std::vector<int>{10, 20, 300, 120}),
              (std::vector<int>{second.usLeft, second.usTop, second.usWidth, second.usHeight}));

    // The event was reset with the window: the next setter waits for the next pair again.
    left[0] = 7;
    auto next = std::async(std::launch::async, [&] { return engine.SetCroppingWindow(left, top, width, height); });
    EXPECT_EQ(std::future_status::timeout, next.wait_for(std::chrono::milliseconds(150)));
    CFullEnginesPair again;
    Process(again);
    ASSERT_EQ(std::future_status::ready, next.wait_for(std::chrono::seconds(10)));
    EXPECT_EQ(7, engine.GetCroppingWindow(0).usLeft);
}

TEST(CorvexStandardEngineEndTest, AWaitingCroppingWindowEndsWhenTheEngineGoesOrCaptureStops)
{
    unsigned short left[2] = {1, 1}, top[2] = {1, 1}, width[2] = {9, 9}, height[2] = {9, 9};
    {
        auto engine = std::make_unique<CUMBCFullImPEngine>();
        CUMBCFullImPEngine* raw = engine.get();
        auto waiter = std::async(std::launch::async, [&] { return raw->SetCroppingWindow(left, top, width, height); });
        ASSERT_TRUE(zbtest::Eventually([&] { return raw->WaitingCallers() == 1; }, 10000));
        engine.reset();
        ASSERT_EQ(std::future_status::ready, waiter.wait_for(std::chrono::seconds(10)));
        EXPECT_EQ(S_OK, waiter.get());
    }
    CUMBCFullImPEngine engine;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(S_OK, engine.SetCroppingWindow(left, top, width, height)) << "no pair at all: capture is stopped";
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(CUMBCFullImPEngine::kIdleLimitMs));
    EXPECT_LT(waited, std::chrono::milliseconds(CUMBCFullImPEngine::kIdleLimitMs + 5000));
    const tagCROP_WINDOW_DATA stored = engine.GetCroppingWindow(1);
    EXPECT_EQ((std::vector<int>{1, 1, 9, 9}), (std::vector<int>{stored.usLeft, stored.usTop, stored.usWidth, stored.usHeight}))
        << "a window set while no pair comes is taken, not lost";
    EXPECT_EQ(E_POINTER, engine.SetCroppingWindow(nullptr, top, width, height));
}

class CorvexAdvancedEngineTest : public CFullEngineFixture<CKVBCFullImPEngine> {};

TEST_F(CorvexAdvancedEngineTest, DefaultModeGivesAnEmptyRecord)
{
    Reset(kDefault);
    CFullEnginesPair pair;
    EXPECT_EQ(S_OK, Process(pair));
    EXPECT_EQ(1u, recorder.records.size());
    EXPECT_TRUE(recorder.configurations.empty());
    EXPECT_EQ(1000u, pair.StampOf(0)) << "the advanced engine leaves the stamps";
}

TEST_F(CorvexAdvancedEngineTest, ResetPairOnlyStoresTheFrames)
{
    Reset(kCalibration);
    CFullEnginesPair pair(40, 5000);
    pair.Box(0, 300, 100, 320, 120, 250);
    pair.Box(1, 200, 100, 220, 120, 250);
    EXPECT_EQ(S_OK, Process(pair));
    ASSERT_EQ(1u, recorder.configurations.size());
    EXPECT_TRUE(recorder.configurations[0].ids[0].empty());
    EXPECT_TRUE(recorder.configurations[0].ids[1].empty());
    EXPECT_EQ(5000u, recorder.configurations[0].stamps[0]);
    EXPECT_EQ(5001u, recorder.configurations[0].stamps[1]);
    for (unsigned char c = 0; c < 2; ++c)
        EXPECT_EQ(0, std::memcmp(pair.frames[c].data(), engine.GetConfiguration(c)->m_pucPrevImage, kBytes));
    EXPECT_FALSE(engine.IsResetPending());
}

TEST_F(CorvexAdvancedEngineTest, ReportsWithoutRunningTheFinderWhenAStampIsZero)
{
    Reset(kCalibration);
    CFullEnginesPair zero(40, 0);
    zero.Stamp(0, 77);
    EXPECT_EQ(S_OK, Process(zero));
    ASSERT_EQ(1u, recorder.configurations.size()) << "reported although not searched";
    EXPECT_TRUE(engine.IsResetPending()) << "the finder did not run";
    EXPECT_EQ(0u, recorder.configurations[0].stamps[1]) << "no stamp stored";

    // A target held from before is reported again, as long as it is active.
    HoldTargets(*engine.GetConfiguration(1), {50});
    zero.Stamp(77, 0);
    EXPECT_EQ(S_OK, Process(zero));
    ASSERT_EQ(2u, recorder.configurations.size());
    EXPECT_EQ((std::vector<uint32_t>{1}), recorder.configurations[1].ids[1]);
    engine.GetConfiguration(1)->m_TrackedTargets[0]->m_bActive = 0;
    EXPECT_EQ(S_OK, Process(zero));
    EXPECT_EQ((std::vector<uint32_t>{1}), recorder.configurations[2].ids[1]) << "reported, then removed";
    EXPECT_EQ(0u, engine.GetConfiguration(1)->m_TrackedTargets.GetCount());
}

TEST_F(CorvexAdvancedEngineTest, CopyingEntryTakesTheFramesIntoTheConfigurationsWithoutAStamp)
{
    Reset(kCalibration);
    CFullEnginesPair pair(40, 9000);
    pair.Box(1, 0, 200, 640, 201, 99);
    EXPECT_EQ(S_OK, engine.EngineProcessing(5L, pair.Images(), pair.widths, pair.heights));
    ASSERT_EQ(1u, recorder.configurations.size());
    EXPECT_EQ(0u, recorder.configurations[0].stamps[0]) << "no stamp stored";
    EXPECT_EQ(0, std::memcmp(pair.frames[1].data(), engine.GetConfiguration(1)->m_pucImage, kBytes));
    EXPECT_EQ(0, std::memcmp(pair.frames[1].data(), engine.GetConfiguration(1)->m_pucPrevImage, kBytes))
        << "the reset pair became the previous image";
    pair.heights[0] = 300;
    EXPECT_EQ(E_INVALIDARG, engine.EngineProcessing(5L, pair.Images(), pair.widths, pair.heights));
    EXPECT_EQ(E_POINTER, engine.EngineProcessing(5L, nullptr, pair.widths, pair.heights));
    Reset(kDefault);
    EXPECT_EQ(S_OK, engine.EngineProcessing(5L, pair.Images(), pair.widths, pair.heights));
    EXPECT_EQ(1u, recorder.records.size()) << "an empty record in the default mode";
}

TEST_F(CorvexAdvancedEngineTest, OneCameraEntryRefusesNullPixelsAndKeepsItsTargetsTrimmed)
{
    Reset(kCalibration);
    EXPECT_EQ(E_FAIL, engine.EngineProcessing(static_cast<unsigned char>(0), 1L, nullptr, kWidth, kHeight));
    std::vector<unsigned char> frame(kBytes, 0);
    EXPECT_EQ(E_INVALIDARG, engine.EngineProcessing(static_cast<unsigned char>(2), 1L, frame.data(), kWidth, kHeight));
    EXPECT_EQ(E_INVALIDARG, engine.EngineProcessing(static_cast<unsigned char>(0), 1L, frame.data(), kWidth, 257));
    for (int r = 0; r < kHeight; ++r)
        frame[r * kWidth] = static_cast<unsigned char>(r);
    CImP_CFG& configuration = *engine.GetConfiguration(0);
    HoldTargets(configuration, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(S_OK, engine.EngineProcessing(static_cast<unsigned char>(0), 1L, frame.data(), kWidth, kHeight));
    EXPECT_EQ(255 - 0, configuration.m_pucPrevImage[0]) << "copied upside down, then made the previous image";
    EXPECT_EQ(0, configuration.m_pucPrevImage[(kHeight - 1) * kWidth]);
    EXPECT_EQ(7u, configuration.m_TrackedTargets.GetCount());
}

TEST_F(CorvexAdvancedEngineTest, OneCameraEntryTakesAnyFrameNumber)
{
    // The orientation list behind the per-frame trace stays empty, so no frame number is formed.
    Reset(kCalibration);
    std::vector<unsigned char> frame(kBytes, 30);
    for (const long frameNumber : {0L, -1L, std::numeric_limits<long>::max(), std::numeric_limits<long>::min()})
        EXPECT_EQ(S_OK, engine.EngineProcessing(static_cast<unsigned char>(1), frameNumber, frame.data(), kWidth, kHeight))
            << frameNumber;
    EXPECT_EQ(0, std::memcmp(frame.data(), engine.GetConfiguration(1)->m_pucPrevImage, kBytes));
}

TEST(CorvexDiagnosticEngineTest, ReportsBothConfigurationsInAnyMode)
{
    CFullEnginesRecorder recorder;
    CRTDiagFullImPEngine engine;
    engine.SetCallbackInterface(&recorder);
    CFullEnginesPair pair(60);
    for (int mode : {0, 1, 4, 8}) {
        engine.ResetImageProcessingState(0, kWidth, kHeight, static_cast<CCorvexBoard::OPERATING_MODE>(mode));
        EXPECT_EQ(S_OK, engine.EngineProcessing(pair.Images(), pair.widths, pair.heights));
    }
    EXPECT_EQ(4u, recorder.diagnostics.size());
    EXPECT_TRUE(recorder.records.empty());
    EXPECT_EQ(0, std::memcmp(pair.frames[1].data(), engine.GetConfiguration(1)->m_pucImage, kBytes));
    pair.heights[0] = 300;
    EXPECT_EQ(E_INVALIDARG, engine.EngineProcessing(pair.Images(), pair.widths, pair.heights))
        << "larger than the configuration's image";
}

TEST(CorvexRawFrameEngineTest, HandsEveryPairOnAsItCame)
{
    CFullEnginesRecorder recorder;
    CFullViewAVICapImPEngine engine;
    CFullEnginesPair pair;
    EXPECT_EQ(S_OK, engine.EngineProcessing(pair.Images(), pair.widths, pair.heights)) << "no callback yet";
    engine.SetCallbackInterface(&recorder);
    EXPECT_EQ(S_OK, engine.EngineProcessing(pair.Images(), pair.widths, pair.heights));
    ASSERT_EQ(1u, recorder.raw.size());
    EXPECT_EQ(pair.frames[0].data(), recorder.raw[0].first);
    EXPECT_EQ(pair.frames[1].data(), recorder.raw[0].second);
    EXPECT_EQ(kWidth, recorder.raw[0].width);
}

TEST(CorvexFullViewEngineTest, ServesACaptureOfEitherCameraWithACopyOfItsFrame)
{
    CFullViewImPEngine engine;
    for (unsigned char camera : {0, 1}) {
        std::atomic<bool> done{false};
        unsigned short width = 0, height = 0;
        unsigned char* image = nullptr;
        std::thread capture([&] {
            EXPECT_EQ(S_OK, engine.CaptureImage(camera, width, height, &image));
            done = true;
        });
        CFullEnginesPair pair(10);
        pair.Box(camera, 0, 0, 8, 1, static_cast<unsigned char>(90 + camera));
        ASSERT_TRUE(zbtest::Eventually([&] {
            engine.EngineProcessing(pair.Images(), pair.widths, pair.heights);
            return done.load();
        }, 10000));
        capture.join();
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(kWidth, width);
        EXPECT_EQ(kHeight, height);
        EXPECT_EQ(0, std::memcmp(pair.frames[camera].data(), image, kBytes)) << "camera " << int(camera);
        delete[] image;
    }
}

TEST(CorvexInfraredPenFinderTest, BezelWindowsPerCamera)
{
    EXPECT_EQ(50, CBezelIRPen::m_usBezelStartRow[0]);
    EXPECT_EQ(42, CBezelIRPen::m_usBezelStartRow[1]);
    EXPECT_EQ(162, CBezelIRPen::m_usBezelEndRow[0]);
    EXPECT_EQ(154, CBezelIRPen::m_usBezelEndRow[1]);
    EXPECT_EQ(30, CBezelIRPen::m_usBezelStartCol[0]);
    EXPECT_EQ(42, CBezelIRPen::m_usBezelStartCol[1]);
    EXPECT_EQ(610, CBezelIRPen::m_usBezelEndCol[0]);
    EXPECT_EQ(622, CBezelIRPen::m_usBezelEndCol[1]);
}

TEST(CorvexInfraredPenFinderTest, FramesOfAnotherSizeAreLeftAlone)
{
    CImP_CFG first, second;
    CImP_CFG* configurations[2] = {&first, &second};
    CFullEnginesPair pair(99);
    const struct {
        unsigned short width, height;
    } sizes[] = {{320, 256}, {640, 7}, {641, 256}, {0, 0}};
    std::lock_guard<std::mutex> library(CImPLibraryLock());
    for (const auto& s : sizes) {
        pair.widths[1] = s.width;
        pair.heights[1] = s.height;
        EXPECT_EQ(0, CBezelIRPen::FindPen(configurations, pair.Images(), pair.widths, pair.heights, true));
        EXPECT_EQ(0, first.m_pucPrevImage[100]) << s.width << " x " << s.height;
    }
    EXPECT_EQ(0, CBezelIRPen::FindPen(nullptr, pair.Images(), pair.widths, pair.heights, true));
    CIPTargetArray none;
    EXPECT_EQ(0, CBezelIRPen::DebugFindPen(&first, none, 2, false));
}

TEST(CorvexInfraredPenFinderTest, DebugFormMakesTheCurrentImageThePreviousOne)
{
    CImP_CFG configuration;
    std::fill(configuration.m_pucImage, configuration.m_pucImage + kBytes, 77);
    CIPTargetArray targets;
    std::lock_guard<std::mutex> library(CImPLibraryLock());
    for (bool reset : {true, false}) {
        EXPECT_EQ(0, CBezelIRPen::DebugFindPen(&configuration, targets, 1, reset));
        EXPECT_EQ(77, configuration.m_pucPrevImage[kBytes - 1]);
        EXPECT_EQ(0u, targets.GetCount()) << "a still image has no targets";
    }
}

// Each processing entry waits for the library guard that another board holds.
TEST(CorvexFullEngineGuardTest, EveryProcessingEntryWaitsForTheLibrary)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CFullImPEngineBase>()> make;
    };
    const Case cases[] = {
        {"standard", [] { return std::unique_ptr<CFullImPEngineBase>(new CUMBCFullImPEngine()); }},
        {"advanced", [] { return std::unique_ptr<CFullImPEngineBase>(new CKVBCFullImPEngine()); }},
        {"diagnostic", [] { return std::unique_ptr<CFullImPEngineBase>(new CRTDiagFullImPEngine()); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CFullImPEngineBase> engine = c.make();
        engine->ResetImageProcessingState(0, kWidth, kHeight, kCalibration);
        engine->ResetImageProcessingState(1, kWidth, kHeight, kCalibration);
        CFullEnginesPair pair;
        std::unique_lock<std::mutex> held(CImPLibraryLock());
        auto processing =
            std::async(std::launch::async, [&] { return engine->EngineProcessing(pair.Images(), pair.widths, pair.heights); });
        EXPECT_EQ(std::future_status::timeout, processing.wait_for(std::chrono::milliseconds(100))) << c.name;
        held.unlock();
        ASSERT_EQ(std::future_status::ready, processing.wait_for(std::chrono::seconds(10))) << c.name;
        EXPECT_EQ(S_OK, processing.get());
    }
}

}  // namespace
