#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CCorvexManager.h"
#include "CIPRegionSupport.h"
#include "CIPTarget.h"
#include "CIPUtility.h"
#include "CRegion.h"
#include "CTargetTracking.h"
#include "LogRecorder.h"

namespace {

using zbtest::BoxRegion;

// A candidate of the box whose motion energy is `energy`.
CRegion Candidate(int16_t left, int16_t top, int16_t right, int16_t bottom, int8_t energy)
{
    return BoxRegion(left, top, right, bottom, energy);
}

std::vector<int> Box(const CRegion& region)
{
    return {region.m_sLeft, region.m_sTop, region.m_sRight, region.m_sBottom};
}

// One camera's targets tracked frame by frame from program start.
class CorvexTargetTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTargetTracking::m_usTargetID = 0;
        CIPUtility::BeginFrame();
    }
    void TearDown() override { Clear(targets); }

    static void Clear(CTargetTracking::CIPTargetArray& array)
    {
        for (unsigned i = 0; i < array.GetCount(); ++i)
            delete array[i];
        array.RemoveAll();
    }

    void Track(const std::vector<CRegion>& frame, int count = -1) { TrackInto(targets, frame, count); }

    static void TrackInto(CTargetTracking::CIPTargetArray& array, const std::vector<CRegion>& frame, int count = -1)
    {
        CRegion list[12];
        for (size_t i = 0; i < frame.size(); ++i)
            list[i] = frame[i];
        CTargetTracking::TargetTracking(array, list, static_cast<uint8_t>(count < 0 ? frame.size() : count));
    }

    CIPTarget* Add(const CRegion& region, uint32_t id, uint8_t active = 1, uint8_t tracked = 1)
    {
        CIPTarget* target = new CIPTarget;
        target->m_nID = id;
        target->m_bActive = active;
        target->m_bTracked = tracked;
        target->m_Region = region;
        targets.Add(target);
        return target;
    }

    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (unsigned i = 0; i < targets.GetCount(); ++i)
            ids.push_back(targets[i]->m_nID);
        return ids;
    }

    CTargetTracking::CIPTargetArray targets;
};

TEST_F(CorvexTargetTrackingTest, TheFirstFrameGivesBirthToCandidatesThatMovedEnoughInOrder)
{
    Track({Candidate(10, 10, 14, 14, 39), Candidate(30, 10, 34, 14, 40), Candidate(50, 10, 54, 14, 80)});
    ASSERT_EQ((std::vector<uint32_t>{1, 2}), Ids());
    EXPECT_EQ((std::vector<int>{30, 10, 34, 14}), Box(targets[0]->m_Region));
    EXPECT_EQ(40, targets[0]->m_sEnergy);
    EXPECT_EQ(80, targets[1]->m_sEnergy);
    EXPECT_EQ(1, targets[1]->m_bActive);
    EXPECT_EQ(1, targets[1]->m_bTracked);
    ASSERT_NE(nullptr, targets[1]->m_Region.m_pucMask);
    EXPECT_EQ(2, targets[1]->m_Region.m_pucMask[24]);
    EXPECT_EQ(2, CTargetTracking::m_usTargetID);
}

TEST_F(CorvexTargetTrackingTest, ATargetTakesTheFirstOfEquallyCloseCandidates)
{
    Add(BoxRegion(0, 0, 9, 9, 50), 7);
    // Both overlap the target by 32 of 100 pixels: proximity 5.
    Track({Candidate(6, 2, 15, 11, 50), Candidate(2, 6, 11, 15, 50)});
    EXPECT_EQ(0, CTargetTracking::pnTar2Cand[0]);
    EXPECT_EQ(0, CTargetTracking::pnCand2Tar[0]);
    EXPECT_EQ(-1, CTargetTracking::pnCand2Tar[1]);
    ASSERT_EQ((std::vector<uint32_t>{7, 1}), Ids());  // the second candidate is born
    EXPECT_EQ((std::vector<int>{6, 2, 15, 11}), Box(targets[0]->m_Region));
    EXPECT_EQ((std::vector<int>{2, 6, 11, 15}), Box(targets[1]->m_Region));
}

TEST_F(CorvexTargetTrackingTest, AFollowedTargetKeepsItsCandidateWhateverItsEnergy)
{
    Add(BoxRegion(10, 10, 19, 19, 80), 3);
    Track({Candidate(12, 10, 21, 19, 10)});
    ASSERT_EQ((std::vector<uint32_t>{3}), Ids());
    EXPECT_EQ(10, targets[0]->m_sEnergy);
    EXPECT_EQ(1, targets[0]->m_bTracked);
    EXPECT_EQ((std::vector<int>{12, 10, 21, 19}), Box(targets[0]->m_Region));
}

TEST_F(CorvexTargetTrackingTest, OfNeighboursOnOneCandidateOnlyTheFirstStays)
{
    const struct {
        const char* name;
        std::vector<int> lefts;           // target boxes 10 wide at these columns
        std::vector<CRegion> candidates;  // frame
        std::vector<uint32_t> staying;
    } cases[] = {
        {"two neighbours", {10, 12}, {Candidate(10, 10, 21, 19, 50)}, {1}},
        {"three neighbours then a fourth elsewhere",
         {10, 12, 14, 100},
         {Candidate(10, 10, 23, 19, 50), Candidate(100, 10, 109, 19, 50)},
         {1, 3}},
        {"not neighbours both stay",
         {10, 100, 12},
         {Candidate(10, 10, 21, 19, 50), Candidate(100, 10, 109, 19, 50)},
         {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Clear(targets);
        for (size_t i = 0; i < c.lefts.size(); ++i)
            Add(BoxRegion(static_cast<int16_t>(c.lefts[i]), 10, static_cast<int16_t>(c.lefts[i] + 9), 19, 50),
                static_cast<uint32_t>(i + 1));
        Track(c.candidates);
        EXPECT_EQ(c.staying, Ids()) << c.name;
        EXPECT_EQ(Box(c.candidates[0]), Box(targets[0]->m_Region)) << c.name;
    }
}

TEST_F(CorvexTargetTrackingTest, UntakenCandidatesBelowTheBirthEnergyAreForgotten)
{
    Add(BoxRegion(10, 10, 19, 19, 80), 4);
    Track({Candidate(10, 10, 19, 19, 60), Candidate(100, 100, 109, 109, 30)});
    EXPECT_EQ((std::vector<uint32_t>{4}), Ids());
    EXPECT_EQ(0, CTargetTracking::m_usTargetID);
}

TEST_F(CorvexTargetTrackingTest, AnInactiveTargetIsNeitherAssociatedNorRemoved)
{
    CIPTarget* inactive = Add(BoxRegion(10, 10, 19, 19, 80), 5, 0, 1);
    inactive->m_sEnergy = 33;
    Track({Candidate(10, 10, 19, 19, 60)});
    ASSERT_EQ((std::vector<uint32_t>{5, 1}), Ids());  // the candidate is born beside it
    EXPECT_EQ(33, targets[0]->m_sEnergy);
    EXPECT_EQ(1, targets[0]->m_bTracked);
    EXPECT_EQ(-1, CTargetTracking::pnTar2Cand[0]);

    // Without any candidate, the active one is lost and the inactive one stays.
    Track({});
    EXPECT_EQ((std::vector<uint32_t>{5}), Ids());
}

TEST_F(CorvexTargetTrackingTest, TargetsThatFindNoCandidateAreDeleted)
{
    Add(BoxRegion(10, 10, 19, 19, 80), 1);
    Add(BoxRegion(100, 10, 109, 19, 80), 2);
    Add(BoxRegion(200, 10, 209, 19, 80), 3);
    Track({Candidate(100, 10, 109, 19, 20)});
    EXPECT_EQ((std::vector<uint32_t>{2}), Ids());
}

TEST_F(CorvexTargetTrackingTest, APenMovingOverTwentyFramesKeepsItsIdentity)
{
    std::vector<uint32_t> firstPen, secondPen;
    for (int frame = 0; frame < 20; ++frame) {
        std::vector<CRegion> candidates;
        if (frame < 14 || frame >= 16)
            candidates.push_back(Candidate(static_cast<int16_t>(100 + 2 * frame), 50,
                                           static_cast<int16_t>(109 + 2 * frame), 59, 60));
        if (frame >= 3)
            candidates.push_back(Candidate(400, static_cast<int16_t>(40 + frame), 407,
                                           static_cast<int16_t>(47 + frame), 45));
        Track(candidates);
        for (unsigned i = 0; i < targets.GetCount(); ++i)
            (targets[i]->m_Region.m_sLeft >= 400 ? secondPen : firstPen).push_back(targets[i]->m_nID);
        if (frame == 13) {
            ASSERT_EQ(2u, targets.GetCount());
            EXPECT_EQ((std::vector<int>{126, 50, 135, 59}), Box(targets[0]->m_Region));
        }
    }
    // Pen 1 from frame 0 to 13, gone for two frames, then a new target; pen 2 from frame 3.
    std::vector<uint32_t> expectedFirst(14, 1);
    expectedFirst.insert(expectedFirst.end(), 4, 3);
    EXPECT_EQ(expectedFirst, firstPen);
    EXPECT_EQ(std::vector<uint32_t>(17, 2), secondPen);
    EXPECT_EQ(3, CTargetTracking::m_usTargetID);
}

TEST_F(CorvexTargetTrackingTest, BothCamerasShareTheIdentityCounter)
{
    CTargetTracking::CIPTargetArray other;
    Track({Candidate(10, 10, 19, 19, 60)});
    TrackInto(other, {Candidate(10, 10, 19, 19, 60)});
    Track({Candidate(10, 10, 19, 19, 60), Candidate(100, 10, 109, 19, 60)});
    EXPECT_EQ((std::vector<uint32_t>{1, 3}), Ids());
    ASSERT_EQ(1u, other.GetCount());
    EXPECT_EQ(2u, other[0]->m_nID);
    Clear(other);
}

TEST_F(CorvexTargetTrackingTest, TheTablesTakeNoEntryPastTheirCapacity)
{
    std::vector<CRegion> candidates;
    for (int i = 0; i < 12; ++i)
        candidates.push_back(Candidate(static_cast<int16_t>(20 * i), 10, static_cast<int16_t>(20 * i + 9), 19, 60));
    // From nothing: only ten candidates are looked at.
    Track(candidates);
    EXPECT_EQ(10u, targets.GetCount());
    // Twelve targets on twelve candidates: the last two targets are dropped, nothing is born.
    Add(BoxRegion(200, 10, 209, 19, 60), 100);
    Add(BoxRegion(220, 10, 229, 19, 60), 101);
    Track(candidates);
    std::vector<uint32_t> expected;
    for (uint32_t id = 1; id <= 10; ++id)
        expected.push_back(id);
    EXPECT_EQ(expected, Ids());
}

TEST_F(CorvexTargetTrackingTest, AFrameWhoseLabellingOverflowedEndsWithoutTargetsLoggedOncePerRun)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    CTargetTracking::CIPTargetArray other;
    auto overflowedFrame = [&](bool otherOverflows) {
        CIPUtility::BeginFrame();
        CIPUtility::NoteLabelOverflow();
        Track({Candidate(10, 10, 19, 19, 60)});
        CIPUtility::BeginFrame();
        if (otherOverflows)
            CIPUtility::NoteLabelOverflow();
        TrackInto(other, {Candidate(10, 10, 19, 19, 60)});
    };
    Track({Candidate(10, 10, 19, 19, 60)});
    ASSERT_EQ(1u, targets.GetCount());

    for (int frame = 0; frame < 3; ++frame) {
        overflowedFrame(false);
        EXPECT_EQ(0u, targets.GetCount()) << frame;
        EXPECT_EQ(1u, other.GetCount()) << frame;  // the other camera's frames are clean
    }
    EXPECT_EQ(1u, log.Lines().size());
    EXPECT_EQ(2, CTargetTracking::m_usTargetID);

    CIPUtility::BeginFrame();
    Track({Candidate(10, 10, 19, 19, 60)});
    EXPECT_EQ((std::vector<uint32_t>{3}), Ids());
    overflowedFrame(true);
    EXPECT_EQ(0u, targets.GetCount());
    EXPECT_EQ(0u, other.GetCount());
    EXPECT_EQ(3u, log.Lines().size());
    CIPUtility::BeginFrame();
    TrackInto(other, {});
    Clear(other);
}

}  // namespace
